#!/usr/bin/python3
"""Synthesises every sound that Info/MusicInfo.csv names, as MP3 files under Resources/Sound/.

Oscillators, noise and filters come from sox (repeatable mode); envelopes, layering and the loop seam are
done here; lame encodes mono MP3s. The same run always gives the same files.
    /usr/bin/python3 tools/make_sounds.py [Resources]
"""

import array
import functools
import math
import os
import random
import subprocess
import sys
import tempfile
import wave
from concurrent.futures import ProcessPoolExecutor

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "Resources"), "Sound")
RATE = 22050
MUSIC_KBPS, SFX_KBPS = 80, 64

# ---------------------------------------------------------------------------------------------
# Sample tools
# ---------------------------------------------------------------------------------------------

_cache = {}


def sox(duration, synth, effects=()):
    """Raw float samples of `sox -n ... synth <duration> <synth...> <effects...>`."""
    key = (round(duration, 4), tuple(synth), tuple(effects))
    if key not in _cache:
        cmd = ["sox", "-R", "-n", "-r", str(RATE), "-c", "1", "-b", "32", "-e", "floating-point", "-t", "raw", "-",
               "synth", f"{duration:.4f}", *[str(a) for a in synth], *[str(a) for a in effects]]
        raw = subprocess.run(cmd, check=True, capture_output=True).stdout
        samples = array.array("f")
        samples.frombytes(raw)
        _cache[key] = samples
    return _cache[key]


def silence(seconds):
    return array.array("f", bytes(4 * int(seconds * RATE)))


def add(dst, src, at, gain=1.0):
    """Mixes src into dst starting at `at` seconds."""
    start = int(at * RATE)
    end = min(len(dst), start + len(src))
    if end <= start:
        return
    dst[start:end] = array.array("f", [d + s * gain for d, s in zip(dst[start:end], src[:end - start])])


def envelope(samples, attack=0.005, release=0.05, decay=None, hold=None):
    """Linear attack, optional exponential decay (time constant in seconds), linear release at the end."""
    n = len(samples)
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = array.array("f", samples)
    k = 1.0 / (decay * RATE) if decay else 0.0
    for i in range(n):
        g = 1.0
        if i < a:
            g = i / a
        if k:
            g *= math.exp(-i * k)
        if i >= n - r:
            g *= (n - i) / r
        out[i] *= g
    return out


def layered(*parts):
    """Sums (samples, gain) pairs of any lengths."""
    n = max(len(p) for p, _ in parts)
    out = silence(n / RATE + 0.001)
    for p, g in parts:
        add(out, p, 0, g)
    return out


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12)


# ---------------------------------------------------------------------------------------------
# Instruments: each returns the samples of one note (shared: callers never change them)
# ---------------------------------------------------------------------------------------------

instrument = functools.lru_cache(maxsize=None)



@instrument
def pad(m, dur):
    f = midi_hz(m)
    tail = 0.8
    body = layered((sox(dur + tail, ["sawtooth", f"{f:.3f}"], ["lowpass", 900]), 0.5),
                   (sox(dur + tail, ["sawtooth", f"{f * 1.005:.3f}"], ["lowpass", 900]), 0.5),
                   (sox(dur + tail, ["sine", f"{f / 2:.3f}"]), 0.4))
    return envelope(body, attack=min(0.6, dur / 2), release=tail)


@instrument
def choir(m, dur):
    f = midi_hz(m)
    tail = 0.6
    body = layered((sox(dur + tail, ["triangle", f"{f:.3f}"], ["lowpass", 1400, "tremolo", 5.5, 15]), 0.6),
                   (sox(dur + tail, ["triangle", f"{f * 1.007:.3f}"], ["lowpass", 1400, "tremolo", 4.5, 15]), 0.6))
    return envelope(body, attack=min(0.4, dur / 2), release=tail)


@instrument
def pluck(m, dur, tone=0.5):
    f = midi_hz(m)
    length = max(dur, 0.25) + 0.6
    return envelope(sox(length, ["pluck", f"{f:.3f}", 0, 0, 60 + 30 * tone]), attack=0.002, release=0.3)


@instrument
def harpsichord(m, dur):
    f = midi_hz(m)
    body = layered((sox(dur + 0.5, ["pluck", f"{f:.3f}", 0, 0, 85]), 0.8),
                   (sox(dur + 0.5, ["square", f"{f * 2:.3f}"], ["lowpass", 2500]), 0.12))
    return envelope(body, attack=0.002, release=0.25, decay=0.5)


@instrument
def bell(m, dur, decay=0.7):
    f = midi_hz(m)
    length = max(dur, 1.2)
    body = layered((sox(length, ["sine", f"{f:.3f}"]), 0.6), (sox(length, ["sine", f"{f * 2.76:.3f}"]), 0.25),
                   (sox(length, ["sine", f"{f * 5.4:.3f}"]), 0.1), (sox(length, ["sine", f"{f * 2:.3f}"]), 0.15))
    return envelope(body, attack=0.003, release=0.2, decay=decay)


@instrument
def music_box(m, dur):
    return bell(m, dur, decay=0.45)


@instrument
def bass(m, dur):
    f = midi_hz(m)
    body = layered((sox(dur + 0.1, ["sawtooth", f"{f:.3f}"], ["lowpass", 420]), 0.7),
                   (sox(dur + 0.1, ["sine", f"{f:.3f}"]), 0.5))
    return envelope(body, attack=0.008, release=0.08, decay=1.2)


@instrument
def strings(m, dur):
    f = midi_hz(m)
    body = layered((sox(dur + 0.15, ["sawtooth", f"{f:.3f}"], ["lowpass", 2200]), 0.4),
                   (sox(dur + 0.15, ["sawtooth", f"{f * 0.996:.3f}"], ["lowpass", 2200]), 0.4))
    return envelope(body, attack=0.02, release=0.12, decay=0.8)


@instrument
def organ(m, dur):
    f = midi_hz(m)
    body = layered((sox(dur + 0.3, ["square", f"{f:.3f}"], ["lowpass", 1600]), 0.3),
                   (sox(dur + 0.3, ["sine", f"{f * 2:.3f}"]), 0.3), (sox(dur + 0.3, ["sine", f"{f / 2:.3f}"]), 0.3))
    return envelope(body, attack=0.06, release=0.3)


def kick(gain=1.0):
    body = sox(0.32, ["sine", "110/38"])
    return envelope(body, attack=0.001, release=0.05, decay=0.12), gain


def snare(gain=1.0):
    body = layered((sox(0.22, ["whitenoise"], ["highpass", 1200, "lowpass", 7000]), 0.6),
                   (sox(0.22, ["sine", "220/160"]), 0.4))
    return envelope(body, attack=0.001, release=0.04, decay=0.06), gain


def hat(gain=1.0):
    return envelope(sox(0.06, ["whitenoise"], ["highpass", 7000]), attack=0.001, release=0.02, decay=0.02), gain


def tom(m, gain=1.0):
    f = midi_hz(m)
    body = sox(0.45, ["sine", f"{f * 1.4:.2f}/{f:.2f}"])
    return envelope(body, attack=0.001, release=0.08, decay=0.18), gain


def noise_swell(dur, low, high):
    body = sox(dur, ["pinknoise"], ["bandpass", (low + high) / 2, f"{(high - low) / 2:.0f}h"])
    return envelope(body, attack=dur * 0.7, release=dur * 0.3)


# ---------------------------------------------------------------------------------------------
# Harmony
# ---------------------------------------------------------------------------------------------

NATURAL_MINOR = [0, 2, 3, 5, 7, 8, 10]
HARMONIC_MINOR = [0, 2, 3, 5, 7, 8, 11]
PHRYGIAN = [0, 1, 3, 5, 7, 8, 10]


def degree(root, scale, d):
    """MIDI note of scale degree d (0-based, may leave the octave) over root."""
    octave, step = divmod(d, len(scale))
    return root + 12 * octave + scale[step]


def triad(root, scale, d):
    return [degree(root, scale, d + k) for k in (0, 2, 4)]


# ---------------------------------------------------------------------------------------------
# Background tracks
# ---------------------------------------------------------------------------------------------


def compose(tune):
    """One looping track from a plan of chords and the layers that play over them."""
    beat = 60.0 / tune["bpm"]
    bar = beat * 4
    chords = tune["chords"]
    bars_per_chord = tune.get("bars_per_chord", 1)
    total_bars = len(chords) * bars_per_chord * tune.get("repeats", 1)
    length = total_bars * bar
    tail = 3.0
    mix = silence(length + tail)
    rnd = random.Random(tune["seed"])
    root, scale = tune["root"], tune["scale"]
    melody_prev = degree(root, scale, 7)
    for b in range(total_bars):
        d = chords[(b // bars_per_chord) % len(chords)]
        notes = triad(root, scale, d)
        t0 = b * bar
        section = (b // (len(chords) * bars_per_chord)) % 2
        for layer in tune["layers"]:
            kind = layer[0]
            if kind == "pad" and b % bars_per_chord == 0:
                inst = layer[1]
                for m in notes:
                    add(mix, inst(m, bar * bars_per_chord - 0.05), t0, layer[2])
            elif kind == "bass":
                pattern, gain = layer[1], layer[2]
                for i, step in enumerate(pattern):
                    if step is None:
                        continue
                    m = notes[0] - 12 + step
                    add(mix, bass(m, beat * 4 / len(pattern)), t0 + i * bar / len(pattern), gain)
            elif kind == "arp":
                inst, pattern, gain = layer[1], layer[2], layer[3]
                up = notes + [n + 12 for n in notes]
                for i, idx in enumerate(pattern):
                    if idx is None:
                        continue
                    add(mix, inst(up[idx] + 12, bar / len(pattern)), t0 + i * bar / len(pattern), gain)
            elif kind == "melody" and (section == 1 or layer[3] == "always"):
                inst, gain = layer[1], layer[2]
                steps = layer[4] if len(layer) > 4 else 4
                for i in range(steps):
                    if rnd.random() < 0.2 and i:
                        continue
                    choices = [n + 12 for n in notes] + [n + 24 for n in notes[:1]]
                    choices += [degree(root, scale, k) + 12 for k in range(d, d + 8)]
                    near = sorted(choices, key=lambda c: (abs(c - melody_prev), c))[:4]
                    m = rnd.choice(near)
                    melody_prev = m
                    add(mix, inst(m, bar / steps * 1.5), t0 + i * bar / steps, gain)
            elif kind == "drums":
                for step, hit in enumerate(layer[1][b % len(layer[1])]):
                    at = t0 + step * bar / 16
                    if hit == "k":
                        s, g = kick(layer[2])
                    elif hit == "s":
                        s, g = snare(layer[2] * 0.8)
                    elif hit == "h":
                        s, g = hat(layer[2] * 0.35)
                    elif hit == "t":
                        s, g = tom(notes[0] - 12, layer[2] * 0.9)
                    else:
                        continue
                    add(mix, s, at, g)
            elif kind == "swell" and b % 4 == 3:
                add(mix, noise_swell(bar, 300, 2500), t0, layer[1])
    return mix, length, tune.get("reverb", 60)


BATTLE_DRUMS = [
    "k.h.s.h.k.khs.h.",
    "k.h.s.hkk.h.s.hh",
]
BOSS_DRUMS = [
    "k..tk..ts..tk.t.",
    "k..tk.kts..tkttt",
]
MAP_DRUMS = ["k.......s.......", "k.....k.s......."]

TRACKS = {
    # The main menu and the story: slow, organ and choir, a bell melody, D minor.
    "bgm_menu": dict(bpm=66, root=50, scale=NATURAL_MINOR, chords=[0, 5, 2, 6, 0, 3, 4, 4], repeats=2, seed=11,
                     reverb=80,
                     layers=[("pad", organ, 0.22), ("pad", choir, 0.12), ("arp", harpsichord, [0, 1, 2, 3, 2, 1], 0.16),
                             ("melody", bell, 0.22, "second half", 4)]),
    "bgm_story": dict(bpm=60, root=45, scale=HARMONIC_MINOR, chords=[0, 5, 3, 4], bars_per_chord=2, seed=23,
                      reverb=90, layers=[("pad", choir, 0.2), ("pad", pad, 0.12),
                                         ("melody", music_box, 0.28, "always", 4)]),
    "bgm_map": dict(bpm=92, root=52, scale=NATURAL_MINOR, chords=[0, 3, 5, 6, 0, 3, 4, 4], repeats=2, seed=37,
                    reverb=55, layers=[("pad", pad, 0.14), ("arp", pluck, [0, 2, 1, 3, 2, 4, 3, 5], 0.2),
                                       ("bass", [0, None, None, None, 7, None, None, None], 0.35),
                                       ("drums", MAP_DRUMS, 0.5), ("melody", pluck, 0.22, "second half", 4)]),
    "bgm_battle1": dict(bpm=132, root=48, scale=HARMONIC_MINOR, chords=[0, 5, 3, 4], bars_per_chord=2, repeats=2,
                        seed=41, reverb=35,
                        layers=[("bass", [0, None, 0, 0, 12, None, 0, 7], 0.4), ("drums", BATTLE_DRUMS, 0.75),
                                ("arp", strings, [0, 1, 2, 1, 0, 1, 2, 3], 0.15), ("pad", pad, 0.08),
                                ("melody", strings, 0.18, "second half", 8), ("swell", 0.12)]),
    "bgm_battle2": dict(bpm=140, root=43, scale=NATURAL_MINOR, chords=[0, 6, 5, 6, 0, 3, 4, 4], repeats=2, seed=53,
                        reverb=35,
                        layers=[("bass", [0, 0, 12, 0, 0, 0, 10, 7], 0.4), ("drums", BATTLE_DRUMS, 0.7),
                                ("arp", harpsichord, [0, 2, 4, 2, 1, 3, 5, 3], 0.14), ("pad", organ, 0.08),
                                ("melody", strings, 0.17, "second half", 8)]),
    # The third battle variant is the heavy one: bosses often hear it.
    "bgm_battle3": dict(bpm=108, root=38, scale=PHRYGIAN, chords=[0, 1, 0, 6, 0, 1, 5, 4], repeats=2, seed=67,
                        reverb=50,
                        layers=[("bass", [0, None, 0, 1, 0, None, 0, 6], 0.45), ("drums", BOSS_DRUMS, 0.8),
                                ("pad", choir, 0.14), ("pad", organ, 0.1), ("melody", bell, 0.16, "second half", 4),
                                ("swell", 0.15)]),
}

# ---------------------------------------------------------------------------------------------
# Effects
# ---------------------------------------------------------------------------------------------


def seq(parts, length):
    """Parts (samples, start, gain) in a clip of `length` seconds that fades out without a click."""
    out = silence(length)
    for samples, at, gain in parts:
        add(out, samples, at, gain)
    return envelope(out, attack=0.001, release=min(0.15, length / 4))


def sweep(wave_, f0, f1, dur, effects=(), decay=None):
    # sox sweeps only sines exponentially without a DC drift; the other shapes sweep linearly.
    joint = "/" if wave_ == "sine" else ":"
    return envelope(sox(dur, [wave_, f"{f0}{joint}{f1}"], effects), attack=0.004, release=dur * 0.3, decay=decay)


def noise(dur, effects, decay=None, attack=0.002, colour="whitenoise"):
    return envelope(sox(dur, [colour], effects), attack=attack, release=dur * 0.3, decay=decay)


def combo(k):
    """Cascade chime k (0 = first step): a pentatonic climb over two octaves."""
    steps = [0, 2, 4, 7, 9, 12, 14]
    m = 72 + steps[k]
    return seq([(bell(m, 0.5, decay=0.25), 0, 0.6), (bell(m + 7, 0.4, decay=0.2), 0.05, 0.3),
                (noise(0.12, ["highpass", 6000], decay=0.03), 0, 0.15 + 0.03 * k)], 1.0)


def arpeggio(inst, notes, gap, gain=0.5, length=None):
    parts = [(inst(m, gap * 2), i * gap, gain) for i, m in enumerate(notes)]
    return seq(parts, length or gap * len(notes) + 1.0)


SFX = {
    "sfx_swap": lambda: seq([(noise(0.16, ["bandpass", 1800, "900h"], attack=0.04), 0, 0.5),
                             (sweep("sine", 500, 900, 0.12), 0, 0.25)], 0.2),
    "sfx_land16": lambda: seq([(sweep("sine", 140, 60, 0.12, decay=0.04), 0, 0.8),
                               (noise(0.03, ["lowpass", 3000], decay=0.01), 0, 0.3)], 0.15),
    "sfx_click": lambda: seq([(sweep("triangle", 1500, 1100, 0.05, ["lowpass", 4000], decay=0.012), 0, 0.5),
                              (noise(0.02, ["highpass", 3000], decay=0.005), 0, 0.2)], 0.07),
    "sfx_panel": lambda: seq([(noise(0.28, ["bandpass", 900, "600h"], attack=0.1, colour="pinknoise"), 0, 0.7),
                              (sweep("sine", 300, 520, 0.2), 0.02, 0.15)], 0.32),
    "sfx_mkline": lambda: arpeggio(bell, [79, 86], 0.06, 0.45),
    "sfx_mkbomb": lambda: seq([(arpeggio(bell, [67, 74, 79], 0.06, 0.4), 0, 1.0),
                               (sweep("sine", 90, 60, 0.3, decay=0.1), 0, 0.5)], 1.2),
    "sfx_mkcolor": lambda: arpeggio(music_box, [72, 76, 79, 84, 88, 91], 0.05, 0.4),
    "sfx_mkcross": lambda: seq([(arpeggio(bell, [74, 81], 0.05, 0.4), 0, 1.0),
                                (arpeggio(bell, [81, 74], 0.05, 0.3), 0.12, 1.0)], 1.3),
    "sfx_line": lambda: seq([(sweep("sawtooth", 1800, 220, 0.35, ["lowpass", 5000]), 0, 0.35),
                             (noise(0.35, ["highpass", 2500], decay=0.12), 0, 0.35)], 0.4),
    "sfx_bomb": lambda: seq([(noise(0.9, ["lowpass", 900], decay=0.25, colour="brownnoise"), 0, 1.0),
                             (sweep("sine", 120, 35, 0.5, decay=0.15), 0, 0.9),
                             (noise(0.2, ["highpass", 3000], decay=0.05), 0, 0.3)], 1.0),
    "sfx_color": lambda: seq([(arpeggio(music_box, [84, 88, 91, 96, 91, 88, 84, 91, 96], 0.045, 0.3), 0, 1.0),
                              (noise(0.9, ["bandpass", 6000, "3000h"], attack=0.3), 0, 0.15)], 1.4),
    "sfx_bombline": lambda: seq([(noise(0.8, ["lowpass", 1000], decay=0.2, colour="brownnoise"), 0, 0.8),
                                 (sweep("sawtooth", 2000, 200, 0.4, ["lowpass", 5000]), 0.05, 0.3),
                                 (sweep("sine", 110, 40, 0.4, decay=0.12), 0, 0.8)], 0.9),
    "sfx_allclear": lambda: seq([(noise(1.6, ["bandpass", 1200, "1000h"], attack=0.9, colour="pinknoise"), 0, 0.6),
                                 (sweep("sawtooth", 80, 320, 1.4, ["lowpass", 1500]), 0, 0.25),
                                 (bell(62, 1.2, decay=0.8), 1.0, 0.4), (bell(69, 1.2, decay=0.8), 1.0, 0.3),
                                 (noise(1.0, ["lowpass", 700], decay=0.3, colour="brownnoise"), 1.05, 0.8)], 2.4),
    "sfx_recolor": lambda: seq([(sweep("sine", 600, 1300, 0.18), 0, 0.3), (sweep("sine", 1300, 800, 0.18), 0.16, 0.3),
                                (arpeggio(music_box, [81, 85, 88], 0.06, 0.3), 0.1, 1.0)], 0.9),
    "sfx_hit": lambda: seq([(noise(0.16, ["highpass", 1500], decay=0.04), 0, 0.6),
                            (sweep("sine", 180, 70, 0.16, decay=0.05), 0, 0.8)], 0.2),
    "sfx_slash": lambda: seq([(noise(0.26, ["bandpass", 3500, "2500h"], attack=0.08), 0, 0.6),
                              (sweep("sine", 2500, 900, 0.2), 0.04, 0.1)], 0.3),
    "sfx_monhit": lambda: seq([(sox(0.45, ["sawtooth", "95:60"], ["lowpass", 700, "tremolo", 28, 60]), 0, 0.6),
                               (noise(0.3, ["lowpass", 1200], decay=0.1, colour="brownnoise"), 0, 0.7),
                               (sweep("sine", 120, 50, 0.25, decay=0.08), 0, 0.6)], 0.5),
    "sfx_skill": lambda: seq([(sweep("sawtooth", 110, 880, 0.6, ["lowpass", 2400]), 0, 0.3),
                              (noise(0.6, ["bandpass", 2500, "2000h"], attack=0.5), 0, 0.3),
                              (bell(81, 0.5, decay=0.3), 0.55, 0.35)], 1.0),
    "sfx_levelup": lambda: seq([(arpeggio(bell, [72, 76, 79, 84], 0.11, 0.45), 0, 1.0),
                                (pad(72, 0.9), 0.4, 0.12), (pad(79, 0.9), 0.4, 0.1)], 1.8),
    "sfx_skillup": lambda: seq([(arpeggio(music_box, [76, 79, 83, 88], 0.07, 0.4), 0, 1.0),
                                (noise(0.5, ["highpass", 6000], attack=0.2), 0, 0.12)], 1.0),
    "sfx_useitem": lambda: seq([(sweep("sine", 300, 700, 0.12), 0, 0.3), (sweep("sine", 400, 900, 0.1), 0.12, 0.25),
                                (bell(84, 0.4, decay=0.2), 0.22, 0.35)], 0.7),
    "sfx_heal": lambda: seq([(pad(60, 0.8), 0, 0.2), (pad(64, 0.8), 0.08, 0.18), (pad(67, 0.8), 0.16, 0.16),
                             (arpeggio(music_box, [84, 88, 91], 0.12, 0.25), 0.2, 1.0)], 1.6),
    # The board is swept and dealt again: a falling shimmer, then the cards laid down one by one.
    "sfx_redeal": lambda: seq([(noise(0.5, ["bandpass", 2400, "2000h"], attack=0.05, decay=0.2), 0, 0.3),
                               (arpeggio(music_box, [84, 79, 76, 72], 0.07, 0.3), 0, 1.0),
                               (arpeggio(pluck, [60, 64, 67, 72], 0.09, 0.45), 0.4, 1.0)], 1.2),
    "sfx_warn": lambda: seq([(bell(81, 0.25, decay=0.12), 0, 0.45), (bell(76, 0.25, decay=0.12), 0.2, 0.45)], 0.6),
    # Results: a victory fanfare that turns from minor to major, and a falling lament.
    "sfx_win": lambda: seq([(arpeggio(strings, [62, 65, 69], 0.14, 0.35), 0, 1.0),
                            (pad(62, 1.2), 0.45, 0.18), (pad(66, 1.2), 0.45, 0.16), (pad(69, 1.2), 0.45, 0.16),
                            (bell(74, 1.2, decay=0.6), 0.45, 0.35), (bell(78, 1.0, decay=0.6), 0.75, 0.3),
                            (bell(81, 1.0, decay=0.8), 1.05, 0.35)], 2.6),
    "sfx_lose": lambda: seq([(arpeggio(strings, [69, 65, 62, 61], 0.28, 0.3), 0, 1.0),
                             (pad(50, 1.6), 0.6, 0.2), (pad(53, 1.6), 0.6, 0.16), (choir(57, 1.6), 0.6, 0.12),
                             (bell(50, 1.5, decay=0.9), 1.1, 0.3)], 2.8),
}
for k in range(7):
    SFX[f"sfx_combo{18 + k}"] = (lambda k=k: combo(k))

# ---------------------------------------------------------------------------------------------
# Output
# ---------------------------------------------------------------------------------------------


def write_wav(path, samples, peak_db=-1.0):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 10 ** (peak_db / 20) / peak * 32767
    pcm = array.array("h", [int(max(-32767, min(32767, s * scale))) for s in samples])
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        pcm = array.array("h")
        pcm.frombytes(w.readframes(w.getnframes()))
    return array.array("f", [s / 32768 for s in pcm])


def encode(wav, name, kbps):
    os.makedirs(OUT, exist_ok=True)
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(kbps), wav,
                    os.path.join(OUT, name + ".mp3")], check=True)


def render_music(name):
    mix, length, reverb = compose(TRACKS[name])
    with tempfile.TemporaryDirectory() as tmp:
        dry, wet = os.path.join(tmp, "dry.wav"), os.path.join(tmp, "wet.wav")
        write_wav(dry, mix, -3.0)
        subprocess.run(["sox", "-R", dry, wet, "reverb", str(reverb), "50", "90", "100", "10", "-2"], check=True)
        out = read_wav(wet)
        # The reverb tail past the loop point rings on into the track's start, so the loop has no seam.
        n = int(length * RATE)
        tail = out[n:]
        out = out[:n]
        add(out, tail, 0)
        write_wav(dry, out, -1.0)
        encode(dry, name, MUSIC_KBPS)
    return name


def render_sfx(name):
    samples = SFX[name]()
    with tempfile.TemporaryDirectory() as tmp:
        dry, wet = os.path.join(tmp, "dry.wav"), os.path.join(tmp, "wet.wav")
        write_wav(dry, samples, -3.0)
        subprocess.run(["sox", "-R", dry, wet, "reverb", "25", "50", "60", "100", "0", "-1", "pad", "0", "0.1"],
                       check=True)
        write_wav(dry, read_wav(wet), -1.0)
        encode(dry, name, SFX_KBPS)
    return name


def main():
    with ProcessPoolExecutor() as pool:
        futures = [pool.submit(render_music, n) for n in TRACKS] + [pool.submit(render_sfx, n) for n in SFX]
        for f in futures:
            print(f.result())


if __name__ == "__main__":
    main()
