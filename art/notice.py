"""Image/logo2.png (the health-gaming notice card over the title screen) and Image/btn_x.png (its close
button)."""

import math
import os
import sys

import cairo

from paint import (BROWN, blur, centred, corner_flourish, fancy_text, gold, gold_frame, linear,
                   paint_surface, parchment, radial, rgb, rounded_rect, save, soft_shape, sparkle, surface,
                   text_path)

OUT = os.path.join(sys.argv[1] if len(sys.argv) > 1 else "Resources", "Image")
W, H = 460, 600
PX, PY, PW, PH = 14, 34, 432, 552   # the parchment inside the card, below the banner's top

LINES = ["抵制不良游戏，拒绝盗版游戏。", "注意自我保护，谨防受骗上当。",
         "适度游戏益脑，沉迷游戏伤身。", "合理安排时间，享受健康生活。"]


def banner(c, cx, cy, w, h):
    """A crimson ribbon with folded tails and gold edges."""
    tail = 34
    for side in (-1, 1):
        x_in = cx + side * (w / 2 - 10)
        x_out = cx + side * (w / 2 + tail)
        c.move_to(x_in, cy - h / 2 + 10)
        c.line_to(x_out, cy - h / 2 + 10)
        c.line_to(x_out - side * 14, cy + 6)
        c.line_to(x_out, cy + h / 2 + 10)
        c.line_to(x_in, cy + h / 2 + 10)
        c.close_path()
        c.set_source(linear(0, cy - h / 2, 0, cy + h / 2, [(0, (120, 10, 24)), (1, (60, 0, 10))]))
        c.fill_preserve()
        c.set_source_rgba(*rgb((50, 20, 4)))
        c.set_line_width(2)
        c.stroke()
    sh = soft_shape(W, H, lambda g: rounded_rect(g, cx - w / 2, cy - h / 2 + 5, w, h, 6), (0, 0, 0), 6, 0.6)
    paint_surface(c, sh)
    rounded_rect(c, cx - w / 2, cy - h / 2, w, h, 6)
    c.set_source(linear(0, cy - h / 2, 0, cy + h / 2, [(0, (214, 40, 56)), (0.45, (160, 14, 34)),
                                                      (1, (92, 2, 16))]))
    c.fill()
    rounded_rect(c, cx - w / 2, cy - h / 2, w, h, 6)
    c.set_source(gold(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2))
    c.set_line_width(3.5)
    c.stroke()
    rounded_rect(c, cx - w / 2 + 5, cy - h / 2 + 5, w - 10, h - 10, 3)
    c.set_source_rgba(1, 0.85, 0.5, 0.5)
    c.set_line_width(1)
    c.stroke()
    c.save()
    rounded_rect(c, cx - w / 2, cy - h / 2, w, h / 2, 6)
    c.clip()
    c.set_source(linear(0, cy - h / 2, 0, cy, [(0, (255, 255, 255, 70)), (1, (255, 255, 255, 0))]))
    c.paint()
    c.restore()


def divider(c, cx, y, half):
    for side in (-1, 1):
        c.move_to(cx + side * 14, y)
        c.line_to(cx + side * half, y)
        c.set_source(linear(cx, 0, cx + side * half, 0, [(0, BROWN + (220,)), (1, BROWN + (0,))]))
        c.set_line_width(1.5)
        c.stroke()
    c.save()
    c.translate(cx, y)
    c.rotate(math.pi / 4)
    c.rectangle(-5, -5, 10, 10)
    c.restore()
    c.set_source(gold(cx - 7, y - 7, cx + 7, y + 7))
    c.fill_preserve()
    c.set_source_rgba(*rgb((70, 34, 8)))
    c.set_line_width(1.2)
    c.stroke()


def seal(c, cx, cy, r):
    """Crimson wax seal pressed with a blood drop."""
    sh = soft_shape(W, H, lambda g: g.arc(cx, cy + 3, r + 2, 0, 2 * math.pi), (60, 20, 0), 4, 0.5)
    paint_surface(c, sh)
    pts = []
    for i in range(28):
        a = 2 * math.pi * i / 28
        rr = r + (2.2 if i % 2 else -0.5)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    c.close_path()
    c.set_source(radial(cx, cy, 0, r + 2, [(0, (190, 30, 44)), (0.7, (140, 10, 26)), (1, (90, 0, 14))],
                        fx=cx - r * 0.3, fy=cy - r * 0.3))
    c.fill()
    c.arc(cx, cy, r * 0.72, 0, 2 * math.pi)
    c.set_source_rgba(0.35, 0, 0.05, 0.6)
    c.set_line_width(1.6)
    c.stroke()
    c.save()
    c.translate(cx, cy + 2)
    c.move_to(0, -r * 0.5)
    c.curve_to(r * 0.15, -r * 0.22, r * 0.34, -r * 0.05, r * 0.34, r * 0.14)
    c.curve_to(r * 0.34, r * 0.34, r * 0.18, r * 0.44, 0, r * 0.44)
    c.curve_to(-r * 0.18, r * 0.44, -r * 0.34, r * 0.34, -r * 0.34, r * 0.14)
    c.curve_to(-r * 0.34, -r * 0.05, -r * 0.15, -r * 0.22, 0, -r * 0.5)
    c.restore()
    c.set_source(linear(cx, cy - r * 0.5, cx, cy + r * 0.5, [(0, (255, 170, 170)), (1, (200, 60, 70))]))
    c.fill()
    c.arc(cx - r * 0.35, cy - r * 0.4, r * 0.25, 0, 2 * math.pi)
    c.set_source(radial(cx - r * 0.35, cy - r * 0.4, 0, r * 0.25, [(0, (255, 255, 255, 110)),
                                                                  (1, (255, 255, 255, 0))]))
    c.fill()


def card():
    s, c = surface(W, H)
    shadow = soft_shape(W, H, lambda g: rounded_rect(g, PX + 2, PY + 8, PW - 4, PH - 10, 22), (0, 0, 0),
                        8, 0.7)
    paint_surface(c, shadow)
    parchment(c, PX, PY, PW, PH, 22, seed=21)
    gold_frame(c, PX + 4, PY + 4, PW - 8, PH - 8, 20, width=7)
    for (x, y, sx, sy) in ((PX + 14, PY + 14, 1, 1), (PX + PW - 14, PY + 14, -1, 1),
                           (PX + 14, PY + PH - 14, 1, -1), (PX + PW - 14, PY + PH - 14, -1, -1)):
        corner_flourish(c, x, y, sx, sy, 44)
    banner(c, W / 2, PY + 14, 250, 56)
    fancy_text(c, W, H, "健康游戏忠告", W / 2, PY + 14, 30,
               linear(0, PY, 0, PY + 30, [(0, (255, 250, 220)), (0.5, (255, 220, 130)), (1, (230, 170, 70))]),
               outline=(60, 6, 10), outline_w=2.5, shadow=0.6, spacing=4)
    divider(c, W / 2, PY + 82, 160)
    for i, line in enumerate(LINES):
        y = PY + 140 + i * 72
        c.save()
        text_path(c, line, W / 2, y + 1.5, 25, spacing=1)
        c.set_source_rgba(1, 0.95, 0.85, 0.5)
        c.fill()
        text_path(c, line, W / 2, y, 25, spacing=1)
        c.set_source_rgba(*rgb(BROWN))
        c.fill()
        c.restore()
        if i < len(LINES) - 1:
            c.arc(W / 2, y + 36, 2.2, 0, 2 * math.pi)
            c.set_source_rgba(*rgb(BROWN, 0.5))
            c.fill()
    divider(c, W / 2, PY + 410, 160)
    c.save()
    text_path(c, "托尔瓦 · 愿月光指引你的旅途", W / 2, PY + 446, 18, bold=False)
    c.set_source_rgba(*rgb(BROWN, 0.85))
    c.fill()
    c.restore()
    seal(c, W / 2, PY + PH - 62, 30)
    return s


def close_button():
    size = 64
    r = 26

    def draw(c):
        paint_surface(c, blur(centred(size, lambda g: (g.arc(0, 2.5, r + 2, 0, 2 * math.pi),
                                                       g.set_source_rgba(0, 0, 0, 0.6), g.fill())), 3),
                      -size / 2, -size / 2)
        c.arc(0, 0, r + 3, 0, 2 * math.pi)
        c.set_source_rgba(*rgb((50, 22, 4)))
        c.fill()
        c.arc(0, 0, r + 1.5, 0, 2 * math.pi)
        c.set_source(gold(-r, -r, r, r))
        c.fill()
        c.arc(0, 0, r - 4, 0, 2 * math.pi)
        c.set_source_rgba(*rgb((60, 10, 8)))
        c.fill()
        c.arc(0, 0, r - 5, 0, 2 * math.pi)
        c.set_source(radial(0, 0, 0, r, [(0, (230, 50, 60)), (0.6, (160, 14, 30)), (1, (80, 0, 12))],
                            fx=-6, fy=-8))
        c.fill()
        arm = 10
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        for width, src in ((9, cairo.SolidPattern(*rgb((60, 14, 4)))), (5.5, gold(-arm, -arm, arm, arm))):
            c.move_to(-arm, -arm)
            c.line_to(arm, arm)
            c.move_to(arm, -arm)
            c.line_to(-arm, arm)
            c.set_line_width(width)
            c.set_source(src)
            c.stroke()
        c.save()
        c.arc(0, 0, r - 5, 0, 2 * math.pi)
        c.clip()
        c.translate(0, -r * 0.45)
        c.scale(1, 0.5)
        c.arc(0, 0, r * 0.75, 0, 2 * math.pi)
        c.restore()
        c.set_source(linear(0, -r, 0, -r * 0.1, [(0, (255, 255, 255, 120)), (1, (255, 255, 255, 0))]))
        c.fill()
        sparkle(c, -r * 0.62, -r * 0.62, 7)

    return centred(size, draw)


def main():
    save(card(), os.path.join(OUT, "logo2.png"))
    save(close_button(), os.path.join(OUT, "btn_x.png"))


if __name__ == "__main__":
    main()
