#!/usr/bin/python3
"""Measures what the window costs at rest: starts the game on a virtual display from a new data folder,
walks it by mouse to each screen (the logo, the title, the menu over the map, stage 1's battle) and, on
each, leaves it alone for a while and reports the share of one core the program used (user + system time
of all its threads over wall time) and its resident memory at the start and the end of the rest; at the
end the peak resident memory of the whole run.

    tools/measure_idle.py [BUILD_DIR] [SECONDS]   (run by tools/measure_idle.sh; defaults build, 10)
"""
import os
import sys
import time

from window_play import MAP_STAGE_1, NOTICE_CLOSE, PREPARE_GO, SKIP_YES, TITLE_START, game_in_window

TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime, stime


def memory_mb(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1]) / 1024
    return 0.0


def measure(pid, name, seconds):
    """The share of a core over the rest, and the resident memory at its start and end (a screen left
    alone for long must hold its memory flat)."""
    cpu0, t0, rss0 = cpu_seconds(pid), time.monotonic(), memory_mb(pid, "VmRSS")
    time.sleep(seconds)
    share = (cpu_seconds(pid) - cpu0) / (time.monotonic() - t0) * 100
    rss = memory_mb(pid, "VmRSS")
    print(f"{name:8s} {share:6.1f} % of a core   RSS {rss0:6.1f} -> {rss:6.1f} MB", flush=True)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    with game_in_window(os.path.join(build, "tolva"), "tolva-idle-", quiet=True) as (game, win, _):
        # The logo holds still from the first second to the third, when the title starts loading.
        measure(game.pid, "logo", min(seconds, 1.5))
        time.sleep(2.5)
        win.click(NOTICE_CLOSE)
        time.sleep(3)
        measure(game.pid, "title", seconds)
        win.click(TITLE_START)
        time.sleep(3)
        win.key("Escape")
        time.sleep(0.5)
        win.click(SKIP_YES)
        time.sleep(3)
        measure(game.pid, "menu", seconds)
        win.click(MAP_STAGE_1)
        time.sleep(1.5)
        win.click(PREPARE_GO)
        time.sleep(6)
        measure(game.pid, "battle", seconds)
        print(f"peak RSS {memory_mb(game.pid, 'VmHWM'):.1f} MB", flush=True)


if __name__ == "__main__":
    main()
