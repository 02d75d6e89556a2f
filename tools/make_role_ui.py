"""The hero screen under Res/UI/: its layout ui_roleInfo.json (information, talent and skill tabs), its
frame set role.plist (panel, tabs, hero portrait, bars, talent row backgrounds, skill slots, upgrade
button) and the brown digit strip role_digits.png of its numbers. The talent, skill and item pictures
the rows and slots show come from icon.plist.

    make_role_ui.py RESOURCES_DIR
"""

import math
import os
import sys

import cairo

import skelview
from atlas import Sheet
from make_battle_ui import bar_fill, bar_trough
from make_dialogs import close_button, dialog_panel, text, widget, write_layout
from paint import (BROWN, corner_flourish, fancy_text, gold, gold_frame, linear, paint_surface, parchment,
                   polygon, radial, rgb, rounded_rect, save, soft_shape, sparkle, surface, text_path)
from start_ui import button

RES = sys.argv[1] if len(sys.argv) > 1 else "Resources"
OUT = os.path.join(RES, "Res", "UI")
WIN_W, WIN_H = 540, 960
# The menu's frame is drawn over this screen and keeps both its stage banner (down to y 763) and its
# bottom buttons (from y 142) up: the panel's top stays under the banner, and below local y 48 there is
# nothing but the panel's own border, which may pass behind the buttons.
PANEL_W, PANEL_H = 500, 660
PANEL_Y = 430
CONTENT_H = 526
CRIMSON = (150, 16, 32)
TAB_NAMES = ["信息", "天赋", "技能"]
DIGIT_W, DIGIT_H = 18, 26
DIGITS = "0123456789:"
ROW_W, ROW_H = 440, 104
SLOT_W, SLOT_H = 140, 116


# --- Pictures shared with the shop -------------------------------------------------------------------

def digit_strip():
    """Dark brown digits and a colon on gold-rimmed strokes, for counters on parchment."""
    s, c = surface(DIGIT_W * len(DIGITS), DIGIT_H)
    for i, ch in enumerate(DIGITS):
        cx, cy = i * DIGIT_W + DIGIT_W / 2, DIGIT_H / 2
        text_path(c, ch, cx, cy, 24)
        c.set_source_rgba(1, 0.93, 0.72, 0.9)
        c.set_line_width(3)
        c.stroke_preserve()
        c.set_source(linear(0, 2, 0, DIGIT_H - 2, [(0, (130, 70, 24)), (1, (70, 30, 8))]))
        c.fill()
    return s


def inset_plate(w, h, seed):
    """A sunken parchment strip in a thin gold line, for values and captions."""
    s, c = surface(w, h)
    rounded_rect(c, 1, 1, w - 2, h - 2, 9)
    c.set_source_rgba(*rgb((70, 34, 10)))
    c.fill()
    parchment(c, 3, 3, w - 6, h - 6, 7, seed=seed)
    c.save()
    rounded_rect(c, 3, 3, w - 6, h - 6, 7)
    c.clip()
    c.set_source(linear(0, 3, 0, h, [(0, (90, 40, 10, 80)), (0.3, (255, 255, 255, 0)),
                                     (1, (255, 250, 230, 60))]))
    c.paint()
    c.restore()
    rounded_rect(c, 2, 2, w - 4, h - 4, 8)
    c.set_source(gold(0, 0, w * 0.4, h, 220))
    c.set_line_width(1.6)
    c.stroke()
    return s


def star_icon(size=30):
    s, c = surface(size, size)
    r, cx, cy = size * 0.47, size / 2, size / 2 + 1
    pts = [(cx + (r if k % 2 == 0 else r * 0.45) * math.sin(k * math.pi / 5),
            cy - (r if k % 2 == 0 else r * 0.45) * math.cos(k * math.pi / 5)) for k in range(10)]
    polygon(c, pts)
    c.set_source(linear(0, 0, 0, size, [(0, (255, 244, 170)), (0.5, (250, 190, 40)), (1, (200, 120, 10))]))
    c.fill_preserve()
    c.set_source_rgba(*rgb((110, 50, 6)))
    c.set_line_width(1.6)
    c.stroke()
    sparkle(c, cx - r * 0.3, cy - r * 0.35, 4)
    return s


def blood_icon(size=30):
    """A drop of vampire blood: the price mark of the shop and the upgrade."""
    s, c = surface(size, size)
    cx, top, r = size / 2, 1.5, size * 0.36
    cy = size - r - 2
    c.move_to(cx, top)
    c.curve_to(cx + r * 0.5, cy - r * 1.3, cx + r, cy - r * 0.6, cx + r, cy)
    c.arc(cx, cy, r, 0, math.pi)
    c.curve_to(cx - r, cy - r * 0.6, cx - r * 0.5, cy - r * 1.3, cx, top)
    c.close_path()
    c.set_source(radial(cx - r * 0.3, cy - r * 0.3, 0, r * 1.6, [(0, (255, 90, 90)), (0.5, (190, 10, 30)),
                                                                (1, (90, 0, 10))]))
    c.fill_preserve()
    c.set_source_rgba(*rgb((60, 0, 6)))
    c.set_line_width(1.5)
    c.stroke()
    c.arc(cx - r * 0.35, cy - r * 0.3, r * 0.22, 0, 2 * math.pi)
    c.set_source_rgba(1, 1, 1, 0.7)
    c.fill()
    return s


def tab(w, h, label, lit):
    """A tab of the panel's header: crimson and bright when its page shows, dark leather otherwise."""
    s, c = surface(w, h)
    path = lambda g: (g.move_to(10, h - 2), g.line_to(16, 6), g.curve_to(18, 2, 20, 2, 24, 2),
                      g.line_to(w - 24, 2), g.curve_to(w - 20, 2, w - 18, 2, w - 16, 6), g.line_to(w - 10, h - 2),
                      g.close_path())
    paint_surface(c, soft_shape(w, h, lambda g: (g.translate(0, 3), path(g)), (0, 0, 0), 3, 0.6))
    path(c)
    stops = [(0, (222, 52, 62)), (0.5, (160, 16, 34)), (1, (96, 4, 18))] if lit else \
        [(0, (112, 74, 50)), (0.5, (78, 48, 30)), (1, (52, 30, 18))]
    c.set_source(linear(0, 0, 0, h, stops))
    c.fill_preserve()
    c.set_source(gold(0, 0, w * 0.4, h, 255 if lit else 170))
    c.set_line_width(2.5)
    c.stroke()
    fill = linear(0, 8, 0, h - 8, [(0, (255, 250, 220)), (1, (240, 190, 90))]) if lit else \
        linear(0, 8, 0, h - 8, [(0, (236, 214, 170)), (1, (190, 160, 110))])
    fancy_text(c, w, h, label, w / 2, h / 2 + 1, 24, fill, outline=(50, 10, 6), outline_w=2, shadow=0.5,
               spacing=6)
    return s


# --- The hero screen's own pictures ------------------------------------------------------------------

def portrait(w, h):
    """The hunter under a blood moon in an arched gold frame, drawn from the hero's own skeleton."""
    s, c = surface(w, h)
    arch = lambda g: (g.move_to(8, h - 8), g.line_to(8, 96), g.arc(w / 2, 96, w / 2 - 8, math.pi, 2 * math.pi),
                      g.line_to(w - 8, h - 8), g.close_path())
    paint_surface(c, soft_shape(w, h, lambda g: (g.translate(0, 4), arch(g)), (0, 0, 0), 6, 0.7))
    c.save()
    arch(c)
    c.clip()
    c.set_source(linear(0, 0, 0, h, [(0, (40, 12, 30)), (0.6, (70, 18, 30)), (1, (24, 10, 16))]))
    c.paint()
    c.set_source(radial(w * 0.66, 70, 0, 120, [(0, (255, 120, 100, 120)), (1, (255, 60, 40, 0))]))
    c.paint()
    c.arc(w * 0.66, 70, 28, 0, 2 * math.pi)
    c.set_source(radial(w * 0.62, 64, 0, 30, [(0, (255, 200, 170)), (1, (200, 40, 40))]))
    c.fill()
    c.set_source_rgba(0.05, 0.02, 0.04, 0.9)
    for x, hh in ((20, 60), (46, 88), (70, 50), (w - 70, 70), (w - 40, 100)):
        c.rectangle(x, h - 40 - hh, 18, hh)
        c.move_to(x - 3, h - 40 - hh)
        c.line_to(x + 9, h - 58 - hh)
        c.line_to(x + 21, h - 40 - hh)
        c.fill()
    c.rectangle(0, h - 44, w, 44)
    c.set_source(linear(0, h - 44, 0, h, [(0, (30, 14, 18)), (1, (12, 6, 8))]))
    c.fill()
    hero = skelview.Skeleton(os.path.join(RES, "Res", "Spine", "saya", "skeleton.json"),
                             os.path.join(RES, "Res", "Spine", "saya", "saya.atlas"))
    scale = 1.4
    c.save()
    c.translate(w / 2 - 6, h - 44 - 147 * scale / 2 + 4)
    c.scale(scale, -scale)
    hero.draw(c, "wait", 0.0)
    c.restore()
    c.restore()
    for width, src in ((9, cairo.SolidPattern(*rgb((60, 30, 8)))), (6, gold(0, 0, w * 0.4, h))):
        arch(c)
        c.set_source(src)
        c.set_line_width(width)
        c.stroke()
    arch(c)
    c.set_source_rgba(1, 0.95, 0.7, 0.5)
    c.set_line_width(1)
    c.stroke()
    c.arc(w / 2, 12, 9, 0, 2 * math.pi)
    c.set_source(radial(w / 2 - 2, 10, 0, 9, [(0, (255, 120, 120)), (1, (140, 0, 16))]))
    c.fill_preserve()
    c.set_source(gold(w / 2 - 9, 3, w / 2 + 9, 21))
    c.set_line_width(2)
    c.stroke()
    return s


def talent_row(lit, seed):
    """A talent's row: warm parchment with a gold rim when lit, cooler and faded while still to light."""
    w, h = ROW_W, ROW_H
    s, c = surface(w, h)
    paint_surface(c, soft_shape(w, h, lambda g: rounded_rect(g, 4, 6, w - 8, h - 8, 12), (0, 0, 0), 4, 0.5))
    parchment(c, 3, 3, w - 6, h - 8, 12, seed=seed)
    if not lit:
        c.save()
        rounded_rect(c, 3, 3, w - 6, h - 8, 12)
        c.clip()
        c.set_source_rgba(0.35, 0.3, 0.3, 0.35)
        c.paint()
        c.restore()
    rounded_rect(c, 3, 3, w - 6, h - 8, 12)
    c.set_source(gold(0, 0, w * 0.4, h, 255 if lit else 140) if lit else cairo.SolidPattern(0.45, 0.36, 0.28))
    c.set_line_width(2.5 if lit else 1.8)
    c.stroke()
    # the socket the talent's round icon sits in
    c.arc(58, h / 2 - 2, 44, 0, 2 * math.pi)
    c.set_source(radial(58, h / 2 - 2, 20, 46, [(0, (90, 50, 20, 0)), (1, (90, 50, 20, 110))]))
    c.fill()
    c.move_to(112, h / 2 + 10)
    c.line_to(w - 16, h / 2 + 10)
    c.set_source_rgba(0.45, 0.25, 0.1, 0.35)
    c.set_line_width(1)
    c.stroke()
    if lit:
        for x, y, sx in ((14, 12, 1), (w - 14, 12, -1)):
            corner_flourish(c, x, y, sx, 1, 22)
    return s


def caption_tag(words, w=52, h=26):
    s, c = surface(w, h)
    rounded_rect(c, 1, 1, w - 2, h - 2, 6)
    c.set_source(linear(0, 0, 0, h, [(0, (150, 30, 36)), (1, (90, 8, 18))]))
    c.fill_preserve()
    c.set_source(gold(0, 0, w, h, 220))
    c.set_line_width(1.4)
    c.stroke()
    fancy_text(c, w, h, words, w / 2, h / 2, 15, cairo.SolidPattern(1, 0.93, 0.75), outline=(50, 6, 6),
               outline_w=1.2, shadow=0)
    return s


def lit_stamp(w=92, h=44):
    """The red seal of a lit talent, a little turned."""
    s, c = surface(w, h)
    c.translate(w / 2, h / 2)
    c.rotate(-0.16)
    rounded_rect(c, -38, -15, 76, 30, 6)
    c.set_source_rgba(0.7, 0.05, 0.1, 0.9)
    c.set_line_width(3)
    c.stroke()
    rounded_rect(c, -34, -11, 68, 22, 4)
    c.set_line_width(1)
    c.stroke()
    font_fill = cairo.SolidPattern(0.72, 0.06, 0.12, 0.95)
    text_path(c, "已点亮", 0, 0, 18, spacing=2)
    c.set_source(font_fill)
    c.fill()
    return s


def skill_slot(selected):
    """A skill's socket: a dark round well on a small plate; the selection ring glows over it."""
    w, h = SLOT_W, SLOT_H
    s, c = surface(w, h)
    cx, cy, r = w / 2, h / 2, 55
    if selected:
        paint_surface(c, soft_shape(w, h, lambda g: (g.arc(cx, cy, r, 0, 2 * math.pi), g.set_line_width(7),
                                                     g.stroke(),
                                                     g.new_path()),
                                    (255, 200, 80), 5, 0.9))
        c.arc(cx, cy, r - 1, 0, 2 * math.pi)
        c.set_source(gold(cx - r, cy - r, cx + r, cy + r))
        c.set_line_width(5)
        c.stroke()
        for a in range(0, 360, 90):
            sparkle(c, cx + (r - 1) * math.cos(math.radians(a + 45)), cy + (r - 1) * math.sin(math.radians(a + 45)),
                    6, (255, 240, 190))
        return s
    paint_surface(c, soft_shape(w, h, lambda g: g.arc(cx, cy + 3, r, 0, 2 * math.pi), (0, 0, 0), 4, 0.6))
    c.arc(cx, cy, r, 0, 2 * math.pi)
    c.set_source(radial(cx, cy, 10, r, [(0, (60, 30, 30)), (1, (20, 8, 10))]))
    c.fill_preserve()
    c.set_source(gold(cx - r, cy - r, cx + r, cy + r, 200))
    c.set_line_width(3)
    c.stroke()
    return s


def skill_frame(size=170):
    """The big frame of the shown skill's icon: a square of gold with ruby corners."""
    s, c = surface(size, size)
    paint_surface(c, soft_shape(size, size, lambda g: rounded_rect(g, 6, 9, size - 12, size - 12, 14), (0, 0, 0), 5,
                                0.65))
    rounded_rect(c, 5, 5, size - 10, size - 10, 14)
    c.set_source(radial(size / 2, size / 2, 10, size * 0.7, [(0, (70, 20, 30)), (1, (20, 6, 10))]))
    c.fill()
    gold_frame(c, 7, 7, size - 14, size - 14, 12, width=6)
    for x, y in ((12, 12), (size - 12, 12), (12, size - 12), (size - 12, size - 12)):
        c.arc(x, y, 5, 0, 2 * math.pi)
        c.set_source(radial(x - 1, y - 1, 0, 5, [(0, (255, 130, 130)), (1, (140, 0, 16))]))
        c.fill()
    return s


# --- The layout --------------------------------------------------------------------------------------

def digits(name, x, y, value, **extra):
    return widget("TextAtlas", name, x, y, text=value, charMap="role_digits.png", itemWidth=DIGIT_W,
                  itemHeight=DIGIT_H, startChar="0", **extra)


def caption(name, x, y, words, size=20, color=BROWN, **extra):
    return text(name, x, y, words, size, color, **extra)


def bar(name, y, fill, label):
    return [caption(name + "_caption", 78, y, label, 22),
            widget("ImageView", name, 292, y, image="role_bar_bg.png", resType="frame", children=[
                widget("ProgressBar", "ProgressBar", 168, 17, image=fill, resType="frame", percent=100),
                text("Label", 168, 17, "", 16, (255, 240, 210), visible=False)])]


def info_panel():
    children = [
        widget("ImageView", "portrait", 250, 392, image="role_portrait.png", resType="frame"),
        caption("heroName", 250, 242, "血月猎人 · 莎雅", 26, CRIMSON),
        widget("ImageView", "levelPlate", 136, 190, image="role_stat_plate.png", resType="frame", children=[
            caption("levelCaption", 52, 26, "等级", 22), digits("LVNum", 140, 26, "1")]),
        widget("ImageView", "atkPlate", 364, 190, image="role_stat_plate.png", resType="frame", children=[
            caption("atkCaption", 52, 26, "攻击", 22), digits("ATKNum", 140, 26, "0")]),
    ]
    children += bar("EXP", 128, "role_bar_exp.png", "经验")
    children += bar("HP", 74, "role_bar_hp.png", "生命")
    return widget("Panel", "roleInfo", 0, 0, PANEL_W, CONTENT_H, anchorX=0, anchorY=0, bgOpacity=0, children=children)


def talent_template():
    mid = ROW_H / 2
    return widget("ImageView", "talentInfo", 250, 300, image="TalentBG1.png", resType="frame", visible=False,
                  children=[
                      widget("ImageView", "icon", 58, mid - 2, image="talent_combo.png", resType="frame"),
                      widget("ImageView", "name", 184, mid + 26, image="tname_combo.png", resType="frame",
                             scaleX=0.8, scaleY=0.8),
                      text("instruction", 232, mid - 18, "", 15, areaWidth=236, areaHeight=46),
                      widget("ImageView", "condition", 270, mid + 26, image="role_condition.png", resType="frame"),
                      widget("ImageView", "star", 312, mid + 26, 28, 28, image="role_star.png", resType="frame"),
                      digits("starNum", 328, mid + 26, ":0", scaleX=0.7, scaleY=0.7, anchorX=0),
                      widget("ImageView", "prop", 394, mid + 26, 30, 30, image="item_soul.png", resType="frame"),
                      digits("propNum", 410, mid + 26, ":1", scaleX=0.7, scaleY=0.7, anchorX=0),
                      widget("ImageView", "yihuode", 390, mid - 20, image="role_yihuode.png", resType="frame"),
                  ])


def talent_panel():
    return widget("Panel", "roleTalent", 0, 0, PANEL_W, CONTENT_H, anchorX=0, anchorY=0, bgOpacity=0, children=[
        text("starInfo", 250, 500, "", 24, areaWidth=320, areaHeight=36),
        widget("ScrollView", "ScrollView", 30, 52, ROW_W, 420, innerWidth=ROW_W, innerHeight=420,
               direction="vertical", bounce=True, anchorX=0, anchorY=0),
        talent_template()])


def skill_panel():
    col_now, col_next = 318, 426
    rows = [("currentLV", "nextLV", "LVNum", "等级", 352), ("currentEnergy", "nextEnergy", "energyNum", "能量", 300)]
    children = [
        widget("ScrollView", "ScrollView", 40, 396, SLOT_W * 3, 124, innerWidth=SLOT_W * 3, innerHeight=124,
               direction="horizontal", bounce=True, anchorX=0, anchorY=0),
        widget("Button", "skillIcon", 250, 300, normal="role_slot.png", resType="frame", visible=False,
               children=[widget("ImageView", "xuanzhong", SLOT_W / 2, SLOT_H / 2, image="role_slot_sel.png",
                                resType="frame", zOrder=2)]),
        widget("ImageView", "skillName", 104, 316, image="role_skill_frame.png", resType="frame", scaleX=0.8,
               scaleY=0.8, children=[
            widget("ImageView", "Image_91", 85, 85, image="skill_bloodmoon.png", resType="frame",
                   scaleX=0.85, scaleY=0.85)]),
        caption("nowHeader", col_now, 384, "当前", 20, CRIMSON),
        caption("nextHeader", col_next, 384, "下一级", 20, CRIMSON),
    ]
    for now, nxt, num, label, y in rows:
        children.append(caption(now + "_caption", 230, y, label, 20))
        for name, x in ((now, col_now), (nxt, col_next)):
            children.append(widget("ImageView", name, x, y, image="role_cell.png", resType="frame",
                                   children=[digits(num, 48, 20, "0")]))
    children += [
        caption("curCaption", 250, 240, "当前效果", 20, CRIMSON),
        text("curInstruction", 250, 206, "", 17, areaWidth=430, areaHeight=44),
        caption("nextCaption", 250, 172, "下一级效果", 20, CRIMSON),
        text("nextInstruction", 250, 138, "", 17, areaWidth=430, areaHeight=44),
        widget("ImageView", "upgradeCost", 150, 84, image="role_cost_plate.png", resType="frame", children=[
            caption("costCaption", 44, 23, "消耗", 20),
            widget("ImageView", "costIcon", 92, 23, image="role_blood.png", resType="frame"),
            digits("costNum", 148, 23, "0")]),
        widget("Button", "upgrade", 372, 84, normal="role_upgrade.png", pressed="role_upgrade_p.png",
               resType="frame"),
    ]
    return widget("Panel", "roleskill", 0, 0, PANEL_W, CONTENT_H, anchorX=0, anchorY=0, bgOpacity=0, children=children)


def layout():
    tabs = [widget("Button", f"tab{k}", 108 + 142 * k, PANEL_H - 100, normal=f"role_tab{k}.png", resType="frame")
            for k in range(3)]
    panel = widget("ImageView", "bg", WIN_W / 2, PANEL_Y, image="role_panel.png", resType="frame", children=[
        widget("Button", "close", PANEL_W - 32, PANEL_H - 40, normal="role_close.png", resType="frame", zOrder=5),
        *tabs, info_panel(), talent_panel(), skill_panel()])
    write_layout("ui_roleInfo.json", ["role.plist", "icon.plist"], [panel],
                 root_extra={"bgColor": [0, 0, 0], "bgOpacity": 110, "touchEnabled": True})


def main():
    sheet = Sheet(1024)
    sheet.add("role_panel.png", dialog_panel(PANEL_W, PANEL_H, seed=91, title="英雄"))
    for k, label in enumerate(TAB_NAMES):
        sheet.add(f"role_tab{k}.png", tab(130, 52, label, False))
        sheet.add(f"role_tab{k}_on.png", tab(130, 52, label, True))
    sheet.add("role_close.png", close_button())
    sheet.add("role_portrait.png", portrait(230, 260))
    sheet.add("role_stat_plate.png", inset_plate(210, 52, 93))
    sheet.add("role_bar_bg.png", bar_trough(336, 34))
    sheet.add("role_bar_exp.png", bar_fill(324, 22, (255, 236, 150), (235, 170, 40), (160, 96, 10)))
    sheet.add("role_bar_hp.png", bar_fill(324, 22, (255, 120, 120), (200, 20, 40), (110, 0, 16)))
    sheet.add("TalentBG1.png", talent_row(True, 95))
    sheet.add("TalentBG2.png", talent_row(False, 96))
    sheet.add("role_star.png", star_icon())
    sheet.add("role_condition.png", caption_tag("需要"))
    sheet.add("role_yihuode.png", lit_stamp())
    sheet.add("role_slot.png", skill_slot(False))
    sheet.add("role_slot_sel.png", skill_slot(True))
    sheet.add("role_skill_frame.png", skill_frame())
    sheet.add("role_cell.png", inset_plate(96, 40, 97))
    sheet.add("role_cost_plate.png", inset_plate(200, 46, 98))
    sheet.add("role_blood.png", blood_icon())
    sheet.add("role_upgrade.png", button(150, 56, "升级", 28, seed=99))
    sheet.add("role_upgrade_p.png", button(150, 56, "升级", 28, pressed=True, seed=99))
    sheet.write_plist(os.path.join(OUT, "role.plist"), "role.png")
    save(digit_strip(), os.path.join(OUT, "role_digits.png"))
    layout()


if __name__ == "__main__":
    main()
