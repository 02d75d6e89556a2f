"""The tutorial's talk panel under Res/UI/: its layout ui_talk.json and frame set talk.plist (a parchment
speech plate with a gold-ringed medallion for the speaker), the clear picture other/touMing.png the guide's
touch shield is made of, and the two speakers' busts under Image/: the hunter Saya (drawn from her own
skeleton) and her mentor, the old huntress who raised her.

    make_talk_ui.py RESOURCES_DIR
"""

import math
import os
import sys

import skelview
from atlas import Sheet
from make_dialogs import widget, write_layout
from paint import (BROWN, corner_flourish, gold, gold_frame, linear, paint_surface, parchment, radial, rgb,
                   rounded_rect, save, soft_shape, surface)

RES = sys.argv[1] if len(sys.argv) > 1 else "Resources"
OUT = os.path.join(RES, "Res", "UI")
PANEL_W, PANEL_H = 540, 170
BUST_W, BUST_H = 150, 160
# The text area: 12 characters of the label's size to a line and four lines of 24 points, the height
# the talk panel reserves for a text; a taller text rises through it.
FONT_SIZE = 19
AREA_X, AREA_Y, AREA_W, AREA_H = 222, 38, 232, 96


def plate():
    """A parchment scroll across the screen, a medallion seat at its left end."""
    s, c = surface(PANEL_W, PANEL_H)
    px, py, pw, ph = 96, 18, PANEL_W - 108, PANEL_H - 30
    paint_surface(c, soft_shape(PANEL_W, PANEL_H, lambda g: rounded_rect(g, px + 2, py + 6, pw - 4, ph - 4, 18),
                                (0, 0, 0), 8, 0.7))
    parchment(c, px, py, pw, ph, 18, seed=131)
    gold_frame(c, px + 4, py + 4, pw - 8, ph - 8, 15, width=6)
    for (x, y, sx, sy) in ((px + pw - 14, py + 14, -1, 1), (px + pw - 14, py + ph - 14, -1, -1)):
        corner_flourish(c, x, y, sx, sy, 34)
    cx, cy, r = 88, PANEL_H / 2, 80
    paint_surface(c, soft_shape(PANEL_W, PANEL_H, lambda g: g.arc(cx, cy + 4, r, 0, 2 * math.pi), (0, 0, 0), 8, 0.8))
    c.arc(cx, cy, r, 0, 2 * math.pi)
    c.set_source(radial(cx, cy - 20, 10, r, [(0, (70, 22, 34)), (1, (22, 8, 14))]))
    c.fill()
    for width, src in ((10, None), (6, gold(cx - r, cy - r, cx + r, cy + r))):
        c.arc(cx, cy, r - 2, 0, 2 * math.pi)
        if src is None:
            c.set_source_rgba(*rgb((60, 30, 8)))
        else:
            c.set_source(src)
        c.set_line_width(width)
        c.stroke()
    c.arc(cx + r - 4, cy, 7, 0, 2 * math.pi)
    c.set_source(radial(cx + r - 6, cy - 2, 0, 7, [(0, (255, 120, 120)), (1, (140, 0, 16))]))
    c.fill()
    return s


def medallion_clip(c, w, h):
    c.arc(w / 2, h / 2, min(w, h) / 2 - 4, 0, 2 * math.pi)
    c.clip()


def moonlit_backdrop(c, w, h):
    c.set_source(linear(0, 0, 0, h, [(0, (46, 14, 34)), (0.7, (84, 22, 34)), (1, (30, 10, 16))]))
    c.paint()
    c.set_source(radial(w * 0.72, h * 0.28, 0, 70, [(0, (255, 130, 110, 150)), (1, (255, 60, 40, 0))]))
    c.paint()
    c.arc(w * 0.72, h * 0.28, 18, 0, 2 * math.pi)
    c.set_source(radial(w * 0.7, h * 0.26, 0, 20, [(0, (255, 205, 175)), (1, (200, 40, 40))]))
    c.fill()


def bust_hero():
    """Saya from the chest up, her own skeleton's wait pose, under the blood moon."""
    w, h = BUST_W, BUST_H
    s, c = surface(w, h)
    c.save()
    medallion_clip(c, w, h)
    moonlit_backdrop(c, w, h)
    hero = skelview.Skeleton(os.path.join(RES, "Res", "Spine", "saya", "skeleton.json"),
                             os.path.join(RES, "Res", "Spine", "saya", "saya.atlas"))
    scale = 2.3
    c.translate(w / 2 - 14, 2 + 73.5 * scale)
    c.scale(scale, -scale)
    hero.draw(c, "wait", 0.0)
    c.restore()
    return s


def mentor_figure(c, w, h):
    """The old huntress: silver hair under a lowered hood, a scar, a crimson scarf and a hunter's amulet."""
    cx = w / 2 - 2
    # cloak and shoulders
    c.move_to(cx - 70, h)
    c.curve_to(cx - 64, h - 50, cx - 42, h - 62, cx - 20, h - 66)
    c.line_to(cx + 20, h - 66)
    c.curve_to(cx + 42, h - 62, cx + 64, h - 50, cx + 70, h)
    c.close_path()
    c.set_source(linear(0, h - 70, 0, h, [(0, (52, 40, 56)), (1, (22, 16, 26))]))
    c.fill()
    # the hood lowered behind the head
    c.move_to(cx - 44, h - 52)
    c.curve_to(cx - 52, h - 110, cx - 30, h - 142, cx, h - 144)
    c.curve_to(cx + 30, h - 142, cx + 52, h - 110, cx + 44, h - 52)
    c.close_path()
    c.set_source(linear(cx - 50, 0, cx + 50, 0, [(0, (30, 22, 34)), (0.5, (64, 48, 70)), (1, (26, 18, 30))]))
    c.fill()
    # neck
    c.rectangle(cx - 11, h - 76, 22, 16)
    c.set_source_rgba(*rgb((196, 150, 122)))
    c.fill()
    # face
    c.save()
    c.translate(cx, h - 98)
    c.scale(1.0, 1.22)
    c.arc(0, 0, 22, 0, 2 * math.pi)
    c.restore()
    c.set_source(radial(cx - 6, h - 104, 2, 30, [(0, (236, 200, 170)), (1, (176, 128, 100))]))
    c.fill()
    # silver hair: parted, swept back, a braid over the shoulder
    c.move_to(cx - 24, h - 92)
    c.curve_to(cx - 30, h - 126, cx - 10, h - 134, cx, h - 130)
    c.curve_to(cx + 12, h - 134, cx + 32, h - 124, cx + 24, h - 92)
    c.curve_to(cx + 20, h - 110, cx + 10, h - 120, cx, h - 118)
    c.curve_to(cx - 10, h - 120, cx - 20, h - 110, cx - 24, h - 92)
    c.close_path()
    c.set_source(linear(0, h - 134, 0, h - 92, [(0, (236, 236, 242)), (1, (160, 160, 176))]))
    c.fill()
    for k in range(5):
        y = h - 86 + k * 9
        c.arc(cx + 26 - k * 2, y, 6, 0, 2 * math.pi)
        c.set_source(radial(cx + 24 - k * 2, y - 2, 0, 6, [(0, (236, 236, 242)), (1, (140, 140, 156))]))
        c.fill()
    # eyes that have watched many nights, and a scar over the left brow
    for dx in (-9, 9):
        c.save()
        c.translate(cx + dx, h - 100)
        c.scale(1.0, 0.5)
        c.arc(0, 0, 4, 0, 2 * math.pi)
        c.restore()
        c.set_source_rgba(*rgb((120, 20, 30)))
        c.fill()
        c.move_to(cx + dx - 6, h - 106)
        c.line_to(cx + dx + 6, h - 107 + (1 if dx < 0 else -1))
        c.set_source_rgba(*rgb((150, 150, 160)))
        c.set_line_width(2)
        c.stroke()
    c.move_to(cx - 14, h - 114)
    c.line_to(cx - 6, h - 94)
    c.set_source_rgba(*rgb((150, 80, 70), 200))
    c.set_line_width(1.5)
    c.stroke()
    c.move_to(cx - 7, h - 84)
    c.curve_to(cx - 2, h - 81, cx + 2, h - 81, cx + 7, h - 84)
    c.set_source_rgba(*rgb((130, 70, 60)))
    c.set_line_width(1.6)
    c.stroke()
    # crimson scarf and the amulet of the hunters' order
    c.move_to(cx - 26, h - 64)
    c.curve_to(cx - 10, h - 54, cx + 10, h - 54, cx + 26, h - 64)
    c.line_to(cx + 22, h - 50)
    c.curve_to(cx + 8, h - 42, cx - 8, h - 42, cx - 22, h - 50)
    c.close_path()
    c.set_source(linear(0, h - 64, 0, h - 42, [(0, (190, 30, 44)), (1, (110, 8, 20))]))
    c.fill()
    c.move_to(cx, h - 40)
    c.line_to(cx + 9, h - 28)
    c.line_to(cx, h - 14)
    c.line_to(cx - 9, h - 28)
    c.close_path()
    c.set_source(gold(cx - 9, h - 40, cx + 9, h - 14))
    c.fill()
    c.arc(cx, h - 27, 4, 0, 2 * math.pi)
    c.set_source(radial(cx - 1, h - 28, 0, 4, [(0, (255, 130, 130)), (1, (150, 0, 20))]))
    c.fill()


def bust_mentor():
    w, h = BUST_W, BUST_H
    s, c = surface(w, h)
    c.save()
    medallion_clip(c, w, h)
    moonlit_backdrop(c, w, h)
    mentor_figure(c, w, h)
    c.restore()
    return s


def layout():
    children = [
        widget("ImageView", "plate", PANEL_W / 2, PANEL_H / 2, image="talk_panel.png", resType="frame"),
        widget("ImageView", "icon", 88, PANEL_H / 2, resType="file"),
        widget("Panel", "talkBG", AREA_X, AREA_Y, AREA_W, AREA_H, anchorX=0, anchorY=0, bgOpacity=0, clip=True,
               children=[widget("Text", "Label", 0, 0, AREA_W, AREA_H, text="", fontSize=FONT_SIZE,
                                color=list(BROWN), hAlign="left", vAlign="top", anchorX=0, anchorY=1)]),
    ]
    write_layout("ui_talk.json", ["talk.plist"], children)
    path = os.path.join(OUT, "ui_talk.json")
    import json
    with open(path) as f:
        data = json.load(f)
    data["size"] = [PANEL_W, PANEL_H]
    data["root"].update(width=PANEL_W, height=PANEL_H)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    sheet = Sheet(1024)
    sheet.add("talk_panel.png", plate())
    sheet.write_plist(os.path.join(OUT, "talk.plist"), "talk.png")
    clear, _ = surface(8, 8)
    save(clear, os.path.join(OUT, "other", "touMing.png"))
    save(bust_hero(), os.path.join(RES, "Image", "bust_hero.png"))
    save(bust_mentor(), os.path.join(RES, "Image", "bust_heroMother.png"))
    layout()


if __name__ == "__main__":
    main()
