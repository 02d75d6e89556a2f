"""Res/Spine/loading: a turning rune circle round a beating blood drop, with 加载中... under it."""

import math
import os
import sys

import cairo

import gem_cut
from atlas import Sheet
from paint import blur, centred, fancy_text, gold, linear, paint_surface, radial, rgb, sparkle, surface
from skeleton import Skeleton, alpha

OUT = os.path.join(sys.argv[1] if len(sys.argv) > 1 else "Resources", "Res", "Spine", "loading")
DURATION = 1.2


def plate(c):
    """Dark night-blue backing so the circle reads over any screen."""
    c.set_source(radial(0, 0, 0, 100, [(0, (16, 18, 40, 225)), (0.72, (12, 12, 30, 200)),
                                       (1, (8, 8, 20, 0))]))
    c.paint()


RUNES = [  # simple angular glyphs in a 10 x 14 box, centred
    [(-3, -7, 3, 7), (3, -7, -3, 0)], [(0, -7, 0, 7), (0, -2, 4, -6), (0, 2, -4, -2)],
    [(-4, -7, 4, 7), (4, -7, -4, 7)], [(-3, -7, -3, 7), (-3, -7, 4, -3), (4, -3, -3, 1)],
    [(0, -7, 0, 7), (-4, -4, 4, 4)], [(-4, 7, 0, -7), (0, -7, 4, 7), (-2, 1, 2, 1)],
]


def ring(c):
    r_out, r_in = 64, 50
    glow = blur(centred(144, lambda g: (g.arc(0, 0, 57, 0, 2 * math.pi), g.set_line_width(18),
                                        g.set_source_rgba(1, 0.7, 0.25, 0.5), g.stroke())), 5)
    paint_surface(c, glow, -72, -72)
    for rr, w in ((r_out, 3.2), (r_in, 2.4)):
        c.arc(0, 0, rr, 0, 2 * math.pi)
        c.set_line_width(w + 2)
        c.set_source_rgba(*rgb((50, 24, 6)))
        c.stroke()
        c.arc(0, 0, rr, 0, 2 * math.pi)
        c.set_line_width(w)
        c.set_source(gold(-rr, -rr, rr, rr))
        c.stroke()
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    for i in range(12):
        c.save()
        c.rotate(2 * math.pi * i / 12)
        c.translate(0, -(r_out + r_in) / 2)
        c.scale(0.62, 0.62)
        for width, src in ((4.4, (50, 24, 6)), (2.4, None)):
            for x0, y0, x1, y1 in RUNES[i % len(RUNES)]:
                c.move_to(x0, y0)
                c.line_to(x1, y1)
            c.set_line_width(width)
            if src is None:
                c.set_source(linear(0, -7, 0, 7, [(0, (255, 240, 170)), (1, (214, 150, 50))]))
            else:
                c.set_source_rgba(*rgb(src))
            c.stroke()
        c.restore()
        a = 2 * math.pi * (i + 0.5) / 12
        c.arc(r_out * math.cos(a), r_out * math.sin(a), 2.6, 0, 2 * math.pi)
        c.set_source(radial(r_out * math.cos(a), r_out * math.sin(a), 0, 2.6,
                            [(0, (255, 150, 150)), (1, (150, 0, 20))]))
        c.fill()


def arcs(c):
    """Three crimson crescents inside the rune ring."""
    r = 42
    for i in range(3):
        a0 = 2 * math.pi * i / 3
        for width, col in ((6, (40, 0, 6, 255)), (4, (200, 20, 40, 255)), (1.4, (255, 140, 140, 220))):
            c.arc(0, 0, r, a0, a0 + math.radians(80))
            c.set_line_width(width)
            c.set_line_cap(cairo.LINE_CAP_ROUND)
            c.set_source_rgba(*rgb(col))
            c.stroke()


def drop(c):
    c.save()
    c.scale(0.62, 0.62)
    gem_cut.drop_path(c)
    c.set_line_width(3.5)
    c.set_source_rgba(*rgb((30, 0, 4)))
    c.stroke_preserve()
    c.set_source(radial(4, 12, 2, 40, [(0, (230, 40, 56)), (0.55, (150, 8, 24)), (1, (60, 0, 8))],
                        fx=-4, fy=2))
    c.fill()
    c.save()
    c.translate(-10, -4)
    c.rotate(-0.35)
    c.scale(0.42, 1)
    c.arc(0, 0, 14, 0, 2 * math.pi)
    c.restore()
    c.set_source(linear(0, -20, 0, 10, [(0, (255, 230, 230, 235)), (1, (255, 210, 210, 0))]))
    c.fill()
    c.restore()
    sparkle(c, -7, -10, 6)


def orb(c):
    c.set_source(radial(0, 0, 0, 11, [(0, (255, 255, 235, 255)), (0.3, (255, 210, 120, 220)),
                                      (1, (255, 120, 40, 0))]))
    c.paint()


def dot(c):
    c.arc(0, 0, 3.2, 0, 2 * math.pi)
    c.set_source_rgba(*rgb((40, 10, 4)))
    c.set_line_width(2.2)
    c.stroke_preserve()
    c.set_source(linear(0, -3, 0, 3, [(0, (255, 244, 190)), (1, (200, 130, 40))]))
    c.fill()


def label(text, w=132, h=36):
    s, c = surface(w, h)
    fancy_text(c, w, h, text, w / 2, h / 2, 22,
               linear(0, 6, 0, 30, [(0, (255, 244, 190)), (0.5, (240, 196, 90)), (1, (190, 120, 40))]),
               outline=(40, 10, 4), outline_w=2.2, shadow=0.7)
    return s


def main():
    sheet = Sheet(512)
    sheet.add("plate", centred(200, plate))
    sheet.add("ring", centred(144, ring))
    sheet.add("arcs", centred(96, arcs))
    sheet.add("drop", centred(56, drop))
    sheet.add("drop_glow", blur(centred(72, lambda c: (c.scale(0.8, 0.8), gem_cut.drop_path(c),
                                                        c.set_source_rgba(1, 0.3, 0.3, 1), c.fill())), 6))
    sheet.add("orb", centred(22, orb))
    sheet.add("text", label("加载中"))
    sheet.add("dot", centred(10, dot))

    sk = Skeleton((200, 200))
    sk.bone("circle", y=14)
    sk.bone("ring", "circle")
    sk.bone("arcs", "circle")
    sk.bone("orbit", "circle")
    for i in range(3):
        a = math.radians(90 + 120 * i)
        sk.bone(f"orb{i}", "orbit", x=57 * math.cos(a), y=57 * math.sin(a))
    sk.bone("drop", "circle")
    sk.bone("text", y=-74)
    sk.slot("plate", "root", "plate")
    sk.slot("ring", "ring", "ring")
    sk.slot("arcs", "arcs", "arcs")
    for i in range(3):
        sk.slot(f"orb{i}", f"orb{i}", "orb", blend="additive")
    sk.slot("drop_glow", "drop", "drop_glow", blend="additive", color=alpha(0.4))
    sk.slot("drop", "drop", "drop")
    sk.slot("text", "text", "text", x=-9)
    for i in range(3):
        sk.slot(f"dot{i}", "text", "dot", x=30 + 9 * i, y=-8)

    a = sk.animation("action1", DURATION)
    a.rotate("ring", [(0, 0), (DURATION, 90)])
    a.rotate("arcs", [(0, 0), (DURATION, -240)])
    a.rotate("orbit", [(0, 0), (DURATION, 360)])
    a.scale("drop", [(0, 1, 1, "ease"), (0.3, 1.12, 1.12, "ease"), (0.6, 1, 1, "ease"),
                     (0.9, 1.06, 1.06, "ease"), (DURATION, 1, 1)])
    a.color("drop_glow", [(0, alpha(0.35), "ease"), (0.3, alpha(0.9), "ease"), (0.6, alpha(0.35), "ease"),
                          (0.9, alpha(0.7), "ease"), (DURATION, alpha(0.35))])
    for i in range(3):
        on = 0.3 * (i + 1)
        a.color(f"dot{i}", [(0, alpha(0), "stepped"), (on, alpha(1), "stepped"), (DURATION, alpha(1))])
    sheet.write_atlas(os.path.join(OUT, "loading.atlas"), "loading.png")
    sk.write(os.path.join(OUT, "skeleton.json"))


if __name__ == "__main__":
    main()
