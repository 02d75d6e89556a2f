"""The battle screen's art: the HUD layout Res/UI/ui_fighting.json with its frame set fighting.plist
(bars, buttons, goal plates, board frame, stage-tip panel, the moves icon stepIcon.png), the results
panel ui_jiesuan.json (jiesuan.plist) with its level-up picture Image/level-up.png, the pause panel
ui_pause.json (pause.plist), the two board tiles Image/BackGround0.png and Image/BackGround1.png, the
low-HP flash Image/hurtEffect.png and one painted stage background Image/<name>.jpg per chapter (the
names the stage table uses).

    make_battle_ui.py RESOURCES_DIR
"""

import json
import math
import os
import random
import subprocess
import sys

import cairo

from atlas import Sheet
from contact_sheet import TONES
from make_dialogs import dialog_panel, image, widget
from notice import banner, close_button
from paint import (BROWN, blur, corner_flourish, fancy_text, gold, gold_frame, linear, mask_noise,
                   paint_surface, parchment, polygon, radial, rgb, rounded_rect, save, soft_shape, surface)
from start_ui import button

RES = sys.argv[1] if len(sys.argv) > 1 else "Resources"
UI = os.path.join(RES, "Res", "UI")
IMAGE = os.path.join(RES, "Image")
WIN_W, WIN_H = 540, 960

# Board: 7 x 8 cells of 66 points. The scene centres tile (x, y) at (66x + 48, 66y + 33) inside the
# board panel, so the tiles cover 15 points more to the right than the panel itself.
CELL = 66
BOARD_X, BOARD_Y, BOARD_W, BOARD_H = 24, 40, 7 * CELL, 8 * CELL
TILES_X, TILES_Y = BOARD_X + 15, BOARD_Y
FRAME_PAD = 14

GOAL_Y = 600
# The star line: a thin plate under the two HUD plates, the score on its left, the bar with the two star
# marks on its right (the scene sets the marks along the bar from the stage's thresholds).
SCORE_Y = 826
SCORE_W, SCORE_H = 300, 36
SCORE_BAR_X, SCORE_BAR_W = 186, 192
SLOT_W = 92
NUMBER_COLOR = [255, 238, 196]
NUMBER_OUTLINE = [60, 20, 6, 2]


# --- Frames -----------------------------------------------------------------------------------------

def board_tile(tone, seed):
    """One 66-point cell of dark slate: flat tone, faint grain, a soft bevel so the checker reads."""
    s, c = surface(CELL, CELL)
    c.set_source_rgba(*rgb(tone))
    c.paint()
    mask_noise(c, tuple(v + 14 for v in tone), CELL, CELL, 16, seed, 0.35)
    mask_noise(c, (10, 12, 18), CELL, CELL, 2, seed + 1, 0.10)
    c.set_source(linear(0, 0, 0, CELL, [(0, (255, 255, 255, 20)), (0.5, (255, 255, 255, 0)),
                                        (1, (0, 0, 0, 40))]))
    c.paint()
    c.rectangle(0.5, 0.5, CELL - 1, CELL - 1)
    c.set_source_rgba(0, 0, 0, 0.22)
    c.set_line_width(1)
    c.stroke()
    return s


def board_frame():
    """Iron-dark frame in gold trim around the tiles; the inside stays near-black under the tiles."""
    w, h = BOARD_W + 2 * FRAME_PAD, BOARD_H + 2 * FRAME_PAD
    s, c = surface(w, h)
    rounded_rect(c, 0, 0, w, h, 16)
    c.set_source(linear(0, 0, w, h, [(0, (58, 40, 30)), (0.5, (34, 24, 20)), (1, (52, 36, 26))]))
    c.fill()
    c.save()
    rounded_rect(c, 0, 0, w, h, 16)
    c.clip()
    mask_noise(c, (90, 62, 40), w, h, 20, 501, 0.35)
    c.restore()
    gold_frame(c, 4, 4, w - 8, h - 8, 13, width=5)
    c.rectangle(FRAME_PAD, FRAME_PAD, BOARD_W, BOARD_H)
    c.set_source_rgba(*rgb((18, 20, 28)))
    c.fill()
    c.rectangle(FRAME_PAD - 1.5, FRAME_PAD - 1.5, BOARD_W + 3, BOARD_H + 3)
    c.set_source(gold(0, 0, w * 0.4, h, 230))
    c.set_line_width(2)
    c.stroke()
    for x, y, sx, sy in ((7, 7, 1, 1), (w - 7, 7, -1, 1), (7, h - 7, 1, -1), (w - 7, h - 7, -1, -1)):
        corner_flourish(c, x, y, sx, sy, 26)
    return s


def bar_trough(w, h):
    s, c = surface(w, h)
    rounded_rect(c, 1, 1, w - 2, h - 2, h / 2 - 1)
    c.set_source(linear(0, 0, 0, h, [(0, (10, 6, 6)), (1, (40, 26, 22))]))
    c.fill()
    rounded_rect(c, 1.5, 1.5, w - 3, h - 3, h / 2 - 1.5)
    c.set_source(gold(0, 0, w * 0.3, h))
    c.set_line_width(2.2)
    c.stroke()
    return s


def bar_fill(w, h, top, mid, low):
    s, c = surface(w, h)
    rounded_rect(c, 0, 0, w, h, h / 2)
    c.set_source(linear(0, 0, 0, h, [(0, top), (0.45, mid), (1, low)]))
    c.fill()
    rounded_rect(c, 2, 1.5, w - 4, h * 0.38, h * 0.2)
    c.set_source_rgba(1, 1, 1, 0.28)
    c.fill()
    for x in range(12, w - 4, 14):
        c.move_to(x + 0.5, 2)
        c.line_to(x + 0.5, h - 2)
    c.set_source_rgba(0, 0, 0, 0.16)
    c.set_line_width(1)
    c.stroke()
    return s


def hud_plate(w, h, seed):
    """Dark leather backing for a bar group, gold-edged, a little translucent so the sky shows."""
    s, c = surface(w, h)
    paint_surface(c, soft_shape(w, h, lambda g: rounded_rect(g, 4, 5, w - 8, h - 8, 12), (0, 0, 0), 4, 0.7))
    rounded_rect(c, 3, 3, w - 6, h - 7, 12)
    c.set_source(linear(0, 0, 0, h, [(0, (58, 26, 24, 225)), (1, (26, 12, 14, 225))]))
    c.fill()
    c.save()
    rounded_rect(c, 3, 3, w - 6, h - 7, 12)
    c.clip()
    mask_noise(c, (90, 50, 40), w, h, 14, seed, 0.3)
    c.restore()
    rounded_rect(c, 4, 4, w - 8, h - 9, 11)
    c.set_source(gold(0, 0, w * 0.3, h))
    c.set_line_width(2)
    c.stroke()
    return s


def star_mark(full):
    """The big results star, shrunk to sit on the star line's bar."""
    size = 26
    s, c = surface(size, size)
    c.scale(size / 84, size / 84)
    c.set_source_surface(star(full), 0, 0)
    c.paint()
    return s


def round_button(size, draw_emblem, pressed=False, rim=(150, 16, 32)):
    s, c = surface(size, size)
    r = size / 2 - 3
    cx = cy = size / 2
    paint_surface(c, soft_shape(size, size, lambda g: g.arc(cx, cy + 2, r, 0, 2 * math.pi), (0, 0, 0), 3, 0.8))
    c.arc(cx, cy, r, 0, 2 * math.pi)
    c.set_source(gold(0, 0, size, size))
    c.fill()
    inner = r - max(4, size * 0.07)
    c.arc(cx, cy, inner, 0, 2 * math.pi)
    dark = 0.7 if pressed else 1.0
    c.set_source(radial(cx, cy - inner * 0.3, 0, inner * 1.1,
                        [(0, tuple(min(255, v * 1.5 * dark) for v in rim)),
                         (0.6, tuple(v * dark for v in rim)), (1, tuple(v * 0.35 for v in rim))]))
    c.fill()
    c.arc(cx, cy, inner, 0, 2 * math.pi)
    c.set_source_rgba(0.24, 0.1, 0.02, 1)
    c.set_line_width(1.5)
    c.stroke()
    c.save()
    c.translate(cx, cy)
    draw_emblem(c, inner)
    c.restore()
    if not pressed:
        c.save()
        c.arc(cx, cy, inner, 0, 2 * math.pi)
        c.clip()
        c.arc(cx - inner * 0.2, cy - inner * 1.05, inner * 0.95, 0, 2 * math.pi)
        c.set_source_rgba(1, 1, 1, 0.16)
        c.fill()
        c.restore()
    return s


def pause_emblem(c, r):
    for dx in (-r * 0.28, r * 0.1):
        rounded_rect(c, dx, -r * 0.45, r * 0.18 + 2, r * 0.9, 2)
        c.set_source_rgba(*rgb((40, 10, 4)))
        c.set_line_width(2.5)
        c.stroke_preserve()
        c.set_source(gold(0, -r, 0, r))
        c.fill()


def sword(c, length, angle):
    c.save()
    c.rotate(angle)
    blade = [(0, -length * 0.55), (3.2, -length * 0.42), (3.2, length * 0.25), (-3.2, length * 0.25),
             (-3.2, -length * 0.42)]
    polygon(c, blade)
    c.set_source_rgba(*rgb((30, 14, 10)))
    c.set_line_width(2.2)
    c.stroke_preserve()
    c.set_source(linear(-3, 0, 3, 0, [(0, (250, 250, 255)), (0.5, (190, 200, 220)), (1, (120, 130, 150))]))
    c.fill()
    rounded_rect(c, -9, length * 0.25, 18, 4, 2)
    c.set_source(gold(-9, 0, 9, 4))
    c.fill()
    rounded_rect(c, -2.2, length * 0.25 + 4, 4.4, length * 0.2, 1.5)
    c.set_source_rgba(*rgb((70, 30, 14)))
    c.fill()
    c.restore()


def skill_emblem(c, r):
    c.set_source(radial(0, 0, 0, r, [(0, (255, 200, 120, 170)), (0.5, (255, 90, 40, 60)), (1, (0, 0, 0, 0))]))
    c.arc(0, 0, r, 0, 2 * math.pi)
    c.fill()
    sword(c, r * 1.5, math.radians(40))
    sword(c, r * 1.5, math.radians(-40))
    c.arc(0, r * 0.05, r * 0.16, 0, 2 * math.pi)
    c.set_source(radial(-r * 0.04, 0, 0, r * 0.16, [(0, (255, 150, 150)), (0.6, (200, 20, 30)), (1, (90, 0, 10))]))
    c.fill()


def step_icon():
    """The moves counter's icon: a gold hourglass on a dark disc."""
    size = 44
    s, c = surface(size, size)
    c.translate(size / 2, size / 2)
    c.arc(0, 0, 20, 0, 2 * math.pi)
    c.set_source(radial(0, -6, 0, 22, [(0, (90, 40, 60)), (1, (30, 10, 20))]))
    c.fill_preserve()
    c.set_source(gold(-20, -20, 20, 20))
    c.set_line_width(2.5)
    c.stroke()
    glass = [(-8, -12), (8, -12), (1.5, 0), (8, 12), (-8, 12), (-1.5, 0)]
    polygon(c, glass)
    c.set_source_rgba(0.85, 0.9, 1, 0.35)
    c.fill_preserve()
    c.set_source_rgba(*rgb((250, 235, 200)))
    c.set_line_width(1.4)
    c.stroke()
    polygon(c, [(-5, -9), (5, -9), (0, -2)])
    polygon(c, [(0, 3), (6, 10.5), (-6, 10.5)])
    c.set_source(linear(0, -10, 0, 10, [(0, (255, 110, 90)), (1, (170, 20, 30))]))
    c.fill()
    for y in (-13, 13):
        rounded_rect(c, -10, y - 1.8, 20, 3.6, 1.5)
        c.set_source(gold(-10, 0, 10, 0))
        c.fill()
    return s


def goal_plate(n):
    """Backing of the goal panel with n counters: a dark socket for each icon on a parchment strip."""
    w, h = 24 + SLOT_W * n, 52
    s, c = surface(w, h)
    paint_surface(c, soft_shape(w, h, lambda g: rounded_rect(g, 4, 6, w - 8, h - 9, 14), (0, 0, 0), 4, 0.7))
    parchment(c, 4, 4, w - 8, h - 9, 14, seed=600 + n)
    gold_frame(c, 5, 5, w - 10, h - 11, 12, width=3.5)
    for k in range(n):
        sx = slot_x(k)
        cy = h / 2
        c.arc(sx - 20, cy, 18, 0, 2 * math.pi)
        c.set_source(radial(sx - 22, cy - 4, 0, 19, [(0, (70, 36, 30)), (1, (30, 12, 10))]))
        c.fill_preserve()
        c.set_source_rgba(*rgb((120, 70, 24)))
        c.set_line_width(1.5)
        c.stroke()
        rounded_rect(c, sx + 0, cy - 13, 40, 26, 8)
        c.set_source_rgba(*rgb((50, 22, 10), 0.85))
        c.fill()
        if k:
            c.move_to(sx - SLOT_W / 2 - 4 + 0.5, 12)
            c.line_to(sx - SLOT_W / 2 - 4 + 0.5, h - 14)
            c.set_source_rgba(*rgb(BROWN, 0.6))
            c.set_line_width(1.5)
            c.stroke()
    return s


def slot_x(k):
    """x of counter k's number label inside its plate; the scene puts the icon 20 points left of it."""
    return 12 + SLOT_W * k + 50


def tip_panel():
    w, h = 440, 150
    s, c = surface(w, h)
    paint_surface(c, soft_shape(w, h, lambda g: rounded_rect(g, 8, 12, w - 16, h - 18, 18), (0, 0, 0), 7, 0.75))
    parchment(c, 6, 6, w - 12, h - 14, 18, seed=640)
    gold_frame(c, 10, 10, w - 20, h - 22, 15, width=6)
    for x, y, sx, sy in ((20, 20, 1, 1), (w - 20, 20, -1, 1), (20, h - 28, 1, -1), (w - 20, h - 28, -1, -1)):
        corner_flourish(c, x, y, sx, sy, 30)
    return s


def hurt_flash():
    """Red vignette: clear in the middle, blood-dark at the edges, with a few veins creeping in."""
    s, c = surface(WIN_W, WIN_H)
    c.save()
    c.translate(WIN_W / 2, WIN_H / 2)
    c.scale(1.0, WIN_H / WIN_W)
    c.set_source(radial(0, 0, 0, WIN_W * 0.78, [(0, (200, 0, 0, 0)), (0.55, (200, 0, 0, 0)),
                                                 (0.78, (190, 0, 8, 110)), (1, (120, 0, 4, 235))]))
    c.paint()
    c.restore()
    rnd = random.Random(77)
    veins, vc = surface(WIN_W, WIN_H)
    vc.set_line_cap(cairo.LINE_CAP_ROUND)
    for _ in range(26):
        side = rnd.randrange(4)
        t = rnd.uniform(0.05, 0.95)
        x, y = [(t * WIN_W, 0), (t * WIN_W, WIN_H), (0, t * WIN_H), (WIN_W, t * WIN_H)][side]
        ang = math.atan2(WIN_H / 2 - y, WIN_W / 2 - x) + rnd.uniform(-0.5, 0.5)
        width = rnd.uniform(3, 6)
        for _ in range(rnd.randint(5, 9)):
            nx, ny = x + math.cos(ang) * 18, y + math.sin(ang) * 18
            vc.move_to(x, y)
            vc.line_to(nx, ny)
            vc.set_line_width(width)
            vc.set_source_rgba(0.55, 0, 0.02, 0.8)
            vc.stroke()
            x, y, ang, width = nx, ny, ang + rnd.uniform(-0.45, 0.45), width * 0.8
    paint_surface(c, blur(veins, 1.5))
    return s


# --- Layout -----------------------------------------------------------------------------------------


def goal_panel(n):
    w, h = 24 + SLOT_W * n, 52
    kids = []
    for k in range(n):
        sx = slot_x(k)
        kids.append(image(f"icon{k + 1}", sx - 20, h / 2, "stepIcon.png", visible=False))
        kids.append(widget("Text", f"number{k + 1}", sx, h / 2, text="0", fontSize=24, color=NUMBER_COLOR,
                           outline=NUMBER_OUTLINE, anchorX=0, hAlign="left", vAlign="center", visible=False))
    return widget("Panel", f"condition{n}", WIN_W / 2, GOAL_Y, w, h, anchorX=0.5, anchorY=0.5, visible=False,
                  bgImage=f"goal_plate{n}.png", resType="frame", bgOpacity=255, zOrder=5, children=kids)


def score_line():
    return widget("Panel", "scoreLine", WIN_W / 2, SCORE_Y, SCORE_W, SCORE_H, anchorX=0.5, anchorY=0.5,
                  visible=False, bgImage="hud_plate_score.png", resType="frame", bgOpacity=255, children=[
                      widget("Text", "score", 16, SCORE_H / 2, text="0", fontSize=20, color=NUMBER_COLOR,
                             outline=NUMBER_OUTLINE, anchorX=0, hAlign="left", vAlign="center"),
                      image("score_trough", SCORE_BAR_X, SCORE_H / 2, "trough_score.png"),
                      widget("ProgressBar", "score_bar", SCORE_BAR_X, SCORE_H / 2, image="bar_score.png",
                             resType="frame", direction="left"),
                      image("star_mark1", SCORE_BAR_X, SCORE_H / 2, "star_mark_off.png"),
                      image("star_mark2", SCORE_BAR_X + SCORE_BAR_W / 2, SCORE_H / 2, "star_mark_off.png"),
                  ])


def layout():
    tiles_cx, tiles_cy = TILES_X + BOARD_W / 2, TILES_Y + BOARD_H / 2
    background = widget("Panel", "background", 0, 0, WIN_W, WIN_H, bgOpacity=0, children=[
        image("board_frame", tiles_cx, tiles_cy, "board_frame.png"),
        widget("Panel", "fightArea", BOARD_X, BOARD_Y, BOARD_W, BOARD_H, bgOpacity=0, touchEnabled=True),
        image("role_plate", 140, 906, "hud_plate_role.png"),
        image("role_hp_trough", 176, 918, "trough_hp.png"),
        widget("ProgressBar", "role_hp", 176, 918, image="bar_hp.png", resType="frame", direction="left"),
        image("role_mp_trough", 170, 893, "trough_mp.png"),
        widget("ProgressBar", "role_mp", 170, 893, image="bar_mp.png", resType="frame", direction="left"),
        image("monster_plate", 376, 895, "hud_plate_monster.png"),
        image("monster_hp_trough", 376, 922, "trough_hp.png"),
        widget("ProgressBar", "monster_hp", 376, 922, image="bar_monster.png", resType="frame",
               direction="right"),
        image("monster_name", 376, 882, "m_mist_bat.png", scaleX=0.7, scaleY=0.7),
    ])
    tishi = widget("Panel", "tishi", WIN_W / 2, WIN_H / 3, 440, 150, anchorX=0.5, anchorY=0.5,
                   bgImage="tip_panel.png", resType="frame", bgOpacity=255, children=[
                       widget("Text", "info", 220, 79, 400, 90, text="", fontSize=24, color=list(BROWN),
                              hAlign="center", vAlign="center", areaWidth=400, areaHeight=90)])
    children = [
        widget("Panel", "fightBg", WIN_W / 2, WIN_H / 2, 0, 0, bgOpacity=0, zOrder=-10),
        background,
        *[goal_panel(n) for n in range(1, 5)],
        score_line(),
        tishi,
        widget("Button", "pause", 504, 922, normal="btn_pause.png", pressed="btn_pause_down.png",
               resType="frame"),
        widget("Button", "role_icon", 50, 904, normal="btn_skill.png", pressed="btn_skill_down.png",
               resType="frame"),
    ]
    root = {"type": "Panel", "name": "root", "x": 0, "y": 0, "width": WIN_W, "height": WIN_H,
            "anchorX": 0, "anchorY": 0, "bgOpacity": 0, "children": children}
    return {"version": 1, "size": [WIN_W, WIN_H], "textures": ["fighting.plist", "icon.plist"], "root": root,
            "animations": []}


# --- Stage backgrounds ------------------------------------------------------------------------------
# Picture rows from the top: the hero and the monster stand on row STAND (710 points up), the board's
# frame starts at row BOARD_TOP, so everything that tells the place sits above it.

STAND = WIN_H - 710
HORIZON = STAND - 30
BOARD_TOP = WIN_H - (BOARD_Y + BOARD_H + FRAME_PAD)


def sky(c, stops, y1=HORIZON + 40):
    c.rectangle(0, 0, WIN_W, y1)
    c.set_source(linear(0, 0, 0, y1, stops))
    c.fill()


def stars(c, rnd, n, y1, alpha=0.8):
    for _ in range(n):
        x, y, r = rnd.uniform(0, WIN_W), rnd.uniform(0, y1), rnd.uniform(0.4, 1.3)
        c.arc(x, y, r, 0, 2 * math.pi)
        c.set_source_rgba(1, 1, 0.95, alpha * rnd.uniform(0.3, 1) * (1 - y / y1))
        c.fill()


def glow(c, x, y, r, color, alpha=1.0):
    c.set_source(radial(x, y, 0, r, [(0, color + (int(220 * alpha),)), (0.3, color + (int(110 * alpha),)),
                                     (1, color + (0,))]))
    c.arc(x, y, r, 0, 2 * math.pi)
    c.fill()


def moon(c, x, y, r, color, halo):
    glow(c, x, y, r * 4, halo, 0.55)
    c.arc(x, y, r, 0, 2 * math.pi)
    c.set_source(radial(x - r * 0.3, y - r * 0.3, 0, r * 1.2, [(0, tuple(min(255, v + 30) for v in color)),
                                                               (1, tuple(v * 0.8 for v in color))]))
    c.fill()
    rnd = random.Random(int(x * 7 + y))
    for _ in range(6):
        a, d = rnd.uniform(0, 2 * math.pi), rnd.uniform(0, r * 0.65)
        c.arc(x + math.cos(a) * d, y + math.sin(a) * d, rnd.uniform(r * 0.08, r * 0.2), 0, 2 * math.pi)
        c.set_source_rgba(0, 0, 0, 0.08)
        c.fill()


def clouds(c, rnd, y0, y1, color, alpha, n=10):
    def shapes(g):
        for _ in range(n):
            x, y = rnd.uniform(-60, WIN_W + 60), rnd.uniform(y0, y1)
            g.save()
            g.translate(x, y)
            g.scale(1, 0.28)
            g.arc(0, 0, rnd.uniform(50, 120), 0, 2 * math.pi)
            g.restore()
            g.new_sub_path()
    paint_surface(c, soft_shape(WIN_W, WIN_H, shapes, color, 14, alpha))


def fog(c, y, h, color, alpha):
    c.rectangle(0, y - h, WIN_W, 2 * h)
    c.set_source(linear(0, y - h, 0, y + h, [(0, color + (0,)), (0.5, color + (int(255 * alpha),)),
                                             (1, color + (0,))]))
    c.fill()


def textured(c, path, top, bottom, y0, y1, seed, grain=(0, 0, 0), strength=0.3):
    """Fills path with a vertical gradient and a cloudy grain so no surface looks flat."""
    c.save()
    c.new_path()
    path(c)
    c.clip()
    c.set_source(linear(0, y0, 0, y1, [(0, top), (1, bottom)]))
    c.paint()
    mask_noise(c, grain, WIN_W, WIN_H, 18, seed, strength)
    c.restore()


def ridge(c, rnd, base, amp, top, bottom, seed, step=16, jag=0.5):
    pts, y = [(-10, WIN_H)], base
    for x in range(-10, WIN_W + step + 10, step):
        y = base - amp * (0.5 + 0.5 * math.sin(x / 90.0 + seed)) + rnd.uniform(-amp, amp) * jag * 0.4
        pts.append((x, y))
    pts.append((WIN_W + 10, WIN_H))
    textured(c, lambda g: polygon(g, pts), top, bottom, base - amp, base + 60, seed)


def ground(c, y0, top, bottom, seed):
    textured(c, lambda g: g.rectangle(0, y0, WIN_W, WIN_H - y0), top, bottom, y0, BOARD_TOP + 20, seed,
             strength=0.45)


def cobbles(c, rnd, y0, y1, color, alpha=0.5):
    """Rows of flat stones that widen towards the viewer."""
    y = y0
    while y < y1:
        t = (y - y0) / max(1, y1 - y0)
        h = 3 + 9 * t
        w = 10 + 30 * t
        x = rnd.uniform(-w, 0)
        while x < WIN_W:
            ww = w * rnd.uniform(0.7, 1.3)
            rounded_rect(c, x + 1, y, ww - 2, h - 1, h * 0.4)
            tone = rnd.uniform(0.75, 1.2) * (0.6 + 0.4 * t)
            c.set_source_rgba(*rgb(tuple(min(255, v * tone) for v in color), alpha))
            c.fill_preserve()
            c.set_source_rgba(0, 0, 0, 0.35)
            c.set_line_width(1)
            c.stroke()
            x += ww
        y += h


def underfloor(c, color):
    """Below the fight: the board covers it, only its margins show, so it falls off into darkness."""
    c.rectangle(0, BOARD_TOP - 30, WIN_W, WIN_H)
    c.set_source(linear(0, BOARD_TOP - 30, 0, WIN_H, [(0, color + (0,)), (0.15, color + (200,)),
                                                      (1, (6, 4, 6, 255))]))
    c.fill()


def vignette(c):
    c.save()
    c.translate(WIN_W / 2, STAND - 60)
    c.scale(1.0, 1.3)
    c.set_source(radial(0, 0, WIN_W * 0.3, WIN_W * 0.95, [(0, (0, 0, 0, 0)), (1, (0, 0, 0, 190))]))
    c.paint()
    c.restore()


def finish(c, under):
    underfloor(c, under)
    vignette(c)


def window(c, x, y, w, h, color=(255, 170, 70), arch=True):
    glow(c, x + w / 2, y + h / 2, max(w, h) * 1.6, color, 0.35)
    c.new_path()
    if arch:
        c.move_to(x, y + h)
        c.line_to(x, y + w / 2)
        c.arc(x + w / 2, y + w / 2, w / 2, math.pi, 0)
        c.line_to(x + w, y + h)
        c.close_path()
    else:
        c.rectangle(x, y, w, h)
    c.set_source(linear(0, y, 0, y + h, [(0, color), (1, tuple(v * 0.7 for v in color))]))
    c.fill()
    c.move_to(x + w / 2, y + 1)
    c.line_to(x + w / 2, y + h)
    c.move_to(x, y + h * 0.55)
    c.line_to(x + w, y + h * 0.55)
    c.set_source_rgba(0.1, 0.05, 0.03, 0.9)
    c.set_line_width(1.2)
    c.stroke()


def house(c, rnd, x, base, w, h, roof, wall, roof_col, lit=True):
    textured(c, lambda g: g.rectangle(x, base - h, w, h), wall, tuple(v * 0.6 for v in wall), base - h, base,
             int(x) + 3)
    textured(c, lambda g: polygon(g, [(x - 8, base - h), (x + w / 2, base - h - roof), (x + w + 8, base - h)]),
             roof_col, tuple(v * 0.7 for v in roof_col), base - h - roof, base - h, int(x) + 5)
    c.rectangle(x + w * 0.68, base - h - roof * 0.9, 9, roof * 0.6)
    c.set_source_rgba(*rgb(tuple(v * 0.8 for v in roof_col)))
    c.fill()
    if lit:
        for i in range(int(w // 30)):
            window(c, x + 10 + i * 30, base - h * 0.75, 12, 16, arch=False)


def branch(c, rnd, x, y, ang, length, width, depth):
    nx, ny = x + math.cos(ang) * length, y + math.sin(ang) * length
    c.move_to(x, y)
    c.line_to(nx, ny)
    c.set_line_width(width)
    c.stroke()
    if depth > 0:
        for _ in range(2):
            branch(c, rnd, nx, ny, ang + rnd.uniform(-0.7, 0.7), length * rnd.uniform(0.6, 0.8), width * 0.65,
                   depth - 1)


def dead_tree(c, rnd, x, base, h, color, width=14):
    c.save()
    c.set_source_rgba(*rgb(color))
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    polygon(c, [(x - width, base), (x - width * 0.3, base - h * 0.55), (x + width * 0.3, base - h * 0.55),
                (x + width, base)])
    c.fill()
    for k in range(4):
        branch(c, rnd, x, base - h * (0.45 + 0.12 * k), -math.pi / 2 + rnd.uniform(-1.0, 1.0), h * 0.3,
               width * 0.55, 4)
    c.restore()


def tomb(c, x, base, w, h, color, cross=False):
    if cross:
        c.rectangle(x - w * 0.12, base - h, w * 0.24, h)
        c.rectangle(x - w * 0.45, base - h * 0.75, w * 0.9, w * 0.22)
    else:
        c.move_to(x - w / 2, base)
        c.line_to(x - w / 2, base - h + w / 2)
        c.arc(x, base - h + w / 2, w / 2, math.pi, 0)
        c.line_to(x + w / 2, base)
        c.close_path()
    c.set_source(linear(x - w / 2, 0, x + w / 2, 0, [(0, tuple(v * 1.3 for v in color)), (1, color)]))
    c.fill()


def spikes(c, x0, x1, base, h, gap, color):
    c.set_source_rgba(*rgb(color))
    c.rectangle(x0, base - h * 0.8, x1 - x0, 3)
    c.rectangle(x0, base - h * 0.25, x1 - x0, 3)
    c.fill()
    x = x0
    while x < x1:
        polygon(c, [(x - 1.5, base), (x - 1.5, base - h), (x, base - h - 7), (x + 1.5, base - h), (x + 1.5, base)])
        c.fill()
        x += gap


def tower(c, x, w, top, base, wall, roof_col, seed, cone=True):
    textured(c, lambda g: g.rectangle(x - w / 2, top, w, base - top), wall, tuple(v * 0.55 for v in wall), top,
             base, seed)
    if cone:
        textured(c, lambda g: polygon(g, [(x - w / 2 - 8, top), (x, top - w * 1.3), (x + w / 2 + 8, top)]),
                 roof_col, tuple(v * 0.6 for v in roof_col), top - w * 1.3, top, seed + 1)
    else:
        for i in range(4):
            c.rectangle(x - w / 2 + i * w / 3.5, top - 10, w / 7, 10)
        c.set_source_rgba(*rgb(wall))
        c.fill()
    window(c, x - 5, top + 25, 10, 18, (255, 150, 60))


def arch_path(g, x, top, w, base):
    g.move_to(x - w / 2, base)
    g.line_to(x - w / 2, top + w / 2)
    g.arc(x, top + w / 2, w / 2, math.pi, 0)
    g.line_to(x + w / 2, base)
    g.close_path()


def pointed_arch(g, x, top, w, base):
    g.move_to(x - w / 2, base)
    g.line_to(x - w / 2, top + w * 0.8)
    g.curve_to(x - w / 2, top + w * 0.3, x - w * 0.15, top + w * 0.1, x, top)
    g.curve_to(x + w * 0.15, top + w * 0.1, x + w / 2, top + w * 0.3, x + w / 2, top + w * 0.8)
    g.line_to(x + w / 2, base)
    g.close_path()


def flame(c, x, y, size=1.0):
    glow(c, x, y, 40 * size, (255, 140, 40), 0.6)
    c.move_to(x, y - 12 * size)
    c.curve_to(x + 5 * size, y - 4 * size, x + 4 * size, y + 3 * size, x, y + 3 * size)
    c.curve_to(x - 4 * size, y + 3 * size, x - 5 * size, y - 4 * size, x, y - 12 * size)
    c.set_source(linear(0, y - 12 * size, 0, y + 3 * size, [(0, (255, 250, 200)), (1, (255, 120, 20))]))
    c.fill()


def embers(c, rnd, n, y0, y1, color):
    for _ in range(n):
        x, y = rnd.uniform(0, WIN_W), rnd.uniform(y0, y1)
        glow(c, x, y, rnd.uniform(2, 5), color, rnd.uniform(0.5, 1))


def pillar(c, x, w, top, base, color, seed):
    textured(c, lambda g: g.rectangle(x - w / 2, top, w, base - top), color, tuple(v * 0.5 for v in color), top,
             base, seed)
    c.rectangle(x - w / 2, top, w, base - top)
    c.set_source(linear(x - w / 2, 0, x + w / 2, 0, [(0, (0, 0, 0, 120)), (0.35, (255, 255, 255, 30)),
                                                     (1, (0, 0, 0, 150))]))
    c.fill()
    for y in (top, base - 12):
        c.rectangle(x - w / 2 - 6, y, w + 12, 12)
        c.set_source_rgba(*rgb(tuple(v * 0.8 for v in color)))
        c.fill()


def village(c, rnd):
    sky(c, [(0, (12, 10, 30)), (0.6, (50, 40, 72)), (1, (110, 90, 110))])
    stars(c, rnd, 120, 160)
    moon(c, 282, 146, 36, (240, 232, 210), (200, 190, 230))
    clouds(c, rnd, 60, 150, (70, 60, 90), 0.5)
    ridge(c, rnd, 190, 40, (58, 52, 80), (40, 36, 56), 1)
    # church and steeple on the left, cottages along the lane
    textured(c, lambda g: (g.rectangle(60, 120, 56, 110), polygon(g, [(54, 120), (88, 30), (122, 120)])),
             (40, 34, 52), (26, 22, 34), 30, 230, 11)
    c.rectangle(86, 14, 4, 26)
    c.rectangle(79, 22, 18, 4)
    c.set_source_rgba(*rgb((40, 34, 52)))
    c.fill()
    window(c, 80, 140, 16, 26, (255, 190, 90))
    house(c, rnd, 130, 228, 74, 46, 30, (60, 46, 44), (44, 30, 34))
    house(c, rnd, 0, 232, 56, 52, 30, (54, 42, 40), (40, 28, 32))
    house(c, rnd, 300, 226, 90, 48, 36, (62, 48, 46), (46, 30, 36))
    house(c, rnd, 430, 230, 110, 56, 40, (56, 44, 42), (42, 28, 32))
    dead_tree(c, rnd, 250, 232, 120, (24, 20, 28), 8)
    fog(c, 215, 26, (150, 140, 170), 0.35)
    ground(c, 226, (70, 58, 56), (30, 24, 26), 21)
    cobbles(c, rnd, 238, BOARD_TOP, (90, 78, 72), 0.55)
    for x in range(0, WIN_W, 26):
        c.rectangle(x, 214, 4, 20)
    c.rectangle(0, 220, WIN_W, 3)
    c.set_source_rgba(*rgb((30, 22, 22)))
    c.fill()
    fog(c, 248, 20, (150, 140, 170), 0.18)
    finish(c, (30, 24, 26))


def forest(c, rnd):
    sky(c, [(0, (6, 16, 16)), (0.6, (24, 52, 48)), (1, (70, 100, 84))])
    moon(c, 270, 138, 26, (220, 240, 210), (140, 200, 170))
    for layer, (col, count, wmin, wmax) in enumerate(
            [((46, 70, 64), 14, 5, 10), ((30, 46, 44), 10, 9, 16), ((16, 26, 24), 6, 16, 26)]):
        for _ in range(count):
            x = rnd.uniform(-10, WIN_W + 10)
            w = rnd.uniform(wmin, wmax)
            base = 232 + layer * 8
            textured(c, lambda g, x=x, w=w, base=base: polygon(g, [(x - w, base), (x - w * 0.6, -10),
                                                                   (x + w * 0.6, -10), (x + w, base)]),
                     col, tuple(v * 0.7 for v in col), 0, base, int(x) + layer)
            c.set_source_rgba(*rgb(col))
            c.set_line_cap(cairo.LINE_CAP_ROUND)
            for k in range(3):
                branch(c, rnd, x, rnd.uniform(30, 170), rnd.choice([-0.4, math.pi + 0.4]) + rnd.uniform(-0.3, 0.3),
                       w * 3, w * 0.35, 2)
        fog(c, 200 + layer * 14, 30, (110, 160, 130), 0.22)
    # great trunks framing the clearing
    for x, side in ((14, 1), (528, -1)):
        textured(c, lambda g, x=x: polygon(g, [(x - 40, 300), (x - 26, -10), (x + 26, -10), (x + 40, 300)]),
                 (22, 30, 26), (8, 12, 10), 0, 300, int(x) + 9, grain=(50, 60, 40), strength=0.4)
        c.set_source_rgba(*rgb((18, 26, 22)))
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        branch(c, rnd, x, 60, -0.25 if side > 0 else math.pi + 0.25, 90, 12, 3)
    for _ in range(14):
        x, y = rnd.uniform(40, 500), rnd.uniform(120, 230)
        glow(c, x, y, 6, (200, 255, 120), 0.9)
    ground(c, 238, (40, 56, 36), (14, 20, 14), 31)
    for _ in range(160):
        x, y = rnd.uniform(0, WIN_W), rnd.uniform(236, BOARD_TOP)
        c.move_to(x, y)
        c.line_to(x + rnd.uniform(-3, 3), y - rnd.uniform(3, 9))
        c.set_source_rgba(*rgb((60, 90, 50), 0.7))
        c.set_line_width(1.2)
        c.stroke()
    fog(c, 246, 22, (110, 170, 130), 0.22)
    finish(c, (14, 20, 14))


def graveyard(c, rnd):
    sky(c, [(0, (8, 10, 26)), (0.6, (34, 40, 70)), (1, (90, 96, 124))])
    stars(c, rnd, 90, 150)
    moon(c, 300, 132, 42, (214, 226, 246), (150, 170, 220))
    clouds(c, rnd, 90, 160, (40, 46, 76), 0.55, 8)
    ridge(c, rnd, 200, 26, (40, 44, 66), (28, 30, 46), 3)
    # mausoleum in the middle distance
    textured(c, lambda g: (g.rectangle(218, 150, 104, 70), polygon(g, [(210, 150), (270, 112), (330, 150)])),
             (70, 74, 92), (36, 38, 50), 112, 220, 41)
    for x in (230, 252, 288, 310):
        c.rectangle(x - 3, 154, 6, 64)
    c.set_source_rgba(*rgb((40, 42, 56)))
    c.fill()
    c.rectangle(262, 176, 16, 44)
    c.set_source_rgba(*rgb((14, 12, 20)))
    c.fill()
    spikes(c, 0, WIN_W, 220, 34, 12, (22, 22, 32))
    dead_tree(c, rnd, 60, 236, 170, (18, 18, 26), 12)
    fog(c, 218, 24, (130, 150, 190), 0.4)
    ground(c, 228, (46, 52, 56), (18, 20, 24), 51)
    for row, (y, scale) in enumerate(((232, 0.7), (246, 0.9), (268, 1.15))):
        for k in range(6):
            x = 30 + k * 92 + rnd.uniform(-20, 20) + row * 30
            if 110 < x < 170 or 330 < x < 390:
                continue
            tomb(c, x, y, 22 * scale, 34 * scale, (58, 62, 74), cross=rnd.random() < 0.35)
    fog(c, 258, 24, (140, 160, 200), 0.22)
    finish(c, (18, 20, 24))


def marsh(c, rnd):
    sky(c, [(0, (14, 16, 8)), (0.6, (44, 50, 28)), (1, (100, 108, 66))])
    moon(c, 250, 142, 32, (230, 220, 160), (170, 170, 100))
    clouds(c, rnd, 70, 170, (60, 64, 36), 0.6)
    ridge(c, rnd, 204, 18, (40, 46, 28), (26, 30, 18), 5, jag=0.2)
    for x in (40, 230, 470):
        dead_tree(c, rnd, x, 214, rnd.uniform(70, 110), (22, 26, 16), 7)
    # still black water with the moon's streak, a mud bank where the fight stands
    textured(c, lambda g: g.rectangle(0, 204, WIN_W, WIN_H - 204), (34, 40, 26), (8, 10, 6), 204, 380, 61,
             grain=(60, 70, 40), strength=0.2)
    for _ in range(16):
        y = rnd.uniform(208, 226)
        x = 150 + rnd.uniform(-25, 25)
        c.rectangle(x - rnd.uniform(5, 20), y, rnd.uniform(10, 34), 0.8)
        c.set_source_rgba(*rgb((230, 220, 160), 0.18))
        c.fill()
    textured(c, lambda g: (g.move_to(-10, 236), g.curve_to(150, 222, 380, 226, 550, 234), g.line_to(550, 290),
                           g.curve_to(380, 300, 150, 296, -10, 288), g.close_path()),
             (64, 58, 36), (30, 26, 16), 222, 300, 62, strength=0.45)
    for _ in range(14):
        x0, y0 = rnd.uniform(0, WIN_W), rnd.choice([rnd.uniform(226, 240), rnd.uniform(286, 300)])
        for _ in range(7):
            c.move_to(x0, y0)
            c.curve_to(x0 + rnd.uniform(-4, 4), y0 - 14, x0 + rnd.uniform(-8, 8), y0 - 24,
                       x0 + rnd.uniform(-10, 10), y0 - rnd.uniform(22, 40))
            c.set_source_rgba(*rgb((30, 34, 18)))
            c.set_line_width(1.6)
            c.stroke()
            x0 += rnd.uniform(2, 5)
    for _ in range(7):
        glow(c, rnd.uniform(30, 510), rnd.uniform(150, 230), 14, (160, 255, 140), 0.9)
    fog(c, 226, 28, (150, 170, 110), 0.3)
    finish(c, (8, 10, 6))


def castle_gate(c, rnd):
    sky(c, [(0, (20, 2, 6)), (0.55, (80, 18, 22)), (1, (150, 60, 50))])
    moon(c, 270, 132, 44, (230, 90, 70), (200, 40, 40))
    clouds(c, rnd, 90, 150, (60, 10, 16), 0.6, 8)
    wall = (52, 38, 40)
    textured(c, lambda g: g.rectangle(0, 160, WIN_W, 70), wall, (26, 18, 20), 160, 230, 71, strength=0.4)
    for x in range(0, WIN_W, 24):
        c.rectangle(x, 150, 14, 12)
    c.set_source_rgba(*rgb(wall))
    c.fill()
    for y in range(164, 230, 14):
        for x in range((y // 14 % 2) * 20, WIN_W, 40):
            c.rectangle(x, y, 40, 14)
    c.set_source_rgba(0, 0, 0, 0.18)
    c.set_line_width(1)
    c.stroke()
    tower(c, 60, 70, 60, 230, (60, 44, 46), (40, 16, 22), 72)
    tower(c, 480, 70, 60, 230, (60, 44, 46), (40, 16, 22), 74)
    tower(c, 190, 46, 100, 230, (56, 40, 42), (40, 16, 22), 76, cone=False)
    tower(c, 350, 46, 100, 230, (56, 40, 42), (40, 16, 22), 78, cone=False)
    # gate: warm light behind a portcullis
    arch_path(c, 270, 150, 70, 232)
    c.set_source(linear(0, 150, 0, 232, [(0, (90, 30, 10)), (1, (255, 150, 50))]))
    c.fill()
    glow(c, 270, 220, 90, (255, 120, 40), 0.35)
    c.save()
    arch_path(c, 270, 150, 70, 232)
    c.clip()
    for x in range(238, 304, 10):
        c.rectangle(x, 150, 3, 82)
    for y in range(158, 232, 12):
        c.rectangle(234, y, 72, 3)
    c.set_source_rgba(*rgb((20, 10, 8)))
    c.fill()
    c.restore()
    for x in (222, 318):
        c.rectangle(x - 2, 190, 4, 14)
        c.set_source_rgba(*rgb((30, 20, 16)))
        c.fill()
        flame(c, x, 186, 1.0)
    ground(c, 230, (70, 54, 50), (26, 18, 18), 79)
    cobbles(c, rnd, 236, BOARD_TOP, (96, 74, 68), 0.6)
    embers(c, rnd, 30, 100, 230, (255, 120, 40))
    fog(c, 236, 18, (140, 60, 50), 0.2)
    finish(c, (26, 18, 18))


def catacomb(c, rnd):
    textured(c, lambda g: g.rectangle(0, 0, WIN_W, 240), (16, 12, 12), (54, 44, 40), 0, 240, 81,
             grain=(80, 64, 50), strength=0.4)
    for y in range(6, 236, 18):
        for x in range(-((y // 18) % 2) * 22, WIN_W, 44):
            rounded_rect(c, x + 1, y + 1, 42, 16, 3)
    c.set_source_rgba(0, 0, 0, 0.35)
    c.set_line_width(1.5)
    c.stroke()
    for x in (90, 270, 450):
        arch_path(c, x, 70, 120, 236)
        c.set_source_rgba(*rgb((10, 6, 6)))
        c.fill()
        # skulls stacked in the niche
        for row, y in enumerate(range(150, 232, 16)):
            for k in range(-3 + row % 2, 4, 2):
                sx = x + k * 8
                if abs(sx - x) > 50:
                    continue
                c.arc(sx, y, 6.5, 0, 2 * math.pi)
                c.set_source_rgba(*rgb((150, 134, 110)))
                c.fill()
                for ex in (-2.5, 2.5):
                    c.arc(sx + ex, y, 1.8, 0, 2 * math.pi)
                c.set_source_rgba(*rgb((20, 12, 10)))
                c.fill()
        c.set_source_rgba(*rgb((70, 58, 50)))
        c.set_line_width(6)
        arch_path(c, x, 70, 120, 236)
        c.stroke()
    for x in (180, 360):
        pillar(c, x, 30, 0, 240, (64, 54, 48), int(x))
        c.rectangle(x - 6, 170, 12, 22)
        c.set_source_rgba(*rgb((220, 210, 180)))
        c.fill()
        flame(c, x, 164, 1.1)
    c.rectangle(0, 0, WIN_W, 40)
    c.set_source(linear(0, 0, 0, 60, [(0, (0, 0, 0, 230)), (1, (0, 0, 0, 0))]))
    c.fill()
    ground(c, 236, (62, 52, 46), (22, 18, 16), 89)
    cobbles(c, rnd, 238, BOARD_TOP, (84, 72, 62), 0.5)
    for _ in range(10):
        x = rnd.uniform(20, 520)
        c.arc(x, rnd.uniform(250, 300), rnd.uniform(3, 5), 0, 2 * math.pi)
        c.set_source_rgba(*rgb((130, 116, 96)))
        c.fill()
    fog(c, 240, 22, (120, 100, 80), 0.18)
    finish(c, (22, 18, 16))


def spire(c, rnd):
    sky(c, [(0, (4, 8, 26)), (0.6, (22, 44, 84)), (1, (90, 130, 170))])
    stars(c, rnd, 140, 170)
    for k, col in enumerate(((80, 255, 190), (120, 200, 255))):
        pts = [(x, 100 + k * 24 + 20 * math.sin(x / 60.0 + k)) for x in range(-20, 580, 20)]
        def curtain(g, pts=pts):
            g.move_to(*pts[0])
            for p in pts[1:]:
                g.line_to(*p)
            for x, y in reversed(pts):
                g.line_to(x, y + 60)
            g.close_path()
        paint_surface(c, soft_shape(WIN_W, WIN_H, curtain, col, 12, 0.22))
    ridge(c, rnd, 170, 60, (120, 150, 190), (60, 80, 120), 7, step=24, jag=1.0)
    for x, h, w in ((90, 170, 22), (150, 120, 16), (400, 190, 26), (470, 130, 16), (300, 100, 12)):
        top = 226 - h
        textured(c, lambda g, x=x, w=w, top=top: polygon(g, [(x - w, 228), (x - w * 0.6, top + 40),
                                                             (x, top), (x + w * 0.6, top + 40), (x + w, 228)]),
                 (110, 140, 190), (40, 56, 90), top, 228, int(x), grain=(200, 230, 255), strength=0.35)
        c.move_to(x, top)
        c.line_to(x - w * 0.6, top + 40)
        c.line_to(x - w, 228)
        c.set_source_rgba(0.85, 0.95, 1, 0.5)
        c.set_line_width(1.5)
        c.stroke()
        window(c, x - 3, top + 60, 6, 10, (160, 220, 255))
    fog(c, 222, 26, (190, 220, 255), 0.35)
    ground(c, 228, (128, 148, 182), (40, 50, 74), 91)
    for _ in range(40):
        x, y = rnd.uniform(0, WIN_W), rnd.uniform(236, BOARD_TOP)
        c.save()
        c.translate(x, y)
        c.scale(1, 0.25)
        c.arc(0, 0, rnd.uniform(10, 30), 0, 2 * math.pi)
        c.restore()
        c.set_source_rgba(1, 1, 1, 0.06)
        c.fill()
    for _ in range(160):
        c.arc(rnd.uniform(0, WIN_W), rnd.uniform(0, BOARD_TOP), rnd.uniform(0.6, 1.8), 0, 2 * math.pi)
        c.set_source_rgba(1, 1, 1, rnd.uniform(0.4, 0.9))
        c.fill()
    finish(c, (40, 50, 70))


def stained_glass(c, x, y, r, seed):
    rnd = random.Random(seed)
    glow(c, x, y, r * 2.2, (255, 60, 60), 0.35)
    cols = [(200, 20, 40), (40, 60, 200), (220, 160, 40), (140, 20, 120)]
    for i in range(12):
        a0, a1 = i * math.pi / 6, (i + 1) * math.pi / 6
        c.move_to(x, y)
        c.arc(x, y, r, a0, a1)
        c.close_path()
        c.set_source_rgba(*rgb(cols[(i + rnd.randrange(2)) % 4]))
        c.fill()
    for rr in (r * 0.35, r * 0.7, r):
        c.arc(x, y, rr, 0, 2 * math.pi)
        c.set_source_rgba(*rgb((30, 16, 20)))
        c.set_line_width(3)
        c.stroke()
    for i in range(12):
        a = i * math.pi / 6
        c.move_to(x, y)
        c.line_to(x + math.cos(a) * r, y + math.sin(a) * r)
    c.stroke()


def cathedral(c, rnd):
    textured(c, lambda g: g.rectangle(0, 0, WIN_W, 240), (14, 6, 10), (48, 24, 30), 0, 240, 101,
             grain=(80, 40, 50), strength=0.35)
    stained_glass(c, 270, 150, 50, 103)
    for x in (110, 430):
        pointed_arch(c, x, 60, 40, 200)
        c.set_source(linear(0, 60, 0, 200, [(0, (60, 80, 200)), (0.5, (190, 30, 50)), (1, (120, 20, 60))]))
        c.fill()
        glow(c, x, 140, 80, (220, 60, 90), 0.3)
        c.move_to(x, 60)
        c.line_to(x, 200)
        c.set_source_rgba(*rgb((30, 16, 20)))
        c.set_line_width(3)
        c.stroke()
    # light falling from the rose window
    c.move_to(240, 170)
    c.line_to(300, 170)
    c.line_to(420, 300)
    c.line_to(120, 300)
    c.close_path()
    c.set_source(linear(0, 120, 0, 300, [(0, (255, 120, 130, 30)), (1, (255, 120, 130, 0))]))
    c.fill()
    for x in (30, 190, 350, 510):
        pillar(c, x, 34, 0, 240, (70, 44, 50), int(x) + 100)
    for x in range(0, WIN_W, 60):
        c.move_to(x, 0)
        c.curve_to(x + 10, 30, x + 50, 30, x + 60, 0)
    c.set_source_rgba(*rgb((30, 14, 18)))
    c.set_line_width(5)
    c.stroke()
    ground(c, 236, (64, 40, 44), (20, 10, 12), 109)
    for row in range(12):
        y0 = 236 + row * row * 1.1 + row * 4
        y1 = 236 + (row + 1) * (row + 1) * 1.1 + (row + 1) * 4
        for k in range(-12, 13):
            def xat(y, k=k):
                return 270 + k * 40 * (0.5 + (y - 236) / 120.0)
            if (row + k) % 2:
                polygon(c, [(xat(y0), y0), (xat(y0, k + 1), y0), (xat(y1, k + 1), y1), (xat(y1), y1)])
                c.set_source_rgba(0, 0, 0, 0.3)
                c.fill()
    polygon(c, [(250, 236), (290, 236), (330, BOARD_TOP), (210, BOARD_TOP)])
    c.set_source(linear(0, 236, 0, BOARD_TOP, [(0, (120, 14, 24)), (1, (70, 6, 12))]))
    c.fill()
    finish(c, (20, 10, 12))


def abyss(c, rnd):
    sky(c, [(0, (6, 2, 10)), (0.6, (40, 8, 36)), (1, (110, 24, 40))])
    c.save()
    c.translate(270, 140)
    for k in range(6):
        c.arc(0, 0, 30 + k * 22, k * 0.9, k * 0.9 + 4.2)
        c.set_source_rgba(1, 0.3 - k * 0.04, 0.35, 0.28 - k * 0.03)
        c.set_line_width(10 - k)
        c.stroke()
    c.restore()
    glow(c, 270, 140, 70, (255, 90, 120), 0.8)
    stars(c, rnd, 60, 150, 0.5)
    for x, y, w in ((70, 90, 50), (460, 70, 60), (380, 150, 30), (150, 160, 26)):
        textured(c, lambda g, x=x, y=y, w=w: polygon(g, [(x - w, y), (x + w, y - 6), (x + w * 0.5, y + w * 0.7),
                                                         (x, y + w * 1.1), (x - w * 0.6, y + w * 0.6)]),
                 (70, 40, 60), (20, 8, 18), y - 10, y + w, int(x))
        glow(c, x, y + w, 20, (255, 80, 60), 0.3)
    ridge(c, rnd, 214, 50, (44, 20, 34), (20, 8, 14), 9, step=12, jag=1.6)
    ground(c, 232, (52, 34, 40), (16, 8, 10), 111)
    for _ in range(9):
        x, y = rnd.uniform(0, WIN_W), rnd.uniform(240, 340)
        pts = [(x, y)]
        for _ in range(6):
            x, y = x + rnd.uniform(-30, 30), y + rnd.uniform(2, 14)
            pts.append((x, y))
        for width, col, a in ((6, (255, 80, 30), 0.35), (2, (255, 200, 90), 0.9)):
            c.move_to(*pts[0])
            for p in pts[1:]:
                c.line_to(*p)
            c.set_source_rgba(*rgb(col, a))
            c.set_line_width(width)
            c.stroke()
    embers(c, rnd, 50, 60, 330, (255, 110, 60))
    fog(c, 232, 20, (150, 40, 70), 0.3)
    finish(c, (16, 8, 10))


def throne(c, rnd):
    textured(c, lambda g: g.rectangle(0, 0, WIN_W, 240), (10, 2, 6), (44, 12, 18), 0, 240, 121,
             grain=(80, 20, 30), strength=0.35)
    glow(c, 270, 130, 160, (180, 20, 40), 0.35)
    for x in (36, 150, 390, 504):
        c.rectangle(x - 26, 0, 52, 150)
        c.set_source(linear(x - 26, 0, x + 26, 0, [(0, (90, 6, 16)), (0.5, (170, 20, 34)), (1, (80, 4, 14))]))
        c.fill()
        polygon(c, [(x - 26, 150), (x, 130), (x + 26, 150), (x + 26, 166), (x - 26, 166)])
        c.set_source_rgba(*rgb((44, 12, 18)))
        c.fill()
        c.arc(x, 70, 12, 0, 2 * math.pi)
        c.set_source(gold(x - 12, 58, x + 12, 82))
        c.fill()
    for x in (92, 448):
        pillar(c, x, 30, 0, 240, (60, 30, 36), int(x))
    # the throne, high-backed, on three steps
    for k in range(3):
        c.rectangle(200 - k * 20, 212 + k * 8, 140 + k * 40, 8)
        c.set_source_rgba(*rgb((60 - k * 6, 26, 30)))
        c.fill()
    back = [(236, 212), (236, 110), (250, 84), (262, 96), (270, 60), (278, 96), (290, 84), (304, 110), (304, 212)]
    polygon(c, back)
    c.set_source(linear(0, 60, 0, 212, [(0, (60, 20, 26)), (1, (30, 8, 12))]))
    c.fill_preserve()
    c.set_source(gold(236, 60, 304, 212))
    c.set_line_width(3)
    c.stroke()
    rounded_rect(c, 248, 120, 44, 70, 8)
    c.set_source_rgba(*rgb((130, 10, 24)))
    c.fill()
    c.arc(270, 102, 6, 0, 2 * math.pi)
    c.set_source(radial(268, 100, 0, 6, [(0, (255, 160, 160)), (1, (150, 0, 20))]))
    c.fill()
    for x in (196, 344):
        c.rectangle(x - 2, 150, 4, 62)
        c.set_source(gold(x - 2, 150, x + 2, 212))
        c.fill()
        for dx in (-10, 0, 10):
            flame(c, x + dx, 146 - (6 if dx == 0 else 0), 0.8)
        c.rectangle(x - 12, 150, 24, 3)
        c.fill()
    ground(c, 232, (56, 22, 26), (16, 4, 6), 129)
    polygon(c, [(230, 232), (310, 232), (390, BOARD_TOP), (150, BOARD_TOP)])
    c.set_source(linear(0, 232, 0, BOARD_TOP, [(0, (140, 12, 28)), (1, (80, 4, 14))]))
    c.fill()
    for x in (230, 310):
        c.move_to(x, 232)
        c.line_to(150 if x < 270 else 390, BOARD_TOP)
    c.set_source(gold(0, 232, 0, BOARD_TOP))
    c.set_line_width(2)
    c.stroke()
    embers(c, rnd, 20, 40, 220, (255, 140, 60))
    finish(c, (16, 4, 6))


SCENES = {"bg_village": village, "bg_forest": forest, "bg_graveyard": graveyard, "bg_marsh": marsh,
          "bg_castle_gate": castle_gate, "bg_catacomb": catacomb, "bg_spire": spire,
          "bg_cathedral": cathedral, "bg_abyss": abyss, "bg_throne": throne}

# --- Results and pause panels -----------------------------------------------------------------------

DIM = {"bgColor": [0, 0, 0], "bgOpacity": 165}
TITLE_FILL = [(0, (255, 250, 220)), (0.5, (255, 220, 130)), (1, (230, 170, 70))]


def star(full):
    size = 84
    s, c = surface(size, size)
    c.translate(size / 2, size / 2 + 3)
    pts = [((34 if i % 2 == 0 else 15) * math.sin(i * math.pi / 5),
            -(34 if i % 2 == 0 else 15) * math.cos(i * math.pi / 5)) for i in range(10)]
    if full:
        glow(c, 0, 0, 40, (255, 210, 90), 0.5)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    polygon(c, pts)
    c.set_source_rgba(*rgb((60, 26, 6)))
    c.set_line_width(5)
    c.stroke_preserve()
    c.set_source(gold(-30, -34, 30, 30) if full else linear(0, -34, 0, 30, [(0, (90, 80, 76)), (1, (40, 34, 34))]))
    c.fill()
    if full:
        polygon(c, [(x * 0.45, y * 0.45 - 4) for x, y in pts])
        c.set_source_rgba(1, 1, 0.9, 0.45)
        c.fill()
    return s


def title_banner(words, ribbon):
    w, h = 360, 110
    s, c = surface(w, h)
    glow(c, w / 2, h / 2, 150, ribbon, 0.35)
    banner(c, w / 2, h / 2 + 6, 250, 70)
    fancy_text(c, w, h, words, w / 2, h / 2 + 4, 44, linear(0, 20, 0, 70, TITLE_FILL), outline=(60, 6, 10),
               outline_w=3, shadow=0.7, spacing=10)
    return s


def level_up():
    """Image/level-up.png: "升级" in gold over a burst of light, with a ribbon saying the level rose."""
    w, h = 420, 230
    s, c = surface(w, h)
    cx, cy = w / 2, 96
    c.save()
    c.translate(cx, cy)
    c.scale(1, 0.46)  # the burst fades out before the picture's top and bottom edges
    for k in range(18):
        a = k * 2 * math.pi / 18
        c.move_to(0, 0)
        c.arc(0, 0, 200, a - 0.07, a + 0.07)
        c.close_path()
    c.set_source(radial(0, 0, 20, 200, [(0, (255, 240, 170, 210)), (1, (255, 200, 80, 0))]))
    c.fill()
    c.restore()
    glow(c, cx, cy, 130, (255, 210, 90), 0.7)
    banner(c, cx, 176, 230, 48)
    fancy_text(c, w, h, "升级", cx, cy, 84, linear(0, cy - 42, 0, cy + 42, TITLE_FILL), outline=(60, 6, 10),
               outline_w=4, shadow=0.7, spacing=16, glow=((255, 190, 60), 10, 0.8))
    fancy_text(c, w, h, "等级提升", cx, 176, 26, linear(0, 160, 0, 192, TITLE_FILL), outline=(60, 6, 10),
               outline_w=2, shadow=0.5, spacing=6)
    return s


def caption(words, size=28):
    w, h = 24 + len(words) * size, size + 16
    s, c = surface(w, h)
    fancy_text(c, w, h, words, w / 2, h / 2, size, linear(0, 0, 0, h, TITLE_FILL), outline=(60, 6, 10),
               outline_w=2.5, shadow=0.5, spacing=3)
    return s


def item_socket(pressed=False):
    size = 116
    s, c = surface(size, size)
    rounded_rect(c, 6, 6, size - 12, size - 12, 18)
    c.set_source(radial(size / 2, size / 2 - 10, 0, size * 0.6, [(0, (90, 40, 40) if not pressed else (70, 30, 30)),
                                                                   (1, (34, 14, 16))]))
    c.fill()
    gold_frame(c, 6, 6, size - 12, size - 12, 18, width=4)
    return s


def select_frame():
    size = 132
    s, c = surface(size, size)
    paint_surface(c, soft_shape(size, size, lambda g: (rounded_rect(g, 6, 6, size - 12, size - 12, 22),
                                                       rounded_rect(g, 14, 14, size - 28, size - 28, 16),
                                                       g.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)),
                                (255, 220, 110), 4, 0.9))
    rounded_rect(c, 8, 8, size - 16, size - 16, 20)
    c.set_source(gold(0, 0, size, size))
    c.set_line_width(3)
    c.stroke()
    return s


def again_emblem(surf):
    """A turning arrow: the caption of the retry button after a win."""
    c = cairo.Context(surf)
    cx, cy = surf.get_width() / 2, surf.get_height() / 2
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    for width, src in ((9, (50, 8, 10)), (5, None)):
        c.new_path()
        c.arc(cx, cy, 16, math.radians(-60), math.radians(220))
        c.set_line_width(width)
        c.set_source(gold(cx - 16, cy - 16, cx + 16, cy + 16) if src is None else cairo.SolidPattern(*rgb(src)))
        c.stroke()
    tip = (cx + 16 * math.cos(math.radians(-60)), cy + 16 * math.sin(math.radians(-60)))
    polygon(c, [(tip[0] - 9, tip[1] - 6), (tip[0] + 8, tip[1] - 4), (tip[0] + 1, tip[1] + 11)])
    c.set_source(gold(tip[0] - 9, tip[1] - 9, tip[0] + 9, tip[1] + 9))
    c.fill()
    return surf


def speaker_emblem(on):
    def draw(c, r):
        polygon(c, [(-r * 0.5, -r * 0.2), (-r * 0.25, -r * 0.2), (r * 0.05, -r * 0.5), (r * 0.05, r * 0.5),
                    (-r * 0.25, r * 0.2), (-r * 0.5, r * 0.2)])
        c.set_source(gold(-r, -r, r, r))
        c.fill()
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.set_line_width(3)
        if on:
            for k in (1, 2):
                c.new_path()
                c.arc(r * 0.05, 0, r * 0.2 * k + 2, -0.8, 0.8)
                c.stroke()
        else:
            c.move_to(r * 0.22, -r * 0.22)
            c.line_to(r * 0.55, r * 0.22)
            c.move_to(r * 0.55, -r * 0.22)
            c.line_to(r * 0.22, r * 0.22)
            c.set_source_rgba(*rgb((255, 90, 80)))
            c.stroke()
    return draw


def note_emblem(on):
    def draw(c, r):
        c.set_source(gold(-r, -r, r, r))
        for x in (-r * 0.3, r * 0.3):
            c.save()
            c.translate(x - r * 0.1, r * 0.35)
            c.scale(1.25, 0.9)
            c.arc(0, 0, r * 0.15, 0, 2 * math.pi)
            c.restore()
            c.fill()
            c.rectangle(x + r * 0.02, -r * 0.45, 3, r * 0.8)
            c.fill()
        polygon(c, [(-r * 0.28, -r * 0.45), (r * 0.35, -r * 0.55), (r * 0.35, -r * 0.38), (-r * 0.28, -r * 0.28)])
        c.fill()
        if not on:
            c.move_to(-r * 0.6, -r * 0.6)
            c.line_to(r * 0.6, r * 0.6)
            c.set_source_rgba(*rgb((255, 90, 80)))
            c.set_line_width(4)
            c.set_line_cap(cairo.LINE_CAP_ROUND)
            c.stroke()
    return draw


def text_button(sheet, name, w, h, words, size):
    sheet.add(name + ".png", button(w, h, words, size))
    sheet.add(name + "_down.png", button(w, h, words, size, pressed=True))
    return {"normal": name + ".png", "pressed": name + "_down.png", "resType": "frame"}


def write_layout(name, textures, children, **root_extra):
    root = {"type": "Panel", "name": "root", "x": 0, "y": 0, "width": WIN_W, "height": WIN_H,
            "anchorX": 0, "anchorY": 0, "children": children}
    root.update(DIM, **root_extra)
    with open(os.path.join(UI, name), "w") as f:
        json.dump({"version": 1, "size": [WIN_W, WIN_H], "textures": textures, "root": root, "animations": []},
                  f, indent=1, ensure_ascii=False)
        f.write("\n")


def results_screen():
    sheet = Sheet(1024)
    sheet.add("js_panel.png", dialog_panel(460, 520, 650))
    sheet.add("js_ask.png", dialog_panel(400, 230, 651))
    sheet.add("js_sl.png", title_banner("胜利", (255, 200, 80)))
    sheet.add("js_sb.png", title_banner("失败", (120, 120, 160)))
    sheet.add("other_star_1.png", star(True))
    sheet.add("other_star_2.png", star(False))
    sheet.add("js_item.png", item_socket())
    sheet.add("js_item_down.png", item_socket(True))
    sheet.add("js_kuang.png", select_frame())
    sheet.add("js_close.png", close_button())
    sheet.add("js_cap_next.png", caption("下一关"))
    sheet.add("js_cap_revive.png", caption("复活"))
    sheet.add("js_cap_again.png", again_emblem(surface(60, 60)[0]))
    sheet.add("js_cap_leave.png", caption("离开"))
    sheet.add("js_blank.png", button(170, 60, "", 24))
    sheet.add("js_blank_down.png", button(170, 60, "", 24, pressed=True))
    yes = text_button(sheet, "js_yes", 130, 52, "购买", 26)
    no = text_button(sheet, "js_no", 130, 52, "取消", 26)
    wechat = text_button(sheet, "js_share_friend", 150, 50, "分享好友", 24)
    feed = text_button(sheet, "js_share_feed", 150, 50, "分享动态", 24)
    sheet.write_plist(os.path.join(UI, "jiesuan.plist"), "jiesuan.png")

    def revive_item(name, x, icon):
        return widget("Button", name, x, 230, normal="js_item.png", pressed="js_item_down.png", resType="frame",
                      visible=False, children=[image("item", 58, 62, icon, scaleX=0.8, scaleY=0.8),
                                image("kuang", 58, 58, "js_kuang.png"),
                                widget("Text", "number", 96, 22, text="0", fontSize=22, color=NUMBER_COLOR,
                                       outline=NUMBER_OUTLINE, anchorX=1, hAlign="right")])
    get = widget("Panel", "get", WIN_W / 2, 460, 460, 520, anchorX=0.5, anchorY=0.5, bgImage="js_panel.png",
                 resType="frame", bgOpacity=255, children=[
                     widget("Button", "close", 420, 478, normal="js_close.png", resType="frame"),
                     image("star_11", 130, 398, "other_star_1.png"),
                     image("star_12", 230, 420, "other_star_1.png", scaleX=1.15, scaleY=1.15),
                     image("star_13", 330, 398, "other_star_1.png"),
                     widget("Text", "Label_66", 230, 330, text="获得", fontSize=30, color=list(BROWN),
                            hAlign="center"),
                     widget("Text", "Label_0", 230, 276, text="吸血鬼之血X12", fontSize=28, color=[150, 16, 32],
                            hAlign="center"),
                     widget("Text", "Label_bonus", 230, 232, text="三星奖励：经验卷轴X1", fontSize=24,
                            color=list(BROWN), hAlign="center", visible=False),
                     revive_item("shiDiao", 150, "item_revive_half.png"),
                     revive_item("tiNengJiSu", 310, "item_revive_full.png"),
                     widget("Text", "share", 230, 150, text="分享可获得20点吸血鬼之血", fontSize=22,
                            color=list(BROWN), hAlign="center", visible=False),
                     widget("Button", "button_0", 130, 78, normal="js_blank.png", pressed="js_blank_down.png",
                            resType="frame", children=[image("chongwan", 95, 42, "js_cap_again.png"),
                                                       image("likai", 95, 42, "js_cap_leave.png",
                                                             visible=False)]),
                     widget("Button", "button_1", 330, 78, normal="js_blank.png", pressed="js_blank_down.png",
                            resType="frame", children=[image("xiayiguan", 95, 42, "js_cap_next.png"),
                                                       image("fuhuo", 95, 42, "js_cap_revive.png",
                                                             visible=False)]),
                 ])
    tishi = widget("Panel", "tishi", -1000, -1000, 400, 230, anchorX=0.5, anchorY=0.5, bgImage="js_ask.png",
                   resType="frame", bgOpacity=255, touchEnabled=True, children=[
                       widget("Text", "info", 200, 138, 330, 100, text="", fontSize=22, color=list(BROWN),
                              hAlign="center", vAlign="center", areaWidth=330, areaHeight=100),
                       widget("Button", "yes", 110, 56, **yes),
                       widget("Button", "no", 290, 56, **no)])
    write_layout("ui_jiesuan.json", ["jiesuan.plist", "icon.plist"], [
        image("title", WIN_W / 2, 752, "js_sl.png"),
        get,
        widget("Button", "share_WeChat", 170, 160, visible=False, **wechat),
        widget("Button", "share_CircleOfFriends", 370, 160, visible=False, **feed),
        tishi,
    ], touchEnabled=True)  # the dimmed panel keeps touches from the battle below
    save(level_up(), os.path.join(IMAGE, "level-up.png"))


def pause_screen():
    sheet = Sheet(1024)
    sheet.add("pause_bg.png", dialog_panel(420, 460, 660, title="暂停"))
    sheet.add("pause_inner.png", pause_inner(360, 330))
    go_on = text_button(sheet, "pause_continue", 220, 62, "继续游戏", 28)
    leave = text_button(sheet, "pause_exit", 220, 62, "返回菜单", 28)
    about = text_button(sheet, "pause_about", 220, 62, "关于", 28)
    helpb = text_button(sheet, "pause_help", 220, 62, "帮助", 28)
    for name, emblem in (("yinxiao1.png", speaker_emblem(True)), ("yinxiao2.png", speaker_emblem(False)),
                         ("yingyue1.png", note_emblem(True)), ("yingyue2.png", note_emblem(False))):
        sheet.add(name, round_button(80, emblem, rim=(90, 40, 70)))
    sheet.write_plist(os.path.join(UI, "pause.plist"), "pause.png")

    def switches(y):
        return [widget("Button", "yinxiao", 110, y, normal="yinxiao1.png", disabled="yinxiao1.png", resType="frame"),
                widget("Button", "yinyue", 250, y, normal="yingyue1.png", disabled="yingyue1.png", resType="frame")]
    inside = widget("ImageView", "inFighting", 210, 200, image="pause_inner.png", resType="frame", children=[
        widget("Button", "countinue", 180, 262, **go_on),
        widget("Button", "exit", 180, 172, **leave),
        *switches(66)])
    outside = widget("ImageView", "outFighting", 210, 200, image="pause_inner.png", resType="frame", visible=False,
                     children=[widget("Button", "countinue", 180, 262, **go_on), *switches(172),
                               widget("Button", "about", 180, 116, **about),
                               widget("Button", "help", 180, 56, visible=False, **helpb)])
    write_layout("ui_pause.json", ["pause.plist"], [
        widget("ImageView", "bg", WIN_W / 2, WIN_H / 2, image="pause_bg.png", resType="frame",
               children=[inside, outside])])


def pause_inner(w, h):
    """A faint inset behind the pause buttons."""
    s, c = surface(w, h)
    rounded_rect(c, 2, 2, w - 4, h - 4, 16)
    c.set_source_rgba(*rgb((120, 70, 30), 0.16))
    c.fill_preserve()
    c.set_source_rgba(*rgb(BROWN, 0.45))
    c.set_line_width(1.5)
    c.stroke()
    return s


def write_jpeg(surf, path):
    """cairo writes PNG only; ImageMagick turns it into a stripped, quality-85 JPEG."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp.png"
    surf.write_to_png(tmp)
    subprocess.run(["/usr/bin/convert", tmp, "-strip", "-sampling-factor", "4:2:0", "-quality", "85", path],
                   check=True)
    os.remove(tmp)


def main():
    sheet = Sheet(1024)
    sheet.add("board_frame.png", board_frame())
    sheet.add("hud_plate_role.png", hud_plate(262, 72, 610))
    sheet.add("hud_plate_monster.png", hud_plate(204, 98, 611))
    sheet.add("trough_hp.png", bar_trough(164, 22))
    sheet.add("trough_mp.png", bar_trough(152, 16))
    sheet.add("bar_hp.png", bar_fill(158, 16, (255, 140, 120), (210, 24, 30), (110, 6, 14)))
    sheet.add("bar_mp.png", bar_fill(146, 10, (170, 230, 255), (40, 120, 230), (16, 40, 120)))
    sheet.add("bar_monster.png", bar_fill(158, 16, (230, 150, 255), (150, 30, 160), (60, 8, 70)))
    sheet.add("hud_plate_score.png", hud_plate(SCORE_W, SCORE_H, 612))
    sheet.add("trough_score.png", bar_trough(SCORE_BAR_W + 6, 14))
    sheet.add("bar_score.png", bar_fill(SCORE_BAR_W, 8, (255, 244, 180), (236, 170, 40), (130, 70, 10)))
    sheet.add("star_mark_on.png", star_mark(True))
    sheet.add("star_mark_off.png", star_mark(False))
    sheet.add("btn_pause.png", round_button(58, pause_emblem, rim=(70, 40, 80)))
    sheet.add("btn_pause_down.png", round_button(58, pause_emblem, pressed=True, rim=(70, 40, 80)))
    sheet.add("btn_skill.png", round_button(84, skill_emblem))
    sheet.add("btn_skill_down.png", round_button(84, skill_emblem, pressed=True))
    sheet.add("stepIcon.png", step_icon())
    sheet.add("tip_panel.png", tip_panel())
    for n in range(1, 5):
        sheet.add(f"goal_plate{n}.png", goal_plate(n))
    sheet.write_plist(os.path.join(UI, "fighting.plist"), "fighting.png")
    save(step_icon(), os.path.join(UI, "stepIcon.png"))
    with open(os.path.join(UI, "ui_fighting.json"), "w") as f:
        json.dump(layout(), f, indent=1, ensure_ascii=False)
        f.write("\n")

    save(board_tile(TONES[0], 520), os.path.join(IMAGE, "BackGround0.png"))
    save(board_tile(TONES[1], 521), os.path.join(IMAGE, "BackGround1.png"))
    save(hurt_flash(), os.path.join(IMAGE, "hurtEffect.png"))
    results_screen()
    pause_screen()
    for name, paint in SCENES.items():
        s, c = surface(WIN_W, WIN_H)
        paint(c, random.Random(name))
        write_jpeg(s, os.path.join(IMAGE, name + ".jpg"))


if __name__ == "__main__":
    main()
