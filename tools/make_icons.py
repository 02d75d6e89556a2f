"""The icon frame set Res/UI/icon.plist + icon.png: item, shop, skill and talent icons, the talent name
pictures with their unlit "g_" copies, the monsters' name plates and the blood-bottle goal icon, all under
the names the tables give. Also writes the labelled contact sheet and finally checks that every picture
name in the tables has a frame (exit 1 if one is missing).

    make_icons.py RESOURCES_DIR CONTACT_SHEET.png
"""

import math
import os
import plistlib
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[:0] = [os.path.join(ROOT, "tools"), os.path.join(ROOT, "art")]

import cairo  # noqa: E402

import gem_cut  # noqa: E402
from atlas import Sheet  # noqa: E402
from paint import (CJK_FONT, centred, fancy_text, font, gold, linear, mix, paint_surface,  # noqa: E402
                   polygon, radial, rgb, rounded_rect, shade, soft_shape, sparkle, surface, text_path)

RES = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "Resources")
CONTACT = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs", "icons.png")
INFO = os.path.join(RES, "Info")
OUT = os.path.join(RES, "Res", "UI")

ICON = 96          # items, shop, small skill icons, talents
BIG = 160          # large skill icons
TNAME = (150, 44)  # talent name pictures
PLATE = (220, 60)  # monster name plates
TAU = 2 * math.pi
INK = (34, 14, 8)
BLOOD = ((70, 0, 10), (180, 10, 34), (255, 96, 104))
ROUND = cairo.LINE_JOIN_ROUND


# ---------------------------------------------------------------- drawing primitives (96-unit space, y down)

def pat(fill):
    return fill if isinstance(fill, cairo.Pattern) else cairo.SolidPattern(*rgb(fill))


def ink(c, path, fill, lw=2.0, line=INK):
    """Fills path with a dark outline of width lw outside it (stroke first, fill over)."""
    c.save()
    c.set_line_join(ROUND)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.new_path()
    path(c)
    c.set_source(pat(line))
    c.set_line_width(lw * 2)
    c.stroke_preserve()
    c.set_source(pat(fill))
    c.fill()
    c.restore()


def line(c, pts, width, colour, cap=cairo.LINE_CAP_ROUND):
    c.save()
    c.set_line_cap(cap)
    c.set_line_join(ROUND)
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    c.set_line_width(width)
    c.set_source(pat(colour))
    c.stroke()
    c.restore()


def poly(pts):
    return lambda c: polygon(c, pts)


def circle(x, y, r):
    return lambda c: (c.new_sub_path(), c.arc(x, y, r, 0, TAU))


def ellipse(c, x, y, rx, ry, angle=0.0):
    c.save()
    c.translate(x, y)
    c.rotate(angle)
    c.scale(rx, ry)
    c.new_sub_path()
    c.arc(0, 0, 1, 0, TAU)
    c.restore()


def aura(c, path, colour, radius=7, alpha=0.8, width=7):
    """A soft glow of colour around whatever path draws (drawn at 96 units, stretched with the icon)."""
    s = soft_shape(96, 96, lambda g: (g.translate(48, 48), path(g), g.set_line_width(width),
                                      g.set_line_join(ROUND), g.stroke_preserve()), colour, radius, alpha)
    paint_surface(c, s, -48, -48)


def floor_shadow(c, x, y, rx, ry, alpha=0.5):
    c.save()
    c.translate(x, y)
    c.scale(1, ry / rx)
    c.arc(0, 0, rx, 0, TAU)
    c.set_source(radial(0, 0, 0, rx, [(0, (0, 0, 0, 255 * alpha)), (0.6, (0, 0, 0, 160 * alpha)),
                                      (1, (0, 0, 0, 0))]))
    c.fill()
    c.restore()


def silver(x0, y0, x1, y1, alpha=255):
    return linear(x0, y0, x1, y1, [
        (0.0, (255, 255, 255, alpha)), (0.2, (210, 218, 230, alpha)), (0.48, (120, 128, 146, alpha)),
        (0.66, (200, 208, 222, alpha)), (0.85, (245, 248, 255, alpha)), (1.0, (96, 102, 120, alpha))])


def vgrad(y0, y1, cols):
    """Top-to-bottom gradient through the given colours, evenly spaced."""
    n = len(cols) - 1
    return linear(0, y0, 0, y1, [(i / n, col) for i, col in enumerate(cols)])


def gloss(c, path, alpha=0.75):
    """A curved white reflection down the left of the shape and a dot of light, clipped to it."""
    c.save()
    c.new_path()
    path(c)
    x0, y0, x1, y1 = c.path_extents()
    c.clip()
    w, h = x1 - x0, y1 - y0
    c.move_to(x0 + w * 0.24, y0 + h * 0.28)
    c.curve_to(x0 + w * 0.12, y0 + h * 0.45, x0 + w * 0.13, y0 + h * 0.62, x0 + w * 0.22, y0 + h * 0.76)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.set_line_width(max(2.0, w * 0.09))
    c.set_source_rgba(1, 1, 1, alpha)
    c.stroke()
    c.arc(x0 + w * 0.36, y0 + h * 0.2, max(1.2, w * 0.045), 0, TAU)
    c.set_source_rgba(1, 1, 1, alpha * 0.9)
    c.fill()
    c.restore()


def glass(c, body, liquid, level, tint=(220, 236, 255), lw=2.0):
    """A glass vessel: a tinted see-through body, liquid up to y=level with a bright surface, side shading,
    gloss and a crisp outline. liquid is (dark, mid, light)."""
    dark, mid, light_ = liquid
    ink(c, body, tint + (70,), lw)
    c.save()
    c.new_path()
    body(c)
    x0, y0, x1, y1 = c.path_extents()
    c.clip()
    c.set_source(linear(0, level, 0, y1, [(0, light_), (0.3, mid), (1, dark)]))
    c.rectangle(x0 - 2, level, x1 - x0 + 4, y1 - level + 2)
    c.fill()
    ellipse(c, (x0 + x1) / 2, level, (x1 - x0) / 2, 2.2)
    c.set_source(pat(mix(light_, (255, 255, 255), 0.35) + (220,)))
    c.fill()
    c.set_source(linear(x0, 0, x1, 0, [(0, (0, 0, 0, 110)), (0.3, (0, 0, 0, 0)), (0.7, (0, 0, 0, 0)),
                                       (1, (0, 0, 0, 130))]))
    c.paint()
    c.restore()
    gloss(c, body)
    c.save()
    c.new_path()
    body(c)
    c.set_line_join(ROUND)
    c.set_line_width(lw)
    c.set_source(pat(INK))
    c.stroke()
    c.restore()


def cork(c, x, y, w, h, wood=(150, 96, 52)):
    ink(c, lambda g: rounded_rect(g, x - w / 2, y - h, w, h, min(3, w / 4)),
        linear(x - w / 2, 0, x + w / 2, 0, [(0, shade(wood, 0.6)), (0.4, wood), (1, shade(wood, 0.5))]), 1.6)
    for k in range(1, 3):
        line(c, [(x - w / 2 + 2, y - h * k / 3), (x + w / 2 - 2, y - h * k / 3)], 0.8, shade(wood, 0.55))


def lip(c, x, y, w, fill=None):
    """The rolled glass rim at a bottle's mouth."""
    ink(c, lambda g: rounded_rect(g, x - w / 2, y - 2.5, w, 5, 2.5), fill or (200, 220, 240), 1.5)


def with_neck(pts, nw, top):
    """An outline starting at its top centre and running right first, with a neck cut into the top."""
    kept = [p for p in pts if abs(p[0]) >= nw or p[1] > 0]
    return [(-nw, top), (nw, top)] + kept


def shifted(pts, dx, dy, s=1.0):
    return [(x * s + dx, y * s + dy) for x, y in pts]


def heart_pts(w, h, dy=0.0):
    return shifted(gem_cut._fit(gem_cut.heart(), w, h), 0, dy)


def drop_pts(w, h, dy=0.0):
    pts = [(math.sin(t) * math.sin(t / 2) ** 1.1, -math.cos(t)) for t in (TAU * i / 96 for i in range(96))]
    return shifted(gem_cut._fit(pts, w, h), 0, dy)


def star_pts(x, y, r, inner=0.45, n=5, rot=-math.pi / 2):
    return [(x + (r if i % 2 == 0 else r * inner) * math.cos(rot + i * math.pi / n),
             y + (r if i % 2 == 0 else r * inner) * math.sin(rot + i * math.pi / n)) for i in range(2 * n)]


def gem(c, k, x, y, size, seed=None):
    """One of the board's gems (gem_cut.STONES[k]) painted at (x, y)."""
    _, outline, cut, cols = gem_cut.STONES[k]
    c.save()
    c.translate(x, y)
    gem_cut.paint_stone(c, outline, cut, cols, size, seed=k + 1 if seed is None else seed, shadow=True)
    c.restore()


def bolt_pts(x, y, s):
    return shifted([(4, -22), (-10, 2), (-1, 2), (-6, 22), (10, -4), (1, -4), (6, -22)], x, y, s)


def crystal(c, x, base, w, h, angle, cols):
    """A six-sided shard standing on (x, base), leaning by angle; cols (dark, mid, light)."""
    dark, mid, light_ = cols
    c.save()
    c.translate(x, base)
    c.rotate(angle)
    pts = [(-w / 2, 0), (-w / 2, -h * 0.72), (0, -h), (w / 2, -h * 0.72), (w / 2, 0), (0, w * 0.16)]
    ink(c, poly(pts), linear(-w / 2, 0, w / 2, 0, [(0, dark), (0.5, mid), (1, light_)]))
    rx = -w * 0.06
    polygon(c, [(-w / 2, 0), (-w / 2, -h * 0.72), (0, -h), (rx, -h * 0.66), (rx, w * 0.15)])
    c.set_source_rgba(0, 0, 0, 0.28)
    c.fill()
    polygon(c, [(rx, -h * 0.66), (0, -h), (w / 2, -h * 0.72)])
    c.set_source(pat(light_ + (150,)))
    c.fill()
    line(c, [(rx + 1.2, -h * 0.64), (rx + 1.2, w * 0.1)], 1.2, (255, 255, 255, 170))
    c.restore()


def text_ink(c, text, x, y, size, fill, outline=INK, ow=2.5, family=CJK_FONT):
    c.save()
    c.new_path()
    text_path(c, text, x, y, size, family)
    c.set_line_join(ROUND)
    c.set_source(pat(outline))
    c.set_line_width(ow * 2)
    c.stroke_preserve()
    c.set_source(pat(fill))
    c.fill()
    c.restore()


def pips(c, n, colour=(255, 214, 90), y=36):
    """n small stars along the bottom: the item's grade."""
    for i in range(n):
        x = (i - (n - 1) / 2) * 13
        ink(c, poly(star_pts(x, y, 7)), colour, 1.4)


def flame_path(x, y, w, h):
    def path(g):
        g.move_to(x, y - h / 2)
        g.curve_to(x + w * 0.2, y - h * 0.2, x + w * 0.6, y - h * 0.05, x + w * 0.45, y + h * 0.25)
        g.curve_to(x + w * 0.35, y + h * 0.5, x - w * 0.35, y + h * 0.5, x - w * 0.45, y + h * 0.25)
        g.curve_to(x - w * 0.55, y, x - w * 0.2, y - h * 0.1, x - w * 0.1, y - h * 0.3)
        g.curve_to(x - w * 0.02, y - h * 0.15, x + w * 0.05, y - h * 0.3, x, y - h / 2)
        g.close_path()
    return path


FIRE = linear(0, -30, 0, 30, [(0, (255, 250, 180)), (0.5, (255, 150, 30)), (1, (200, 30, 10))])


def icon(draw, size=ICON, fit=1.0):
    """A size x size picture of draw's 96-unit design, shrunk by fit to keep glows inside the frame."""
    def scaled(c):
        c.scale(size / 96 * fit, size / 96 * fit)
        draw(c)
    return centred(size, scaled)


# ---------------------------------------------------------------- items

SOUL = ((10, 70, 80), (70, 200, 190), (200, 255, 240))


def wisp(c, x, y, s=1.0, colour=(230, 255, 250)):
    """A small ghost: round head, tail curling to one side, two dark eyes."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    c.move_to(-8, 0)
    c.arc(0, 0, 8, math.pi, 0)
    c.curve_to(8, 8, 4, 12, 8, 20)
    c.curve_to(0, 16, -2, 12, -6, 14)
    c.curve_to(-9, 8, -8, 4, -8, 0)
    c.close_path()
    c.set_source(pat(colour + (210,)))
    c.fill()
    for ex in (-3, 3):
        ellipse(c, ex, -1, 1.6, 2.4)
        c.set_source(pat((10, 50, 60)))
        c.fill()
    c.restore()


def item_soul(c):
    aura(c, poly([(-30, 36), (-26, -10), (0, -40), (26, -10), (30, 36)]), (90, 255, 220), 9, 0.6)
    floor_shadow(c, 0, 38, 32, 6)
    crystal(c, -20, 38, 17, 44, -0.38, SOUL)
    crystal(c, 21, 38, 16, 36, 0.42, SOUL)
    crystal(c, 0, 38, 28, 76, 0.0, SOUL)
    aura(c, circle(0, 4, 9), (220, 255, 250), 5, 0.7)
    wisp(c, 0, 0, 1.2)
    sparkle(c, 10, -26, 7)


def item_moonstone(c):
    aura(c, circle(0, 0, 32), (170, 200, 255), 9, 0.7)
    floor_shadow(c, 0, 38, 28, 5)
    # silver bezel with four prongs
    for a in (0.8, 2.35, 3.95, 5.5):
        ink(c, circle(33 * math.cos(a), 38 * math.sin(a) * 0.9, 5), silver(-40, -40, 40, 40), 1.5)
    ink(c, lambda g: ellipse(g, 0, 0, 33, 38), silver(-33, -38, 33, 38), 2.0)
    ellipse(c, 0, 0, 27, 32)
    c.set_source(radial(0, 0, 2, 34, [(0, (190, 214, 250)), (0.45, (120, 150, 220)), (0.8, (70, 80, 170)),
                                      (1, (40, 40, 110))], fx=-8, fy=-12))
    c.fill_preserve()
    c.set_source_rgba(*rgb((60, 60, 110)))
    c.set_line_width(1.5)
    c.stroke()
    # blue shimmer and a crescent moon inside the stone
    c.save()
    ellipse(c, 0, 0, 27, 32)
    c.clip()
    c.set_source(radial(8, 8, 0, 24, [(0, (120, 190, 255, 170)), (1, (120, 190, 255, 0))]))
    c.paint()
    c.restore()
    c.push_group()
    c.arc(2, 2, 15, 0, TAU)
    c.set_source(pat((255, 252, 220)))
    c.fill()
    c.set_operator(cairo.OPERATOR_CLEAR)
    c.arc(10, -3, 13, 0, TAU)
    c.fill()
    c.pop_group_to_source()
    c.paint_with_alpha(0.95)
    ellipse(c, -10, -14, 8, 5, -0.6)
    c.set_source(pat((255, 255, 255, 200)))
    c.fill()
    sparkle(c, -14, -18, 8)


def bat_wing(c, side, x, y, s=1.0, fill=(60, 8, 20)):
    """A bat wing on the given side (+1 right) rooted at (x, y)."""
    c.save()
    c.translate(x, y)
    c.scale(side * s, s)
    pts = [(0, -6), (12, -18), (26, -22), (36, -14), (30, -10), (32, 0), (24, -3), (20, 8), (12, 2), (0, 8)]
    ink(c, poly(pts), linear(0, -20, 30, 10, [(0, shade(fill, 1.6)), (1, fill)]), 1.6)
    for tip in ((26, -22), (32, 0), (20, 8)):
        line(c, [(2, 0), tip], 1.0, gold(0, -20, 30, 10))
    c.restore()


def blood_drop(c, x, y, w, h, lw=2.0, cols=BLOOD):
    dark, mid, light_ = cols
    pts = drop_pts(w, h, 0)
    pts = shifted(pts, x, y)
    ink(c, poly(pts), radial(x - w * 0.15, y + h * 0.1, 1, h * 0.7, [(0, light_), (0.45, mid), (1, dark)],
                             fx=x - w * 0.2, fy=y - h * 0.05), lw)
    c.save()
    ellipse(c, x - w * 0.18, y - h * 0.02, w * 0.1, h * 0.2, 0.35)
    c.set_source(pat((255, 230, 230, 220)))
    c.fill()
    c.restore()
    c.arc(x + w * 0.18, y + h * 0.26, w * 0.06, 0, TAU)
    c.set_source(pat((255, 170, 170, 150)))
    c.fill()


def item_blood(c):
    aura(c, poly(drop_pts(50, 64, 2)), (255, 60, 60), 8, 0.6)
    floor_shadow(c, 0, 40, 22, 5)
    bat_wing(c, -1, -12, 6, 0.95)
    bat_wing(c, 1, 12, 6, 0.95)
    blood_drop(c, 0, 2, 46, 62)
    sparkle(c, -9, -12, 7, (255, 235, 235))


def scroll_roll(c, x, y, length, r, angle):
    """A rolled-up end of a scroll lying along angle, centred at (x, y)."""
    c.save()
    c.translate(x, y)
    c.rotate(angle)
    ink(c, lambda g: rounded_rect(g, -length / 2, -r, length, 2 * r, r), vgrad(-r, r, [(250, 232, 190),
                                                                                        (214, 176, 112),
                                                                                        (150, 104, 50)]), 1.6)
    for side in (-1, 1):
        ink(c, lambda g: ellipse(g, side * length / 2, 0, r * 0.45, r), (200, 160, 96), 1.2)
        ink(c, lambda g: ellipse(g, side * length / 2, 0, r * 0.18, r * 0.4), (110, 70, 30), 0.6)
    c.restore()


def parchment_sheet(c, pts, seed_lines):
    ink(c, poly(pts), linear(-30, -30, 30, 30, [(0, (250, 236, 200)), (0.6, (232, 206, 150)),
                                                (1, (206, 168, 104))]))
    for i, (a, b) in enumerate(seed_lines):
        line(c, [a, b], 1.3, (120, 80, 40, 170))


def item_exp1(c):
    aura(c, circle(0, 0, 30), (255, 230, 140), 8, 0.5)
    floor_shadow(c, 0, 38, 34, 6)
    c.save()
    c.rotate(-0.5)
    parchment_sheet(c, [(-30, -16), (30, -16), (30, 16), (-30, 16)],
                    [((-22, -8), (20, -8)), ((-22, -1), (22, -1)), ((-22, 6), (12, 6))])
    scroll_roll(c, 0, -18, 66, 6, 0)
    scroll_roll(c, 0, 18, 66, 6, 0)
    c.restore()
    # red ribbon and wax seal
    line(c, [(8, 10), (16, 34)], 4, (150, 10, 24))
    line(c, [(12, 8), (26, 28)], 4, (170, 20, 34))
    ink(c, circle(9, 6, 9), radial(6, 3, 1, 10, [(0, (230, 60, 60)), (1, (120, 0, 14))]), 1.5)
    ink(c, poly(star_pts(9, 6, 5)), (255, 200, 110), 0.6, (100, 0, 10))
    pips(c, 1)


def book(c, x, y, w, h, depth, cover, band=True):
    """A closed book standing a little turned: cover, page block on the right, gold corners."""
    pages = [(x + w / 2, y - h / 2 + 3), (x + w / 2 + depth, y - h / 2 - 2), (x + w / 2 + depth, y + h / 2 - 4),
             (x + w / 2, y + h / 2 + 1)]
    ink(c, poly(pages), linear(0, y - h / 2, 0, y + h / 2, [(0, (250, 240, 210)), (1, (200, 176, 130))]))
    for k in range(1, 6):
        px = x + w / 2 + depth * k / 6
        line(c, [(px, y - h / 2 + 3 - 5 * k / 6 + 1), (px, y + h / 2 - 4 * k / 6)], 0.7, (150, 120, 80, 150))
    ink(c, lambda g: rounded_rect(g, x - w / 2, y - h / 2, w, h, 3),
        linear(x - w / 2, y - h / 2, x + w / 2, y + h / 2, [(0, shade(cover, 1.35)), (0.5, cover),
                                                            (1, shade(cover, 0.55))]))
    line(c, [(x - w / 2 + 5, y - h / 2 + 2), (x - w / 2 + 5, y + h / 2 - 2)], 2.0, shade(cover, 0.5))
    if band:
        for by in (y - h / 2 + 9, y + h / 2 - 9):
            line(c, [(x - w / 2 + 1, by), (x + w / 2 - 1, by)], 2.4, gold(x - w / 2, by - 2, x + w / 2, by + 2))
    for cx, cy, sx, sy in ((x - w / 2, y - h / 2, 1, 1), (x + w / 2, y - h / 2, -1, 1),
                           (x - w / 2, y + h / 2, 1, -1), (x + w / 2, y + h / 2, -1, -1)):
        ink(c, poly([(cx, cy), (cx + sx * 10, cy), (cx, cy + sy * 10)]), gold(cx - 6, cy - 6, cx + 6, cy + 6), 1.0)


def item_exp2(c):
    aura(c, lambda g: rounded_rect(g, -26, -34, 56, 66, 4), (120, 220, 200), 8, 0.5)
    floor_shadow(c, 4, 38, 34, 6)
    book(c, -4, 0, 46, 64, 12, (30, 96, 90))
    # a gold star of wisdom on the cover
    ink(c, circle(-4, 0, 12), (20, 70, 66), 1.2)
    ink(c, poly(star_pts(-4, 0, 11, 0.42, 8)), gold(-15, -11, 7, 11), 1.1)
    ink(c, circle(-4, 0, 3), (240, 250, 240), 0.6)
    pips(c, 2)


def item_exp3(c):
    aura(c, poly([(-40, 20), (0, -30), (40, 20)]), (255, 200, 90), 9, 0.8)
    floor_shadow(c, 0, 38, 38, 6)
    # light rising from the pages
    c.save()
    polygon(c, [(-30, 8), (-12, -44), (12, -44), (30, 8)])
    c.set_source(linear(0, 10, 0, -44, [(0, (255, 240, 170, 200)), (1, (255, 240, 170, 0))]))
    c.fill()
    c.restore()
    # open book: crimson cover, two curved pages
    ink(c, poly([(-42, 16), (-38, 30), (0, 26), (38, 30), (42, 16), (0, 20)]),
        linear(0, 16, 0, 30, [(0, (170, 20, 36)), (1, (80, 0, 14))]))
    for side in (-1, 1):
        def page(g, side=side):
            g.move_to(0, 22)
            g.curve_to(side * 10, 14, side * 28, 14, side * 38, 20)
            g.line_to(side * 36, 0)
            g.curve_to(side * 26, -6, side * 10, -6, 0, 2)
            g.close_path()
        ink(c, page, linear(side * 38, 0, 0, 10, [(0, (250, 236, 196)), (1, (214, 184, 128))]), 1.6)
        for k in range(3):
            yy = 4 + k * 5
            line(c, [(side * 8, yy + 1), (side * 30, yy - 1)], 1.0, (120, 80, 40, 160))
    # the prophet's eye above the pages
    ink(c, lambda g: (g.move_to(-16, -22), g.curve_to(-6, -34, 6, -34, 16, -22),
                      g.curve_to(6, -10, -6, -10, -16, -22), g.close_path()), (255, 248, 220), 1.6)
    ink(c, circle(0, -22, 6), radial(-1, -23, 0, 6, [(0, (255, 120, 100)), (1, (140, 0, 20))]), 0.8)
    c.arc(0, -22, 2.4, 0, TAU)
    c.set_source(pat((20, 0, 4)))
    c.fill()
    for a in range(-3, 4):
        ang = -math.pi / 2 + a * 0.35
        line(c, [(22 * math.cos(ang), -22 + 16 * math.sin(ang)), (28 * math.cos(ang), -22 + 21 * math.sin(ang))],
             1.6, (255, 230, 140, 220))
    pips(c, 3, y=38)


def item_amulet(c):
    aura(c, circle(0, 8, 26), (255, 120, 100), 8, 0.5)
    # braided cord
    for dx in (-1, 1):
        pts = [(dx * 30, -44), (dx * 18, -24), (dx * 8, -12)]
        line(c, pts, 5, INK)
        line(c, pts, 3, (140, 70, 36))
        for k in range(5):
            u = k / 5
            px, py = dx * (30 - 22 * u), -44 + 32 * u
            line(c, [(px - 2, py - 1), (px + 2, py + 1)], 1.0, (220, 160, 100))
    floor_shadow(c, 0, 40, 20, 4)
    # tassel
    for k in range(-3, 4):
        line(c, [(0, 28), (k * 2.5, 44)], 2.2, INK)
    for k in range(-3, 4):
        line(c, [(0, 28), (k * 2.5, 43)], 1.3, (190, 30, 40))
    ink(c, lambda g: rounded_rect(g, -5, 26, 10, 6, 2), gold(-5, 26, 5, 32), 1.0)
    # woven ring with a gold heart in it
    ink(c, circle(0, 6, 22), (120, 50, 20), 1.6)
    for k in range(16):
        a = k * TAU / 16
        ellipse(c, 17.5 * math.cos(a), 6 + 17.5 * math.sin(a), 5.2, 3.0, a + (0.6 if k % 2 else -0.6))
        c.set_source(pat((230, 90, 70) if k % 2 else (210, 170, 110)))
        c.fill()
    ink(c, circle(0, 6, 12), gold(-12, -6, 12, 18), 1.4)
    ink(c, poly(shifted(heart_pts(14, 13), 0, 6.5)), radial(-2, 4, 0, 9, [(0, (255, 120, 120)),
                                                                          (1, (150, 0, 20))]), 0.9)
    sparkle(c, -4, 2, 4)


def feather_path(c):
    c.move_to(-30, 36)
    c.curve_to(-22, 10, -8, -22, 30, -40)
    c.curve_to(26, -16, 10, 12, -22, 30)
    c.close_path()


def item_feather(c):
    aura(c, feather_path, (255, 140, 30), 9, 0.9, 10)
    # flames licking both edges of the vane
    for k in range(7):
        u = k / 6
        x, y = -20 + 46 * u, 26 - 60 * u
        for side, h in ((-1, 20 - 6 * u), (1, 16 - 6 * u)):
            ink(c, flame_path(x + side * 10, y + side * 6 - h * 0.3, h * 0.6, h), FIRE, 1.0, (120, 30, 0))
    ink(c, feather_path, linear(-30, 36, 30, -40, [(0, (200, 20, 10)), (0.4, (255, 120, 20)),
                                                   (0.8, (255, 220, 90)), (1, (255, 250, 200))]), 1.8)
    # barbs and quill
    for k in range(1, 9):
        u = k / 9
        px, py = -26 + 52 * u, 30 - 66 * u + 8 * math.sin(u * math.pi)
        line(c, [(px, py), (px + 6 - 4 * u, py - 8 + 2 * u)], 1.0, (150, 40, 0, 200))
        line(c, [(px, py), (px + 10 - 6 * u, py + 2)], 1.0, (150, 40, 0, 160))
    line(c, [(-36, 44), (-22, 24), (-4, -4), (28, -38)], 2.6, INK)
    line(c, [(-36, 44), (-22, 24), (-4, -4), (28, -38)], 1.5, (255, 246, 220))
    for x, y, r in ((18, -26, 7), (-20, -4, 4), (30, -6, 3.5)):
        sparkle(c, x, y, r, (255, 250, 200))


PRISM_FRONT = [(-8, -36), (22, 20), (-38, 20)]


def prism(c, tint, beams, question=False, stars=False):
    """A glass prism with light entering from the left and the beams leaving to the right."""
    back = shifted(PRISM_FRONT, 10, -6)
    aura(c, poly(PRISM_FRONT), tint, 8, 0.7)
    floor_shadow(c, -4, 36, 34, 5)
    line(c, [(-46, -4), (-22, -8)], 4, linear(-46, 0, -30, 0, [(0, (255, 255, 255, 0)), (1, (255, 255, 255, 230))]))
    for i, col in enumerate(beams):
        dy = (i - (len(beams) - 1) / 2) * 5
        line(c, [(8, -10), (46, -16 + dy * 1.8)], 4.2, linear(8, 0, 46, 0, [(0, col + (230,)), (0.7, col + (200,)),
                                                                            (1, col + (0,))]), cairo.LINE_CAP_BUTT)
    ink(c, poly(back), tint + (120,), 1.6)
    ink(c, poly([PRISM_FRONT[0], back[0], back[1], PRISM_FRONT[1]]), mix(tint, (255, 255, 255), 0.5) + (150,),
        1.6)
    ink(c, poly(PRISM_FRONT), linear(-38, -36, 22, 20, [(0, mix(tint, (255, 255, 255), 0.7) + (230,)),
                                                        (0.5, tint + (190,)), (1, shade(tint, 0.55) + (230,))]),
        1.8)
    line(c, [(-8, -30), (-32, 16)], 2.0, (255, 255, 255, 200))
    if question:
        text_ink(c, "?", -8, 2, 26, (255, 240, 220), (90, 0, 10), 2.0, "C059")
    if stars:
        for sx, sy, r in ((-10, 0, 6), (-20, 12, 4), (0, 12, 3.5), (28, -24, 6), (36, 20, 5)):
            sparkle(c, sx, sy, r, (255, 255, 230))


def item_prism_rand1(c):
    prism(c, (210, 30, 50), [(255, 40, 60), (200, 0, 30), (255, 120, 120)], question=True)


def item_prism_rand2(c):
    prism(c, (150, 130, 255), [tuple(int(v) for v in h) for h in gem_cut.HUES[:6]], stars=True)


def item_prism(k):
    def draw(c):
        dark, mid, light_ = gem_cut.STONES[k][3]
        prism(c, tuple(int(v) for v in mid), [tuple(int(v) for v in light_), tuple(int(v) for v in mid)])
        gem(c, k, 24, 22, 40)
    return draw


def heart_bottle(g):
    polygon(g, with_neck(heart_pts(70, 60, 12), 7, -32))


def item_revive_half(c):
    aura(c, heart_bottle, (255, 120, 150), 8, 0.55)
    floor_shadow(c, 0, 42, 26, 5)
    glass(c, heart_bottle, BLOOD, 14)
    lip(c, 0, -32, 20)
    cork(c, 0, -33, 13, 10)
    ink(c, poly([(-3, -2), (3, -2), (3, 6), (11, 6), (11, 12), (3, 12), (3, 28), (-3, 28), (-3, 12), (-11, 12),
                 (-11, 6), (-3, 6)]), (255, 246, 220), 1.2)


def angel_wing(c, side):
    c.save()
    c.scale(side, 1)
    for k in range(4):
        y = -8 + k * 8
        ink(c, lambda g, y=y, k=k: (g.move_to(18, y), g.curve_to(30, y - 18 + k * 2, 44 - k * 3, y - 12, 46 - k * 4,
                                                                   y - 4),
                                    g.curve_to(38 - k * 3, y + 4, 28, y + 6, 18, y + 6), g.close_path()),
            linear(18, y - 10, 46, y, [(0, (255, 255, 255)), (1, (214, 222, 240))]), 1.3)
    c.restore()


def item_revive_full(c):
    aura(c, heart_bottle, (255, 220, 120), 10, 0.9)
    angel_wing(c, -1)
    angel_wing(c, 1)
    floor_shadow(c, 0, 42, 26, 5)
    glass(c, heart_bottle, ((120, 0, 20), (230, 30, 50), (255, 200, 120)), -20)
    lip(c, 0, -32, 20, gold(-10, -34, 10, -30))
    cork(c, 0, -33, 13, 10, (230, 180, 70))
    ink(c, lambda g: ellipse(g, 0, -46, 15, 3.5), gold(-15, -50, 15, -42), 1.2)
    ellipse(c, 0, -46, 10, 1.6)
    c.set_source(pat((120, 80, 20)))
    c.fill()
    ink(c, poly([(-3, -2), (3, -2), (3, 6), (11, 6), (11, 12), (3, 12), (3, 28), (-3, 28), (-3, 12), (-11, 12),
                 (-11, 6), (-3, 6)]), gold(-11, -2, 11, 28), 1.2)
    sparkle(c, 14, -10, 6, (255, 250, 220))


def minus_gems(c, n):
    """n greyed board gems with a red stroke through each: colours taken off the board."""
    for i in range(n):
        x, y = 32, 34 - i * 20
        ink(c, circle(x, y, 10), radial(x - 3, y - 3, 1, 11, [(0, (90, 84, 96)), (1, (36, 30, 40))]), 1.2)
        c.arc(x, y, 10, 0, TAU)
        c.set_source(gold(x - 10, y - 10, x + 10, y + 10))
        c.set_line_width(1.2)
        c.stroke()
        paint_surface(c, greyed(centred(24, lambda g, k=i: gem(g, k, 0, 0, 16, seed=k + 1)), 1.3), x - 12, y - 12)
        line(c, [(x - 8, y + 8), (x + 8, y - 8)], 4.0, INK)
        line(c, [(x - 7.5, y + 7.5), (x + 7.5, y - 7.5)], 2.2, (230, 30, 46))


def flask_cone(g):
    polygon(g, [(-6, -32), (6, -32), (6, -12), (28, 26), (26, 32), (-26, 32), (-28, 26), (-6, -12)])


def bottle_square(g):
    polygon(g, [(-8, -36), (8, -36), (8, -24), (24, -16), (26, -12), (26, 34), (22, 38), (-22, 38), (-26, 34),
                (-26, -12), (-24, -16), (-8, -24)])


def vial_cut(g):
    polygon(g, [(-6, -38), (6, -38), (6, -26), (18, -12), (18, 22), (0, 40), (-18, 22), (-18, -12), (-6, -26)])


def item_less1(c):
    c.translate(-6, 2)
    floor_shadow(c, 0, 34, 30, 5)
    glass(c, flask_cone, ((120, 120, 128), (180, 180, 188), (230, 230, 236)), 6)
    lip(c, 0, -32, 17)
    cork(c, 0, -33, 11, 9)
    c.translate(6, -2)
    minus_gems(c, 1)


def item_less2(c):
    c.translate(-8, 0)
    floor_shadow(c, 0, 40, 30, 5)
    glass(c, bottle_square, ((40, 40, 46), (96, 96, 104), (150, 150, 158)), -12)
    lip(c, 0, -36, 19)
    cork(c, 0, -37, 13, 10)
    ink(c, lambda g: rounded_rect(g, -16, 4, 32, 18, 3), (226, 214, 190), 1.2)
    ink(c, circle(0, 13, 5), (110, 110, 116), 0.8)
    c.translate(8, 0)
    minus_gems(c, 2)


def item_less3(c):
    c.translate(-8, 0)
    aura(c, vial_cut, (220, 240, 255), 8, 0.7)
    floor_shadow(c, 0, 42, 24, 4)
    glass(c, vial_cut, ((190, 200, 214), (226, 234, 244), (255, 255, 255)), -10, (240, 250, 255))
    for a, b in (((-18, -12), (0, -2)), ((18, -12), (0, -2)), ((0, -2), (0, 40)), ((-18, 22), (0, 14)),
                 ((18, 22), (0, 14))):
        line(c, [a, b], 0.9, (140, 160, 190, 200))
    lip(c, 0, -38, 17, silver(-9, -40, 9, -36))
    ink(c, poly(star_pts(0, -44, 7, 0.5, 4)), silver(-7, -51, 7, -37), 1.2)
    sparkle(c, 10, -6, 7)
    c.translate(8, 0)
    minus_gems(c, 3)


def item_cross(c):
    arm = [(-7, -40), (7, -40), (5, -18), (26, -20), (26, -8), (5, -10), (8, 40), (-8, 40), (-5, -10), (-26, -8),
           (-26, -20), (-5, -18)]
    aura(c, poly(arm), (200, 230, 255), 9, 0.9, 9)
    floor_shadow(c, 0, 42, 18, 4)
    ink(c, poly(arm), silver(-26, -40, 26, 40), 2.0)
    line(c, [(0, -36), (0, 36)], 1.5, (255, 255, 255, 200))
    line(c, [(-22, -14), (22, -14)], 1.5, (255, 255, 255, 150))
    for x, y in ((0, -40), (-26, -14), (26, -14), (0, 40)):
        ink(c, circle(x, y, 4), silver(x - 4, y - 4, x + 4, y + 4), 1.2)
    ink(c, circle(0, -14, 6), radial(-2, -16, 0, 7, [(0, (200, 240, 255)), (1, (30, 90, 200))]), 1.2)
    sparkle(c, -2, -17, 5)
    sparkle(c, 16, 10, 6)


def holy_flask(g):
    polygon(g, with_neck(drop_pts(60, 62, 12), 6, -36))


def item_holywater(c):
    aura(c, holy_flask, (150, 210, 255), 9, 0.8)
    floor_shadow(c, 0, 44, 26, 5)
    glass(c, holy_flask, ((20, 70, 160), (80, 160, 240), (200, 240, 255)), 0)
    # engraved gold cross and prayer lines
    ink(c, poly([(-2.5, 4), (2.5, 4), (2.5, 11), (9, 11), (9, 15), (2.5, 15), (2.5, 32), (-2.5, 32), (-2.5, 15),
                 (-9, 15), (-9, 11), (-2.5, 11)]), gold(-9, 4, 9, 32), 1.0)
    c.save()
    c.translate(0, 18)
    for k in (-1, 1):
        c.new_path()
        c.arc(0, 0, 20 + 0 * k, math.pi * (0.62 if k < 0 else 0.12), math.pi * (0.88 if k < 0 else 0.38))
        c.set_source(pat((255, 240, 180, 200)))
        c.set_line_width(1.2)
        c.stroke()
    c.restore()
    lip(c, 0, -36, 16)
    cork(c, 0, -37, 10, 8, (230, 190, 80))
    for sx, sy, r in ((-18, -10, 6), (20, 0, 5), (-10, 30, 4)):
        sparkle(c, sx, sy, r, (230, 248, 255))


def item_grail(c):
    cup = lambda g: (g.move_to(-28, -30), g.curve_to(-28, 0, -12, 6, -4, 8), g.line_to(4, 8),  # noqa: E731
                     g.curve_to(12, 6, 28, 0, 28, -30), g.close_path())
    aura(c, lambda g: (cup(g), g.rectangle(-20, 8, 40, 30)), (255, 210, 100), 9, 0.8)
    floor_shadow(c, 0, 40, 30, 5)
    ink(c, lambda g: ellipse(g, 0, 34, 22, 6), gold(-22, 28, 22, 40), 1.8)
    ink(c, poly([(-5, 8), (5, 8), (7, 30), (-7, 30)]), gold(-7, 8, 7, 30), 1.6)
    ink(c, lambda g: ellipse(g, 0, 18, 9, 4), gold(-9, 14, 9, 22), 1.4)
    ink(c, cup, gold(-28, -30, 28, 8), 2.0)
    ink(c, lambda g: ellipse(g, 0, -30, 28, 7), linear(0, -37, 0, -23, [(0, (120, 72, 18)), (1, (200, 150, 60))]),
        1.6)
    ellipse(c, 2, -29, 18, 4)
    c.set_source(pat((100, 6, 14)))
    c.fill()
    ellipse(c, -4, -30, 6, 1.4)
    c.set_source(pat((190, 40, 50, 200)))
    c.fill()
    for x, k in ((-14, 0), (0, 4), (14, 3)):
        gem(c, k, x, -12, 12)
    line(c, [(-20, -22), (-18, -6)], 2.0, (255, 250, 210, 180))


def item_dawnkey(c):
    c.save()
    c.rotate(-0.75)
    aura(c, lambda g: (g.arc(0, -24, 18, 0, TAU), g.rectangle(-4, -8, 8, 50)), (255, 180, 80), 9, 0.8)
    ink(c, lambda g: rounded_rect(g, -4, -8, 8, 52, 3), gold(-4, 0, 4, 0), 1.8)
    ink(c, poly([(4, 26), (16, 26), (16, 32), (10, 32), (10, 38), (16, 38), (16, 44), (4, 44)]),
        gold(4, 26, 16, 44), 1.6)
    # the bow is a rising sun
    rays = []
    for i in range(24):
        r = 24 if i % 2 == 0 else 15
        a = i * TAU / 24
        rays.append((r * math.cos(a), -24 + r * math.sin(a)))
    ink(c, poly(rays), linear(-24, -48, 24, 0, [(0, (255, 246, 170)), (0.5, (255, 170, 40)),
                                                (1, (200, 80, 10))]), 1.4)
    ink(c, circle(0, -24, 12), radial(-3, -28, 0, 13, [(0, (255, 255, 230)), (0.6, (255, 210, 80)),
                                                       (1, (230, 110, 20))]), 1.4)
    ink(c, circle(0, -24, 4), (120, 40, 10), 0.8)
    c.restore()
    sparkle(c, -10, -22, 8, (255, 250, 220))


# ---------------------------------------------------------------- shop and the goal bottle

def test_tube(g):
    g.move_to(-8, -22)
    g.line_to(-8, 18)
    g.arc_negative(0, 18, 8, math.pi, 0)
    g.line_to(8, -22)
    g.close_path()


def shop_blood1(c):
    c.translate(0, 6)
    c.scale(1.2, 1.2)
    c.rotate(0.18)
    aura(c, test_tube, (255, 70, 70), 7, 0.55)
    floor_shadow(c, 0, 28, 14, 3)
    glass(c, test_tube, BLOOD, -10)
    lip(c, 0, -22, 22)
    cork(c, 0, -23, 12, 9)


def wine_bottle(g):
    g.move_to(-6, -40)
    g.line_to(6, -40)
    g.line_to(6, -20)
    g.curve_to(6, -12, 20, -10, 20, 0)
    g.line_to(20, 36)
    g.curve_to(20, 40, -20, 40, -20, 36)
    g.line_to(-20, 0)
    g.curve_to(-20, -10, -6, -12, -6, -20)
    g.close_path()


def wax_seal_top(c, x, y, w):
    ink(c, lambda g: (g.move_to(x - w / 2, y), g.line_to(x + w / 2, y), g.line_to(x + w / 2 + 1, y + 9),
                      g.curve_to(x + 2, y + 12, x + 1, y + 16, x - 2, y + 11),
                      g.line_to(x - w / 2 - 1, y + 9), g.close_path()),
        linear(x - w, y, x + w, y + 10, [(0, (210, 40, 50)), (1, (110, 0, 16))]), 1.4)


def shop_blood2(c):
    c.translate(0, 2)
    aura(c, wine_bottle, (255, 70, 70), 8, 0.55)
    floor_shadow(c, 0, 40, 24, 5)
    glass(c, wine_bottle, BLOOD, -16, (90, 40, 50))
    ink(c, lambda g: rounded_rect(g, -16, 4, 32, 22, 3), (238, 222, 184), 1.2)
    line(c, [(-14, 7), (14, 7)], 1.2, gold(-14, 6, 14, 8))
    line(c, [(-14, 23), (14, 23)], 1.2, gold(-14, 22, 14, 24))
    bat_wing(c, -1, -2, 16, 0.32, (120, 0, 16))
    bat_wing(c, 1, 2, 16, 0.32, (120, 0, 16))
    ink(c, circle(0, 15, 3), (140, 0, 20), 0.6)
    wax_seal_top(c, 0, -42, 14)


def jug_body(g):
    g.move_to(-18, -26)
    g.curve_to(-20, -16, -32, -8, -30, 12)
    g.curve_to(-28, 30, -20, 38, -18, 38)
    g.line_to(18, 38)
    g.curve_to(20, 38, 28, 30, 30, 12)
    g.curve_to(32, -8, 20, -16, 18, -26)
    g.close_path()


def shop_blood3(c):
    c.translate(-2, 2)
    aura(c, jug_body, (255, 80, 60), 8, 0.5)
    floor_shadow(c, 0, 40, 32, 6)
    # handle
    for w, col in ((10, INK), (6, (110, 80, 60))):
        c.new_path()
        c.move_to(22, -16)
        c.curve_to(48, -20, 46, 20, 26, 24)
        c.set_line_width(w)
        c.set_source(pat(col))
        c.stroke()
    ink(c, jug_body, linear(-30, 0, 30, 0, [(0, (70, 50, 44)), (0.35, (170, 140, 120)), (0.6, (120, 90, 76)),
                                            (1, (50, 34, 30))]), 2.0)
    for by in (-14, 26):
        c.save()
        c.new_path()
        jug_body(c)
        c.clip()
        line(c, [(-34, by), (34, by)], 4, gold(-30, by - 2, 30, by + 2))
        c.restore()
    ink(c, lambda g: ellipse(g, 0, 8, 9, 9), gold(-9, -1, 9, 17), 1.2)
    blood_drop(c, 0, 8, 10, 13, 0.6)
    # spout, mouth full of blood and a drip down the side
    ink(c, poly([(-18, -26), (-34, -34), (-26, -22)]), (130, 100, 84), 1.6)
    ink(c, lambda g: ellipse(g, 0, -26, 19, 5), (90, 66, 56), 1.6)
    ellipse(c, 0, -25.5, 15, 3.4)
    c.set_source(linear(0, -29, 0, -22, [(0, (240, 60, 70)), (1, (130, 0, 16))]))
    c.fill()
    ink(c, lambda g: (g.move_to(-14, -24), g.curve_to(-16, -14, -12, -10, -13, -4), g.arc(-13, -2, 2.6, -math.pi / 2,
                                                                                       math.pi * 1.5),
                      g.line_to(-11, -22), g.close_path()), (190, 14, 34), 1.0)


def barrel_body(g):
    g.move_to(-28, -28)
    g.curve_to(-40, -10, -40, 22, -28, 38)
    g.line_to(28, 38)
    g.curve_to(40, 22, 40, -10, 28, -28)
    g.close_path()


def shop_blood4(c):
    c.translate(0, 2)
    aura(c, barrel_body, (255, 80, 60), 9, 0.55)
    floor_shadow(c, 0, 40, 40, 6)
    ink(c, barrel_body, linear(-38, 0, 38, 0, [(0, (70, 36, 16)), (0.4, (170, 104, 52)), (0.65, (140, 84, 40)),
                                               (1, (60, 30, 12))]), 2.0)
    c.save()
    c.new_path()
    barrel_body(c)
    c.clip()
    for x in (-24, -12, 0, 12, 24):
        line(c, [(x * 0.82, -28), (x * 1.18, 6), (x * 0.82, 38)], 1.2, (60, 30, 12, 200))
    for y in (-18, 28):
        line(c, [(-40, y), (40, y)], 5, (60, 60, 70))
        line(c, [(-40, y - 1.5), (40, y - 1.5)], 1.2, (170, 170, 184))
    c.restore()
    # branded blood drop
    blood_drop(c, 0, 6, 16, 22, 1.2)
    # open top full of blood, running over the rim
    ink(c, lambda g: ellipse(g, 0, -28, 28, 7), (80, 44, 20), 1.8)
    ellipse(c, 0, -28, 24, 5)
    c.set_source(radial(-6, -30, 1, 26, [(0, (255, 90, 100)), (0.5, (200, 16, 36)), (1, (110, 0, 14))]))
    c.fill()
    for x, ln in ((-18, 12), (6, 18), (20, 8)):
        ink(c, lambda g, x=x, ln=ln: (g.move_to(x - 3, -27), g.line_to(x - 2.5, -27 + ln),
                                      g.arc(x, -27 + ln, 2.8, math.pi, TAU), g.line_to(x + 3, -27),
                                      g.close_path()), (190, 14, 34), 0.9)
    sparkle(c, -10, -30, 5, (255, 220, 220))


def capsule(g):
    rounded_rect(g, -15, -26, 30, 56, 13)


def shop_stamina1(c):
    aura(c, capsule, (150, 255, 110), 9, 0.75)
    floor_shadow(c, 0, 40, 20, 4)
    glass(c, capsule, ((20, 90, 20), (90, 210, 60), (220, 255, 150)), -14)
    ink(c, poly(bolt_pts(0, 4, 0.8)), gold(-8, -14, 8, 22), 1.2)
    for y, h in ((-34, 10), (30, 10)):
        ink(c, lambda g, y=y: rounded_rect(g, -12, y, 24, 8, 3), gold(-12, y, 12, y + 8), 1.4)
    ink(c, lambda g: rounded_rect(g, -5, -40, 10, 6, 2), gold(-5, -40, 5, -34), 1.2)


def shop_stamina10(c):
    floor_shadow(c, 0, 42, 40, 6)
    # three capsules standing in a crate
    for x, y in ((-20, -14), (0, -22), (20, -14)):
        c.save()
        c.translate(x, y)
        c.scale(0.62, 0.62)
        glass(c, capsule, ((20, 90, 20), (90, 210, 60), (220, 255, 150)), -14)
        ink(c, poly(bolt_pts(0, 4, 0.8)), gold(-8, -14, 8, 22), 1.4)
        ink(c, lambda g: rounded_rect(g, -12, -34, 24, 8, 3), gold(-12, -34, 12, -26), 1.6)
        c.restore()
    ink(c, poly([(-38, 0), (38, 0), (34, 40), (-34, 40)]),
        linear(0, 0, 0, 40, [(0, (180, 120, 60)), (1, (100, 60, 24))]), 2.0)
    for y in (12, 26):
        line(c, [(-37, y), (37, y)], 1.2, (70, 40, 16))
    line(c, [(-36, 2), (36, 38)], 3, (90, 54, 20))
    line(c, [(36, 2), (-36, 38)], 3, (90, 54, 20))
    # a ribbon with the count
    ink(c, poly([(-30, 12), (30, 12), (36, 20), (30, 28), (-30, 28), (-36, 20)]),
        linear(0, 12, 0, 28, [(0, (220, 40, 50)), (1, (120, 0, 16))]), 1.4)
    text_ink(c, "×10", 0, 20, 16, (255, 240, 200), (60, 0, 8), 1.6)


def shop_prism_box(c):
    floor_shadow(c, 0, 42, 38, 6)
    for i in range(6):
        a = math.pi * (1.1 + 0.8 * i / 5)
        gem(c, i, 30 * math.cos(a), -6 + 30 * math.sin(a), 20)
    ink(c, lambda g: rounded_rect(g, -32, 2, 64, 38, 3), linear(-32, 0, 32, 40, [(0, (50, 70, 140)),
                                                                                (1, (14, 20, 56))]), 2.0)
    ink(c, lambda g: rounded_rect(g, -36, -6, 72, 12, 3), linear(0, -6, 0, 6, [(0, (70, 96, 180)),
                                                                              (1, (24, 34, 90))]), 2.0)
    for rect in ((-5, -6, 10, 46), (-36, 14, 72, 8)):
        ink(c, lambda g, r=rect: g.rectangle(*r), gold(rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3]), 1.0)
    for side in (-1, 1):
        ink(c, lambda g, s=side: (g.move_to(0, -6), g.curve_to(s * 10, -22, s * 24, -14, s * 14, -6), g.close_path()),
            gold(-20, -20, 20, -4), 1.4)
    ink(c, circle(0, -6, 4), gold(-4, -10, 4, -2), 1.2)


def shop_hunter_pack(c):
    floor_shadow(c, 0, 42, 38, 6)
    # a scroll and a grey potion sticking out of the bag
    c.save()
    c.translate(-14, -22)
    c.rotate(-0.35)
    scroll_roll(c, 0, 0, 12, 7, math.pi / 2)
    c.restore()
    c.save()
    c.translate(16, -18)
    c.scale(0.55, 0.55)
    glass(c, flask_cone, ((120, 120, 128), (180, 180, 188), (230, 230, 236)), 6)
    cork(c, 0, -33, 11, 9)
    c.restore()
    bag = lambda g: (g.move_to(-34, -6), g.line_to(34, -6), g.curve_to(40, 20, 36, 36, 30, 40),  # noqa: E731
                     g.line_to(-30, 40), g.curve_to(-36, 36, -40, 20, -34, -6), g.close_path())
    ink(c, bag, linear(-36, 0, 36, 40, [(0, (160, 100, 50)), (0.5, (120, 70, 32)), (1, (70, 38, 16))]), 2.0)
    flap = lambda g: (g.move_to(-36, -8), g.line_to(36, -8), g.line_to(32, 12),  # noqa: E731
                      g.curve_to(10, 20, -10, 20, -32, 12), g.close_path())
    ink(c, flap, linear(0, -8, 0, 18, [(0, (190, 126, 66)), (1, (120, 72, 34))]), 1.8)
    line(c, [(-30, -4), (30, -4)], 1.0, (240, 200, 150, 160))
    ink(c, lambda g: g.rectangle(-4, 10, 8, 22), (90, 50, 22), 1.2)
    ink(c, lambda g: rounded_rect(g, -7, 12, 14, 10, 2), gold(-7, 12, 7, 22), 1.4)
    ink(c, poly([(-3, 30), (3, 30), (3, 26), (-3, 26)]), (200, 30, 40), 0.6)
    for x in (-26, 26):
        line(c, [(x, 20), (x, 36)], 0.9, (230, 190, 140, 180), cairo.LINE_CAP_BUTT)


def round_flask(g):
    a = math.asin(8 / 30.0)
    g.move_to(-8, -34)
    g.line_to(-8, 12 - 30 * math.cos(a))
    g.arc_negative(0, 12, 30, -math.pi / 2 - a, -math.pi / 2 + a - TAU)
    g.line_to(8, -34)
    g.close_path()


def pingzi(c):
    aura(c, round_flask, (255, 60, 60), 9, 0.65)
    floor_shadow(c, 0, 43, 28, 5)
    glass(c, round_flask, BLOOD, -6)
    lip(c, 0, -34, 22)
    cork(c, 0, -35, 14, 10)
    line(c, [(-8, -30), (-14, -22), (-12, -14)], 1.4, (210, 180, 120))
    ink(c, lambda g: ellipse(g, 0, 18, 12, 10), (240, 226, 196), 1.2)
    blood_drop(c, 0, 18, 10, 14, 0.6)


# ---------------------------------------------------------------- skills (tiles in a gold frame)

def skill_tile(c, bg, scene):
    """A rounded square with a gold frame; scene draws inside its clip."""
    c.save()
    rounded_rect(c, -42, -42, 84, 84, 12)
    c.clip()
    c.set_source(bg)
    c.paint()
    scene(c)
    c.set_source(radial(0, 0, 30, 66, [(0, (0, 0, 0, 0)), (1, (0, 0, 0, 170))]))
    c.paint()
    c.restore()
    rounded_rect(c, -42, -42, 84, 84, 12)
    c.set_source(pat((40, 18, 4)))
    c.set_line_width(6.5)
    c.stroke()
    rounded_rect(c, -42, -42, 84, 84, 12)
    c.set_source(gold(-42, -42, 42, 42))
    c.set_line_width(4.2)
    c.stroke()
    rounded_rect(c, -37.5, -37.5, 75, 75, 8)
    c.set_source(pat((255, 230, 150, 120)))
    c.set_line_width(1)
    c.stroke()
    for x, y in ((-42, -42), (42, -42), (-42, 42), (42, 42)):
        ink(c, circle(x * 0.9, y * 0.9, 4), radial(x * 0.9 - 1, y * 0.9 - 1, 0, 4, [(0, (255, 120, 120)),
                                                                                   (1, (130, 0, 16))]), 1.0)


def bat(c, x, y, s, fill=(10, 4, 10)):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    pts = [(0, -2), (3, -5), (4, -2), (10, -6), (16, -2), (13, 0), (11, 3), (8, 1), (4, 4), (0, 3), (-4, 4), (-8, 1),
           (-11, 3), (-13, 0), (-16, -2), (-10, -6), (-4, -2), (-3, -5)]
    polygon(c, pts)
    c.set_source(pat(fill))
    c.fill()
    c.restore()


def skill_bloodmoon(big):
    def scene(c):
        c.set_source(radial(0, -8, 4, 40, [(0, (255, 60, 60, 200)), (1, (255, 0, 0, 0))]))
        c.paint()
        ink(c, circle(0, -8, 24), radial(-6, -14, 2, 26, [(0, (255, 150, 120)), (0.5, (220, 30, 40)),
                                                           (1, (120, 0, 14))]), 1.0, (90, 0, 10))
        for x, y, r in ((-8, -16, 5), (8, -2, 4), (6, -20, 3), (-10, 2, 3)):
            c.arc(x, y, r, 0, TAU)
            c.set_source(pat((130, 0, 16, 140)))
            c.fill()
        # red light falling on the board below
        for k in range(-3, 4):
            polygon(c, [(k * 6 - 2, 14), (k * 6 + 2, 14), (k * 14 + 5, 46), (k * 14 - 5, 46)])
            c.set_source(linear(0, 14, 0, 46, [(0, (255, 60, 60, 120)), (1, (255, 60, 60, 0))]))
            c.fill()
        spires = [(-44, 44), (-44, 28), (-36, 28), (-36, 18), (-32, 8), (-28, 18), (-28, 26), (-18, 26), (-18, 14),
                  (-14, 4), (-10, 14), (-10, 30), (6, 30), (6, 20), (12, 6), (18, 20), (18, 26), (30, 26), (30, 16),
                  (34, 8), (38, 16), (38, 30), (44, 30), (44, 44)]
        polygon(c, spires)
        c.set_source(pat((14, 6, 16)))
        c.fill()
        bats = [(-24, -26, 0.9), (24, -30, 0.7), (28, -12, 0.5)]
        if big:
            bats += [(-30, -6, 0.5), (16, -36, 0.4), (-14, -34, 0.45)]
        for x, y, s in bats:
            bat(c, x, y, s)
        for x, y in ((-14, 22), (10, 25), (26, 22)) if big else ((-14, 22),):
            c.rectangle(x, y, 2, 3)
            c.set_source(pat((255, 200, 80)))
            c.fill()
    return lambda c: skill_tile(c, linear(0, -44, 0, 44, [(0, (20, 16, 50)), (0.6, (70, 10, 30)),
                                                           (1, (120, 20, 30))]), scene)


def dagger(c, x, y, angle, length=50, blade=(60, 40, 110)):
    c.save()
    c.translate(x, y)
    c.rotate(angle)
    ink(c, poly([(0, -length / 2), (5, -length / 2 + 10), (4, length * 0.18), (-4, length * 0.18),
                 (-5, -length / 2 + 10)]), linear(-5, 0, 5, 0, [(0, shade(blade, 1.8)), (0.45, blade),
                                                                (1, shade(blade, 0.45))]), 1.4, (8, 0, 16))
    line(c, [(0, -length / 2 + 4), (0, length * 0.16)], 0.9, (220, 200, 255, 200))
    ink(c, lambda g: rounded_rect(g, -9, length * 0.18, 18, 4, 2), gold(-9, 0, 9, 4), 1.0)
    ink(c, lambda g: rounded_rect(g, -2.5, length * 0.18 + 4, 5, 11, 2), (50, 24, 30), 1.0)
    ink(c, circle(0, length * 0.18 + 17, 3), (200, 20, 40), 0.8)
    c.restore()


def slash(c, x0, y0, x1, y1, bulge, width, colour):
    """A crescent cut from (x0, y0) to (x1, y1), thickest in the middle."""
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    nx, ny = -(y1 - y0), x1 - x0
    d = math.hypot(nx, ny) or 1
    nx, ny = nx / d, ny / d
    c.move_to(x0, y0)
    c.curve_to(mx + nx * (bulge + width), my + ny * (bulge + width), mx + nx * (bulge + width),
               my + ny * (bulge + width), x1, y1)
    c.curve_to(mx + nx * bulge, my + ny * bulge, mx + nx * bulge, my + ny * bulge, x0, y0)
    c.close_path()
    c.set_source(pat(colour))
    c.fill()


def skill_shadowblade(big):
    def scene(c):
        c.set_source(radial(0, 0, 2, 44, [(0, (150, 90, 230, 160)), (1, (60, 20, 110, 0))]))
        c.paint()
        slash(c, -40, 30, 36, -34, 8, 6, (230, 210, 255, 220))
        slash(c, -38, -24, 34, 36, -6, 5, (200, 170, 255, 200))
        if big:
            slash(c, -30, 0, 40, 6, 10, 4, (255, 255, 255, 170))
            slash(c, -10, -40, 4, 40, -10, 3, (190, 150, 255, 150))
        flights = [(-16, 12, 0.72), (2, -4, 0.82), (20, 14, 0.95)]
        if big:
            flights += [(-10, -22, 0.62)]
        for x, y, a in flights:
            dx, dy = math.sin(a), -math.cos(a)
            c.move_to(x - dx * 8 + dy * 4, y - dy * 8 - dx * 4)
            c.line_to(x - dx * 34, y - dy * 34)
            c.line_to(x - dx * 8 - dy * 4, y - dy * 8 + dx * 4)
            c.close_path()
            c.set_source(linear(x - dx * 8, y - dy * 8, x - dx * 34, y - dy * 34,
                                [(0, (210, 180, 255, 200)), (1, (210, 180, 255, 0))]))
            c.fill()
            dagger(c, x + dx * 6, y + dy * 6, a, 40)
        for x, y, r in ((24, -24, 6), (-26, 20, 5)):
            sparkle(c, x, y, r, (230, 210, 255))
    return lambda c: skill_tile(c, linear(0, -44, 0, 44, [(0, (40, 20, 70)), (1, (10, 4, 24))]), scene)


def cycle_arrow(c, r, a0, a1, width, fill):
    """A thick arc from a0 to a1 (clockwise) with an arrow head at a1."""
    c.new_path()
    c.arc(0, 0, r + width / 2, a0, a1)
    c.arc_negative(0, 0, r - width / 2, a1, a0)
    c.close_path()
    tip = [((r + width) * math.cos(a1), (r + width) * math.sin(a1)),
           ((r - width) * math.cos(a1), (r - width) * math.sin(a1)),
           (r * math.cos(a1 + 0.45), r * math.sin(a1 + 0.45))]
    polygon(c, tip)
    c.set_line_join(ROUND)
    c.set_source(pat(INK))
    c.set_line_width(3)
    c.stroke_preserve()
    c.set_source(fill)
    c.fill()


def skill_transmute(big):
    def scene(c):
        c.set_source(radial(0, 0, 4, 44, [(0, (255, 80, 90, 150)), (1, (120, 0, 20, 0))]))
        c.paint()
        cycle_arrow(c, 31, -2.8, -0.7, 7, gold(-30, -30, 30, 30))
        cycle_arrow(c, 31, 0.34, 2.44, 7, gold(-30, -30, 30, 30))
        # blood swirl in the middle
        c.save()
        for k in range(3 if big else 2):
            c.new_path()
            c.arc(0, 0, 8 + k * 4, k * 2.1, k * 2.1 + 2.6)
            c.set_line_width(3 - k * 0.6)
            c.set_line_cap(cairo.LINE_CAP_ROUND)
            c.set_source(pat((255, 90, 100, 220)))
            c.stroke()
        c.restore()
        gem(c, 0, -16, -16, 30)
        gem(c, 4, 16, 16, 28)
        if big:
            gem(c, 3, 22, -22, 14)
            gem(c, 2, -22, 22, 14)
        sparkle(c, 0, 0, 7, (255, 230, 230))
    return lambda c: skill_tile(c, linear(0, -44, 0, 44, [(0, (90, 10, 26)), (1, (26, 2, 10))]), scene)


# ---------------------------------------------------------------- talents (round medallions)

LIGHT = linear(-30, -30, 30, 30, [(0, (255, 250, 226)), (0.5, (244, 214, 150)), (1, (196, 150, 80))])
STEEL = silver(-30, -30, 30, 30)
RED = radial(-6, -8, 1, 34, [(0, (255, 120, 120)), (0.5, (210, 20, 40)), (1, (110, 0, 14))])
VIOLET = radial(-4, -8, 1, 30, [(0, (255, 230, 255)), (0.45, (200, 130, 255)), (1, (100, 30, 180))])


def medallion(c, base):
    """Gold ring around a disc of the branch colour, lit from the upper left."""
    floor_shadow(c, 0, 4, 46, 46, 0.6)
    c.arc(0, 0, 44, 0, TAU)
    c.set_source(pat((40, 18, 4)))
    c.fill()
    c.arc(0, 0, 42, 0, TAU)
    c.set_source(gold(-42, -42, 42, 42))
    c.fill()
    c.arc(0, 0, 35, 0, TAU)
    c.set_source(pat((60, 30, 6)))
    c.fill()
    c.arc(0, 0, 34, 0, TAU)
    c.set_source(radial(-10, -12, 2, 40, [(0, shade(base, 1.45)), (0.6, base), (1, shade(base, 0.35))]))
    c.fill()
    for k in range(12):
        a = k * TAU / 12
        c.arc(38.5 * math.cos(a), 38.5 * math.sin(a), 1.6, 0, TAU)
        c.set_source(pat((120, 70, 20)))
        c.fill()


def sword(c, x, y, angle, length, fill=STEEL, hilt=True):
    c.save()
    c.translate(x, y)
    c.rotate(angle)
    ink(c, poly([(0, -length / 2), (4.5, -length / 2 + 8), (4, length * 0.22), (-4, length * 0.22),
                 (-4.5, -length / 2 + 8)]), fill, 1.5)
    line(c, [(0, -length / 2 + 5), (0, length * 0.2)], 1, (255, 255, 255, 160))
    if hilt:
        ink(c, lambda g: rounded_rect(g, -11, length * 0.22, 22, 4.5, 2), gold(-11, 0, 11, 5), 1.3)
        ink(c, lambda g: g.rectangle(-2.5, length * 0.22 + 4.5, 5, length * 0.16), (80, 40, 20), 1.2)
        ink(c, circle(0, length * 0.38 + 7, 3.5), gold(-3, 0, 3, 0), 1.2)
    c.restore()


def heart_path(x, y, w, h):
    return poly(shifted(heart_pts(w, h), x, y))




def sym_combo(c):
    for k in range(3):
        x = -16 + k * 14
        slash(c, x - 6, 24, x + 12, -24, -5, 7.5, INK)
        slash(c, x - 5, 22, x + 11, -22, -5, 5, (255, 244, 214))
    text_ink(c, "×3", 14, 20, 14, (255, 214, 90), INK, 1.8)


def sym_combo_storm(c):
    for k in range(5):
        a = k * TAU / 5
        c.save()
        c.rotate(a)
        slash(c, 6, -4, 28, -16, -6, 7, INK)
        slash(c, 7, -4, 27, -15, -6, 4.5, (255, 230, 200))
        c.restore()
    ink(c, poly(bolt_pts(0, 0, 0.75)), gold(-8, -16, 8, 16), 1.4)


def chain_link(c, x, y, angle, fill):
    c.save()
    c.translate(x, y)
    c.rotate(angle)
    c.new_path()
    rounded_rect(c, -13, -7.5, 26, 15, 7.5)
    c.set_line_width(9)
    c.set_source(pat(INK))
    c.stroke()
    rounded_rect(c, -13, -7.5, 26, 15, 7.5)
    c.set_line_width(5.5)
    c.set_source(fill)
    c.stroke()
    c.restore()


def sym_chain(c):
    for i, (x, y) in enumerate(((-17, 17), (0, 0), (17, -17))):
        chain_link(c, x, y, -math.pi / 4 if i % 2 == 0 else math.pi / 4, STEEL if i == 1 else
                   gold(x - 13, y - 8, x + 13, y + 8))


def sym_harvest(c):
    for a in (-0.42, 0.42, 0):
        c.save()
        c.translate(0, 12)
        c.rotate(a)
        line(c, [(0, 20), (0, -18)], 3.6, INK)
        line(c, [(0, 20), (0, -18)], 1.8, (230, 190, 90))
        for k in range(5):
            y = -20 - k * 4.6
            for side in (-1, 1):
                line(c, [(side * 2.5, y - 2), (side * 7, y - 9)], 0.8, (250, 220, 140))
                ink(c, lambda g, y=y, side=side: ellipse(g, side * 2.8, y, 2.4, 4.0, side * 0.45),
                    gold(-4, -44, 4, -16), 0.8)
        ink(c, lambda g: ellipse(g, 0, -44, 2.2, 3.8), gold(-3, -48, 3, -40), 0.8)
        c.restore()
    line(c, [(-7, 12), (7, 12)], 6, INK)
    line(c, [(-7, 12), (7, 12)], 3.5, (190, 30, 40))


def sym_blood_power(c):
    ink(c, heart_path(0, 4, 48, 42), RED, 1.8)
    sword(c, 0, -2, 0, 56)
    sparkle(c, -12, -6, 5)


def sym_brave(c):
    # a horned helm
    for side in (-1, 1):
        ink(c, lambda g, s=side: (g.move_to(s * 16, -4), g.curve_to(s * 30, -6, s * 34, -18, s * 30, -32),
                                  g.curve_to(s * 26, -20, s * 22, -14, s * 14, -14), g.close_path()),
            linear(0, -32, 0, -4, [(0, (255, 250, 230)), (1, (190, 160, 110))]), 1.4)
    helm = lambda g: (g.move_to(-18, 26), g.line_to(-20, 0), g.curve_to(-20, -24, 20, -24, 20, 0),  # noqa: E731
                      g.line_to(18, 26), g.line_to(4, 26), g.line_to(4, 6), g.line_to(14, 6), g.line_to(14, 0),
                      g.line_to(-14, 0), g.line_to(-14, 6), g.line_to(-4, 6), g.line_to(-4, 26), g.close_path())
    ink(c, helm, STEEL, 1.8)
    line(c, [(-19, -6), (19, -6)], 3.4, INK)
    line(c, [(-19, -6), (19, -6)], 2.0, (230, 180, 70))
    line(c, [(-10, -16), (-4, -20)], 1.6, (255, 255, 255, 200))
    for x in (-12, 12):
        c.arc(x, 16, 1.4, 0, TAU)
        c.set_source(pat((90, 90, 110)))
        c.fill()


def sym_blood_pact(c):
    ink(c, poly([(-22, -22), (22, -22), (22, 22), (-22, 22)]), LIGHT, 1.6)
    for y in (-14, -7, 0):
        line(c, [(-15, y), (15, y)], 1.2, (120, 80, 40))
    scroll_roll(c, 0, -22, 50, 5, 0)
    scroll_roll(c, 0, 22, 50, 5, 0)
    ink(c, circle(8, 10, 8), RED, 1.4)
    blood_drop(c, 8, 22, 6, 9, 0.8)
    line(c, [(-26, 28), (-10, 8)], 3, INK)
    line(c, [(-26, 28), (-10, 8)], 1.6, (240, 240, 255))


def skull(c, x, y, s, fill=LIGHT):
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    ink(c, lambda g: (g.move_to(-14, 6), g.curve_to(-22, -22, 22, -22, 14, 6), g.line_to(10, 8),
                      g.line_to(9, 16), g.line_to(-9, 16), g.line_to(-10, 8), g.close_path()), fill, 1.6)
    for ex in (-6.5, 6.5):
        ellipse(c, ex, -1, 4.6, 5)
        c.set_source(pat(INK))
        c.fill()
    polygon(c, [(0, 4), (2.5, 9), (-2.5, 9)])
    c.fill()
    for tx in (-5, 0, 5):
        line(c, [(tx, 12), (tx, 16)], 1.0, INK)
    c.restore()


def sym_finisher(c):
    skull(c, 0, 2, 1.25)
    slash(c, -30, 26, 30, -26, 2, 6, INK)
    slash(c, -28, 24, 28, -24, 2, 4, (255, 80, 80))


def kris():
    pts = [(0, 30)]
    for k in range(7):
        pts.append((5 + 3 * math.sin(k * 1.4), 24 - k * 7))
    pts += [(0, -26)]
    for k in reversed(range(7)):
        pts.append((-5 + 3 * math.sin(k * 1.4), 24 - k * 7))
    return [(x, -y) for x, y in pts]


def sym_sacrifice(c):
    c.save()
    c.translate(-4, -2)
    c.rotate(0.35)
    ink(c, poly(shifted(kris(), 0, 4, 0.85)), STEEL, 1.4)
    ink(c, lambda g: rounded_rect(g, -12, -24, 24, 5, 2), gold(-12, -24, 12, -19), 1.3)
    ink(c, lambda g: g.rectangle(-3, -36, 6, 12), (80, 20, 30), 1.2)
    ink(c, circle(0, -38, 4), RED, 1.0)
    c.restore()
    for k in range(5):
        blood_drop(c, 10 + (k % 2) * 8, -10 + k * 8, 6, 8, 0.8)


def sym_last_stand(c):
    ink(c, flame_path(0, -4, 60, 62), FIRE, 1.6)
    ink(c, heart_path(0, 8, 36, 32), RED, 1.6)
    line(c, [(-1, -6), (3, 2), (-3, 8), (2, 16), (0, 22)], 3.4, INK)
    line(c, [(-1, -6), (3, 2), (-3, 8), (2, 16), (0, 22)], 1.4, (255, 220, 200))


def sym_endure(c):
    ink(c, poly([(-24, 28), (-20, -14), (-26, -14), (-26, -30), (-17, -30), (-17, -23), (-5, -23), (-5, -30),
                 (5, -30), (5, -23), (17, -23), (17, -30), (26, -30), (26, -14), (20, -14), (24, 28)]),
        linear(-26, 0, 26, 0, [(0, (230, 220, 200)), (0.5, (170, 160, 146)), (1, (100, 92, 84))]), 1.6)
    for y in (-6, 6, 18):
        line(c, [(-21, y), (21, y)], 1.0, (70, 60, 50))
    for x, y0, y1 in ((-6, -14, -6), (8, -6, 6), (-10, 6, 18), (6, 18, 28)):
        line(c, [(x, y0), (x, y1)], 1.0, (70, 60, 50))
    ink(c, lambda g: (g.move_to(-6, 28), g.line_to(-6, 18), g.arc(0, 18, 6, math.pi, TAU), g.line_to(6, 28),
                      g.close_path()), (50, 30, 20), 1.0)


def sym_night_walk(c):
    ink(c, lambda g: (g.arc(-2, 0, 26, 0.6, 5.7), g.arc_negative(8, -4, 20, 5.0, 1.3), g.close_path()),
        linear(-20, -20, 20, 20, [(0, (255, 255, 230)), (1, (180, 180, 220))]), 1.6)
    bat(c, -8, 2, 1.1, INK)
    for x, y in ((20, -20), (26, -6)):
        sparkle(c, x, y, 4, (255, 255, 230))


def sym_hunter(c):
    line(c, [(-28, -8), (-10, -18), (10, -18), (28, -8)], 8, INK)
    line(c, [(-28, -8), (-10, -18), (10, -18), (28, -8)], 5, (140, 90, 40))
    line(c, [(-28, -8), (0, 6), (28, -8)], 1.2, (240, 240, 230))
    ink(c, lambda g: rounded_rect(g, -4, -24, 8, 50, 3), linear(-4, 0, 4, 0, [(0, (170, 110, 50)),
                                                                            (1, (90, 50, 20))]), 1.5)
    ink(c, poly([(0, -36), (5, -26), (-5, -26)]), STEEL, 1.2)
    line(c, [(0, -26), (0, 6)], 1.6, (230, 230, 240))
    ink(c, lambda g: rounded_rect(g, -6, 10, 12, 5, 2), gold(-6, 10, 6, 15), 1.0)


def round_shield(c, x, y, r):
    ink(c, circle(x, y, r), STEEL, 1.8)
    c.arc(x, y, r - 5, 0, TAU)
    c.set_source(radial(x - 5, y - 5, 1, r, [(0, (90, 140, 230)), (1, (20, 40, 110))]))
    c.fill()
    ink(c, poly([(x - 3, y - r + 8), (x + 3, y - r + 8), (x + 3, y - 3), (x + r - 8, y - 3), (x + r - 8, y + 3),
                 (x + 3, y + 3), (x + 3, y + r - 8), (x - 3, y + r - 8), (x - 3, y + 3), (x - r + 8, y + 3),
                 (x - r + 8, y - 3), (x - 3, y - 3)]), gold(x - r, y - r, x + r, y + r), 1.0)


def sym_shield(c):
    c.arc(0, 0, 31, 0, TAU)
    c.set_source(radial(0, 0, 20, 31, [(0, (120, 200, 255, 0)), (0.8, (140, 210, 255, 140)),
                                       (1, (200, 240, 255, 220))]))
    c.fill()
    round_shield(c, 0, 0, 22)
    sparkle(c, -10, -10, 5)


def kite(x, y, s):
    return poly(shifted([(-20, -24), (20, -24), (20, 0), (0, 28), (-20, 0)], x, y, s))


def sym_shield_bash(c):
    ink(c, poly(star_pts(16, -4, 20, 0.4, 8)), linear(0, -24, 0, 16, [(0, (255, 250, 200)), (1, (255, 140, 40))]),
        1.4)
    for y in (-14, 0, 14):
        line(c, [(-34, y + 4), (-22, y + 4)], 2.4, (255, 255, 255, 200))
    ink(c, kite(-6, 2, 0.95), STEEL, 1.8)
    ink(c, kite(-6, 2, 0.7), radial(-10, -6, 1, 24, [(0, (90, 140, 230)), (1, (20, 40, 110))]), 0.6)
    ink(c, poly([(-8, -14), (-4, -14), (-4, 14), (-8, 14)]), gold(-8, -14, -4, 14), 0.8)


def sym_charge(c):
    c.arc(0, 0, 24, 0, TAU)
    c.set_source(radial(-4, -6, 2, 26, [(0, (255, 240, 255, 255)), (0.5, (190, 120, 255, 200)),
                                        (1, (90, 30, 180, 90))]))
    c.fill()
    c.arc(0, 0, 24, 0, TAU)
    c.set_source(pat((255, 230, 255, 200)))
    c.set_line_width(1.5)
    c.stroke()
    ink(c, poly(bolt_pts(0, 0, 1.05)), gold(-10, -22, 10, 22), 1.6)


def sym_capacity(c):
    ink(c, lambda g: rounded_rect(g, -30, -12, 52, 24, 4), (40, 20, 60), 1.8)
    ink(c, lambda g: g.rectangle(22, -5, 6, 10), gold(22, -5, 28, 5), 1.2)
    for k in range(4):
        ink(c, lambda g, k=k: rounded_rect(g, -26 + k * 12, -8, 9, 16, 2), VIOLET, 0.6)
    ink(c, poly([(-3, -34), (3, -34), (3, -26), (11, -26), (11, -20), (3, -20), (3, -12), (-3, -12), (-3, -20),
                 (-11, -20), (-11, -26), (-3, -26)]), gold(-11, -34, 11, -12), 1.2)
    ink(c, poly([(0, 14), (12, 26), (4, 26), (4, 34), (-4, 34), (-4, 26), (-12, 26)]), gold(-12, 14, 12, 34), 1.2)


def sym_full_fury(c):
    ink(c, flame_path(0, -2, 58, 64), linear(0, -34, 0, 30, [(0, (255, 230, 255)), (0.45, (230, 60, 160)),
                                                             (1, (120, 0, 60))]), 1.6)
    ink(c, poly(bolt_pts(0, 6, 0.8)), gold(-8, -12, 8, 24), 1.4)
    for side in (-1, 1):
        ink(c, poly([(side * 6, -6), (side * 16, -10), (side * 15, -4)]), (255, 250, 200), 0.8)


def sym_thrift(c):
    # an oil lamp that burns on a small flame
    c.translate(-4, 2)
    c.new_path()
    c.arc(-24, 8, 8, 0, TAU)
    c.set_line_width(6.5)
    c.set_source(pat(INK))
    c.stroke()
    c.arc(-24, 8, 8, 0, TAU)
    c.set_line_width(3.5)
    c.set_source(gold(-32, 0, -16, 16))
    c.stroke()
    ink(c, flame_path(31, -12, 11, 22), linear(0, -24, 0, 0, [(0, (255, 250, 255)), (1, (180, 100, 255))]), 1.2)
    lamp = lambda g: (g.move_to(-24, 6), g.curve_to(-22, 22, 18, 22, 22, 8), g.line_to(34, -2),  # noqa: E731
                      g.line_to(28, 6), g.curve_to(14, 0, -14, -2, -24, 6), g.close_path())
    ink(c, lamp, gold(-24, -2, 34, 22), 1.8)
    ink(c, lambda g: (g.move_to(-12, 2), g.curve_to(-10, -12, 8, -12, 10, 2), g.close_path()), gold(-12, -12, 10, 2),
        1.4)
    ink(c, circle(-1, -12, 3), gold(-4, -15, 2, -9), 1.0)
    ink(c, lambda g: ellipse(g, 0, 24, 14, 3.5), gold(-14, 20, 14, 28), 1.4)


def sym_overflow(c):
    # a goblet brimming over with light, under the moon that feeds it
    c.arc(0, -8, 22, 0, TAU)
    c.set_source(radial(0, -8, 2, 24, [(0, (255, 240, 255, 230)), (1, (200, 120, 255, 0))]))
    c.fill()
    ink(c, lambda g: ellipse(g, 0, 27, 14, 3.5), gold(-14, 23, 14, 31), 1.4)
    ink(c, poly([(-3, 8), (3, 8), (4, 26), (-4, 26)]), gold(-4, 8, 4, 26), 1.2)
    ink(c, lambda g: (g.move_to(-20, -6), g.curve_to(-20, 8, -8, 12, 0, 12), g.curve_to(8, 12, 20, 8, 20, -6),
                      g.close_path()), gold(-20, -6, 20, 12), 1.6)
    ink(c, lambda g: (g.move_to(-20, -6), g.curve_to(-16, -18, 16, -18, 20, -6), g.close_path()), VIOLET, 1.2)
    for x, ln in ((-19, 14), (20, 20), (8, 10)):
        ink(c, lambda g, x=x, ln=ln: (g.move_to(x - 2.5, -6), g.line_to(x - 2, -6 + ln),
                                      g.arc(x, -6 + ln, 2.4, math.pi, TAU), g.line_to(x + 2.5, -6), g.close_path()),
            VIOLET, 0.9)
    for x, y, r in ((-8, -22, 3), (4, -28, 2.4), (10, -20, 2)):
        ink(c, circle(x, y, r), (240, 200, 255), 0.7)
    ink(c, lambda g: (g.arc(18, -24, 8, 2.2, 7.0), g.arc_negative(21, -27, 6.5, 6.0, 2.9), g.close_path()),
        (255, 255, 230), 1.0)


# talent image name -> (disc colour, symbol)
CRIMSON = (150, 14, 32)
TALENTS = {
    "talent_combo": (CRIMSON, sym_combo), "talent_combo_storm": (CRIMSON, sym_combo_storm),
    "talent_chain": (CRIMSON, sym_chain), "talent_finisher": (CRIMSON, sym_finisher),
    "talent_harvest": ((40, 110, 50), sym_harvest), "talent_brave": ((170, 90, 10), sym_brave),
    "talent_blood_power": ((100, 0, 34), sym_blood_power), "talent_sacrifice": ((100, 0, 34), sym_sacrifice),
    "talent_last_stand": ((100, 0, 34), sym_last_stand),
    "talent_endure": ((30, 62, 112), sym_endure), "talent_shield": ((30, 62, 112), sym_shield),
    "talent_shield_bash": ((30, 62, 112), sym_shield_bash),
    "talent_charge": ((70, 28, 130), sym_charge), "talent_capacity": ((70, 28, 130), sym_capacity),
    "talent_full_fury": ((70, 28, 130), sym_full_fury), "talent_thrift": ((70, 28, 130), sym_thrift),
    "talent_overflow": ((70, 28, 130), sym_overflow),
    "talent_blood_pact": ((44, 30, 46), sym_blood_pact), "talent_night_walk": ((26, 30, 66), sym_night_walk),
    "talent_hunter": ((60, 44, 30), sym_hunter),
}


def talent(name):
    base, symbol = TALENTS[name]

    def draw(c):
        medallion(c, base)
        c.save()
        c.arc(0, 0, 34, 0, TAU)
        c.clip()
        symbol(c)
        c.restore()
        c.arc(0, 0, 34, math.pi * 1.05, math.pi * 1.55)
        c.set_source(pat((255, 255, 255, 90)))
        c.set_line_width(2.5)
        c.stroke()
    return draw


# ---------------------------------------------------------------- name pictures and plates

def fit_size(c, text, width, size):
    font(c, size)
    return min(size, size * width / max(1.0, c.text_extents(text).x_advance))


def talent_name(text):
    """A crimson ribbon with the talent's name in gold."""
    w, h = TNAME
    s, c = surface(w, h)
    for side in (-1, 1):
        xo = w / 2 + side * (w / 2 - 4)
        xi = w / 2 + side * (w / 2 - 16)
        ink(c, poly([(xi, 10), (xo, 10), (xo - side * 8, 24), (xo, 38), (xi, 38)]),
            linear(0, 10, 0, 38, [(0, (110, 8, 22)), (1, (50, 0, 8))]), 1.2)
    body = poly([(14, 4), (w - 14, 4), (w - 10, 20), (w - 14, 36), (14, 36), (10, 20)])
    ink(c, body, linear(0, 4, 0, 36, [(0, (206, 40, 56)), (0.5, (150, 14, 34)), (1, (86, 2, 16))]), 1.4)
    c.new_path()
    body(c)
    c.set_source(gold(0, 4, w, 36))
    c.set_line_width(2)
    c.stroke()
    size = fit_size(c, text, w - 40, 21)
    fancy_text(c, w, h, text, w / 2, 20, size, linear(0, 10, 0, 30, [(0, (255, 250, 220)), (0.5, (255, 220, 130)),
                                                                       (1, (220, 160, 60))]),
               outline=(50, 8, 4), outline_w=1.6, shadow=0.5)
    return s


def plate_path(w, h):
    """A gothic plate: pointed ends and a pointed arch rising in the middle of the top edge."""
    top, bot, e = 13, h - 10, 22
    pts = [(6, (top + bot) / 2), (e, top), (w / 2 - 26, top), (w / 2, 5), (w / 2 + 26, top), (w - e, top),
           (w - 6, (top + bot) / 2), (w - e, bot), (w / 2 + 10, bot), (w / 2, h - 5), (w / 2 - 10, bot), (e, bot)]
    return poly(pts), pts


def name_plate(text, boss):
    w, h = PLATE
    s, c = surface(w, h)
    path, pts = plate_path(w, h)
    sh = soft_shape(w, h, lambda g: (g.translate(0, 2), path(g)), (0, 0, 0), 3, 0.7)
    paint_surface(c, sh)
    body = ([(0, (120, 22, 36)), (0.5, (70, 6, 18)), (1, (30, 0, 6))] if boss
            else [(0, (52, 62, 108)), (0.5, (24, 30, 62)), (1, (8, 10, 26))])
    ink(c, path, linear(0, 3, 0, h, body), 1.4, (20, 8, 2))
    c.new_path()
    path(c)
    c.set_line_join(ROUND)
    c.set_source(gold(0, 0, w, h))
    c.set_line_width(3)
    c.stroke()
    inner = [(x + (w / 2 - x) * 0.05, y + (h / 2 - y) * 0.3) for x, y in pts]
    polygon(c, inner)
    c.set_source(pat((255, 220, 140, 110)))
    c.set_line_width(1)
    c.stroke()
    # tracery: small quatrefoil studs at both ends, a gem in the arch
    for x in (22, w - 22):
        for a in range(4):
            c.arc(x + 3.2 * math.cos(a * math.pi / 2), h / 2 + 2 + 3.2 * math.sin(a * math.pi / 2), 2.6, 0, TAU)
            c.set_source(gold(x - 6, 20, x + 6, 40))
            c.fill()
    gem(c, 0 if boss else 4, w / 2, 12, 11)
    if boss:
        for side in (-1, 1):
            ink(c, poly([(w / 2 + side * 30, 13), (w / 2 + side * 40, 3), (w / 2 + side * 38, 13)]),
                gold(0, 0, w, 12), 1.0)
    size = fit_size(c, text, w - 70, 26)
    fill = linear(0, 20, 0, 50, [(0, (255, 250, 230)), (0.5, (246, 222, 160)), (1, (214, 170, 90))])
    fancy_text(c, w, h, text, w / 2, 32, size, fill, outline=(20, 6, 2), outline_w=2.0, shadow=0.6,
               glow=((255, 60, 60), 6, 0.6) if boss else None)
    return s


def greyed(src, dim=0.6):
    """The unlit copy: desaturated and darkened, alpha kept."""
    w, h = src.get_width(), src.get_height()
    src.flush()
    stride = src.get_stride()
    buf = bytearray(src.get_data())
    for i in range(0, stride * h, 4):
        b, g, r = buf[i], buf[i + 1], buf[i + 2]
        v = min(buf[i + 3], int((0.11 * b + 0.59 * g + 0.3 * r) * dim))
        buf[i] = buf[i + 1] = buf[i + 2] = v
    out = cairo.ImageSurface.create_for_data(buf, cairo.FORMAT_ARGB32, w, h, stride)
    copy, c = surface(w, h)
    c.set_source_surface(out)
    c.paint()
    return copy


# ---------------------------------------------------------------- tables, sheet, contact sheet, check

ICONS = {
    "item_soul": item_soul, "item_moonstone": item_moonstone, "item_blood": item_blood,
    "item_exp1": item_exp1, "item_exp2": item_exp2, "item_exp3": item_exp3,
    "item_amulet": item_amulet, "item_feather": item_feather,
    "item_prism_rand1": item_prism_rand1, "item_prism_rand2": item_prism_rand2,
    "item_revive_half": item_revive_half, "item_revive_full": item_revive_full,
    "item_less1": item_less1, "item_less2": item_less2, "item_less3": item_less3,
    "item_cross": item_cross, "item_holywater": item_holywater, "item_grail": item_grail,
    "item_dawnkey": item_dawnkey,
    "shop_blood1": shop_blood1, "shop_blood2": shop_blood2, "shop_blood3": shop_blood3, "shop_blood4": shop_blood4,
    "shop_stamina1": shop_stamina1, "shop_stamina10": shop_stamina10, "shop_prism_box": shop_prism_box,
    "shop_hunter_pack": shop_hunter_pack, "pingzi": pingzi,
    "skill_s_bloodmoon": skill_bloodmoon(False), "skill_s_shadowblade": skill_shadowblade(False),
    "skill_s_transmute": skill_transmute(False),
}
ICONS.update({f"item_prism_{k}": item_prism(k) for k in range(6)})
BIG_ICONS = {"skill_bloodmoon": skill_bloodmoon(True), "skill_shadowblade": skill_shadowblade(True),
             "skill_transmute": skill_transmute(True)}
GOAL_ICON = "pingzi"


def frame_name(cell):
    return cell if cell.endswith(".png") else cell + ".png"


def table(name):
    with open(os.path.join(INFO, name), encoding="utf-8") as f:
        return [ln.rstrip("\r\n").split(",") for ln in f.read().split("\n")[1:] if ln.strip()]


def cell(row, k):
    return row[k] if k < len(row) else ""


def wanted():
    """Every picture the tables name, as (section, frame base name, kind, label text, boss)."""
    out = []
    for row in table("ItemInfo.csv"):
        out.append(("物品", cell(row, 7), "icon", cell(row, 1), False))
    for row in table("ShopInfo.csv"):
        out.append(("商城", cell(row, 5), "icon", cell(row, 1), False))
    for row in table("SkillInfo.csv"):
        out.append(("技能", cell(row, 10), "icon", cell(row, 1), False))
        out.append(("技能", cell(row, 14), "big", cell(row, 1), False))
    talents = table("TalentTreeInfo.csv")
    for k, kind, sec in ((10, "talent", "天赋图标"), (11, "tname", "天赋名")):
        for prefix in ("", "g_"):
            out += [(sec, prefix + cell(row, k), kind, cell(row, 1), False) for row in talents]
    bosses = {cell(r, 6) for r in table("StageInfo.csv") if cell(r, 13) in ("1", "2")}
    for row in table("MonsterInfo.csv"):
        out.append(("怪物名牌", cell(row, 10), "plate", cell(row, 1), cell(row, 0) in bosses))
    out.append(("收集目标", GOAL_ICON, "icon", "血瓶", False))
    seen, unique = set(), []
    for entry in out:
        key = frame_name(entry[1])
        if entry[1] and key not in seen:
            seen.add(key)
            unique.append(entry)
    return unique


def render(base, kind, text, boss):
    """The picture for one frame, or None when nothing draws that name."""
    grey = base.startswith("g_")
    name = base[2:] if grey else base
    name = name[:-4] if name.endswith(".png") else name
    pic = None
    if kind == "icon" and name in ICONS:
        pic = icon(ICONS[name], ICON, 1.0 if name.startswith("skill_") else 0.88)
    elif kind == "big" and name in BIG_ICONS:
        pic = icon(BIG_ICONS[name], BIG)
    elif kind == "talent" and name in TALENTS:
        pic = icon(talent(name))
    elif kind == "tname":
        pic = talent_name(text)
    elif kind == "plate":
        pic = name_plate(text, boss)
    if pic is not None and grey:
        pic = greyed(pic)
    return pic


def contact_sheet(entries, pics, path):
    """Every frame at full size on the dark night tone, with its 0.4 copy on parchment beside it."""
    margin, label_h, head_h, width = 20, 40, 40, 1300
    sections, layout, y = [], [], 60
    for sec, base, kind, text, boss in entries:
        if not sections or sections[-1] != sec:
            sections.append(sec)
    for sec in sections:
        items = [e for e in entries if e[0] == sec and frame_name(e[1]) in pics]
        layout.append(("head", sec, margin, y))
        y += head_h
        x, row_h = margin, 0
        for e in items:
            pic = pics[frame_name(e[1])]
            cw = pic.get_width() + int(pic.get_width() * 0.4) + 26
            ch = pic.get_height() + label_h + 10
            if x + cw > width - margin:
                x, y, row_h = margin, y + row_h + 8, 0
            layout.append(("cell", e, x, y, cw, ch))
            x += cw + 8
            row_h = max(row_h, ch)
        y += row_h + 16
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, y + margin)
    c = cairo.Context(surf)
    c.set_source_rgb(*rgb((20, 18, 28))[:3])
    c.paint()
    font(c, 24)
    c.set_source_rgb(*rgb((230, 196, 120))[:3])
    c.move_to(margin, 40)
    c.show_text(f"Tolva 图标 · Res/UI/icon.plist ({len(pics)} frames; 1x, with a 0.4x copy on parchment)")
    for entry in layout:
        if entry[0] == "head":
            _, sec, x, yy = entry
            font(c, 20)
            c.set_source_rgb(*rgb((240, 210, 150))[:3])
            c.move_to(x, yy + 28)
            c.show_text(sec)
            continue
        _, (sec, base, kind, text, boss), x, yy, cw, ch = entry
        pic = pics[frame_name(base)]
        c.set_source_rgb(*rgb((40, 46, 64))[:3])
        c.rectangle(x, yy, cw, ch)
        c.fill()
        c.set_source_surface(pic, x + 6, yy + 5)
        c.paint()
        sw, sh = pic.get_width() * 0.4, pic.get_height() * 0.4
        px, py = x + pic.get_width() + 14, yy + 5
        c.set_source_rgb(*rgb((232, 206, 150))[:3])
        c.rectangle(px - 3, py, sw + 6, sh + 6)
        c.fill()
        c.save()
        c.translate(px, py + 3)
        c.scale(0.4, 0.4)
        c.set_source_surface(pic, 0, 0)
        c.get_source().set_filter(cairo.FILTER_GOOD)
        c.paint()
        c.restore()
        c.save()
        c.rectangle(x, yy, cw, ch)
        c.clip()
        font(c, 12, bold=False)
        c.set_source_rgb(*rgb((220, 210, 190))[:3])
        c.move_to(x + 6, yy + ch - 24)
        c.show_text(base)
        if kind in ("icon", "big"):
            c.set_source_rgb(*rgb((200, 170, 120))[:3])
            c.move_to(x + 6, yy + ch - 8)
            c.show_text(text)
        c.restore()
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    surf.write_to_png(path)


def check(entries, plist_path):
    """Every table name has a frame lying inside the sheet; returns the faults."""
    faults = []
    with open(plist_path, "rb") as f:
        data = plistlib.load(f)
    frames, meta = data.get("frames", {}), data.get("metadata", {})
    image = cairo.ImageSurface.create_from_png(os.path.join(os.path.dirname(plist_path), meta["textureFileName"]))
    iw, ih = image.get_width(), image.get_height()
    if meta.get("size") != f"{{{iw},{ih}}}" or iw > 2048 or ih > 2048:
        faults.append(f"sheet is {iw}x{ih}, metadata says {meta.get('size')}")
    for sec, base, kind, text, boss in entries:
        name = frame_name(base)
        if name not in frames:
            faults.append(f"{sec}: no frame {name}")
            continue
        nums = [int(v) for v in re.findall(r"-?\d+", frames[name]["frame"])]
        x, y, w, h = nums
        if x < 0 or y < 0 or x + w > iw or y + h > ih:
            faults.append(f"{name}: frame {nums} lies outside the {iw}x{ih} sheet")
    return faults


def main():
    entries = wanted()
    pics = {}
    for sec, base, kind, text, boss in entries:
        pic = render(base, kind, text, boss)
        if pic is None:
            print(f"make_icons: nothing draws {base} ({sec})")
            continue
        pics[frame_name(base)] = pic
    sheet = Sheet(2048)
    for name in sorted(pics):
        sheet.add(name, pics[name])
    plist_path = os.path.join(OUT, "icon.plist")
    sheet.write_plist(plist_path, "icon.png")
    contact_sheet(entries, pics, CONTACT)
    faults = check(entries, plist_path)
    for f in faults:
        print(f"make_icons: {f}")
    print(f"make_icons: {len(pics)} frames in {plist_path}")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
