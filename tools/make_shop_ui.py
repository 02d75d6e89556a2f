"""The shop under Res/UI/: its layout ui_mall.json and its frame set mall.plist (panel, category tab,
item card, icon well, count tag, buy button and the vampire-blood price mark "other_7.png"). The item
pictures of the cards come from icon.plist.

    make_shop_ui.py RESOURCES_DIR
"""

import math
import os
import sys

import cairo

from atlas import Sheet
from make_dialogs import close_button, dialog_panel, text, widget, write_layout
from make_role_ui import blood_icon, tab
from paint import corner_flourish, gold, linear, paint_surface, parchment, radial, rounded_rect, soft_shape
from start_ui import button

RES = sys.argv[1] if len(sys.argv) > 1 else "Resources"
OUT = os.path.join(RES, "Res", "UI")
WIN_W = 540
# The menu's frame hides its bottom buttons under the shop but keeps its stage banner (down to y 763)
# up: the panel sits below it.
PANEL_W, PANEL_H = 500, 720
PANEL_Y = 394
CARD_W, CARD_H = 440, 120
CRIMSON = (150, 16, 32)


def card():
    """An item's card: a parchment strip in gold with a dark price band on the right."""
    w, h = CARD_W, CARD_H
    s, c = surface_with_shadow(w, h)
    parchment(c, 4, 4, w - 8, h - 10, 14, seed=111)
    c.save()
    rounded_rect(c, 4, 4, w - 8, h - 10, 14)
    c.clip()
    c.rectangle(306, 0, w, h)
    c.set_source(linear(306, 0, w, 0, [(0, (120, 70, 40, 60)), (1, (90, 40, 20, 90))]))
    c.fill()
    c.move_to(306, 14)
    c.line_to(306, h - 20)
    c.set_source(gold(0, 0, w, h, 160))
    c.set_line_width(1.2)
    c.stroke()
    c.restore()
    rounded_rect(c, 4, 4, w - 8, h - 10, 14)
    c.set_source(gold(0, 0, w * 0.4, h))
    c.set_line_width(2.6)
    c.stroke()
    for x, y, sx, sy in ((14, 14, 1, 1), (w - 14, 14, -1, 1), (14, h - 20, 1, -1), (w - 14, h - 20, -1, -1)):
        corner_flourish(c, x, y, sx, sy, 20)
    return s


def surface_with_shadow(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    c = cairo.Context(s)
    paint_surface(c, soft_shape(w, h, lambda g: rounded_rect(g, 6, 8, w - 12, h - 12, 14), (0, 0, 0), 4, 0.55))
    return s, c


def icon_well(size=104):
    """The round well a card's item picture sits in."""
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    c = cairo.Context(s)
    r = size / 2 - 3
    c.arc(size / 2, size / 2, r, 0, 2 * math.pi)
    c.set_source(radial(size / 2, size / 2, 8, r, [(0, (70, 30, 40)), (1, (24, 8, 14))]))
    c.fill_preserve()
    c.set_source(gold(0, 0, size, size))
    c.set_line_width(3.5)
    c.stroke()
    c.arc(size / 2, size / 2, r - 5, 0, 2 * math.pi)
    c.set_source_rgba(1, 0.9, 0.6, 0.35)
    c.set_line_width(1)
    c.stroke()
    return s


def count_tag(w=58, h=26):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    c = cairo.Context(s)
    rounded_rect(c, 1, 1, w - 2, h - 2, h / 2 - 1)
    c.set_source(linear(0, 0, 0, h, [(0, (255, 246, 220)), (1, (226, 200, 150))]))
    c.fill_preserve()
    c.set_source(gold(0, 0, w, h))
    c.set_line_width(1.8)
    c.stroke()
    return s


def layout():
    mid = CARD_H / 2 + 2
    template = widget("ImageView", "propBG", 250, 300, image="mall_card.png", resType="frame", visible=False,
                      children=[
                          widget("ImageView", "propIconBG", 64, mid, image="mall_well.png", resType="frame"),
                          widget("ImageView", "propNumBG", 98, 24, image="mall_count.png", resType="frame",
                                 zOrder=2),
                          text("propNum", 98, 24, "", 16, areaWidth=56, areaHeight=24, zOrder=3),
                          text("propName", 212, mid + 28, "", 22, CRIMSON, areaWidth=180, areaHeight=30),
                          text("propInfo", 212, mid - 12, "", 15, areaWidth=180, areaHeight=48),
                          widget("ImageView", "jinbi", 338, mid + 28, image="other_7.png", resType="frame"),
                          text("jinbiNum", 388, mid + 28, "", 22, areaWidth=70, areaHeight=30),
                          widget("Button", "buy", 372, mid - 22, normal="mall_buy.png", pressed="mall_buy_p.png",
                                 resType="frame"),
                      ])
    panel = widget("ImageView", "bg", WIN_W / 2, PANEL_Y, image="mall_panel.png", resType="frame", children=[
        widget("Button", "close", PANEL_W - 32, PANEL_H - 40, normal="mall_close.png", resType="frame", zOrder=5),
        widget("Button", "daoju", 108, 620, normal="mall_tab_items.png", resType="frame"),
        text("tip", 330, 620, "用吸血鬼之血购买道具和体力", 17, (128, 76, 34)),
        widget("ScrollView", "ScrollView", 30, 32, CARD_W, 556, innerWidth=CARD_W, innerHeight=556,
               direction="vertical", bounce=True, anchorX=0, anchorY=0),
        template])
    write_layout("ui_mall.json", ["mall.plist", "icon.plist"], [panel],
                 root_extra={"bgColor": [0, 0, 0], "bgOpacity": 110, "touchEnabled": True})


def main():
    sheet = Sheet(1024)
    sheet.add("mall_panel.png", dialog_panel(PANEL_W, PANEL_H, seed=101, title="商城"))
    sheet.add("mall_close.png", close_button())
    sheet.add("mall_tab_items.png", tab(130, 52, "道具", True))
    sheet.add("mall_card.png", card())
    sheet.add("mall_well.png", icon_well())
    sheet.add("mall_count.png", count_tag())
    sheet.add("mall_buy.png", button(112, 44, "购买", 22, seed=103))
    sheet.add("mall_buy_p.png", button(112, 44, "购买", 22, pressed=True, seed=103))
    sheet.add("other_7.png", blood_icon(32))
    sheet.write_plist(os.path.join(OUT, "mall.plist"), "mall.png")
    layout()


if __name__ == "__main__":
    main()
