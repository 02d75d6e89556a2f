"""The main menu's frame: the layout Res/UI/ui_mainInterface.json with its frame set menu.plist (the top
bar, the vampire-blood and stamina counters, the stage banner, the round menu buttons, the pulsing mall
button, the reward chest and the stage-reward panel) and the counters' digit map menu_digits.png.

    make_menu_ui.py RESOURCES_DIR
"""

import json
import math
import os
import sys

import cairo

from atlas import Sheet
from make_battle_ui import DIM, image, item_socket, round_button, skill_emblem, text_button, widget
from make_dialogs import dialog_panel
from make_icons import bolt_pts, heart_pts, star_pts
from paint import (BROWN, corner_flourish, fancy_text, gold, gold_frame, linear, mask_noise, paint_surface,
                   parchment, polygon, radial, rgb, rounded_rect, save, soft_shape, sparkle, surface)

RES = sys.argv[1] if len(sys.argv) > 1 else "Resources"
UI = os.path.join(RES, "Res", "UI")
WIN_W, WIN_H = 540, 960
INK = (40, 14, 4)
DIGIT_W, DIGIT_H = 22, 32
BUTTON = 100
ROW_Y = 84
ROW_X = (72, 204, 336, 468)


# --- Emblems (drawn about the button's centre, r is the inner radius) -------------------------------

def inked(c, fill, width=2.4):
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_source_rgba(*rgb(INK))
    c.set_line_width(width)
    c.stroke_preserve()
    c.set_source(fill)
    c.fill()


def hero_emblem(c, r):
    """The hunter's hood with his red eyes under it and the cape's collar."""
    c.set_source(radial(0, 0, 0, r, [(0, (255, 190, 120, 120)), (1, (0, 0, 0, 0))]))
    c.arc(0, 0, r, 0, 2 * math.pi)
    c.fill()
    c.move_to(0, -r * 0.72)
    c.curve_to(r * 0.5, -r * 0.7, r * 0.62, -r * 0.1, r * 0.56, r * 0.3)
    c.curve_to(r * 0.8, r * 0.5, r * 0.78, r * 0.72, r * 0.6, r * 0.8)
    c.line_to(-r * 0.6, r * 0.8)
    c.curve_to(-r * 0.78, r * 0.72, -r * 0.8, r * 0.5, -r * 0.56, r * 0.3)
    c.curve_to(-r * 0.62, -r * 0.1, -r * 0.5, -r * 0.7, 0, -r * 0.72)
    c.close_path()
    inked(c, gold(-r, -r, r, r))
    c.move_to(0, -r * 0.42)
    c.curve_to(r * 0.34, -r * 0.4, r * 0.38, r * 0.1, r * 0.3, r * 0.34)
    c.line_to(-r * 0.3, r * 0.34)
    c.curve_to(-r * 0.38, r * 0.1, -r * 0.34, -r * 0.4, 0, -r * 0.42)
    c.close_path()
    c.set_source(linear(0, -r * 0.4, 0, r * 0.34, [(0, (20, 8, 10)), (1, (60, 20, 20))]))
    c.fill()
    for sx in (-1, 1):
        c.save()
        c.translate(sx * r * 0.14, -r * 0.02)
        c.scale(1.6, 1)
        c.arc(0, 0, r * 0.055, 0, 2 * math.pi)
        c.restore()
        c.set_source_rgba(1, 0.2, 0.16, 1)
        c.fill()
    c.set_source(radial(0, 0, 0, r * 0.4, [(0, (255, 40, 30, 90)), (1, (255, 0, 0, 0))]))
    c.arc(0, 0, r * 0.4, 0, 2 * math.pi)
    c.fill()
    polygon(c, [(-r * 0.26, r * 0.58), (0, r * 0.78), (r * 0.26, r * 0.58), (0, r * 0.5)])
    inked(c, radial(0, r * 0.62, 0, r * 0.2, [(0, (255, 140, 140)), (0.6, (200, 20, 30)), (1, (90, 0, 10))]),
          1.6)


def talent_emblem(c, r):
    """A lit star among three small ones: the talents the stars open."""
    c.set_source(radial(0, 0, 0, r, [(0, (255, 240, 160, 170)), (0.5, (255, 180, 60, 50)), (1, (0, 0, 0, 0))]))
    c.arc(0, 0, r, 0, 2 * math.pi)
    c.fill()
    polygon(c, star_pts(0, r * 0.06, r * 0.62, 0.44))
    inked(c, gold(-r, -r, r, r), 2.6)
    polygon(c, star_pts(0, r * 0.06, r * 0.3, 0.44))
    c.set_source(radial(0, 0, 0, r * 0.3, [(0, (255, 255, 230)), (1, (255, 200, 90))]))
    c.fill()
    for x, y, s in ((-r * 0.62, -r * 0.52, 0.16), (r * 0.64, -r * 0.46, 0.13), (r * 0.58, r * 0.6, 0.11)):
        polygon(c, star_pts(x, y, r * s, 0.42))
        inked(c, gold(x - 8, y - 8, x + 8, y + 8), 1.4)
    sparkle(c, -r * 0.2, -r * 0.26, r * 0.22, (255, 255, 240), 0.9)


def gear_emblem(c, r):
    """A gold cogwheel with a dark hub."""
    teeth, outer, inner = 8, r * 0.7, r * 0.54
    pts = []
    for i in range(teeth * 4):
        a = (i / (teeth * 4)) * 2 * math.pi
        rr = outer if i % 4 in (1, 2) else inner
        pts.append((rr * math.cos(a), rr * math.sin(a)))
    polygon(c, pts)
    inked(c, gold(-r, -r, r, r), 2.6)
    c.arc(0, 0, r * 0.36, 0, 2 * math.pi)
    c.set_source(gold(r, r, -r, -r))
    c.fill()
    c.arc(0, 0, r * 0.2, 0, 2 * math.pi)
    c.set_source(radial(0, 0, 0, r * 0.2, [(0, (70, 40, 60)), (1, (24, 10, 20))]))
    c.fill_preserve()
    c.set_source_rgba(*rgb(INK))
    c.set_line_width(2)
    c.stroke()


def chest_emblem(c, r):
    """A treasure chest, lid up, with coins and a blood-red gem spilling out."""
    c.set_source(radial(0, -r * 0.1, 0, r, [(0, (255, 230, 140, 200)), (0.45, (255, 170, 60, 70)),
                                            (1, (0, 0, 0, 0))]))
    c.arc(0, 0, r, 0, 2 * math.pi)
    c.fill()
    w, h = r * 1.3, r * 0.62
    x0, y0 = -w / 2, r * 0.02
    rounded_rect(c, x0, y0, w, h, 5)
    inked(c, linear(0, y0, 0, y0 + h, [(0, (150, 84, 40)), (1, (84, 40, 16))]))
    c.move_to(x0, y0)
    c.curve_to(x0, y0 - r * 0.5, x0 + w, y0 - r * 0.5, x0 + w, y0)
    c.line_to(x0 + w * 0.9, y0 - r * 0.06)
    c.curve_to(x0 + w * 0.88, y0 - r * 0.36, x0 + w * 0.12, y0 - r * 0.36, x0 + w * 0.1, y0 - r * 0.06)
    c.close_path()
    inked(c, linear(0, y0 - r * 0.4, 0, y0, [(0, (170, 100, 50)), (1, (100, 52, 22))]), 2)
    for bx in (x0 + w * 0.2, x0 + w * 0.8):
        c.rectangle(bx - 4, y0, 8, h)
        inked(c, gold(bx - 4, y0, bx + 4, y0 + h), 1.4)
    c.rectangle(x0, y0 + 2, w, 7)
    inked(c, gold(x0, y0, x0 + w, y0 + 8), 1.4)
    for cx, cy, rr in ((-r * 0.3, y0 - r * 0.1, r * 0.14), (r * 0.08, y0 - r * 0.22, r * 0.15),
                       (r * 0.34, y0 - r * 0.08, r * 0.13)):
        c.save()
        c.translate(cx, cy)
        c.scale(1, 0.7)
        c.arc(0, 0, rr, 0, 2 * math.pi)
        c.restore()
        inked(c, gold(cx - rr, cy - rr, cx + rr, cy + rr), 1.6)
    polygon(c, [(-r * 0.08, y0 - r * 0.34), (0, y0 - r * 0.48), (r * 0.08, y0 - r * 0.34), (0, y0 - r * 0.18)])
    inked(c, radial(0, y0 - r * 0.36, 0, r * 0.16, [(0, (255, 150, 150)), (0.6, (210, 20, 36)), (1, (90, 0, 10))]),
          1.4)
    rounded_rect(c, -7, y0 + h * 0.32, 14, 16, 3)
    inked(c, gold(-7, 0, 7, 16), 1.4)
    sparkle(c, r * 0.42, y0 - r * 0.4, r * 0.2, (255, 250, 220), 0.95)


# --- Frames -----------------------------------------------------------------------------------------

def caption_plate(w, h, words, size):
    """A small crimson plate under a round button, with its gold caption."""
    s, c = surface(w, h)
    paint_surface(c, soft_shape(w, h, lambda g: rounded_rect(g, 3, 4, w - 6, h - 6, h / 2 - 2), (0, 0, 0), 3, 0.7))
    rounded_rect(c, 2, 2, w - 4, h - 5, h / 2 - 3)
    c.set_source(linear(0, 0, 0, h, [(0, (170, 26, 40)), (0.55, (110, 8, 24)), (1, (64, 0, 12))]))
    c.fill_preserve()
    c.set_source(gold(0, 0, w * 0.3, h))
    c.set_line_width(2.2)
    c.stroke()
    fancy_text(c, w, h, words, w / 2, h / 2 - 1, size,
               linear(0, 0, 0, h, [(0, (255, 248, 214)), (1, (240, 190, 90))]),
               outline=(50, 6, 8), outline_w=2.0, shadow=0.4, spacing=2)
    return s


def menu_button(size, emblem, words, rim, pressed=False):
    """A round gold-rimmed button with its caption plate overlapping its lower edge."""
    plate_w, plate_h = int(size * 0.86), 30
    w, h = size + 8, size + plate_h // 2 + 6
    s, c = surface(w, h)
    paint_surface(c, round_button(size, emblem, pressed=pressed, rim=rim), 4, 0)
    paint_surface(c, caption_plate(plate_w, plate_h, words, 19), (w - plate_w) / 2, h - plate_h - (0 if pressed else 2))
    return s


def top_bar():
    """Dark leather across the top, a gold edge below and a ruby at the middle."""
    w, h = WIN_W, 104
    s, c = surface(w, h)
    body = 86
    paint_surface(c, soft_shape(w, h, lambda g: g.rectangle(0, 0, w, body + 6), (0, 0, 0), 6, 0.8))
    c.rectangle(0, 0, w, body)
    c.set_source(linear(0, 0, 0, body, [(0, (44, 18, 22)), (0.6, (64, 26, 28)), (1, (30, 10, 14))]))
    c.fill()
    c.save()
    c.rectangle(0, 0, w, body)
    c.clip()
    mask_noise(c, (100, 56, 44), w, body, 16, 801, 0.32)
    mask_noise(c, (10, 4, 6), w, body, 3, 802, 0.12)
    c.restore()
    c.move_to(0, body)
    c.line_to(w, body)
    c.set_source_rgba(*rgb((50, 24, 6)))
    c.set_line_width(8)
    c.stroke()
    c.move_to(0, body)
    c.line_to(w, body)
    c.set_source(gold(0, body - 3, 0, body + 3))
    c.set_line_width(5)
    c.stroke()
    c.move_to(0, body - 10)
    c.line_to(w, body - 10)
    c.set_source_rgba(0.85, 0.66, 0.3, 0.45)
    c.set_line_width(1)
    c.stroke()
    # the middle ornament hangs below the edge
    cx = w / 2
    polygon(c, [(cx - 34, body - 2), (cx, body + 16), (cx + 34, body - 2)])
    c.set_source_rgba(*rgb((50, 24, 6)))
    c.set_line_width(4)
    c.stroke_preserve()
    c.set_source(gold(cx - 34, body, cx + 34, body + 16))
    c.fill()
    c.arc(cx, body + 2, 7, 0, 2 * math.pi)
    c.set_source(radial(cx - 2, body, 0, 7, [(0, (255, 150, 150)), (0.6, (200, 16, 30)), (1, (90, 0, 10))]))
    c.fill()
    return s


def counter_plate(w, h):
    """The counters' inset: dark glass in a gold rim, a round socket at the left for the icon."""
    s, c = surface(w, h)
    r = h / 2 - 2
    rounded_rect(c, r, 6, w - r - 4, h - 12, (h - 12) / 2)
    c.set_source(linear(0, 6, 0, h - 6, [(0, (12, 6, 8, 240)), (1, (40, 20, 22, 240))]))
    c.fill_preserve()
    c.set_source(gold(0, 0, w * 0.3, h))
    c.set_line_width(2.2)
    c.stroke()
    c.arc(r + 2, h / 2, r, 0, 2 * math.pi)
    c.set_source(radial(r, h / 2 - 4, 0, r, [(0, (90, 40, 44)), (1, (26, 10, 12))]))
    c.fill_preserve()
    c.set_source(gold(0, 0, h, h))
    c.set_line_width(3)
    c.stroke()
    return s


def stamina_icon(size=40):
    """Stamina: a red heart struck through by a gold bolt."""
    s, c = surface(size, size)
    c.translate(size / 2, size / 2 + 1)
    polygon(c, heart_pts(size * 0.86, size * 0.8))
    inked(c, radial(-size * 0.12, -size * 0.14, 0, size * 0.55,
                    [(0, (255, 140, 140)), (0.5, (210, 24, 40)), (1, (100, 0, 16))]), 2)
    polygon(c, bolt_pts(0, 0, size / 52))
    inked(c, gold(-8, -12, 8, 12), 1.6)
    return s


def banner():
    """A parchment strip with gold trim and curled ends, for the two stage lines."""
    w, h = 420, 86
    s, c = surface(w, h)
    for sx in (-1, 1):
        ex = w / 2 + sx * (w / 2 - 22)
        polygon(c, [(ex, 20), (ex + sx * 22, 16), (ex + sx * 12, h / 2), (ex + sx * 22, h - 16), (ex, h - 20)])
        c.set_source(linear(0, 16, 0, h - 16, [(0, (150, 20, 32)), (1, (80, 0, 14))]))
        c.fill_preserve()
        c.set_source(gold(0, 0, w, h))
        c.set_line_width(2)
        c.stroke()
    paint_surface(c, soft_shape(w, h, lambda g: rounded_rect(g, 24, 9, w - 48, h - 14, 12), (0, 0, 0), 5, 0.7))
    parchment(c, 22, 6, w - 44, h - 14, 12, seed=803)
    gold_frame(c, 24, 8, w - 48, h - 18, 11, width=4)
    for x, y, sx, sy in ((30, 14, 1, 1), (w - 30, 14, -1, 1), (30, h - 16, 1, -1), (w - 30, h - 16, -1, -1)):
        corner_flourish(c, x, y, sx, sy, 18)
    c.move_to(80, h / 2 - 2)
    c.line_to(w - 80, h / 2 - 2)
    c.set_source_rgba(*rgb(BROWN, 0.35))
    c.set_line_width(1)
    c.stroke()
    return s


def reward_chest():
    """The glowing chest of a reward waiting to be taken."""
    size = 84
    s, c = surface(size, size)
    c.translate(size / 2, size / 2 + 4)
    chest_emblem(c, size * 0.5)
    return s


def digit_map():
    """The counters' digits, "0" to "9" in one row of cells."""
    s, c = surface(DIGIT_W * 10, DIGIT_H)
    for d in range(10):
        cell, cc = surface(DIGIT_W, DIGIT_H)
        fancy_text(cc, DIGIT_W, DIGIT_H, str(d), DIGIT_W / 2, DIGIT_H / 2, 27,
                   linear(0, 4, 0, DIGIT_H - 4, [(0, (255, 252, 226)), (0.55, (255, 214, 120)),
                                                 (1, (220, 150, 50))]),
                   outline=(40, 10, 4), outline_w=2.2, shadow=0.5, family="DejaVu Sans")
        c.set_source_surface(cell, d * DIGIT_W, 0)
        c.paint()
    return s


# --- Layout -----------------------------------------------------------------------------------------

def button(name, x, y, frame, **extra):
    return widget("Button", name, x, y, normal=frame + ".png", pressed=frame + "_down.png", resType="frame", **extra)


def digits(name, x, y):
    return widget("TextAtlas", name, x, y, text="0", charMap="menu_digits.png", itemWidth=DIGIT_W,
                  itemHeight=DIGIT_H, startChar="0")


def counter(name, x, icon, scale):
    return image(name, x, 910, "menu_counter.png", children=[
        image("icon", 25, 27, icon, scaleX=scale, scaleY=scale),
        digits("number", 108, 27)])


def reward_panel():
    """The stage-reward panel: three rewards and the take button (the results screen pays them now)."""
    socket_x = (90, 200, 310)
    icons = ("item_exp1.png", "item_blood.png", "item_holywater.png")
    kids = [widget("Text", "title", 200, 230, text="通关奖励已送达", fontSize=24, color=list(BROWN), hAlign="center")]
    for k, (x, icon) in enumerate(zip(socket_x, icons), start=1):
        kids += [image(f"socket{k}", x, 140, "menu_socket.png", scaleX=0.8, scaleY=0.8),
                 image(f"icon{k}", x, 144, icon, scaleX=0.7, scaleY=0.7),
                 widget("Text", f"number{k}", x + 36, 112, text="1", fontSize=22, color=[255, 238, 196],
                        outline=[60, 20, 6, 2], anchorX=1, hAlign="right")]
    kids.append(button("lingqu", 200, 52, "menu_take"))
    return widget("Panel", "reward_tishi", 0, 0, WIN_W, WIN_H, bgOpacity=0, visible=False, touchEnabled=True,
                  children=[widget("Panel", "colorLayer", 0, 0, WIN_W, WIN_H, **DIM),
                            image("reward_bg", WIN_W / 2, WIN_H / 2, "menu_reward_bg.png",
                                  children=[widget("Panel", "reward_items", 10, 30, 400, 260, bgOpacity=0,
                                                   children=kids)])])


def layout():
    children = [
        image("topBar", WIN_W / 2, WIN_H - 52, "menu_top_bar.png"),
        button("roleIcon_1", 54, 908, "menu_portrait"),
        counter("jinbi", 206, "item_blood.png", 0.44),
        counter("tili", 404, "menu_tili_icon.png", 1.0),
        image("banner", WIN_W / 2, 806, "menu_banner.png", children=[
            widget("Text", "max", 210, 58, text="最高已闯至第1关", fontSize=21, color=list(BROWN),
                   hAlign="center", areaWidth=330, areaHeight=28),
            widget("Text", "now", 210, 30, text="你当前在第1关努力", fontSize=21, color=list(BROWN),
                   hAlign="center", areaWidth=330, areaHeight=28)]),
        button("mallIcon", 466, 230, "menu_mall"),
        image("reward", 466, 340, "menu_reward.png", visible=False),
        button("roleIcon_2", ROW_X[0], ROW_Y, "menu_hero"),
        button("talentIcon", ROW_X[1], ROW_Y, "menu_talent"),
        button("skillIcon", ROW_X[2], ROW_Y, "menu_skill"),
        button("setIcon", ROW_X[3], ROW_Y, "menu_set"),
        reward_panel(),
    ]
    root = {"type": "Panel", "name": "root", "x": 0, "y": 0, "width": WIN_W, "height": WIN_H, "anchorX": 0,
            "anchorY": 0, "bgOpacity": 0, "children": children}
    return {"version": 1, "size": [WIN_W, WIN_H], "textures": ["menu.plist", "icon.plist"], "root": root,
            "animations": []}


def main():
    sheet = Sheet(1024)
    sheet.add("menu_top_bar.png", top_bar())
    sheet.add("menu_counter.png", counter_plate(170, 54))
    sheet.add("menu_tili_icon.png", stamina_icon())
    sheet.add("menu_banner.png", banner())
    sheet.add("menu_reward.png", reward_chest())
    sheet.add("menu_reward_bg.png", dialog_panel(420, 330, 804, title="通关奖励"))
    sheet.add("menu_socket.png", item_socket())
    text_button(sheet, "menu_take", 150, 52, "领取", 26)
    sheet.add("menu_portrait.png", round_button(88, hero_emblem, rim=(110, 20, 30)))
    sheet.add("menu_portrait_down.png", round_button(88, hero_emblem, pressed=True, rim=(110, 20, 30)))
    rows = (("menu_hero", hero_emblem, "英雄", (150, 16, 32)), ("menu_talent", talent_emblem, "天赋", (70, 40, 110)),
            ("menu_skill", skill_emblem, "技能", (30, 70, 120)), ("menu_set", gear_emblem, "设置", (70, 40, 80)))
    for name, emblem, words, rim in rows:
        sheet.add(name + ".png", menu_button(BUTTON, emblem, words, rim))
        sheet.add(name + "_down.png", menu_button(BUTTON, emblem, words, rim, pressed=True))
    sheet.add("menu_mall.png", menu_button(116, chest_emblem, "商城", (160, 90, 20)))
    sheet.add("menu_mall_down.png", menu_button(116, chest_emblem, "商城", (160, 90, 20), pressed=True))
    sheet.write_plist(os.path.join(UI, "menu.plist"), "menu.png")
    save(digit_map(), os.path.join(UI, "menu_digits.png"))
    with open(os.path.join(UI, "ui_mainInterface.json"), "w") as f:
        json.dump(layout(), f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
