"""Image/logo.png: the Kelpo Games studio splash, a gold and crimson medallion on a night backdrop."""

import math
import os
import random
import sys

import cairo

from paint import (SERIF_FONT, fancy_text, gold, linear, mask_noise, paint_surface, radial, rgb, save,
                   soft_shape, sparkle, surface, text_path)

OUT = os.path.join(sys.argv[1] if len(sys.argv) > 1 else "Resources", "Image")
W, H = 540, 960
CX, CY = 270, 420
R = 118


def backdrop(c):
    c.set_source(radial(CX, CY, 0, 620, [(0, (34, 30, 62)), (0.4, (16, 16, 36)), (1, (4, 4, 10))]))
    c.paint()
    mask_noise(c, (60, 50, 110), W, H, 60, 11, 0.12)
    rnd = random.Random(5)
    for _ in range(90):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        if math.hypot(x - CX, y - CY) < R + 40:
            continue
        r = rnd.choice((0.6, 0.8, 1.0, 1.4))
        c.arc(x, y, r, 0, 2 * math.pi)
        c.set_source_rgba(1, 0.95, 0.85, rnd.uniform(0.25, 0.8))
        c.fill()
    c.set_source(radial(W / 2, H / 2, 300, 700, [(0, (0, 0, 0, 0)), (1, (0, 0, 0, 200))]))
    c.paint()


def leaf(c, x, y, angle, length, width):
    c.save()
    c.translate(x, y)
    c.rotate(angle)
    c.move_to(0, 0)
    c.curve_to(length * 0.3, -width, length * 0.7, -width, length, 0)
    c.curve_to(length * 0.7, width, length * 0.3, width, 0, 0)
    c.close_path()
    c.restore()


def fronds(c):
    """Kelp fronds curling up both sides of the medallion, gold on the dark."""
    rho = R + 16
    for i in range(7):
        phi = math.radians(104 + i * 17)
        length = 34 - i * 2
        for side in (-1, 1):
            p = phi if side < 0 else math.pi - phi
            x, y = CX + rho * math.cos(p), CY + rho * math.sin(p)
            if side < 0:
                ang = math.atan2(math.cos(p), -math.sin(p)) - 0.4
            else:
                ang = math.atan2(-math.cos(p), math.sin(p)) + 0.4
            leaf(c, x, y, ang, length, 7.5)


def medallion(c):
    glow = soft_shape(W, H, lambda g: g.arc(CX, CY, R + 30, 0, 2 * math.pi), (170, 30, 50), 40, 0.6)
    paint_surface(c, glow)
    shadow = soft_shape(W, H, lambda g: g.arc(CX, CY + 8, R + 6, 0, 2 * math.pi), (0, 0, 0), 12, 0.8)
    paint_surface(c, shadow)

    c.save()
    fronds(c)
    c.set_source_rgba(*rgb((50, 24, 6)))
    c.set_line_width(3)
    c.stroke_preserve()
    c.set_source(gold(CX - R, CY - R, CX + R, CY + R))
    c.fill()
    c.restore()

    c.arc(CX, CY, R + 6, 0, 2 * math.pi)
    c.set_source_rgba(*rgb((40, 18, 4)))
    c.fill()
    c.arc(CX, CY, R + 3, 0, 2 * math.pi)
    c.set_source(gold(CX - R, CY - R, CX + R * 0.6, CY + R))
    c.fill()
    c.arc(CX, CY, R - 9, 0, 2 * math.pi)
    c.set_source_rgba(*rgb((40, 18, 4)))
    c.fill()
    c.arc(CX, CY, R - 11, 0, 2 * math.pi)
    c.set_source(radial(CX, CY, 0, R, [(0, (170, 24, 44)), (0.6, (104, 8, 24)), (1, (40, 0, 10))],
                        fx=CX - 30, fy=CY - 40))
    c.fill()
    c.save()
    c.arc(CX, CY, R - 11, 0, 2 * math.pi)
    c.clip()
    c.translate(CX - R, CY - R)
    mask_noise(c, (255, 120, 120), 2 * R, 2 * R, 8, 3, 0.08)
    c.restore()
    for i in range(36):
        a = 2 * math.pi * i / 36
        x, y = CX + (R - 3) * math.cos(a), CY + (R - 3) * math.sin(a)
        c.arc(x, y, 1.8, 0, 2 * math.pi)
        c.set_source_rgba(*rgb((90, 50, 10)))
        c.fill()
    # crescent moon cradling the monogram
    c.save()
    c.arc(CX - 4, CY + 2, 84, 0, 2 * math.pi)
    c.arc(CX + 26, CY - 16, 76, 0, 2 * math.pi)
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    c.clip()
    c.arc(CX - 4, CY + 2, 84, 0, 2 * math.pi)
    c.set_source(linear(CX - 90, CY + 80, CX + 40, CY - 40, [(0, (255, 240, 200, 190)),
                                                             (1, (240, 210, 160, 40))]))
    c.fill()
    c.restore()
    c.set_source(radial(CX - 40, CY - 50, 0, 70, [(0, (255, 255, 255, 70)), (1, (255, 255, 255, 0))]))
    c.arc(CX, CY, R - 11, 0, 2 * math.pi)
    c.fill()
    fancy_text(c, W, H, "K", CX + 4, CY + 4, 150, gold(CX - 50, CY - 70, CX + 50, CY + 70),
               outline=(40, 14, 4), outline_w=4, shadow=0.8, family=SERIF_FONT)
    sparkle(c, CX - 58, CY - 60, 18)
    sparkle(c, CX + 70, CY + 54, 10, alpha=0.8)


def name(c):
    fancy_text(c, W, H, "KELPO", CX, 640, 78, gold(0, 600, 0, 680), outline=(30, 10, 2), outline_w=3,
               shadow=0.8, family=SERIF_FONT, spacing=10, glow=((200, 40, 60), 18, 0.5))
    c.save()
    text_path(c, "GAMES", CX, 712, 30, SERIF_FONT, spacing=16)
    c.set_source(linear(0, 698, 0, 726, [(0, (250, 232, 190)), (1, (200, 160, 100))]))
    c.fill()
    c.restore()
    for side in (-1, 1):
        x0 = CX + side * 112
        x1 = CX + side * 210
        c.move_to(x0, 712)
        c.line_to(x1, 712)
        c.set_line_width(1.6)
        c.set_source(linear(x0, 0, x1, 0, [(0, (230, 190, 110, 255)), (1, (230, 190, 110, 0))]))
        c.stroke()
        c.save()
        c.translate(x0 + side * -8, 712)
        c.rotate(math.pi / 4)
        c.rectangle(-3.5, -3.5, 7, 7)
        c.restore()
        c.set_source(gold(x0 - 8, 705, x0 + 8, 719))
        c.fill()


def main():
    s, c = surface(W, H)
    backdrop(c)
    medallion(c)
    name(c)
    save(s, os.path.join(OUT, "logo.png"))


if __name__ == "__main__":
    main()
