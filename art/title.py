"""Res/Spine/DH: the animated title scene (night sky, moon, castle, hero, the 托尔瓦 logo).

Layers are drawn in screen coordinates (540 x 960, y down) and cut to their bounding boxes; each becomes
a slot placed so it lands where it was drawn, with the skeleton origin at the screen centre."""

import math
import os
import random
import sys

import cairo

from atlas import Sheet
from paint import (CJK_FONT, fancy_text, gold, linear, mask_noise, paint_surface, polygon,
                   radial, rgb, silhouette, soft_shape, sparkle, surface, text_path)
from skeleton import Skeleton, alpha

OUT = os.path.join(sys.argv[1] if len(sys.argv) > 1 else "Resources", "Res", "Spine", "DH")
W, H = 540, 960
MOON = (404, 118, 58)
START, STILL = 2.0, 3.0
TITLE_Y, SUBTITLE_Y = 214, 304


class Layer:
    """A rectangle of the screen drawn at full resolution (or reduced by 'shrink' for soft layers)."""

    def __init__(self, x, y, w, h, draw, shrink=1):
        self.x, self.y, self.w, self.h, self.shrink = x, y, w, h, shrink
        self.surf, c = surface(w / shrink, h / shrink)
        c.scale(1 / shrink, 1 / shrink)
        c.translate(-x, -y)
        draw(c)

    def centre(self):
        """Where the region's centre sits in skeleton space (origin at screen centre, y up)."""
        return self.x + self.w / 2 - W / 2, H / 2 - (self.y + self.h / 2)


def to_skel(x, y):
    return x - W / 2, H / 2 - y


# ---------------------------------------------------------------- scenery

def sky(c):
    c.set_source(linear(0, 0, 0, H, [(0, (6, 8, 26)), (0.3, (20, 20, 58)), (0.55, (48, 28, 78)),
                                     (0.7, (120, 36, 60)), (0.78, (70, 20, 44)), (1, (10, 6, 16))]))
    c.paint()
    mask_noise(c, (90, 60, 150), W, H, 90, 31, 0.22)
    mask_noise(c, (10, 8, 30), W, H, 40, 32, 0.25)
    rnd = random.Random(7)
    for _ in range(170):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H * 0.62) ** 1.0
        fade = max(0.0, 1 - y / (H * 0.62))
        r = rnd.choice((0.5, 0.7, 0.9, 1.1, 1.5))
        a = rnd.uniform(0.3, 1.0) * fade
        c.arc(x, y, r, 0, 2 * math.pi)
        c.set_source_rgba(1, 0.96, 0.88, a)
        c.fill()
        if r > 1.2:
            sparkle(c, x, y, 5, (255, 245, 220), a * 0.7)
    c.set_source(radial(MOON[0], MOON[1], MOON[2], 330, [(0, (120, 110, 170, 80)), (1, (60, 50, 120, 0))]))
    c.paint()


def moon(c):
    x, y, r = MOON
    c.arc(x, y, r, 0, 2 * math.pi)
    c.set_source(radial(x, y, 0, r, [(0, (255, 253, 242)), (0.7, (250, 240, 212)), (1, (226, 204, 170))],
                        fx=x - r * 0.3, fy=y - r * 0.3))
    c.fill_preserve()
    c.save()
    c.clip()
    c.translate(x - r, y - r)
    mask_noise(c, (190, 170, 150), 2 * r, 2 * r, 14, 41, 0.28)
    mask_noise(c, (170, 150, 140), 2 * r, 2 * r, 5, 42, 0.08)
    c.restore()
    rnd = random.Random(43)
    for _ in range(9):
        a, d = rnd.uniform(0, 2 * math.pi), rnd.uniform(0, r * 0.75)
        cx, cy, cr = x + d * math.cos(a), y + d * math.sin(a), rnd.uniform(3, 9)
        c.arc(cx, cy, cr, 0, 2 * math.pi)
        c.set_source(radial(cx, cy, 0, cr, [(0, (190, 170, 150, 120)), (0.8, (200, 180, 160, 60)),
                                            (1, (255, 250, 235, 90))], fx=cx + cr * 0.3, fy=cy + cr * 0.3))
        c.fill()
    c.arc(x, y, r, 0, 2 * math.pi)
    c.set_source(radial(x, y, r * 0.6, r, [(0, (0, 0, 0, 0)), (1, (120, 80, 60, 90))]))
    c.fill()


def moon_glow(c):
    x, y, r = MOON
    c.set_source(radial(x, y, 0, 200, [(0, (255, 240, 210, 200)), (0.3, (230, 200, 170, 90)),
                                       (0.6, (160, 130, 170, 30)), (1, (120, 100, 160, 0))]))
    c.paint()


def cloud_shape(c, x, y, w, h, seed):
    rnd = random.Random(seed)
    for _ in range(14):
        cx, cy = x + rnd.uniform(0.1, 0.9) * w, y + rnd.uniform(0.35, 0.7) * h
        rx, ry = rnd.uniform(0.12, 0.22) * w, rnd.uniform(0.25, 0.45) * h
        c.save()
        c.translate(cx, cy)
        c.scale(rx, ry)
        c.arc(0, 0, 1, 0, 2 * math.pi)
        c.restore()


def clouds(c, x, y, w, h, seed, lit):
    body = soft_shape(W, H, lambda g: cloud_shape(g, x, y, w, h, seed), (36, 30, 72), 6, 0.85)
    paint_surface(c, body)
    rim = soft_shape(W, H, lambda g: (g.translate(4, -4), cloud_shape(g, x, y, w, h, seed)), lit, 4, 0.5)
    c.save()
    cloud_shape(c, x, y, w, h, seed)
    c.clip()
    paint_surface(c, rim, 0, 0)
    c.restore()
    shade = soft_shape(W, H, lambda g: (g.translate(-6, 8), cloud_shape(g, x, y, w, h, seed)),
                       (14, 10, 36), 5, 0.8)
    c.save()
    cloud_shape(c, x, y, w, h, seed)
    c.clip()
    paint_surface(c, shade)
    c.restore()


def mountains(c):
    rnd = random.Random(51)
    pts = [(0, 760)]
    x = 0
    while x <= W:
        base = 640 + 40 * math.sin(x / 70.0) + 25 * math.sin(x / 23.0 + 1)
        pts.append((x, base + rnd.uniform(-12, 12)))
        x += 18
    pts += [(W, 760)]
    polygon(c, pts)
    c.set_source(linear(0, 600, 0, 760, [(0, (52, 36, 84)), (1, (24, 16, 44))]))
    c.fill()
    c.move_to(*pts[1])
    for p in pts[2:-1]:
        c.line_to(*p)
    c.set_source_rgba(*rgb((150, 120, 190), 0.35))
    c.set_line_width(1.2)
    c.stroke()


def castle_shape(c):
    """Gothic castle outline on the right: curtain wall, keep, towers and spires."""
    def tower(x, top, w, spire):
        c.rectangle(x, top, w, 760 - top)
        c.move_to(x - 4, top + 2)
        c.line_to(x + w / 2, top - spire)
        c.line_to(x + w + 4, top + 2)
        c.close_path()

    def battlement(x0, x1, y, tooth=9):
        c.rectangle(x0, y, x1 - x0, 760 - y)
        x = x0
        while x + tooth <= x1:
            c.rectangle(x, y - 8, tooth * 0.6, 8)
            x += tooth

    battlement(228, 540, 628)
    battlement(300, 470, 560, 11)
    tower(250, 590, 26, 46)
    tower(292, 520, 30, 58)
    tower(350, 450, 48, 96)     # keep
    tower(410, 500, 26, 60)
    tower(448, 470, 36, 78)
    tower(500, 540, 30, 52)
    for x, top, w in ((343, 470, 8), (392, 470, 8)):
        tower(x, top, w, 22)
    c.rectangle(371, 346, 6, 30)   # keep's finial
    c.rectangle(464, 382, 4, 20)


WINDOWS = [(262, 620, 6, 12), (303, 560, 7, 14), (365, 500, 8, 18), (383, 500, 8, 18), (372, 560, 10, 20),
           (418, 540, 6, 12), (458, 510, 8, 16), (470, 510, 8, 16), (508, 580, 7, 12), (330, 600, 6, 11),
           (430, 610, 6, 11), (480, 640, 6, 11), (374, 650, 12, 22)]


def window_path(c, x, y, w, h):
    c.move_to(x, y + h)
    c.line_to(x, y + w / 2)
    c.arc(x + w / 2, y + w / 2, w / 2, math.pi, 2 * math.pi)
    c.line_to(x + w, y + h)
    c.close_path()


CASTLE_BOX = (220, 330, 320, 440)
GROUND_BOX = (0, 640, W, 320)


def castle(c):
    fill = linear(0, 350, 0, 760, [(0, (30, 24, 56)), (0.6, (18, 14, 36)), (1, (10, 8, 20))])
    silhouette(c, CASTLE_BOX, lambda m: (castle_shape(m), m.fill()), fill, (170, 150, 210), (-2.2, 1.6))
    # stonework hints
    c.save()
    castle_shape(c)
    c.clip()
    mask_noise(c, (60, 50, 90), W, H, 6, 61, 0.12)
    for y in range(470, 760, 14):
        c.move_to(220, y)
        c.line_to(540, y)
    c.set_source_rgba(0, 0, 0, 0.12)
    c.set_line_width(1)
    c.stroke()
    c.restore()
    for x, y, w, h in WINDOWS:
        window_path(c, x, y, w, h)
        c.set_source(linear(0, y, 0, y + h, [(0, (255, 220, 120)), (1, (230, 110, 30))]))
        c.fill()


def window_glow(c):
    for x, y, w, h in WINDOWS:
        cx, cy = x + w / 2, y + h / 2
        c.set_source(radial(cx, cy, 0, 8 + h * 0.6, [(0, (255, 180, 80, 150)), (1, (255, 120, 40, 0))]))
        c.arc(cx, cy, 8 + h * 0.6, 0, 2 * math.pi)
        c.fill()


def flag(c):
    """A crimson pennant flying right from a pole at the left edge of its box (drawn at 0, 0)."""
    c.move_to(0, 0)
    c.curve_to(14, -5, 26, 5, 40, 2)
    c.line_to(32, 9)
    c.line_to(40, 16)
    c.curve_to(26, 18, 14, 9, 0, 14)
    c.close_path()
    c.set_source(linear(0, 0, 40, 16, [(0, (190, 20, 40)), (0.6, (130, 6, 26)), (1, (80, 0, 16))]))
    c.fill_preserve()
    c.set_source_rgba(*rgb((40, 0, 8)))
    c.set_line_width(1)
    c.stroke()
    c.move_to(2, 3)
    c.curve_to(14, -1, 24, 7, 36, 4)
    c.set_source_rgba(1, 0.6, 0.6, 0.5)
    c.stroke()


def ground_shape(c):
    c.move_to(0, 672)
    c.curve_to(24, 660, 50, 652, 90, 654)
    c.curve_to(140, 656, 180, 664, 222, 684)
    c.curve_to(266, 706, 300, 746, 340, 760)
    c.curve_to(420, 770, 480, 756, 540, 762)
    c.line_to(540, 960)
    c.line_to(0, 960)
    c.close_path()


def ground(c):
    fill = linear(0, 680, 0, 960, [(0, (22, 14, 30)), (0.4, (12, 8, 18)), (1, (4, 3, 8))])
    silhouette(c, GROUND_BOX, lambda m: (ground_shape(m), m.fill()), fill, (200, 90, 110), (1.5, 2.5))
    c.save()
    ground_shape(c)
    c.clip()
    mask_noise(c, (50, 30, 60), W, H, 9, 71, 0.2)
    c.restore()
    # gravestones and a dead tree on the right
    for x, y, s in ((380, 772, 1.0), (430, 768, 0.8), (470, 774, 1.1)):
        c.save()
        c.translate(x, y)
        c.scale(s, s)
        c.move_to(-9, 0)
        c.line_to(-9, -22)
        c.arc(0, -22, 9, math.pi, 2 * math.pi)
        c.line_to(9, 0)
        c.close_path()
        c.set_source(linear(0, -30, 0, 0, [(0, (44, 34, 60)), (1, (14, 10, 20))]))
        c.fill()
        c.rectangle(-1.2, -26, 2.4, 12)
        c.rectangle(-5, -22, 10, 2.4)
        c.set_source_rgba(0.05, 0.03, 0.08, 0.9)
        c.fill()
        c.restore()
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.set_source(cairo.SolidPattern(0.04, 0.03, 0.07))
    branches = [((520, 780), (512, 700), 9), ((512, 700), (486, 660), 5), ((512, 700), (534, 668), 4),
                ((486, 660), (466, 650), 2.5), ((486, 660), (490, 636), 2.5), ((534, 668), (540, 650), 2.5),
                ((505, 730), (482, 716), 3)]
    for (x0, y0), (x1, y1), wd in branches:
        c.move_to(x0, y0)
        c.curve_to(x0, (y0 + y1) / 2, x1, (y0 + y1) / 2, x1, y1)
        c.set_line_width(wd)
        c.stroke()


def fog(c):
    rnd = random.Random(81)
    for _ in range(26):
        x, y = rnd.uniform(-40, W + 40), rnd.uniform(700, 880)
        rx, ry = rnd.uniform(60, 140), rnd.uniform(16, 36)
        c.save()
        c.translate(x, y)
        c.scale(rx, ry)
        c.set_source(radial(0, 0, 0, 1, [(0, (150, 130, 190, 70)), (1, (150, 130, 190, 0))]))
        c.arc(0, 0, 1, 0, 2 * math.pi)
        c.fill()
        c.restore()


def vignette(c):
    c.set_source(radial(W / 2, H * 0.45, 260, 640, [(0, (0, 0, 0, 0)), (1, (0, 0, 0, 190))]))
    c.paint()


# ---------------------------------------------------------------- hero (feet at HERO, facing right)

HERO = (100, 658)


def _shape(c, pts):
    """A closed outline of ('m'|'l'|'c', coords...) steps, filled at once so parts union."""
    for op, *v in pts:
        {"m": c.move_to, "l": c.line_to, "c": c.curve_to}[op](*v)
    c.close_path()
    c.fill()


def hero_parts(c):
    """A hooded hunter resting both hands on a planted greatsword, local y up from the feet."""
    c.save()
    c.translate(*HERO)
    c.scale(1, -1)
    _shape(c, [("m", 4, 192), ("c", 12, 190, 18, 184, 17, 176), ("l", 19, 170), ("l", 15, 168),
               ("c", 15, 162, 12, 158, 8, 156), ("l", -6, 154), ("c", -14, 160, -18, 172, -20, 186),
               ("c", -12, 184, -6, 190, 4, 192)])                                   # hood, peak to the back
    _shape(c, [("m", -8, 158), ("c", -18, 156, -24, 150, -25, 140), ("c", -27, 124, -23, 110, -18, 100),
               ("l", -15, 96), ("l", 14, 96), ("c", 18, 110, 24, 126, 28, 138),
               ("c", 30, 146, 24, 156, 10, 158)])                                   # shoulders and chest
    c.save()
    c.translate(21, 146)
    c.rotate(-0.35)
    c.scale(1.25, 0.8)
    c.arc(0, 0, 9, 0, 2 * math.pi)                                                  # pauldron
    c.restore()
    c.fill()
    _shape(c, [("m", -17, 100), ("l", 16, 100), ("c", 20, 84, 28, 66, 32, 50), ("l", 10, 54),
               ("l", 2, 70), ("l", -4, 54), ("l", -26, 52), ("c", -22, 68, -20, 84, -17, 100)])  # coat skirt
    _shape(c, [("m", -15, 58), ("l", -1, 58), ("l", -8, 30), ("l", -9, 20), ("l", -5, 4), ("l", -3, 0),
               ("l", -28, 0), ("l", -24, 6), ("l", -20, 22), ("l", -18, 32)])
    _shape(c, [("m", 3, 58), ("l", 17, 58), ("l", 20, 34), ("l", 28, 22), ("l", 32, 6), ("l", 40, 2),
               ("l", 40, 0), ("l", 17, 0), ("l", 18, 8), ("l", 14, 22), ("l", 8, 34)])  # legs and boots
    _shape(c, [("m", 24, 150), ("c", 36, 142, 42, 130, 45, 120), ("l", 53, 123), ("l", 51, 111),
               ("l", 40, 105), ("c", 34, 116, 26, 124, 13, 130)])                   # arm to the pommel
    _shape(c, [("m", 44, 104), ("l", 49, 104), ("l", 48.5, 8), ("l", 46.5, 0), ("l", 44.5, 8)])  # blade
    c.rectangle(34, 102, 25, 5)
    c.fill()
    c.rectangle(44.6, 107, 4, 16)
    c.fill()
    c.arc(46.6, 125, 4, 0, 2 * math.pi)
    c.fill()
    c.rectangle(-16, 94, 32, 5)                                                     # belt
    c.fill()
    c.restore()


HERO_BOX = (HERO[0] - 40, HERO[1] - 196, 104, 200)


def hero(c):
    fill = linear(0, HERO[1] - 190, 0, HERO[1], [(0, (30, 18, 34)), (1, (8, 6, 12))])
    silhouette(c, HERO_BOX, hero_parts, fill, (255, 120, 130), (-1.8, 1.4))
    x0, y0 = HERO
    for ex in (10, 15):
        c.arc(x0 + ex, y0 - 172, 1.3, 0, 2 * math.pi)   # eyes glinting under the hood
        c.set_source_rgba(1, 0.3, 0.3, 0.95)
        c.fill()
    c.move_to(x0 + 46.5, y0 - 100)
    c.line_to(x0 + 46.5, y0 - 6)
    c.set_source(linear(0, y0 - 100, 0, y0, [(0, (255, 200, 200, 200)), (1, (255, 200, 200, 0))]))
    c.set_line_width(1)
    c.stroke()
    c.arc(x0 + 46.6, y0 - 125, 1.8, 0, 2 * math.pi)
    c.set_source_rgba(1, 0.25, 0.3, 1)
    c.fill()


CAPE_PIVOT = (HERO[0] - 16, HERO[1] - 150)
CAPE_BOX = (CAPE_PIVOT[0] - 110, CAPE_PIVOT[1] - 10, 124, 156)


def cape_parts(c):
    x0, y0 = CAPE_PIVOT
    c.save()
    c.translate(x0, y0)
    _shape(c, [("m", 10, -4), ("c", -10, 6, -40, 40, -70, 70), ("c", -84, 90, -96, 110, -104, 128),
               ("l", -88, 124), ("l", -80, 136), ("l", -66, 126), ("l", -54, 140), ("l", -44, 126),
               ("c", -30, 110, -16, 80, -8, 40), ("c", -4, 22, 2, 8, 10, -4)])
    c.restore()


def cape(c):
    x0, y0 = CAPE_PIVOT
    fill = linear(x0, y0, x0 - 100, y0 + 130, [(0, (80, 8, 24)), (0.5, (50, 2, 14)), (1, (20, 0, 6))])
    silhouette(c, CAPE_BOX, cape_parts, fill, (255, 90, 110), (1.6, 1.4))
    c.save()
    c.translate(x0, y0)
    for i in range(4):
        c.move_to(-2 - i * 6, 10 + i * 4)
        c.curve_to(-20 - i * 12, 50, -40 - i * 14, 90, -56 - i * 12, 126)
    c.set_source_rgba(0, 0, 0, 0.35)
    c.set_line_width(2)
    c.stroke()
    c.restore()


def bat(c, up):
    """A bat centred at (0, 0), wings raised or lowered."""
    c.save()
    lift = -9 if up else 6
    c.move_to(0, -3)
    for side in (-1, 1):
        c.move_to(0, -2)
        c.curve_to(side * 6, -4 + lift * 0.4, side * 10, -3 + lift, side * 15, lift - 1)
        c.line_to(side * 12, lift + 3)
        c.line_to(side * 9, lift * 0.6 + 3)
        c.line_to(side * 6, lift * 0.3 + 4)
        c.line_to(side * 3, 2)
        c.close_path()
    c.arc(0, 0, 3, 0, 2 * math.pi)
    c.move_to(-2, -2)
    c.line_to(-2.6, -5.5)
    c.line_to(-0.6, -3)
    c.move_to(2, -2)
    c.line_to(2.6, -5.5)
    c.line_to(0.6, -3)
    c.set_source(cairo.SolidPattern(0.04, 0.02, 0.06))
    c.fill()
    c.restore()


# ---------------------------------------------------------------- logo

TITLE_FILL = [(0, (255, 252, 224)), (0.25, (255, 222, 120)), (0.5, (214, 150, 48)), (0.56, (170, 100, 24)),
              (0.75, (236, 180, 70)), (1, (255, 226, 140))]


def title_path(c):
    text_path(c, "托尔瓦", W / 2, TITLE_Y, 112, CJK_FONT, spacing=10)


def title(c):
    glow = soft_shape(W, H, lambda g: (title_path(g), g.set_line_width(20), g.stroke_preserve()),
                      (150, 10, 30), 14, 0.9)
    paint_surface(c, glow)
    shadow = soft_shape(W, H, lambda g: (g.translate(0, 7), title_path(g), g.set_line_width(16),
                                         g.stroke_preserve()), (0, 0, 0), 5, 0.8)
    paint_surface(c, shadow)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    title_path(c)
    c.set_line_width(15)
    c.set_source_rgba(*rgb((30, 2, 6)))
    c.stroke_preserve()
    c.set_line_width(10)
    c.set_source(linear(0, TITLE_Y - 60, 0, TITLE_Y + 60, [(0, (220, 40, 60)), (1, (100, 0, 20))]))
    c.stroke_preserve()
    c.set_line_width(3.5)
    c.set_source(gold(0, TITLE_Y - 60, 0, TITLE_Y + 60))
    c.stroke_preserve()
    c.set_source(linear(0, TITLE_Y - 56, 0, TITLE_Y + 56, TITLE_FILL))
    c.fill_preserve()
    c.save()
    c.clip()
    # bevel: a bright upper edge and a darker lower edge inside each stroke
    hi = soft_shape(W, H, lambda g: (g.translate(0, 3), title_path(g),
                                     g.rectangle(0, 0, W, H), g.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)),
                    (90, 40, 0), 2, 0.7)
    paint_surface(c, hi)
    lo = soft_shape(W, H, lambda g: (g.translate(0, -3), title_path(g),
                                     g.rectangle(0, 0, W, H), g.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)),
                    (255, 255, 235), 1.5, 0.9)
    paint_surface(c, lo)
    c.restore()
    ornament(c, W / 2, TITLE_Y + 62)


def ornament(c, cx, y):
    """Gold filigree bar under the title with a blood ruby at its heart."""
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    trim = gold(cx - 170, y - 10, cx + 170, y + 10)
    for width, src in ((5, cairo.SolidPattern(*rgb((40, 8, 4)))), (2.6, trim)):
        for side in (-1, 1):
            c.move_to(cx + side * 16, y)
            c.curve_to(cx + side * 60, y - 8, cx + side * 110, y + 10, cx + side * 170, y - 2)
            c.move_to(cx + side * 130, y + 4)
            c.curve_to(cx + side * 150, y + 16, cx + side * 170, y + 12, cx + side * 176, y + 2)
            c.move_to(cx + side * 70, y - 3)
            c.curve_to(cx + side * 82, y - 14, cx + side * 96, y - 12, cx + side * 100, y - 4)
        c.set_line_width(width)
        c.set_source(src)
        c.stroke()
    c.save()
    c.translate(cx, y)
    c.move_to(0, -13)
    c.curve_to(5, -6, 10, 0, 10, 5)
    c.curve_to(10, 11, 5, 15, 0, 15)
    c.curve_to(-5, 15, -10, 11, -10, 5)
    c.curve_to(-10, 0, -5, -6, 0, -13)
    c.set_source_rgba(*rgb((40, 0, 6)))
    c.set_line_width(3)
    c.stroke_preserve()
    c.set_source(radial(0, 6, 0, 13, [(0, (255, 90, 100)), (0.5, (190, 10, 30)), (1, (90, 0, 12))],
                        fx=-3, fy=2))
    c.fill()
    c.restore()
    sparkle(c, cx - 3, y + 1, 5)


def title_glow(c):
    g = soft_shape(W, H, lambda s: (title_path(s), s.set_line_width(10), s.stroke_preserve()),
                   (255, 210, 120), 10, 1.0)
    paint_surface(c, g)


def subtitle(c):
    cx, cy = W / 2, SUBTITLE_Y
    w, h = 260, 40
    sh = soft_shape(W, H, lambda g: g.rectangle(cx - w / 2, cy - h / 2 + 4, w, h), (0, 0, 0), 6, 0.6)
    paint_surface(c, sh)
    pts = [(cx - w / 2 - 22, cy - h / 2), (cx + w / 2 + 22, cy - h / 2), (cx + w / 2 + 8, cy),
           (cx + w / 2 + 22, cy + h / 2), (cx - w / 2 - 22, cy + h / 2), (cx - w / 2 - 8, cy)]
    polygon(c, pts)
    c.set_source(linear(0, cy - h / 2, 0, cy + h / 2, [(0, (150, 16, 34)), (0.5, (100, 4, 22)),
                                                       (1, (60, 0, 12))]))
    c.fill_preserve()
    c.set_source(gold(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2))
    c.set_line_width(2.4)
    c.stroke()
    for dy in (-h / 2 + 5, h / 2 - 5):
        c.move_to(cx - w / 2 - 4, cy + dy)
        c.line_to(cx + w / 2 + 4, cy + dy)
    c.set_source_rgba(1, 0.8, 0.45, 0.45)
    c.set_line_width(1)
    c.stroke()
    fancy_text(c, W, H, "暗夜宝石战记", cx, cy, 24,
               linear(0, cy - 12, 0, cy + 12, [(0, (255, 248, 225)), (1, (236, 200, 130))]),
               outline=(40, 0, 6), outline_w=1.6, shadow=0.5, spacing=10)


SPARKS = [(176, 170), (300, 250), (386, 166)]


def spark_img(c):
    sparkle(c, 0, 0, 15, (255, 250, 225))


def black(c):
    c.set_source_rgb(0, 0, 0)
    c.paint()


# ---------------------------------------------------------------- rig


def build_layers():
    return {
        "sky": Layer(0, 0, W, H, sky),
        "moon_glow": Layer(MOON[0] - 200, MOON[1] - 200, 400, 400, moon_glow, shrink=2),
        "moon": Layer(MOON[0] - MOON[2] - 2, MOON[1] - MOON[2] - 2, 2 * MOON[2] + 4, 2 * MOON[2] + 4, moon),
        "cloud_a": Layer(0, 250, 300, 110, lambda c: clouds(c, 10, 266, 270, 80, 91, (200, 170, 220)), 1),
        "cloud_b": Layer(250, 160, 290, 90, lambda c: clouds(c, 270, 176, 260, 60, 92, (255, 236, 210)), 1),
        "mountains": Layer(0, 540, W, 230, mountains),
        "castle": Layer(*CASTLE_BOX, castle),
        "window_glow": Layer(220, 460, 320, 240, window_glow, shrink=2),
        "ground": Layer(*GROUND_BOX, ground),
        "cape": Layer(*CAPE_BOX, cape),
        "hero": Layer(*HERO_BOX, hero),
        "fog": Layer(0, 650, W, 260, fog, shrink=2),
        "vignette": Layer(0, 0, W, H, vignette, shrink=4),
        "title_glow": Layer(40, TITLE_Y - 90, 460, 180, title_glow, shrink=2),
        "title": Layer(40, TITLE_Y - 100, 460, 196, title),
        "subtitle": Layer(110, SUBTITLE_Y - 32, 320, 64, subtitle),
    }


def small(w, h, draw):
    s, c = surface(w, h)
    c.translate(w / 2, h / 2)
    draw(c)
    return s


def rig(layers, sheet):
    sk = Skeleton((W, H))
    for name, layer in layers.items():
        sheet.add(name, layer.surf)
    sheet.add("flag", small(44, 22, lambda c: (c.translate(-22, -8), flag(c))))
    sheet.add("bat_up", small(34, 26, lambda c: bat(c, True)))
    sheet.add("bat_down", small(34, 26, lambda c: bat(c, False)))
    sheet.add("spark", small(32, 32, spark_img))
    sheet.add("black", small(8, 8, black))

    def place(slot, bone_parent="root", blend="normal", color="ffffffff", bone=None):
        layer = layers[slot]
        x, y = layer.centre()
        b = sk.bone(bone or slot, bone_parent, x=x, y=y)
        sk.slot(slot, b, slot, scaleX=layer.shrink, scaleY=layer.shrink, color=color, blend=blend)

    place("sky")
    place("moon_glow", blend="additive")
    place("moon")
    place("cloud_b")
    place("mountains")
    place("cloud_a")
    place("castle")
    place("window_glow", blend="additive", color=alpha(0.8))
    for i, (px, py) in enumerate(((372, 348), (466, 384))):
        x, y = to_skel(px, py)
        sk.bone(f"flag{i}", "castle", x=x - layers["castle"].centre()[0], y=y - layers["castle"].centre()[1])
        sk.slot(f"flag{i}", f"flag{i}", "flag", x=22, y=-3)
    for i in range(3):
        x, y = bat_at(i, 0)
        sk.bone(f"bat{i}", x=x, y=y)
        sk.slot(f"bat{i}", f"bat{i}", "bat_up", scaleX=[1.0, 0.8, 0.65][i], scaleY=[1.0, 0.8, 0.65][i])
    place("ground")
    cx, cy = to_skel(*CAPE_PIVOT)
    sk.bone("cape", x=cx, y=cy)
    lx, ly = layers["cape"].centre()
    sk.slot("cape", "cape", "cape", x=lx - cx, y=ly - cy)
    place("hero")
    place("fog", color=alpha(0.9))
    place("vignette")
    sk.bone("fade", scaleX=W / 8 + 1, scaleY=H / 8 + 1)
    sk.slot("fade", "fade", "black", color=alpha(0))
    tx, ty = to_skel(W / 2, TITLE_Y)
    sk.bone("title", x=tx, y=ty)
    for name in ("title_glow", "title"):
        lx, ly = layers[name].centre()
        sk.slot(name, "title", name, x=lx - tx, y=ly - ty, scaleX=layers[name].shrink,
                scaleY=layers[name].shrink, blend="additive" if name == "title_glow" else "normal",
                color=alpha(0.35) if name == "title_glow" else "ffffffff")
    for i, (px, py) in enumerate(SPARKS):
        x, y = to_skel(px, py)
        sk.bone(f"spark{i}", "title", x=x - tx, y=y - ty, scaleX=0, scaleY=0)
        sk.slot(f"spark{i}", f"spark{i}", "spark", blend="additive")
    place("subtitle")
    return sk


BAT_PATHS = [((372, 330), 70, 26, 0.0), ((372, 330), 96, 34, 0.4), ((466, 370), 52, 20, 0.7)]


def bat_at(i, u):
    """Skeleton position of bat i at fraction u of its loop round a tower."""
    (cx, cy), rx, ry, phase = BAT_PATHS[i]
    a = 2 * math.pi * (u + phase)
    return to_skel(cx + rx * math.cos(a), cy - 40 + ry * math.sin(a))


def animate(sk):
    s = sk.animation("Start", START)
    s.color("fade", [(0, alpha(1), "ease"), (1.1, alpha(0))])
    s.translate("moon", [(0, 0, -40, "ease"), (1.6, 0, 0)])
    s.translate("moon_glow", [(0, 0, -40, "ease"), (1.6, 0, 0)])
    s.color("moon_glow", [(0, alpha(0), "ease"), (1.6, alpha(0.75))])
    s.translate("cloud_a", [(0, -40, 0, "ease"), (START, 0, 0)])
    s.translate("cloud_b", [(0, 40, 0, "ease"), (START, 0, 0)])
    s.color("title", [(0, alpha(0)), (0.5, alpha(0), "ease"), (1.0, alpha(1))])
    s.scale("title", [(0, 2.6, 2.6), (0.5, 2.6, 2.6, "ease"), (1.15, 0.92, 0.92, "ease"), (1.45, 1, 1)])
    s.rotate("title", [(0, -8), (0.5, -8, "ease"), (1.15, 0)])
    s.translate("title", [(0, 0, -120), (0.5, 0, -120, "ease"), (1.15, 0, 0)])
    s.color("title_glow", [(0, alpha(0)), (1.1, alpha(0), "ease"), (1.35, alpha(1), "ease"),
                           (START, alpha(0.35))])
    s.color("subtitle", [(0, alpha(0)), (1.3, alpha(0), "ease"), (1.8, alpha(1))])
    s.translate("subtitle", [(0, 0, -24), (1.3, 0, -24, "ease"), (1.8, 0, 0)])
    s.scale("spark1", [(0, 0, 0), (1.2, 0, 0, "ease"), (1.45, 1.4, 1.4, "ease"), (1.8, 0, 0)])
    s.rotate("spark1", [(1.2, 0), (1.8, 120)])
    s.color("window_glow", [(0, alpha(0)), (0.6, alpha(0), "ease"), (1.4, alpha(0.8))])

    t = sk.animation("Still", STILL)
    t.color("moon_glow", [(0, alpha(0.75), "ease"), (1.5, alpha(1.0), "ease"), (STILL, alpha(0.75))])
    t.scale("moon_glow", [(0, 1, 1, "ease"), (1.5, 1.08, 1.08, "ease"), (STILL, 1, 1)])
    t.color("title_glow", [(0, alpha(0.35), "ease"), (1.5, alpha(0.8), "ease"), (STILL, alpha(0.35))])
    t.scale("title", [(0, 1, 1, "ease"), (1.5, 1.02, 1.02, "ease"), (STILL, 1, 1)])
    for i, start in enumerate((0.3, 1.3, 2.2)):
        t.scale(f"spark{i}", [(0, 0, 0), (start, 0, 0, "ease"), (start + 0.25, 1.2, 1.2, "ease"),
                              (start + 0.6, 0, 0)])
        t.rotate(f"spark{i}", [(start, 0), (start + 0.6, 90)])
    t.color("window_glow", [(0, alpha(0.8)), (0.4, alpha(0.6)), (0.7, alpha(0.9)), (1.6, alpha(0.7)),
                            (2.1, alpha(1.0)), (2.6, alpha(0.65)), (STILL, alpha(0.8))])
    for i, phase in enumerate((0.0, 0.7)):
        sign = 1 if i == 0 else -1
        swing = [(k * STILL / 6, sign * (6 if k % 2 else -4), "ease") for k in range(1, 6)]
        t.rotate(f"flag{i}", [(0, 0, "ease")] + swing + [(STILL, 0)])
        t.scale(f"flag{i}", [(0, 1, 1, "ease"), (0.5 + phase, 0.86, 1.08, "ease"),
                             (1.5 + phase, 1.0, 0.96, "ease"), (STILL, 1, 1)])
    t.rotate("cape", [(0, 0, "ease"), (0.8, 4, "ease"), (1.6, -2, "ease"), (2.3, 3, "ease"), (STILL, 0)])
    t.scale("cape", [(0, 1, 1, "ease"), (1.2, 1.05, 0.98, "ease"), (STILL, 1, 1)])
    t.translate("cloud_a", [(0, 0, 0, "ease"), (1.5, -12, 0, "ease"), (STILL, 0, 0)])
    t.translate("cloud_b", [(0, 0, 0, "ease"), (1.5, 10, 0, "ease"), (STILL, 0, 0)])
    t.translate("fog", [(0, 0, 0, "ease"), (1.5, 22, 0, "ease"), (STILL, 0, 0)])
    t.color("fog", [(0, alpha(0.9), "ease"), (1.5, alpha(0.7), "ease"), (STILL, alpha(0.9))])
    for i in range(len(BAT_PATHS)):
        x0, y0 = bat_at(i, 0)
        keys = []
        for k in range(13):
            x, y = bat_at(i, k / 12)
            keys.append((k * STILL / 12, x - x0, y - y0))
        t.translate(f"bat{i}", keys)
        flap = 0.11 + 0.02 * i
        regions, k = [], 0
        while k * flap < STILL:
            regions.append((k * flap, "bat_up" if k % 2 == 0 else "bat_down"))
            k += 1
        t.region(f"bat{i}", regions)
    for i in range(3):
        s.color(f"bat{i}", [(0, alpha(0)), (1.0, alpha(0)), (1.6, alpha(1))])


def main():
    sheet = Sheet(1024)
    layers = build_layers()
    sk = rig(layers, sheet)
    animate(sk)
    sheet.write_atlas(os.path.join(OUT, "Tolva.atlas"), "Tolva.png")
    sk.write(os.path.join(OUT, "skeletonfengmian.json"))


if __name__ == "__main__":
    main()
