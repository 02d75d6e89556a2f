"""The small dialogs under Res/UI/: the message box ui_tishi.json (with its two opening animations), the
skip question ui_tiaoguo.json, the help pages ui_help.json and the about page ui_about.json. Their
panels and buttons share the frame set dialogs.plist; the four lesson pictures of the help pages are
drawn with the board's own gem skeletons into help.plist.

    make_dialogs.py RESOURCES_DIR
"""

import json
import math
import os
import random
import re
import sys

import cairo

from atlas import Sheet
from contact_sheet import TONES, gem
from notice import banner, close_button, divider
from paint import (BROWN, corner_flourish, fancy_text, gold, gold_frame, linear, paint_surface,
                   parchment, polygon, radial, rgb, rounded_rect, soft_shape, sparkle, surface)
from start_ui import button

RES = sys.argv[1] if len(sys.argv) > 1 else "Resources"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(RES, "Res", "UI")
WIN_W, WIN_H = 540, 960
DIM = {"bgColor": [0, 0, 0], "bgOpacity": 165}
CRIMSON = (150, 16, 32)
TITLE_FILL = [(0, (255, 250, 220)), (0.5, (255, 220, 130)), (1, (230, 170, 70))]

# Lesson pictures: a 6 x 3 strip of the board before the move and the same strip after it.
CELL = 60
COLS, ROWS = 6, 3
GEM_SCALE = 0.9 * CELL / 66   # the board draws gems at 0.9 in 66-point cells
GEM_R = CELL * 0.5             # a gem's reach from its centre, for the auras of special gems
PIC_W, PIC_H = 400, 420
STRIP_X, STRIP_TOP, STRIP_GAP = 20, 14, 32


def widget(kind, name, x, y, w=None, h=None, **extra):
    d = {"type": kind, "name": name, "x": x, "y": y}
    if w is not None:
        d.update(width=w, height=h)
    d.update(extra)
    return d


def image(name, x, y, frame, **extra):
    return widget("ImageView", name, x, y, image=frame, resType="frame", **extra)


def text(name, x, y, words, size, color=BROWN, **extra):
    return widget("Text", name, x, y, text=words, fontSize=size, color=list(color), hAlign="center", **extra)


def write_layout(name, textures, children, animations=(), root_extra=None):
    root = {"type": "Panel", "name": "root", "x": 0, "y": 0, "width": WIN_W, "height": WIN_H,
            "anchorX": 0, "anchorY": 0, "children": children}
    root.update(root_extra or {"bgOpacity": 0})
    layout = {"version": 1, "size": [WIN_W, WIN_H], "textures": textures, "root": root,
              "animations": list(animations)}
    with open(os.path.join(OUT, name), "w") as f:
        json.dump(layout, f, indent=1, ensure_ascii=False)
        f.write("\n")


# --- Frames of dialogs.plist -------------------------------------------------------------------------

def prompt_plate(w=240, h=50):
    """A parchment plate in gold trim. The game stretches it to the text's width, so it carries nothing
    that would look squeezed: straight rules and small corners only."""
    s, c = surface(w, h)
    rounded_rect(c, 1, 1, w - 2, h - 2, 8)
    c.set_source_rgba(*rgb((50, 22, 4)))
    c.fill()
    parchment(c, 4, 4, w - 8, h - 8, 5, seed=71)
    c.save()
    rounded_rect(c, 4, 4, w - 8, h - 8, 5)
    c.clip()
    c.set_source(linear(0, 4, 0, h - 4, [(0, (255, 250, 230, 90)), (0.45, (255, 255, 255, 0)),
                                         (1, (90, 40, 10, 70))]))
    c.paint()
    c.restore()
    rounded_rect(c, 2.5, 2.5, w - 5, h - 5, 7)
    c.set_source(gold(0, 0, w * 0.25, h))
    c.set_line_width(2.6)
    c.stroke()
    rounded_rect(c, 7.5, 7.5, w - 15, h - 15, 3)
    c.set_source_rgba(*rgb(CRIMSON, 0.75))
    c.set_line_width(1.1)
    c.stroke()
    return s


def dialog_panel(w, h, seed, title=None):
    """Parchment in a gold frame with filigree corners; a titled panel carries a crimson ribbon on top."""
    top = 34 if title else 10
    px, pw, ph = 12, w - 24, h - top - 12
    s, c = surface(w, h)
    paint_surface(c, soft_shape(w, h, lambda g: rounded_rect(g, px + 2, top + 8, pw - 4, ph - 8, 20),
                                (0, 0, 0), 8, 0.75))
    parchment(c, px, top, pw, ph, 20, seed=seed)
    gold_frame(c, px + 4, top + 4, pw - 8, ph - 8, 18, width=7)
    for (x, y, sx, sy) in ((px + 14, top + 14, 1, 1), (px + pw - 14, top + 14, -1, 1),
                           (px + 14, top + ph - 14, 1, -1), (px + pw - 14, top + ph - 14, -1, -1)):
        corner_flourish(c, x, y, sx, sy, 40)
    if title:
        banner(c, w / 2, top + 14, 220, 54)
        fancy_text(c, w, h, title, w / 2, top + 14, 30, linear(0, top, 0, top + 30, TITLE_FILL),
                   outline=(60, 6, 10), outline_w=2.5, shadow=0.6, spacing=4)
    return s


def ornaments(surf, w, lines):
    """Gold-and-brown dividers drawn onto a panel at the given heights (from its top)."""
    c = cairo.Context(surf)
    for y, half in lines:
        divider(c, w / 2, y, half)
    return surf


# --- Lesson pictures of help.plist -------------------------------------------------------------------

class Gems:
    def __init__(self):
        self.stones = [gem(RES, f"stone{k}_iphone") for k in range(7)]
        self.colour, self.colour_glow = gem(RES, "stone7_iphone"), gem(RES, "stone7_Effect")
        self.ring = cairo.ImageSurface.create_from_png(os.path.join(RES, "Diamond", "click.png"))

    def draw(self, c, kind, cx, cy, scale=GEM_SCALE):
        parts = [(self.colour_glow, "action2", 0.6), (self.colour, "action1", 0.5)] if kind == 7 else \
            [(self.stones[kind], "action1", 0.0)]
        for skel, anim, t in parts:
            c.save()
            c.translate(cx, cy)
            c.scale(scale, -scale)
            skel.draw(c, anim, t)
            c.restore()

    def draw_ring(self, c, cx, cy):
        w = self.ring.get_width()
        k = CELL * 1.02 / w
        c.save()
        c.translate(cx - w * k / 2, cy - self.ring.get_height() * k / 2)
        c.scale(k, k)
        c.set_source_surface(self.ring)
        c.paint()
        c.restore()


def cell_centre(x0, y0, col, row):
    return x0 + (col + 0.5) * CELL, y0 + (row + 0.5) * CELL


def board_strip(c, x0, y0):
    """The board's dark checker in a thin gold frame."""
    w, h = COLS * CELL, ROWS * CELL
    paint_surface(c, soft_shape(PIC_W, PIC_H, lambda g: rounded_rect(g, x0 - 4, y0 - 1, w + 8, h + 10, 10),
                                (40, 20, 4), 5, 0.55))
    rounded_rect(c, x0 - 5, y0 - 5, w + 10, h + 10, 9)
    c.set_source_rgba(*rgb((50, 24, 6)))
    c.fill()
    c.save()
    rounded_rect(c, x0, y0, w, h, 5)
    c.clip()
    for row in range(ROWS):
        for col in range(COLS):
            c.rectangle(x0 + col * CELL, y0 + row * CELL, CELL, CELL)
            c.set_source_rgba(*rgb(TONES[(row + col) % 2]))
            c.fill()
    c.set_source(radial(x0 + w / 2, y0 + h / 2, 0, w * 0.6, [(0, (255, 255, 255, 0)), (1, (0, 0, 0, 70))]))
    c.paint()
    c.restore()
    rounded_rect(c, x0 - 2.5, y0 - 2.5, w + 5, h + 5, 7)
    c.set_source(gold(x0, y0, x0 + w * 0.4, y0 + h))
    c.set_line_width(3)
    c.stroke()


def swap_arrow(c, a, b):
    """A bold double-headed arrow between two neighbouring cells' centres."""
    (ax, ay), (bx, by) = a, b
    ang = math.atan2(by - ay, bx - ax)
    length = math.hypot(bx - ax, by - ay) + 18
    c.save()
    c.translate((ax + bx) / 2, (ay + by) / 2)
    c.rotate(ang)
    half, head, shaft, wing = length / 2, 15, 4.5, 11
    pts = [(-half, 0), (-half + head, -wing), (-half + head, -shaft), (half - head, -shaft),
           (half - head, -wing), (half, 0), (half - head, wing), (half - head, shaft),
           (-half + head, shaft), (-half + head, wing)]
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    polygon(c, pts)
    c.set_source_rgba(*rgb((40, 8, 4), 0.9))
    c.set_line_width(5)
    c.stroke_preserve()
    c.set_source(linear(0, -wing, 0, wing, [(0, (255, 255, 236)), (0.5, (255, 214, 110)),
                                            (1, (220, 140, 40))]))
    c.fill()
    c.restore()


def down_arrow(c, cx, top, bottom):
    """The gold chevron between the strip before the move and the strip after it."""
    mid = (top + bottom) / 2
    pts = [(cx - 9, top), (cx + 9, top), (cx + 9, mid - 2), (cx + 22, mid - 2), (cx, bottom),
           (cx - 22, mid - 2), (cx - 9, mid - 2)]
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    polygon(c, pts)
    c.set_source_rgba(*rgb((60, 30, 8)))
    c.set_line_width(4)
    c.stroke_preserve()
    c.set_source(gold(cx - 22, top, cx + 22, bottom))
    c.fill()


def burst(c, cx, cy):
    """Where a matched gem was cleared: a golden flash with glints."""
    c.set_source(radial(cx, cy, 0, CELL * 0.48, [(0, (255, 246, 200, 230)), (0.35, (255, 200, 90, 150)),
                                                 (1, (255, 140, 30, 0))]))
    c.arc(cx, cy, CELL * 0.48, 0, 2 * math.pi)
    c.fill()
    sparkle(c, cx, cy, CELL * 0.36, color=(255, 252, 230))
    sparkle(c, cx + CELL * 0.2, cy - CELL * 0.18, CELL * 0.14, color=(255, 240, 200), alpha=0.9)


def halo(c, cx, cy, stops):
    """The light a special gem sheds over the board, added onto what lies below."""
    c.save()
    c.set_operator(cairo.OPERATOR_ADD)
    c.set_source(radial(cx, cy, 0, GEM_R * 2.1, stops))
    c.arc(cx, cy, GEM_R * 2.1, 0, 2 * math.pi)
    c.fill()
    c.restore()


def flame_aura(c, cx, cy):
    """The fire gem: a ring of flame tongues round the gem, brightest at the roots, with embers."""
    rnd = random.Random(5)
    r = GEM_R
    halo(c, cx, cy, [(0, (255, 200, 80, 255)), (0.45, (240, 90, 10, 190)), (1, (120, 10, 0, 0))])
    # Tongues lean upwards as fire does: longest over the gem, short below it.
    for reach, spread, stops, count in (
            (1.9, 0.34, [(0, (255, 120, 20, 240)), (0.6, (210, 40, 0, 210)), (1, (120, 0, 0, 0))], 12),
            (1.5, 0.26, [(0, (255, 240, 150, 255)), (0.5, (255, 160, 30, 235)), (1, (230, 60, 0, 0))], 10)):
        for i in range(count):
            a = 2 * math.pi * i / count + rnd.uniform(-0.1, 0.1)
            up = (1 - math.sin(a)) / 2          # 1 at the top (cairo's y grows downwards), 0 at the bottom
            length = r * (0.95 + (reach - 0.95) * (0.35 + 0.65 * up)) * rnd.uniform(0.9, 1.1)
            ox, oy = math.cos(a), math.sin(a)
            tip = (cx + ox * length * (1 - 0.35 * up), cy + oy * length - r * 0.55 * up)
            left = (cx + math.cos(a - spread) * r * 0.8, cy + math.sin(a - spread) * r * 0.8)
            right = (cx + math.cos(a + spread) * r * 0.8, cy + math.sin(a + spread) * r * 0.8)
            curl = rnd.uniform(-0.3, 0.3) * r
            c.move_to(*left)
            c.curve_to(left[0] + ox * r * 0.5, left[1] + oy * r * 0.5, tip[0] + curl, tip[1] + r * 0.3,
                       *tip)
            c.curve_to(tip[0] - curl, tip[1] + r * 0.35, right[0] + ox * r * 0.5, right[1] + oy * r * 0.5,
                       *right)
            c.close_path()
            c.set_source(radial(cx, cy, r * 0.7, length, stops))
            c.fill()
    for _ in range(10):
        a, d = rnd.uniform(0, 2 * math.pi), r * rnd.uniform(1.3, 1.9)
        ex, ey, er = cx + math.cos(a) * d, cy + math.sin(a) * d, rnd.uniform(1.2, 2.4)
        c.set_source(radial(ex, ey, 0, er * 2, [(0, (255, 240, 170, 255)), (1, (255, 120, 20, 0))]))
        c.arc(ex, ey, er * 2, 0, 2 * math.pi)
        c.fill()


def jagged(points, jag, rnd):
    """Points between the given ones pushed sideways at random: the zigzag of an electric arc."""
    out = [points[0]]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        nx, ny = -(y1 - y0), x1 - x0
        norm = math.hypot(nx, ny) or 1
        for t in (0.33, 0.66):
            off = rnd.uniform(-jag, jag)
            out.append((x0 + (x1 - x0) * t + nx / norm * off, y0 + (y1 - y0) * t + ny / norm * off))
        out.append((x1, y1))
    return out


def stroke_arc(c, pts, scale=1.0):
    for width, col in ((7 * scale, (80, 170, 255, 90)), (3.2 * scale, (150, 220, 255, 230)),
                       (1.3 * scale, (255, 255, 255, 255))):
        c.move_to(*pts[0])
        for p in pts[1:]:
            c.line_to(*p)
        c.set_source_rgba(*rgb(col))
        c.set_line_width(width)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.stroke()


def lightning_aura(c, cx, cy):
    """The lightning gem: a crackling ring and forked bolts over a blue-white glow."""
    rnd = random.Random(9)
    r = GEM_R
    halo(c, cx, cy, [(0, (200, 240, 255, 255)), (0.45, (60, 140, 255, 190)), (1, (10, 30, 160, 0))])
    ring = [(cx + math.cos(a) * r * 1.08, cy + math.sin(a) * r * 1.08)
            for a in (2 * math.pi * i / 16 for i in range(17))]
    stroke_arc(c, jagged(ring, 2.5, rnd), 0.7)
    for i in range(6):
        a = 2 * math.pi * i / 6 + 0.5
        start = (cx + math.cos(a) * r * 1.0, cy + math.sin(a) * r * 1.0)
        end = (cx + math.cos(a) * r * 1.85, cy + math.sin(a) * r * 1.85)
        mid = ((start[0] + end[0]) / 2, (start[1] + end[1]) / 2)
        stroke_arc(c, jagged([start, mid, end], 3.5, rnd))
        fork = (mid[0] + math.cos(a + 0.7) * r * 0.6, mid[1] + math.sin(a + 0.7) * r * 0.6)
        stroke_arc(c, jagged([mid, fork], 2.0, rnd), 0.6)


def lightning_over(c, cx, cy):
    """A bolt across the gem itself, in front of it."""
    r = GEM_R * 0.7
    stroke_arc(c, jagged([(cx - r * 0.6, cy - r * 1.0), (cx + r * 0.1, cy - r * 0.1),
                          (cx - r * 0.1, cy + r * 0.1), (cx + r * 0.6, cy + r * 1.0)], 2.5,
                         random.Random(3)), 0.8)


LESSONS = [  # picture, strip before (rows from the top), moved cell, its partner, cells cleared, special
    ("helpInfo1.png", ["412032", "500461", "163524"], (3, 0), (3, 1), [(1, 1), (2, 1), (3, 1)], None),
    ("helpInfo2.png", ["046125", "311516", "623042"], (3, 0), (3, 1), [(1, 1), (2, 1), (4, 1)],
     ("fire", (3, 1))),
    ("helpInfo3.png", ["513624", "263451", "430336"], (1, 2), (2, 2), [(2, 0), (2, 1), (3, 2), (4, 2)],
     ("lightning", (2, 2))),
    ("helpInfo4.png", ["135642", "552550", "304162"], (2, 0), (2, 1), [(0, 1), (1, 1), (3, 1), (4, 1)],
     ("rainbow", (2, 1))),
]


def lesson_picture(gems, before, moved, partner, cleared, special):
    s, c = surface(PIC_W, PIC_H)
    grid = [[int(k) for k in row] for row in before]
    top_y = STRIP_TOP
    low_y = STRIP_TOP + ROWS * CELL + STRIP_GAP + 8
    board_strip(c, STRIP_X, top_y)
    for row in range(ROWS):
        for col in range(COLS):
            gems.draw(c, grid[row][col], *cell_centre(STRIP_X, top_y, col, row))
    gems.draw_ring(c, *cell_centre(STRIP_X, top_y, *moved))
    swap_arrow(c, cell_centre(STRIP_X, top_y, *moved), cell_centre(STRIP_X, top_y, *partner))

    down_arrow(c, PIC_W / 2, top_y + ROWS * CELL + 8, low_y - 6)

    after = [row[:] for row in grid]
    (mc, mr), (pc, pr) = moved, partner
    after[mr][mc], after[pr][pc] = after[pr][pc], after[mr][mc]
    board_strip(c, STRIP_X, low_y)
    gone = set(cleared)
    for row in range(ROWS):
        for col in range(COLS):
            centre = cell_centre(STRIP_X, low_y, col, row)
            if (col, row) in gone:
                burst(c, *centre)
            elif special is None or (col, row) != special[1]:
                gems.draw(c, after[row][col], *centre)
    if special:
        look, (col, row) = special
        cx, cy = cell_centre(STRIP_X, low_y, col, row)
        if look == "fire":
            flame_aura(c, cx, cy)
            gems.draw(c, after[row][col], cx, cy)
        elif look == "lightning":
            lightning_aura(c, cx, cy)
            gems.draw(c, after[row][col], cx, cy)
            lightning_over(c, cx, cy)
        else:
            gems.draw(c, 7, cx, cy, GEM_SCALE * 1.05)
        sparkle(c, cx - CELL * 0.28, cy - CELL * 0.3, 9)
    return s


# --- Layouts -----------------------------------------------------------------------------------------

def prompt_layout():
    """The message box; the game sizes "Button" to the text and centres "text" on it."""
    y = WIN_H // 2
    plate = widget("Button", "Button", WIN_W // 2, y, 140, 50, normal="tishi_plate.png", resType="frame",
                   children=[text("text", 70, 25, "提示", 22)])
    pop = {"name": "Animation0", "duration": 1.7, "loop": False, "tracks": [{"widget": "Button", "keys": [
        {"time": 0, "scaleX": 0.3, "scaleY": 0.3, "opacity": 0, "curve": "ease"},
        {"time": 0.16, "scaleX": 1.12, "scaleY": 1.12, "opacity": 255, "curve": "ease"},
        {"time": 0.28, "scaleX": 1.0, "scaleY": 1.0},
        {"time": 1.4, "opacity": 255},
        {"time": 1.7, "opacity": 0}]}]}
    slide = {"name": "Animation1", "duration": 2.0, "loop": False, "tracks": [{"widget": "Button", "keys": [
        {"time": 0, "y": y - 50, "opacity": 0, "curve": "ease"},
        {"time": 0.3, "y": y, "opacity": 255, "curve": "ease"},
        {"time": 1.7, "y": y, "opacity": 255, "curve": "ease"},
        {"time": 2.0, "y": y + 40, "opacity": 0}]}]}
    write_layout("ui_tishi.json", ["dialogs.plist"], [plate], [pop, slide])


def confirm_layout(size):
    w, h = size
    panel = widget("Panel", "tiaoguo", (WIN_W - w) // 2, 340, w, h, anchorX=0, anchorY=0,
                   bgImage="confirm_panel.png", resType="frame", children=[
                       text("question", w // 2, h - 78, "跳过剧情？", 36),
                       text("detail", w // 2, h - 124, "跳过后将直接进入游戏", 20, (128, 76, 34)),
                       widget("Button", "yes", w // 2 - 90, 100, normal="btn_yes.png", pressed="btn_yes_p.png",
                              resType="frame"),
                       widget("Button", "no", w // 2 + 90, 100, normal="btn_no.png", pressed="btn_no_p.png",
                              resType="frame")])
    write_layout("ui_tiaoguo.json", ["dialogs.plist"], [panel], root_extra=dict(DIM, touchEnabled=True))


def help_layout(size):
    w, h = size
    panel = widget("Panel", "help", (WIN_W - w) // 2, 120, w, h, anchorX=0, anchorY=0,
                   bgImage="help_panel.png", resType="frame", children=[
                       widget("ImageView", "type", w // 2, h - 104 - PIC_H // 2, image="helpInfo1.png",
                              resType="frame"),
                       text("describe", w // 2, 112, "普通移动消除", 30),
                       widget("Button", "exit", w - 40, h - 46, normal="btn_close.png", resType="frame")])
    write_layout("ui_help.json", ["dialogs.plist", "help.plist"], [panel], root_extra=dict(DIM, touchEnabled=True))


def project_version():
    """The version the program reports, so the about page never shows a stale one."""
    with open(os.path.join(ROOT, "CMakeLists.txt")) as f:
        return re.search(r"project\(\w+ VERSION ([0-9.]+)", f.read()).group(1)


ABOUT_LINES = [  # name, text, size, colour, height from the panel's top
    ("subtitle", "血月之下 · 宝石之战", 20, (128, 76, 34), 206),
    ("version", "版本 " + project_version(), 22, BROWN, 272),
    ("studio", "Kelpo Games 出品", 24, BROWN, 310),
    ("credits", "制作人员", 24, CRIMSON, 380),
    ("design", "策划　Kelpo Games 设计组", 20, BROWN, 420),
    ("code", "程序　Kelpo Games 引擎组", 20, BROWN, 452),
    ("art", "美术　Kelpo Games 美术组", 20, BROWN, 484),
    ("sound", "音乐　Kelpo Games 音效组", 20, BROWN, 516),
    ("copyright", "© Kelpo Games 版权所有", 16, (128, 76, 34), 586),
]
ABOUT_DIVIDERS = [(236, 150), (346, 150), (552, 110)]


def about_layout(size):
    w, h = size
    children = [text("name", w // 2, h - 148, "托尔瓦", 64, CRIMSON, outline=[255, 232, 170, 3])]
    children += [text(name, w // 2, h - y, words, sz, col) for name, words, sz, col, y in ABOUT_LINES]
    children.append(widget("Button", "exit", w - 40, h - 46, normal="btn_close.png", resType="frame"))
    panel = widget("Panel", "about", (WIN_W - w) // 2, 150, w, h, anchorX=0, anchorY=0,
                   bgImage="about_panel.png", resType="frame", children=children)
    write_layout("ui_about.json", ["dialogs.plist"], [panel], root_extra=dict(DIM, touchEnabled=True))


def main():
    sheet = Sheet(1024)
    sheet.add("tishi_plate.png", prompt_plate())
    confirm = dialog_panel(420, 300, seed=73)
    help_panel = ornaments(dialog_panel(480, 720, seed=75, title="游戏帮助"), 480, [(560, 170), (666, 120)])
    about = ornaments(dialog_panel(460, 640, seed=77, title="关于游戏"), 460, ABOUT_DIVIDERS)
    sheet.add("confirm_panel.png", confirm)
    sheet.add("help_panel.png", help_panel)
    sheet.add("about_panel.png", about)
    for key, label, seed in (("btn_yes", "确定", 81), ("btn_no", "取消", 82)):
        sheet.add(f"{key}.png", button(136, 54, label, 28, seed=seed))
        sheet.add(f"{key}_p.png", button(136, 54, label, 28, pressed=True, seed=seed))
    sheet.add("btn_close.png", close_button())
    sheet.write_plist(os.path.join(OUT, "dialogs.plist"), "dialogs.png")

    gems = Gems()
    pictures = Sheet(1024)
    for name, before, moved, partner, cleared, special in LESSONS:
        pictures.add(name, lesson_picture(gems, before, moved, partner, cleared, special))
    pictures.write_plist(os.path.join(OUT, "help.plist"), "help.png")

    prompt_layout()
    confirm_layout((confirm.get_width(), confirm.get_height()))
    help_layout((help_panel.get_width(), help_panel.get_height()))
    about_layout((about.get_width(), about.get_height()))


if __name__ == "__main__":
    main()
