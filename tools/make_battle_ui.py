"""The battle screen's art: the HUD layout Res/UI/ui_fighting.json with its frame set fighting.plist
(bars, buttons, goal plates, board frame, stage-tip panel, the moves icon stepIcon.png), the two board
tiles Image/BackGround0.png and Image/BackGround1.png, the low-HP flash Image/hurtEffect.png and one
painted stage background Image/<name>.jpg per chapter (the names the stage table uses).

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
from paint import (BROWN, blur, corner_flourish, gold, gold_frame, linear, mask_noise, paint_surface,
                   parchment, polygon, radial, rgb, rounded_rect, save, soft_shape, surface)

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

GOAL_Y = 612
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

def widget(kind, name, x, y, w=None, h=None, **extra):
    d = {"type": kind, "name": name, "x": x, "y": y}
    if w is not None:
        d.update(width=w, height=h)
    d.update(extra)
    return d


def image(name, x, y, frame, **extra):
    return widget("ImageView", name, x, y, image=frame, resType="frame", **extra)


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
                       widget("Text", "info", 220, 79, 380, 90, text="", fontSize=26, color=list(BROWN),
                              hAlign="center", vAlign="center", areaWidth=380, areaHeight=90)])
    children = [
        widget("Panel", "fightBg", WIN_W / 2, WIN_H / 2, 0, 0, bgOpacity=0, zOrder=-10),
        background,
        *[goal_panel(n) for n in range(1, 5)],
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


# @@SCENES@@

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
    for name, paint in SCENES.items():
        s, c = surface(WIN_W, WIN_H)
        paint(c, random.Random(name))
        write_jpeg(s, os.path.join(IMAGE, name + ".jpg"))


if __name__ == "__main__":
    main()
