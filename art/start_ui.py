"""Res/UI/ui_start.json with its frame set start.plist/start.png: the title screen's buttons, plus a still
of the title scene and logo for the "bg" and "logo" image views (the game shows the animated title
skeleton in their place)."""

import json
import math
import os
import sys

import cairo

import title
from atlas import Sheet
from paint import (blur, fancy_text, gold, linear, mask_noise, paint_surface, polygon, radial, rgb, sparkle,
                   surface)
import skelview

RES = sys.argv[1] if len(sys.argv) > 1 else "Resources"
OUT = os.path.join(RES, "Res", "UI")
LOGO_TOP, LOGO_H = 96, 250


def plate_points(x0, y0, x1, y1):
    """A plate with pointed ends, like a gothic banner."""
    e = (y1 - y0) * 0.32
    yc = (y0 + y1) / 2
    return [(x0 + e, y0), (x1 - e, y0), (x1, yc), (x1 - e, y1), (x0 + e, y1), (x0, yc)]


def button(w, h, label, size, pressed=False, ornate=False, seed=1):
    """A crimson plate in a gold frame with its label baked in; ornate adds wings, a ruby and a glow."""
    margin_x, margin_y = (34, 16) if ornate else (10, 10)
    iw, ih = w + 2 * margin_x, h + 2 * margin_y
    s, c = surface(iw, ih)
    x0, y0 = margin_x, margin_y
    x1, y1 = x0 + w, y0 + h
    dy = 2 if pressed else 0
    pts = plate_points(x0, y0 + dy, x1, y1 - 2 + dy)

    if ornate:
        halo, hc = surface(iw, ih)
        hc.set_line_join(cairo.LINE_JOIN_ROUND)
        polygon(hc, pts)
        hc.set_source_rgba(1, 0.78, 0.3, 0.9)
        hc.set_line_width(10)
        hc.stroke()
        paint_surface(c, blur(halo, 7), 0, 0, 0.55 if pressed else 0.85)
        for side in (-1, 1):
            wing(c, x0 if side < 0 else x1, (y0 + y1) / 2 + dy, side, h)

    shadow, sc = surface(iw, ih)
    polygon(sc, [(x, y + (2 if pressed else 5)) for x, y in pts])
    sc.set_source_rgba(0, 0, 0, 0.6)
    sc.fill()
    paint_surface(c, blur(shadow, 2 if pressed else 4))

    c.set_line_join(cairo.LINE_JOIN_ROUND)
    polygon(c, pts)
    c.set_source_rgba(*rgb((40, 14, 2)))
    c.set_line_width(10)
    c.stroke_preserve()
    c.set_source(gold(x0, y0, x0 + w * 0.3, y1))
    c.set_line_width(6.5)
    c.stroke_preserve()
    top, mid, bottom = ((150, 20, 34), (104, 6, 22), (60, 0, 12)) if pressed else \
        ((214, 40, 56), (150, 12, 32), (84, 0, 16))
    c.set_source(linear(0, y0, 0, y1, [(0, top), (0.55, mid), (1, bottom)]))
    c.fill()

    c.save()
    polygon(c, pts)
    c.clip()
    mask_noise(c, (255, 120, 120), iw, ih, 14, seed, 0.1)
    if pressed:
        c.set_source(linear(0, y0, 0, y0 + h * 0.4, [(0, (0, 0, 0, 140)), (1, (0, 0, 0, 0))]))
        c.paint()
    else:
        gloss = plate_points(x0 + 6, y0 + 4, x1 - 6, y0 + h * 0.52)
        polygon(c, gloss)
        c.set_source(linear(0, y0, 0, y0 + h * 0.5, [(0, (255, 255, 255, 90)), (1, (255, 255, 255, 10))]))
        c.fill()
    c.restore()
    inner = plate_points(x0 + 7, y0 + 6 + dy, x1 - 7, y1 - 8 + dy)
    polygon(c, inner)
    c.set_source_rgba(1, 0.82, 0.45, 0.45)
    c.set_line_width(1.2)
    c.stroke()
    for side in (-1, 1):
        cx = (x0 + h * 0.2) if side < 0 else (x1 - h * 0.2)
        stud(c, cx, (y0 + y1) / 2 + dy - 1, 4.2)
    if ornate:
        crown(c, (x0 + x1) / 2, y0 + dy, h)
    fill = linear(0, y0, 0, y1, [(0, (255, 252, 230)), (0.45, (255, 226, 140)), (1, (226, 160, 60))])
    fancy_text(c, iw, ih, label, (x0 + x1) / 2, (y0 + y1) / 2 + dy - 1, size, fill, outline=(50, 6, 8),
               outline_w=2.6 if size > 32 else 2.0, shadow=0.7, spacing=size * 0.12)
    if not pressed:
        sparkle(c, x0 + w * 0.18, y0 + 8, 7, alpha=0.9)
    return s


def stud(c, x, y, r):
    c.save()
    c.translate(x, y)
    c.rotate(math.pi / 4)
    c.rectangle(-r, -r, 2 * r, 2 * r)
    c.restore()
    c.set_source_rgba(*rgb((40, 14, 2)))
    c.set_line_width(2)
    c.stroke_preserve()
    c.set_source(gold(x - r, y - r, x + r, y + r))
    c.fill()


def wing(c, x, y, side, h):
    """A gold bat-wing flourish off one end of the plate."""
    c.save()
    c.translate(x, y)
    c.scale(side, 1)
    s = h / 80.0
    c.scale(s, s)
    c.move_to(-4, -18)
    c.curve_to(10, -34, 22, -40, 34, -36)
    c.curve_to(28, -28, 30, -20, 36, -14)
    c.curve_to(28, -12, 26, -6, 30, 2)
    c.curve_to(22, 0, 16, 6, 18, 14)
    c.curve_to(10, 8, 4, 10, -4, 16)
    c.close_path()
    c.set_source_rgba(*rgb((40, 14, 2)))
    c.set_line_width(4)
    c.stroke_preserve()
    c.set_source(gold(-4, -36, 36, 16))
    c.fill()
    c.move_to(2, -14)
    c.curve_to(12, -18, 22, -22, 30, -30)
    c.move_to(4, -4)
    c.curve_to(14, -6, 22, -10, 32, -14)
    c.set_source_rgba(*rgb((90, 50, 10)))
    c.set_line_width(1.2)
    c.stroke()
    c.restore()


def crown(c, x, y, h):
    """A ruby set in gold at the top of the plate's frame."""
    r = h * 0.12
    c.move_to(x - r * 2.2, y + 1)
    c.curve_to(x - r * 1.4, y - r * 0.2, x - r, y - r * 1.6, x, y - r * 2.0)
    c.curve_to(x + r, y - r * 1.6, x + r * 1.4, y - r * 0.2, x + r * 2.2, y + 1)
    c.close_path()
    c.set_source_rgba(*rgb((40, 14, 2)))
    c.set_line_width(3)
    c.stroke_preserve()
    c.set_source(gold(x - r * 2, y - r * 2, x + r * 2, y))
    c.fill()
    c.arc(x, y - r * 0.7, r * 0.8, 0, 2 * math.pi)
    c.set_source_rgba(*rgb((40, 0, 6)))
    c.fill()
    c.arc(x, y - r * 0.7, r * 0.62, 0, 2 * math.pi)
    c.set_source(radial(x, y - r * 0.7, 0, r * 0.62, [(0, (255, 120, 130)), (0.6, (200, 16, 40)),
                                                      (1, (110, 0, 16))], fx=x - r * 0.2, fy=y - r))
    c.fill()
    sparkle(c, x - r * 0.25, y - r * 0.95, r * 0.7, alpha=0.9)


def title_still():
    """The title scene at rest without the logo, and the logo alone, both from the skeleton's own images."""
    folder = os.path.join(RES, "Res", "Spine", "DH")
    skel = skelview.Skeleton(os.path.join(folder, "skeletonfengmian.json"),
                             os.path.join(folder, "Tolva.atlas"))
    everything = skel.slots
    logo_slots = {"title_glow", "title", "subtitle", "spark0", "spark1", "spark2"}
    skel.slots = [s for s in everything if s["name"] not in logo_slots]
    bg = skelview.render(skel, "Still", 0.0)
    skel.slots = [s for s in everything if s["name"] in logo_slots]
    full = skelview.render(skel, "Still", 0.0)
    logo, c = surface(title.W - 40, LOGO_H)
    c.set_source_surface(full, -20, -LOGO_TOP)
    c.paint()
    return bg, logo


def widget(kind, name, x, y, w, h, **extra):
    d = {"type": kind, "name": name, "x": x, "y": y, "width": w, "height": h}
    d.update(extra)
    return d


BUTTONS = [  # name, label, text size, centre, plate size, ornate look
    ("start", "开始游戏", 40, (270, 236), (270, 88), False),
    ("start_0", "开始游戏", 40, (270, 236), (270, 88), True),
    ("endless", "无尽模式", 28, (140, 124), (190, 66), False),
    ("endless_0", "无尽模式", 28, (140, 124), (190, 66), True),
    ("more", "更多游戏", 28, (400, 124), (190, 66), False),
    ("more_1", "更多游戏", 28, (400, 124), (190, 66), True),
]


def main():
    sheet = Sheet(1024)
    bg, logo = title_still()
    sheet.add("bg.png", bg)
    sheet.add("logo.png", logo)
    children = [
        widget("ImageView", "bg", 270, 480, title.W, title.H, image="bg.png", resType="frame", zOrder=0),
        widget("ImageView", "logo", 270, title.H - LOGO_TOP - LOGO_H // 2, logo.get_width(), LOGO_H,
               image="logo.png", resType="frame", zOrder=1),
    ]
    for i, (name, label, size, (x, y), (w, h), ornate) in enumerate(BUTTONS):
        normal = button(w, h, label, size, ornate=ornate, seed=10 + i)
        pressed = button(w, h, label, size, pressed=True, ornate=ornate, seed=10 + i)
        key = f"btn_{name}"
        sheet.add(f"{key}.png", normal)
        sheet.add(f"{key}_p.png", pressed)
        children.append(widget("Button", name, x, y, normal.get_width(), normal.get_height(),
                               normal=f"{key}.png", pressed=f"{key}_p.png", resType="frame", zOrder=2,
                               visible=not ornate, touchEnabled=True))
    sheet.write_plist(os.path.join(OUT, "start.plist"), "start.png")
    layout = {
        "version": 1,
        "size": [title.W, title.H],
        "textures": ["start.plist"],
        "root": {"type": "Panel", "name": "root", "x": 0, "y": 0, "width": title.W, "height": title.H,
                 "anchorX": 0, "anchorY": 0, "bgOpacity": 0, "children": children},
        "animations": [],
    }
    with open(os.path.join(OUT, "ui_start.json"), "w") as f:
        json.dump(layout, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
