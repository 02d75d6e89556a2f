#!/usr/bin/python3
"""Plays a new player's first loop in a real window on a virtual display, by mouse clicks and drags only,
and photographs every screen on the way: logo, title with its notice, title, story with its skip dialog,
the menu over the map, stage 1's preparation, the battle, the results and their answer to a share, the menu
after the win with stage 2's preparation, the map with stage 2 current, and stage 2's preparation.

The battle is played from what is on screen: the board is photographed, every cell's gem is told by its
colour, and a swap that lines up three is dragged with the mouse. The run ends with a non-zero code when a
screen does not come, or the stage is not won in time.

    tools/window_play.py OUTPUT_DIR        (run by tools/window_play.sh, which builds and installs first)
"""
import contextlib
import os
import subprocess
import sys
import tempfile
import time

DESIGN_W, DESIGN_H = 540, 960
# Where things are, in design points from the top-left corner of the window.
NOTICE_CLOSE = (440, 100)
TITLE_START = (270, 722)
SKIP_YES = (180, 518)
MAP_STAGE_1 = (150, 728)
MAP_STAGE_2 = (250, 660)
PREPARE_GO = (380, 888)
# Anywhere on the preparation's first tutorial step, which closes at a touch and leads to "go".
GUIDE_STEP_CLOSE = (270, 360)
PREPARE_CLOSE = (493, 236)
RESULTS_NEXT = (370, 680)
RESULTS_SHARE = (170, 800)
# The board: 7 columns and 8 rows of 66-point cells, the top-left cell's centre here.
BOARD_FIRST_CELL = (72, 425)
CELL = 66
COLS, ROWS = 7, 8
# Two cells hold the same gem when their colours are this close (RGB distance).
SAME_GEM = 48
# The board is read from this many photographs; at most this many cells may differ between two readings
# of a board at rest (the guide's hand over them).
BOARD_PHOTOS = 3
OVERLAY_CELLS = 2
BATTLE_SECONDS = 240


def run(*args, **kw):
    return subprocess.run(args, check=True, **kw)


class Window:
    def __init__(self, wid):
        self.wid = wid
        out = subprocess.run(["xdotool", "getwindowgeometry", wid], capture_output=True, text=True).stdout
        size = [line.split()[1] for line in out.splitlines() if "Geometry" in line][0]
        self.w, self.h = (int(v) for v in size.split("x"))

    def px(self, point):
        return round(point[0] * self.w / DESIGN_W), round(point[1] * self.h / DESIGN_H)

    def click(self, point):
        x, y = self.px(point)
        run("xdotool", "mousemove", "--window", self.wid, str(x), str(y), "click", "1")

    def drag(self, start, end, steps=8):
        x0, y0 = self.px(start)
        x1, y1 = self.px(end)
        run("xdotool", "mousemove", "--window", self.wid, str(x0), str(y0), "mousedown", "1")
        for k in range(1, steps + 1):
            time.sleep(0.02)
            run("xdotool", "mousemove", "--window", self.wid,
                str(round(x0 + (x1 - x0) * k / steps)), str(round(y0 + (y1 - y0) * k / steps)))
        run("xdotool", "mouseup", "1")

    def key(self, name):
        run("xdotool", "key", "--window", self.wid, name)

    def shot(self, path):
        run("import", "-window", self.wid, path)

    def pixels(self):
        """The window as rows of (r, g, b), read from ImageMagick's plain PPM."""
        data = subprocess.run(["import", "-window", self.wid, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        width, height = int(fields[1]), int(fields[2])
        body = data[pos + 1:]
        return width, height, body


def cell_colours(win):
    """The mean colour of a small square at every cell's centre, from one photograph."""
    width, _, body = win.pixels()
    grid = []
    half = max(3, round(8 * win.w / DESIGN_W))
    for row in range(ROWS):
        line = []
        for col in range(COLS):
            cx, cy = win.px((BOARD_FIRST_CELL[0] + col * CELL, BOARD_FIRST_CELL[1] + row * CELL))
            total, n = [0, 0, 0], 0
            for y in range(cy - half, cy + half):
                for x in range(cx - half, cx + half):
                    i = (y * width + x) * 3
                    for c in range(3):
                        total[c] += body[i + c]
                    n += 1
            line.append(tuple(t / n for t in total))
        grid.append(line)
    return grid


def distance(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5


def board_colours(win):
    """Every cell's colour from a few photographs a moment apart: the one closest to the others, so that
    the guide's swiping hand, which passes over a cell now and then, does not stand for its gem."""
    photos = []
    for k in range(BOARD_PHOTOS):
        if k:
            time.sleep(0.15)
        photos.append(cell_colours(win))
    return [[min((p[row][col] for p in photos),
                 key=lambda c: sum(distance(c, p[row][col]) for p in photos))
             for col in range(COLS)] for row in range(ROWS)]


def cells_changed(before, after):
    return sum(distance(b, a) >= SAME_GEM for lb, la in zip(before, after) for b, a in zip(lb, la))


def kinds(colours):
    """Gives each cell a kind number: cells of one kind have colours within SAME_GEM of the kind's first."""
    seen, grid = [], []
    for line in colours:
        out = []
        for c in line:
            for k, ref in enumerate(seen):
                if sum((a - b) ** 2 for a, b in zip(c, ref)) ** 0.5 < SAME_GEM:
                    out.append(k)
                    break
            else:
                seen.append(c)
                out.append(len(seen) - 1)
        grid.append(out)
    return grid


def lines_through(grid, row, col):
    kind = grid[row][col]

    def run_len(dr, dc):
        n, r, c = 0, row + dr, col + dc
        while 0 <= r < ROWS and 0 <= c < COLS and grid[r][c] == kind:
            n, r, c = n + 1, r + dr, c + dc
        return n

    return max(1 + run_len(0, 1) + run_len(0, -1), 1 + run_len(1, 0) + run_len(-1, 0))


def swaps(grid):
    """Every swap that lines up three, the longest lines first, lower rows first among equals; each in
    both drag directions, since the first stage's guided moves take only one direction at a time."""
    found = []
    for row in range(ROWS):
        for col in range(COLS):
            for dr, dc in ((0, 1), (1, 0)):
                r2, c2 = row + dr, col + dc
                if r2 >= ROWS or c2 >= COLS or grid[row][col] == grid[r2][c2]:
                    continue
                grid[row][col], grid[r2][c2] = grid[r2][c2], grid[row][col]
                made = max(lines_through(grid, row, col), lines_through(grid, r2, c2))
                grid[row][col], grid[r2][c2] = grid[r2][c2], grid[row][col]
                if made >= 3:
                    found.append((-made, -row, (row, col), (r2, c2)))
                    found.append((-made, -row, (r2, c2), (row, col)))
    return [(a, b) for *_, a, b in sorted(found)]


def cell_point(cell):
    row, col = cell
    return BOARD_FIRST_CELL[0] + col * CELL, BOARD_FIRST_CELL[1] + row * CELL


def settled_board(win, timeout=8):
    """The board's colours once two readings a moment apart agree but for what a passing hand covers."""
    last = board_colours(win)
    deadline = time.time() + timeout
    while time.time() < deadline:
        time.sleep(0.3)
        now = board_colours(win)
        if cells_changed(last, now) <= OVERLAY_CELLS:
            return now
        last = now
    return last


def analytics_has(data, op):
    path = os.path.join(data, "analytics.jsonl")
    return os.path.exists(path) and op in open(path, encoding="utf-8").read()


def play_battle(win, data):
    deadline = time.time() + BATTLE_SECONDS
    moves, refused = 0, set()
    board = settled_board(win)
    while time.time() < deadline:
        if analytics_has(data, "DCLevels::complete"):
            return moves
        if analytics_has(data, "DCLevels::fail"):
            sys.exit("window_play: the stage was lost")
        untried = [s for s in swaps(kinds(board)) if s not in refused]
        if not untried:
            refused.clear()
            time.sleep(1)
            board = settled_board(win)
            continue
        win.drag(cell_point(untried[0][0]), cell_point(untried[0][1]))
        time.sleep(0.8)
        after = settled_board(win)
        # A move clears three gems at least; fewer changed cells are the guide's hand or a hint passing.
        if cells_changed(board, after) <= OVERLAY_CELLS:
            refused.add(untried[0])
        else:
            moves, refused = moves + 1, set()
        board = after
    sys.exit(f"window_play: stage 1 not won in {BATTLE_SECONDS} s ({moves} moves)")


@contextlib.contextmanager
def game_in_window(binary, prefix, quiet=False):
    """Starts a virtual display and the game on it from a new data folder (its log dropped when `quiet`);
    yields (game, window, data folder) once the window is up, and ends both afterwards."""
    display = f":{90 + os.getpid() % 100}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "720x1100x24"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    data = tempfile.mkdtemp(prefix=prefix)
    game = None
    try:
        time.sleep(1)
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        log = subprocess.DEVNULL if quiet else None
        game = subprocess.Popen([binary, "--data-dir", data], env=env, stdout=log, stderr=log)
        os.environ["DISPLAY"] = display
        time.sleep(1.5)
        wid = subprocess.run(["xdotool", "search", "--name", "Tolva"], capture_output=True,
                             text=True).stdout.split()[0]
        yield game, Window(wid), data
    finally:
        if game:
            game.terminate()
            game.wait(timeout=10)
        xvfb.terminate()
        subprocess.run(["rm", "-rf", data])


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "docs/window")
    os.makedirs(out, exist_ok=True)
    with game_in_window("./build/tolva", "tolva-window-") as (game, win, data):
        shot = lambda name: win.shot(os.path.join(out, name))
        shot("01_logo.png")
        time.sleep(3.5)
        shot("02_title_notice.png")
        win.click(NOTICE_CLOSE)
        time.sleep(3)
        shot("03_title.png")
        win.click(TITLE_START)
        time.sleep(3)
        shot("04_story.png")
        win.key("Escape")
        time.sleep(0.5)
        shot("05_story_skip.png")
        win.click(SKIP_YES)
        time.sleep(2.5)
        shot("06_menu_guide_step0.png")
        win.click(MAP_STAGE_1)
        time.sleep(1.5)
        shot("07_prepare_stage1_guide.png")
        win.click(GUIDE_STEP_CLOSE)
        time.sleep(1.5)
        shot("07_prepare_stage1_guide_go.png")
        win.click(PREPARE_GO)
        time.sleep(4)
        shot("08_battle.png")
        moves = play_battle(win, data)
        time.sleep(3)
        shot("09_results_won.png")
        # The desktop has nowhere to share: the results screen says so and pays nothing.
        win.click(RESULTS_SHARE)
        time.sleep(0.6)
        shot("09_results_share.png")
        time.sleep(2)
        win.click(RESULTS_NEXT)
        time.sleep(3)
        shot("10_menu_prepare_stage2.png")
        win.click(PREPARE_CLOSE)
        time.sleep(1)
        shot("11_map_stage2_current.png")
        win.click(MAP_STAGE_2)
        time.sleep(1)
        shot("12_prepare_stage2.png")
        print(f"window_play: stage 1 won in {moves} dragged moves; screenshots in {out}")


if __name__ == "__main__":
    main()
