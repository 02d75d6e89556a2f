"""The preparation screen between the map and a battle: Res/UI/ui_prepare.json and its frame set
prepare.plist. A parchment panel in gold trim over the dimmed map holds the stage plaque, the stage text
with its goal sockets, the skill and item strips, the slot template (socket, selection glow, count badge),
the go, close and refill buttons, the confirmation dialog "tishi" and the skill information box.

    make_prepare_ui.py RESOURCES_DIR
"""

import json
import math
import os
import sys

import cairo

from atlas import Sheet
from make_dialogs import dialog_panel, image, widget
from notice import banner, close_button, divider
from paint import (BROWN, fancy_text, gold, gold_frame, linear, paint_surface, parchment, polygon, radial, rgb,
                   rounded_rect, soft_shape, sparkle, surface)
from start_ui import button

RES = sys.argv[1] if len(sys.argv) > 1 else "Resources"
OUT = os.path.join(RES, "Res", "UI")
WIN_W, WIN_H = 540, 960
DIM = {"bgColor": [0, 0, 0], "bgOpacity": 150}
CRIMSON = (150, 16, 32)
CREAM = [255, 238, 196]
TITLE_FILL = [(0, (255, 250, 220)), (0.5, (255, 220, 130)), (1, (230, 170, 70))]

# Placement, in design points from the lower left. The menu's frame is drawn over this screen and
# keeps its stage banner (down to y 763) up, so the panel stays below it; the frame's bottom buttons are
# hidden meanwhile, so the panel reaches down to the window's foot.
PANEL = (500, 752, 384)              # width, height, centre y
PLAQUE = (270, 714, 270, 84)         # centre x, y, width, height
NUMBER_BOX = (56, 44)
NUMBER_X = 330                       # centre of the number box on the screen
STAGE_INFO = (270, 580, 450, 176)
SKILLS = (270, 402, 460, 172)
ITEMS = (270, 226, 460, 172)
SLOT = 116                           # the slot template's width: the step between slots
BUTTONS_Y = 70
# In the stage text box: the text's centre and the rule from the top, the goal row from the bottom.
INFO_TOP, RULE_TOP, GOALS_Y = 50, 90, 44


def text(name, x, y, words, size, w, h, color=BROWN, align="center", **extra):
    return widget("Text", name, x, y, w, h, text=words, fontSize=size, color=list(color), hAlign=align,
                  vAlign="center", areaWidth=w, areaHeight=h, **extra)


# --- Pictures ----------------------------------------------------------------------------------------

def plaque(w, h):
    """The stage plaque: a gold-trimmed parchment tablet with crimson ribbon ends and "关卡" before the
    number's place."""
    s, c = surface(w, h)
    banner(c, w / 2, h / 2 + 4, w - 80, h - 30)
    paint_surface(c, soft_shape(w, h, lambda g: rounded_rect(g, 34, 10, w - 68, h - 20, 14), (0, 0, 0), 5, 0.6))
    parchment(c, 34, 8, w - 68, h - 20, 14, seed=901)
    gold_frame(c, 36, 10, w - 72, h - 24, 12, width=4)
    number_left = NUMBER_X - (PLAQUE[0] - w / 2) - NUMBER_BOX[0] / 2
    fancy_text(c, w, h, "关卡", number_left - 48, h / 2 - 2, 30, linear(0, 20, 0, 60, [(0, (190, 40, 50)),
                                                                                   (1, (120, 10, 22))]),
               outline=(255, 236, 190), outline_w=1.5, shadow=0.3, spacing=2)
    for x in (number_left - 6, number_left + NUMBER_BOX[0] + 6):
        c.arc(x, h / 2 - 2, 3, 0, 2 * math.pi)
        c.set_source(gold(x - 3, 0, x + 3, h))
        c.fill()
    return s


def inset_box(w, h, seed, caption=None):
    """A darker parchment inset with a thin gold rule; a caption sits on a small ribbon at its top left."""
    s, c = surface(w, h)
    top = 16 if caption else 4
    paint_surface(c, soft_shape(w, h, lambda g: rounded_rect(g, 6, top + 4, w - 12, h - top - 8, 16), (40, 20, 4),
                                5, 0.5))
    rounded_rect(c, 4, top, w - 8, h - top - 4, 16)
    c.set_source_rgba(*rgb((86, 44, 14)))
    c.fill()
    parchment(c, 7, top + 3, w - 14, h - top - 10, 14, seed=seed)
    c.save()
    rounded_rect(c, 7, top + 3, w - 14, h - top - 10, 14)
    c.clip()
    c.set_source(radial(w / 2, h / 2, 10, w * 0.6, [(0, (255, 255, 255, 0)), (1, (90, 40, 10, 80))]))
    c.paint()
    c.restore()
    rounded_rect(c, 5.5, top + 1.5, w - 11, h - top - 7, 15)
    c.set_source(gold(0, 0, w * 0.3, h))
    c.set_line_width(2.5)
    c.stroke()
    if caption:
        cw = 40 + 26 * len(caption)
        ribbon(c, 28 + cw / 2, 18, cw, 30)
        fancy_text(c, w, h, caption, 28 + cw / 2, 17, 20, linear(0, 6, 0, 28, TITLE_FILL), outline=(60, 6, 10),
                   outline_w=2, shadow=0.4, spacing=3)
    return s


def ribbon(c, cx, cy, w, h):
    """A small crimson tab with forked ends in gold edging."""
    pts = [(cx - w / 2 - 10, cy - h / 2), (cx + w / 2 + 10, cy - h / 2), (cx + w / 2, cy),
           (cx + w / 2 + 10, cy + h / 2), (cx - w / 2 - 10, cy + h / 2), (cx - w / 2, cy)]
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    polygon(c, pts)
    c.set_source(linear(0, cy - h / 2, 0, cy + h / 2, [(0, (190, 30, 44)), (1, (110, 8, 20))]))
    c.fill_preserve()
    c.set_source(gold(cx - w / 2, 0, cx + w / 2, 0))
    c.set_line_width(2)
    c.stroke()


def socket(size, pressed=False):
    """One slot: a dark wine-red socket in gold, lit from above."""
    s, c = surface(size, size)
    m = 6
    paint_surface(c, soft_shape(size, size, lambda g: rounded_rect(g, m, m + 3, size - 2 * m, size - 2 * m, 18),
                                (0, 0, 0), 4, 0.6))
    rounded_rect(c, m, m, size - 2 * m, size - 2 * m, 18)
    inner = (70, 30, 30) if pressed else (96, 42, 40)
    c.set_source(radial(size / 2, size / 2 - 12, 0, size * 0.62, [(0, inner), (1, (30, 12, 14))]))
    c.fill()
    gold_frame(c, m, m, size - 2 * m, size - 2 * m, 18, width=4)
    return s


def glow_frame(size):
    """The selection: a bright gold ring with a soft light, fitting inside the slot."""
    s, c = surface(size, size)
    m = 4
    paint_surface(c, soft_shape(size, size, lambda g: (rounded_rect(g, m, m, size - 2 * m, size - 2 * m, 20),
                                                       rounded_rect(g, m + 9, m + 9, size - 2 * m - 18,
                                                                    size - 2 * m - 18, 14),
                                                       g.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)),
                                (255, 220, 110), 4, 0.95))
    rounded_rect(c, m + 2, m + 2, size - 2 * m - 4, size - 2 * m - 4, 19)
    c.set_source(gold(0, 0, size, size))
    c.set_line_width(3)
    c.stroke()
    for x, y in ((m + 8, m + 8), (size - m - 8, size - m - 8)):
        sparkle(c, x, y, 9, color=(255, 250, 220))
    return s


def badge(size):
    """The count badge: a small crimson seal in gold."""
    s, c = surface(size, size)
    r = size / 2 - 2
    c.arc(size / 2, size / 2 + 1, r, 0, 2 * math.pi)
    c.set_source_rgba(0, 0, 0, 0.5)
    c.fill()
    c.arc(size / 2, size / 2, r - 1, 0, 2 * math.pi)
    c.set_source(radial(size / 2, size / 2 - 4, 0, r, [(0, (200, 40, 50)), (1, (100, 8, 18))]))
    c.fill_preserve()
    c.set_source(gold(0, 0, size, size))
    c.set_line_width(2)
    c.stroke()
    return s


def goal_socket(w, h):
    """A goal's capsule: the picture sits in its left part (gem skeletons are drawn 20 points left of
    the slot, items on it), the count at its right end."""
    s, c = surface(w, h)
    rounded_rect(c, 3, 3, w - 6, h - 6, (h - 6) / 2)
    c.set_source(linear(0, 0, w, 0, [(0, (96, 52, 40)), (0.6, (60, 28, 22)), (1, (36, 16, 14))]))
    c.fill_preserve()
    c.set_source(gold(0, 0, w, h))
    c.set_line_width(3)
    c.stroke()
    c.arc(w / 2 - 20, h / 2, h / 2 - 9, 0, 2 * math.pi)
    c.set_source(radial(w / 2 - 20, h / 2 - 6, 0, h / 2, [(0, (120, 70, 50, 150)), (1, (40, 16, 14, 0))]))
    c.fill()
    return s


def collect_badge():
    w, h = 110, 40
    s, c = surface(w, h)
    ribbon(c, w / 2, h / 2, w - 30, h - 8)
    fancy_text(c, w, h, "收集目标", w / 2, h / 2, 19, linear(0, 8, 0, 32, TITLE_FILL), outline=(60, 6, 10),
               outline_w=2, shadow=0.4, spacing=1)
    return s


def arrow(side):
    w, h = 28, 44
    s, c = surface(w, h)
    x0, x1 = (w - 6, 6) if side < 0 else (6, w - 6)
    polygon(c, [(x0, 4), (x1, h / 2), (x0, h - 4)])
    c.set_source_rgba(*rgb((60, 26, 6)))
    c.set_line_width(4)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.stroke_preserve()
    c.set_source(gold(0, 0, w, h))
    c.fill()
    return s


def go_button(pressed=False):
    return button(200, 70, "出发", 34, pressed=pressed, ornate=True, seed=911)


def refill_button(pressed=False):
    """The refill: the caption on the right; the blood icon and its price are the layout's."""
    s = button(200, 70, "", 26, pressed=pressed, seed=912)
    c = cairo.Context(s)
    w, h = s.get_width(), s.get_height()
    dy = 2 if pressed else 0
    fancy_text(c, w, h, "回满血", w / 2 + 26, h / 2 - 2 + dy, 26, linear(0, 20, 0, 60, TITLE_FILL),
               outline=(60, 6, 10), outline_w=2, shadow=0.5, spacing=2)
    return s


def info_box(w, h):
    """The skill information box: a parchment card with a rule between the name and the description."""
    s, c = surface(w, h)
    paint_surface(c, soft_shape(w, h, lambda g: rounded_rect(g, 8, 12, w - 16, h - 18, 18), (0, 0, 0), 7, 0.7))
    parchment(c, 6, 6, w - 12, h - 14, 18, seed=931)
    gold_frame(c, 9, 9, w - 18, h - 20, 16, width=5)
    divider(c, w / 2, 70, w / 2 - 40)
    return s


# --- Layout ------------------------------------------------------------------------------------------

def slot_template():
    return widget("Button", "icon", -400, -400, SLOT, SLOT, normal="prep_slot.png", pressed="prep_slot_down.png",
                  resType="frame", anchorX=0, anchorY=0.5, visible=False, children=[
                      image("Image", SLOT / 2, SLOT / 2, "prep_glow.png", zOrder=2),
                      image("numberBG", SLOT - 20, 20, "prep_badge.png", zOrder=3),
                      text("number", SLOT - 20, 20, "0", 17, 34, 22, CREAM, zOrder=4, outline=[60, 20, 6, 2])])


def stage_info():
    cx, cy, w, h = STAGE_INFO
    kids = [text("info", w / 2, h - INFO_TOP, "击败眼前的敌人！", 22, 404, 64),
            image("collect", 68, GOALS_Y, "prep_collect.png")]
    for k in range(3):
        x = 180 + 106 * k
        kids.append(image(f"icon{k + 1}", x, GOALS_Y, "prep_goal.png"))
        kids.append(text(f"number{k + 1}", x + 20, GOALS_Y, "0", 20, 30, 24, CREAM, align="left", anchorX=0,
                         outline=[60, 20, 6, 2], zOrder=5))
    return image("stageInfo", cx, cy, "prep_stageinfo.png", children=kids)


def stage_plate():
    cx, cy, w, h = PLAQUE
    nx = NUMBER_X - (cx - w / 2)
    return image("stage", cx, cy, "prep_plaque.png", children=[
        text("Label", nx, h / 2 + 2, "1", 34, NUMBER_BOX[0], NUMBER_BOX[1])])


def skill_area():
    cx, cy, w, h = SKILLS
    view_h = 134
    x0 = w / 2 - 1.5 * SLOT - 25
    return image("skillInfo", cx, cy, "prep_skills.png", children=[
        image("left", 24, 76, "prep_arrow_l.png"),
        image("right", w - 24, 76, "prep_arrow_r.png"),
        widget("ScrollView", "ScrollView", x0, 10, 3 * SLOT, view_h, innerWidth=3 * SLOT, innerHeight=view_h,
               direction="horizontal", bounce=False)])


def item_area():
    cx, cy, w, h = ITEMS
    view_h = 134
    return image("propInfo", cx, cy, "prep_items.png", children=[
        widget("ScrollView", "ScrollView", 16, 10, w - 32, view_h, innerWidth=w - 32, innerHeight=view_h,
               direction="horizontal", bounce=True)])


def dialog(size):
    w, h = size
    return image("tishi", -900, 0, "prep_tishi.png", touchEnabled=True, children=[
        text("Label", w / 2, h - 100, "", 22, w - 80, 92),
        text("Label_0", w / 2, h - 160, "", 22, w - 80, 34),
        widget("Button", "yes", w / 2 - 92, 62, normal="prep_yes.png", pressed="prep_yes_p.png", resType="frame"),
        widget("Button", "no", w / 2 + 92, 62, normal="prep_no.png", pressed="prep_no_p.png", resType="frame")])


def skill_box(size):
    w, h = size
    return widget("Button", "xinxikuang", WIN_W / 2, SKILLS[1] + h / 4, normal="prep_xinxi.png", resType="frame",
                  visible=False, zOrder=20, children=[
                      text("name", 86, h - 44, "技能名称：", 22, 120, 32, CRIMSON),
                      text("nameInfo", 146, h - 44, "", 24, w - 176, 32, anchorX=0, align="left"),
                      text("instruction", 86, h - 94, "技能说明：", 22, 120, 32, CRIMSON),
                      text("instructionInfo", 40, 72, "", 20, w - 80, 104, anchorX=0, align="left")])


def layout(dialog_size, box_size):
    pw, ph, pcy = PANEL
    children = [
        image("bg", WIN_W / 2, pcy, "prep_panel.png"),
        stage_info(),
        skill_area(),
        item_area(),
        stage_plate(),
        widget("Button", "close", WIN_W / 2 + pw / 2 - 26, pcy + ph / 2 - 34, normal="prep_close.png",
               resType="frame"),
        widget("Button", "restoreHealth", 160, BUTTONS_Y, normal="prep_refill.png", pressed="prep_refill_p.png",
               resType="frame", children=[
                   image("blood", 52, 46, "item_blood.png", scaleX=0.5, scaleY=0.5),
                   text("cost", 52, 20, "100", 16, 50, 20, CREAM, outline=[60, 20, 6, 2])]),
        widget("Button", "go", 380, BUTTONS_Y, normal="prep_go.png", pressed="prep_go_p.png", resType="frame"),
        slot_template(),
        skill_box(box_size),
        dialog(dialog_size),
    ]
    root = {"type": "Panel", "name": "root", "x": 0, "y": 0, "width": WIN_W, "height": WIN_H, "anchorX": 0,
            "anchorY": 0, "children": children}
    root.update(DIM)
    return {"version": 1, "size": [WIN_W, WIN_H], "textures": ["prepare.plist", "icon.plist"], "root": root,
            "animations": []}


def main():
    sheet = Sheet(1024)
    pw, ph, _ = PANEL
    sheet.add("prep_panel.png", dialog_panel(pw, ph, seed=900))
    sheet.add("prep_plaque.png", plaque(PLAQUE[2], PLAQUE[3]))
    sheet.add("prep_stageinfo.png", divided(inset_box(STAGE_INFO[2], STAGE_INFO[3], 902), STAGE_INFO[2], RULE_TOP))
    sheet.add("prep_skills.png", inset_box(SKILLS[2], SKILLS[3], 903, "选择技能"))
    sheet.add("prep_items.png", inset_box(ITEMS[2], ITEMS[3], 904, "使用道具"))
    sheet.add("prep_slot.png", socket(SLOT))
    sheet.add("prep_slot_down.png", socket(SLOT, pressed=True))
    sheet.add("prep_glow.png", glow_frame(SLOT))
    sheet.add("prep_badge.png", badge(34))
    sheet.add("prep_goal.png", goal_socket(100, 58))
    sheet.add("prep_collect.png", collect_badge())
    sheet.add("prep_arrow_l.png", arrow(-1))
    sheet.add("prep_arrow_r.png", arrow(1))
    sheet.add("prep_close.png", close_button())
    sheet.add("prep_go.png", go_button())
    sheet.add("prep_go_p.png", go_button(True))
    sheet.add("prep_refill.png", refill_button())
    sheet.add("prep_refill_p.png", refill_button(True))
    tishi = dialog_panel(420, 280, seed=920)
    sheet.add("prep_tishi.png", tishi)
    for key, label, seed in (("prep_yes", "是", 921), ("prep_no", "否", 922)):
        sheet.add(f"{key}.png", button(130, 54, label, 30, seed=seed))
        sheet.add(f"{key}_p.png", button(130, 54, label, 30, pressed=True, seed=seed))
    box = info_box(440, 236)
    sheet.add("prep_xinxi.png", box)
    sheet.write_plist(os.path.join(OUT, "prepare.plist"), "prepare.png")
    with open(os.path.join(OUT, "ui_prepare.json"), "w") as f:
        json.dump(layout((tishi.get_width(), tishi.get_height()), (box.get_width(), box.get_height())), f,
                  indent=1, ensure_ascii=False)
        f.write("\n")


def divided(surf, w, y):
    """A rule between the stage text and the goal row, y from the top."""
    divider(cairo.Context(surf), w / 2, y, w / 2 - 40)
    return surf


if __name__ == "__main__":
    main()
