"""The opening story (Res/Spine/DialogAction: skeleton.json, juqing.atlas, juqing.png) and the main
menu's background (Image/menu_bg.png).

The story is six illustrated panels, one non-looped animation each ("action1".."action6"), under a
parchment caption scroll that stays while the panels change. Every panel is drawn in screen
coordinates (540 x 960, y down) as the title scene is, and its slots show only in its own animation:
their setup region is empty and the panel's animation keys them in at time 0.

    make_story.py RESOURCES_DIR
"""

import math
import os
import random
import sys

import cairo

import gems
from atlas import Sheet
from paint import (BROWN, CJK_FONT, corner_flourish, fancy_text, gold, gold_frame, linear, mask_noise,
                   paint_surface, parchment, polygon, radial, rgb, rounded_rect, save, silhouette, soft_shape,
                   sparkle, surface, text_path)
from skeleton import Skeleton, alpha
from title import (CAPE_BOX, CAPE_PIVOT, HERO, HERO_BOX, Layer, bat, cape_parts, castle_shape, clouds, flag,
                   hero_parts, moon, to_skel)

RES = sys.argv[1] if len(sys.argv) > 1 else "Resources"
OUT = os.path.join(RES, "Res", "Spine", "DialogAction")
MENU_BG = os.path.join(RES, "Image", "menu_bg.png")
W, H = 540, 960
FADE_IN, FADE_OUT = 0.45, 0.4

CAPTIONS = [
    ("很久以前，七色宝石守护着大地，", "月光下的小村庄宁静而安详。"),
    ("吸血鬼领主在古堡中苏醒，率领魔物大军，", "夺走了大地上所有的宝石。"),
    ("魔物的铁蹄踏过家园，", "失去宝石庇护的村庄陷入了火海。"),
    ("幸存的少年握紧长剑，立下誓言：", "“我一定要夺回所有的宝石！”"),
    ("他发现：把三颗相同的宝石连成一线，", "就能释放出宝石沉睡的力量！"),
    ("穿过一百道关卡，直抵吸血鬼的古堡——", "少年的征途，就此开始！"),
]
DURATIONS = [4.5, 4.5, 4.0, 4.5, 5.0, 5.0]
SCROLL = (270, 858, 512, 176)   # centre x, centre y, width, height


# ---------------------------------------------------------------- rig helpers

class Story:
    """The skeleton and its sheet, with the slots each panel owns."""

    def __init__(self):
        self.sheet = Sheet(2048)
        self.sk = Skeleton((W, H))
        self.at = {"root": (0.0, 0.0)}       # setup position of every bone in skeleton space
        self.owned = {k: [] for k in range(1, 7)}
        self.regions = set()

    def region(self, name, surf):
        if name not in self.regions:
            self.sheet.add(name, surf)
            self.regions.add(name)
        return name

    def bone(self, name, parent, x, y, **kw):
        """A bone whose setup position is (x, y) in skeleton space."""
        px, py = self.at[parent]
        self.sk.bone(name, parent, x=x - px, y=y - py, **kw)
        self.at[name] = (x, y)
        return name

    def layer(self, panel, name, layer, parent=None, blend="normal", color="ffffffff"):
        """A slot on its own bone that shows `layer` where it was drawn."""
        self.region(name, layer.surf)
        x, y = layer.centre()
        self.bone(name, parent or f"panel{panel}", x, y)
        self.sk.slot(name, name, None, scaleX=layer.shrink, scaleY=layer.shrink, color=color, blend=blend)
        self.owned[panel].append((name, name))
        return name

    def sprite(self, panel, name, region, sx, sy, parent=None, scale=1.0, blend="normal", color="ffffffff",
               rotation=0):
        """A slot on its own bone at screen point (sx, sy) showing a region drawn around its centre."""
        x, y = to_skel(sx, sy)
        self.bone(name, parent or f"panel{panel}", x, y, rotation=rotation)
        self.sk.slot(name, name, None, scaleX=scale, scaleY=scale, color=color, blend=blend)
        self.owned[panel].append((name, region))
        return name

    def animation(self, panel):
        a = self.sk.animation(f"action{panel}", DURATIONS[panel - 1])
        for slot, region in self.owned[panel]:
            a.region(slot, [(0, region)])
        return a


def small(w, h, draw):
    s, c = surface(w, h)
    c.translate(w / 2, h / 2)
    draw(c)
    return s


def loop_keys(duration, period, values, curve="ease", phase=0.0):
    """Keys (time, *value) repeating `values` every `period` seconds across the whole animation."""
    step = period / len(values)
    keys, k = [], 0
    while True:
        t = phase + k * step
        if t > duration:
            break
        if t >= 0:
            keys.append((t, *values[k % len(values)], curve))
        k += 1
    if not keys or keys[0][0] > 0:
        keys.insert(0, (0, *values[-1 % len(values)], curve))
    return keys


def fades(d, start=0.0, rise=0.5, hold_to=None, fall=0.3, peak=1.0):
    """Colour keys: transparent, up to `peak` from `start` over `rise`, down over `fall` to the end."""
    end = hold_to if hold_to is not None else d
    keys = [(0, alpha(0))]
    if start > 0:
        keys.append((start, alpha(0), "ease"))
    else:
        keys[0] = (0, alpha(0), "ease")
    keys.append((start + rise, alpha(peak)))
    if fall:
        keys.append((max(start + rise, end - fall), alpha(peak), "ease"))
        keys.append((end, alpha(0)))
    return keys


def star_points(n, seed, top, bottom, left=0, right=W):
    rnd = random.Random(seed)
    return [(rnd.uniform(left, right), rnd.uniform(top, bottom), rnd.choice((0.5, 0.7, 0.9, 1.2)),
             rnd.uniform(0.3, 1.0)) for _ in range(n)]


def stars(c, n, seed, top, bottom):
    for x, y, r, a in star_points(n, seed, top, bottom):
        fade = max(0.0, 1 - (y - top) / (bottom - top))
        c.arc(x, y, r, 0, 2 * math.pi)
        c.set_source_rgba(1, 0.96, 0.88, a * fade)
        c.fill()


def soft_blob(c, x, y, rx, ry, color, a):
    c.save()
    c.translate(x, y)
    c.scale(rx, ry)
    c.set_source(radial(0, 0, 0, 1, [(0, color + (a,)), (0.6, color + (a * 0.45,)), (1, color + (0,))]))
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.fill()
    c.restore()


def glow_dot(size, color):
    return small(size, size, lambda c: (c.set_source(radial(0, 0, 0, size / 2, [
        (0, (255, 255, 255, 255)), (0.25, color + (220,)), (0.6, color + (70,)), (1, color + (0,))])),
        c.paint()))


def black_square(c):
    c.set_source_rgb(0, 0, 0)
    c.paint()


def blade_glint(c):
    sparkle(c, 0, 0, 22, (255, 250, 230))


# ---------------------------------------------------------------- figures

def hero_figure(scale, lit=(255, 120, 130), glow_eyes=True):
    """The title's hooded swordsman (body and cape as separate images) drawn at `scale` for close-ups.
    Returns (body, cape, feet offset in body image, cape pivot offset in cape image)."""
    bx, by, bw, bh = HERO_BOX
    body, c = surface(bw * scale, bh * scale)

    def body_parts(m):
        m.save()
        m.scale(scale, scale)
        m.translate(-bx, -by)
        hero_parts(m)
        m.restore()

    fill = linear(0, 0, 0, bh * scale, [(0, (34, 20, 38)), (1, (8, 6, 12))])
    silhouette(c, (0, 0, bw * scale, bh * scale), body_parts, fill, lit, (-1.6 * scale, 1.2 * scale))
    c.scale(scale, scale)
    c.translate(-bx, -by)
    x0, y0 = HERO
    if glow_eyes:
        for ex in (10, 15):
            c.arc(x0 + ex, y0 - 172, 1.3, 0, 2 * math.pi)
            c.set_source_rgba(1, 0.3, 0.3, 0.95)
            c.fill()
    c.move_to(x0 + 46.5, y0 - 100)
    c.line_to(x0 + 46.5, y0 - 6)
    c.set_source(linear(0, y0 - 100, 0, y0, [(0, (255, 210, 210, 210)), (1, (255, 200, 200, 0))]))
    c.set_line_width(0.8)
    c.stroke()
    c.arc(x0 + 46.6, y0 - 125, 1.8, 0, 2 * math.pi)
    c.set_source_rgba(1, 0.25, 0.3, 1)
    c.fill()

    kx, ky, kw, kh = CAPE_BOX
    cape_img, cc = surface(kw * scale, kh * scale)

    def cape_shape(m):
        m.save()
        m.scale(scale, scale)
        m.translate(-kx, -ky)
        cape_parts(m)
        m.restore()

    px, py = CAPE_PIVOT
    cfill = linear((px - kx) * scale, (py - ky) * scale, (px - kx - 100) * scale, (py - ky + 130) * scale,
                   [(0, (150, 14, 36)), (0.45, (96, 4, 24)), (1, (34, 0, 8))])
    silhouette(cc, (0, 0, kw * scale, kh * scale), cape_shape, cfill, (255, 110, 120),
               (1.4 * scale, 1.2 * scale))
    cc.scale(scale, scale)
    cc.translate(-kx, -ky)
    cc.save()
    cc.translate(px, py)
    for i in range(4):
        cc.move_to(-2 - i * 6, 10 + i * 4)
        cc.curve_to(-20 - i * 12, 50, -40 - i * 14, 90, -56 - i * 12, 126)
    cc.set_source_rgba(0, 0, 0, 0.35)
    cc.set_line_width(2)
    cc.stroke()
    cc.restore()
    feet = ((x0 - bx) * scale, (y0 - by) * scale)
    pivot = ((px - kx) * scale, (py - ky) * scale)
    return body, cape_img, feet, pivot


def place_hero(story, panel, name, feet_x, feet_y, scale, parent=None, lit=(255, 120, 130), flip=False):
    """Adds the hero (cape behind the body, both on one bone at the feet) standing at a screen point."""
    body, cape_img, feet, pivot = hero_figure(scale, lit)
    story.region(f"{name}_body", body)
    story.region(f"{name}_cape", cape_img)
    fx, fy = to_skel(feet_x, feet_y)
    story.bone(name, parent or f"panel{panel}", fx, fy, scaleX=-1 if flip else 1)
    # the cape pivots at the shoulder, in the bone's (unflipped) space
    sx = (CAPE_PIVOT[0] - HERO[0]) * scale
    sy = -(CAPE_PIVOT[1] - HERO[1]) * scale
    story.sk.bone(f"{name}_cape", name, x=sx, y=sy)
    story.at[f"{name}_cape"] = (fx + sx, fy + sy)
    cw, ch = cape_img.get_width(), cape_img.get_height()
    story.sk.slot(f"{name}_cape", f"{name}_cape", None, x=cw / 2 - pivot[0], y=-(ch / 2 - pivot[1]))
    story.owned[panel].append((f"{name}_cape", f"{name}_cape"))
    bw, bh = body.get_width(), body.get_height()
    story.sk.slot(f"{name}_body", name, None, x=bw / 2 - feet[0], y=-(bh / 2 - feet[1]))
    story.owned[panel].append((f"{name}_body", f"{name}_body"))
    return name


def cape_wave(a, name, d, amp=4.0, period=1.6):
    a.rotate(f"{name}_cape", loop_keys(d, period, [(amp,), (-amp * 0.5,)]))
    a.scale(f"{name}_cape", loop_keys(d, period * 1.3, [(1.05, 0.98), (1.0, 1.0)]))


def shaped(c, pts):
    """Fills a closed outline of ('m'|'l'|'c', coords...) steps."""
    for op, *v in pts:
        {"m": c.move_to, "l": c.line_to, "c": c.curve_to}[op](*v)
    c.close_path()
    c.fill()


def oval(c, x, y, rx, ry, rot=0.0):
    c.save()
    c.translate(x, y)
    c.rotate(rot)
    c.scale(rx, ry)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()
    c.fill()


def brute_parts(c, x, base, s, club=True):
    """A hunched, horned brute facing left with a spiked club, feet on `base`."""
    c.save()
    c.translate(x, base)
    c.scale(s, s)
    shaped(c, [("m", -30, -60), ("c", -44, -80, -40, -118, -14, -132), ("c", 14, -142, 44, -128, 52, -100),
               ("c", 58, -80, 50, -62, 40, -56), ("l", -24, -52)])                 # torso
    oval(c, -22, -132, 17, 15)                                                     # head, forward
    shaped(c, [("m", -30, -140), ("c", -40, -158, -34, -170, -22, -176), ("c", -30, -164, -28, -152, -20, -144)])
    shaped(c, [("m", -12, -144), ("c", -4, -162, 8, -168, 20, -166), ("c", 8, -160, 2, -152, -2, -140)])
    shaped(c, [("m", -26, -60), ("l", -34, -24), ("l", -40, 0), ("l", -18, 0), ("l", -14, -30), ("l", -6, -58)])
    shaped(c, [("m", 14, -60), ("l", 22, -26), ("l", 20, 0), ("l", 42, 0), ("l", 40, -30), ("l", 36, -58)])
    shaped(c, [("m", -26, -116), ("c", -50, -106, -62, -86, -66, -64), ("l", -56, -58),
               ("c", -50, -78, -40, -92, -20, -98)])                               # arm down front
    if club:
        c.save()
        c.translate(30, -118)
        c.rotate(-0.5)
        shaped(c, [("m", -5, 0), ("l", 5, 0), ("l", 9, -70), ("c", 10, -84, -10, -84, -9, -70)])
        for k in range(4):
            polygon(c, [(-9, -50 - k * 8), (-15, -54 - k * 8), (-8, -58 - k * 8)])
            polygon(c, [(9, -50 - k * 8), (15, -54 - k * 8), (8, -58 - k * 8)])
        c.fill()
        c.restore()
        shaped(c, [("m", 30, -122), ("c", 40, -110, 44, -96, 36, -88), ("l", 24, -96)])
    c.restore()


def brute_eyes(x, base, s):
    return [(x + (-30) * s, base - 134 * s), (x + (-20) * s, base - 136 * s)]


def skeleton_parts(c, x, base, s):
    """A skeletal spearman facing left: thin limbs, round skull, tall spear."""
    c.save()
    c.translate(x, base)
    c.scale(s, s)
    oval(c, -2, -118, 10, 11)
    shaped(c, [("m", -10, -104), ("l", 10, -104), ("l", 8, -62), ("l", -8, -62)])
    c.set_line_width(4.5)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    for (ax, ay), (bx2, by2) in (((-5, -62), (-12, -30)), ((-12, -30), (-14, 0)), ((5, -62), (10, -30)),
                                 ((10, -30), (14, 0)), ((-8, -100), (-24, -80)), ((-24, -80), (-30, -96)),
                                 ((8, -100), (16, -80))):
        c.move_to(ax, ay)
        c.line_to(bx2, by2)
    c.stroke()
    c.set_line_width(3)
    c.move_to(-34, -150)
    c.line_to(-26, -20)
    c.stroke()
    polygon(c, [(-35, -150), (-39, -166), (-34, -180), (-30, -166)])
    c.fill()
    oval(c, 4, -70, 14, 8)                                                          # ragged loincloth
    c.restore()


def wolf_parts(c, x, base, s):
    """A gaunt wolf prowling left."""
    c.save()
    c.translate(x, base)
    c.scale(s, s)
    shaped(c, [("m", -40, -44), ("c", -30, -56, 10, -60, 36, -50), ("c", 50, -46, 58, -34, 62, -22),
               ("l", 70, -30), ("l", 66, -18), ("c", 60, -12, 50, -18, 44, -24), ("l", 40, -22),
               ("l", 44, 0), ("l", 36, 0), ("l", 30, -24), ("c", 10, -24, -10, -22, -24, -24), ("l", -24, 0),
               ("l", -32, 0), ("l", -36, -28), ("c", -44, -34, -48, -40, -40, -44)])
    shaped(c, [("m", -36, -44), ("c", -48, -54, -62, -54, -72, -46), ("l", -84, -40), ("l", -70, -36),
               ("c", -60, -36, -50, -34, -40, -30)])                               # head and snout
    polygon(c, [(-50, -52), (-46, -66), (-40, -50)])
    c.fill()
    c.restore()


def wolf_eyes(x, base, s):
    return [(x - 62 * s, base - 47 * s)]


def skel_eyes(x, base, s):
    return [(x - 6 * s, base - 119 * s), (x + 2 * s, base - 119 * s)]


# ---------------------------------------------------------------- shared: caption scroll, dots, hint

def scroll_image():
    cx, cy, w, h = SCROLL
    pad = 14

    def draw(c):
        x, y = pad, pad
        sh = soft_shape(w + 2 * pad, h + 2 * pad, lambda g: rounded_rect(g, x + 2, y + 6, w - 4, h - 4, 18),
                        (0, 0, 0), 8, 0.7)
        paint_surface(c, sh)
        parchment(c, x, y, w, h, 18, 301)
        gold_frame(c, x + 3, y + 3, w - 6, h - 6, 16, 5)
        for fx, fy, sx, sy in ((x + 10, y + 10, 1, 1), (x + w - 10, y + 10, -1, 1), (x + 10, y + h - 10, 1, -1),
                               (x + w - 10, y + h - 10, -1, -1)):
            corner_flourish(c, fx, fy, sx, sy, 34)
    return small(w + 2 * pad, h + 2 * pad, lambda c: (c.translate(-(w + 2 * pad) / 2, -(h + 2 * pad) / 2),
                                                      draw(c)))


def caption_image(lines):
    w, h = 470, 96

    def draw(c):
        c.translate(-w / 2, -h / 2)
        for i, line in enumerate(lines):
            y = 26 + i * 44
            text_path(c, line, w / 2, y, 23)
            c.set_source_rgba(*rgb((255, 244, 214), 0.55))
            c.set_line_width(3)
            c.set_line_join(cairo.LINE_JOIN_ROUND)
            c.stroke_preserve()
            c.set_source_rgba(*rgb(BROWN))
            c.fill()
    return small(w, h, draw)


def dot_image(lit):
    def draw(c):
        c.rotate(math.pi / 4)
        c.rectangle(-6, -6, 12, 12)
        c.set_source_rgba(*rgb((60, 30, 8)))
        c.set_line_width(3)
        c.stroke_preserve()
        if lit:
            c.set_source(radial(-2, -2, 0, 9, [(0, (255, 150, 150)), (0.5, (210, 20, 40)), (1, (110, 0, 16))]))
        else:
            c.set_source(linear(-6, -6, 6, 6, [(0, (200, 170, 120)), (1, (140, 110, 70))]))
        c.fill()
        c.rectangle(-6, -6, 12, 12)
        c.set_source(gold(-6, -6, 6, 6))
        c.set_line_width(1.5)
        c.stroke()
    s = small(24, 24, draw)
    if lit:
        sparkle(cairo.Context(s), 9, 9, 6, alpha=0.9)
    return s


def hint_image():
    w, h = 220, 34

    def draw(c):
        c.translate(-w / 2, -h / 2)
        rounded_rect(c, 2, 2, w - 4, h - 4, 15)
        c.set_source_rgba(0.06, 0.02, 0.04, 0.55)
        c.fill_preserve()
        c.set_source_rgba(*rgb((220, 170, 90), 0.6))
        c.set_line_width(1.2)
        c.stroke()
        text_path(c, "轻触屏幕可跳过剧情", w / 2, h / 2, 16, bold=False)
        c.set_source_rgba(*rgb((250, 232, 200), 0.95))
        c.fill()
    return small(w, h, draw)


def build_shared(story):
    sk = story.sk
    story.region("black", small(8, 8, black_square))
    sk.bone("fade", scaleX=W / 8 + 2, scaleY=H / 8 + 2)
    sk.slot("fade", "fade", "black", color=alpha(0))
    cx, cy, w, h = SCROLL
    story.region("scroll", scroll_image())
    story.bone("scroll", "root", *to_skel(cx, cy))
    sk.slot("scroll", "scroll", "scroll")
    for k, lines in enumerate(CAPTIONS, 1):
        story.region(f"caption{k}", caption_image(lines))
        story.bone(f"caption{k}", "scroll", *to_skel(cx, cy - 10))
        sk.slot(f"caption{k}", f"caption{k}", None)
        story.owned[k].append((f"caption{k}", f"caption{k}"))
    story.region("dot_off", dot_image(False))
    story.region("dot_on", dot_image(True))
    for k in range(1, 7):
        story.bone(f"dot{k}", "scroll", *to_skel(cx + (k - 3.5) * 26, cy + h / 2 - 16))
        sk.slot(f"dot{k}", f"dot{k}", "dot_off")
    story.region("hint", hint_image())
    story.bone("hint", "root", *to_skel(W / 2, 34))
    sk.slot("hint", "hint", "hint", color=alpha(0.8))
    sk.bone("fade_all", scaleX=W / 8 + 2, scaleY=H / 8 + 2)
    sk.slot("fade_all", "fade_all", "black", color=alpha(0))


def animate_shared(a, panel):
    d = DURATIONS[panel - 1]
    a.color("fade", [(0, alpha(1), "ease"), (FADE_IN, alpha(0)), (d - FADE_OUT, alpha(0), "ease"),
                     (d, alpha(1))])
    a.color(f"caption{panel}", fades(d, start=0.25, rise=0.55, fall=0.3))
    a.translate(f"caption{panel}", [(0, 0, -6), (0.25, 0, -6, "ease"), (0.8, 0, 0)])
    a.region(f"dot{panel}", [(0, "dot_on")])
    a.scale(f"dot{panel}", [(0, 0.6, 0.6), (0.3, 0.6, 0.6, "ease"), (0.6, 1.35, 1.35, "ease"), (0.9, 1.1, 1.1)])
    if panel == 1:
        a.translate("scroll", [(0, 0, -220), (0.15, 0, -220, "ease"), (0.75, 0, 6, "ease"), (0.9, 0, 0)])
        a.color("hint", [(0, alpha(0)), (0.8, alpha(0), "ease"), (1.3, alpha(0.85))])
    else:
        a.color("hint", loop_keys(d, 2.4, [(alpha(0.85),), (alpha(0.45),)]))
    if panel == 6:
        a.color("fade_all", [(0, alpha(0)), (d - 0.5, alpha(0), "ease"), (d, alpha(1))])


# ---------------------------------------------------------------- panel 1: the village under the moon

MOON1 = (140, 190)
SHRINE = (404, 452)                  # where the seven gems circle, above the shrine's spire
HOUSES = [  # x (left), base, width, wall height, roof height, chimney
    (18, 640, 70, 44, 34, True), (96, 632, 58, 40, 30, False), (150, 642, 84, 50, 40, True),
    (236, 628, 64, 42, 32, True), (292, 646, 76, 46, 36, False), (372, 640, 60, 40, 30, True),
    (470, 650, 66, 44, 34, False),
]


def sky1(c):
    c.set_source(linear(0, 0, 0, H, [(0, (6, 8, 28)), (0.3, (18, 24, 64)), (0.52, (46, 44, 104)),
                                     (0.64, (96, 74, 128)), (0.7, (60, 48, 96)), (1, (10, 10, 24))]))
    c.paint()
    mask_noise(c, (80, 90, 170), W, H, 90, 111, 0.2)
    stars(c, 150, 112, 0, 560)
    c.set_source(radial(MOON1[0], MOON1[1], 40, 380, [(0, (150, 150, 210, 90)), (1, (60, 60, 140, 0))]))
    c.paint()


def hills1(c):
    for base, amp, col, seed in ((560, 26, (52, 50, 104), 121), (596, 18, (36, 34, 78), 122)):
        rnd = random.Random(seed)
        pts = [(0, 700)]
        for x in range(0, W + 20, 20):
            pts.append((x, base + amp * math.sin(x / 90.0 + seed) + rnd.uniform(-4, 4)))
        pts.append((W, 700))
        polygon(c, pts)
        c.set_source(linear(0, base - amp, 0, 700, [(0, col), (1, (16, 16, 36))]))
        c.fill()


def house_path(c, x, base, w, h, roof, chimney, ruined=False):
    c.move_to(x, base)
    c.line_to(x, base - h)
    if ruined:
        c.line_to(x + w * 0.22, base - h - roof * 0.55)
        c.line_to(x + w * 0.34, base - h - roof * 0.2)
        c.line_to(x + w * 0.46, base - h - roof * 0.78)
        c.line_to(x + w * 0.62, base - h - roof * 0.3)
        c.line_to(x + w * 0.72, base - h + 6)
        c.line_to(x + w * 0.86, base - h - 4)
    else:
        c.line_to(x - 6, base - h)
        c.line_to(x + w / 2, base - h - roof)
        c.line_to(x + w + 6, base - h)
    c.line_to(x + w, base - h)
    c.line_to(x + w, base)
    c.close_path()
    if chimney and not ruined:
        c.rectangle(x + w * 0.7, base - h - roof * 0.9, 9, roof * 0.6)


def house_windows(x, base, w, h):
    return [(x + w * 0.2, base - h * 0.62, 10, 13), (x + w * 0.62, base - h * 0.62, 10, 13)]


def shrine_path(c):
    x, y = SHRINE
    c.move_to(x - 30, 640)
    c.line_to(x - 24, 600)
    c.line_to(x - 14, 596)
    c.line_to(x - 10, 520)
    c.line_to(x, y + 36)
    c.line_to(x + 10, 520)
    c.line_to(x + 14, 596)
    c.line_to(x + 24, 600)
    c.line_to(x + 30, 640)
    c.close_path()


def village_ground(c):
    c.move_to(0, 650)
    c.curve_to(120, 628, 260, 624, 380, 632)
    c.curve_to(450, 636, 500, 640, W, 646)
    c.line_to(W, 700)
    c.line_to(0, 700)
    c.close_path()


def village1(c):
    def shape(m):
        village_ground(m)
        m.fill()
        for hx, base, w, h, roof, chim in HOUSES:
            house_path(m, hx, base, w, h, roof, chim)
            m.fill()
        shrine_path(m)
        m.fill()
    fill = linear(0, 560, 0, 700, [(0, (34, 30, 70)), (1, (14, 12, 30))])
    silhouette(c, (0, 400, W, 300), shape, fill, (170, 170, 230), (1.8, 1.4))
    for hx, base, w, h, roof, chim in HOUSES:
        for wx, wy, ww, wh in house_windows(hx, base, w, h):
            c.rectangle(wx, wy, ww, wh)
            c.set_source(linear(0, wy, 0, wy + wh, [(0, (255, 224, 140)), (1, (230, 130, 40))]))
            c.fill()
            c.rectangle(wx + ww / 2 - 0.6, wy, 1.2, wh)
            c.rectangle(wx, wy + wh / 2 - 0.6, ww, 1.2)
            c.set_source_rgba(0.1, 0.06, 0.1, 0.9)
            c.fill()
    x, y = SHRINE
    c.arc(x, y + 20, 6, 0, 2 * math.pi)
    c.set_source(radial(x, y + 20, 0, 6, [(0, (255, 255, 255)), (1, (160, 200, 255))]))
    c.fill()


def village1_glow(c):
    for hx, base, w, h, roof, chim in HOUSES:
        for wx, wy, ww, wh in house_windows(hx, base, w, h):
            cx, cy = wx + ww / 2, wy + wh / 2
            c.set_source(radial(cx, cy, 0, 26, [(0, (255, 190, 90, 150)), (1, (255, 140, 40, 0))]))
            c.arc(cx, cy, 26, 0, 2 * math.pi)
            c.fill()


def meadow1(c):
    def shape(m):
        m.move_to(0, 700)
        m.curve_to(140, 676, 300, 690, W, 670)
        m.line_to(W, H)
        m.line_to(0, H)
        m.close_path()
        m.fill()
        # an old oak leaning in from the left edge
        m.move_to(-10, 730)
        m.curve_to(20, 640, 30, 560, 22, 470)
        m.curve_to(30, 470, 40, 470, 46, 474)
        m.curve_to(50, 560, 54, 640, 64, 726)
        m.close_path()
        m.fill()
        m.set_line_cap(cairo.LINE_CAP_ROUND)
        for (x0, y0), (x1, y1), wd in (((36, 520), (96, 452), 9), ((96, 452), (132, 430), 5),
                                        ((30, 500), (-10, 440), 8), ((40, 478), (60, 380), 7)):
            m.move_to(x0, y0)
            m.curve_to(x0, (y0 + y1) / 2, x1, (y0 + y1) / 2, x1, y1)
            m.set_line_width(wd)
            m.stroke()
        rnd = random.Random(133)
        for bx, by, r in ((70, 400, 46), (20, 380, 50), (120, 420, 34), (-4, 440, 40), (60, 350, 40),
                          (100, 380, 36), (140, 434, 22), (30, 330, 30)):
            for _ in range(7):
                a_ = rnd.uniform(0, 2 * math.pi)
                m.arc(bx + r * 0.6 * math.cos(a_), by + r * 0.5 * math.sin(a_), r * rnd.uniform(0.45, 0.6),
                      0, 2 * math.pi)
                m.fill()
        # fence posts along the path
        for k in range(9):
            fx = 300 + k * 30
            m.rectangle(fx, 676 - k * 0.5, 4, 26)
            m.fill()
        m.rectangle(296, 684, 250, 3)
        m.rectangle(296, 694, 250, 3)
        m.fill()
    fill = linear(0, 300, 0, H, [(0, (22, 22, 48)), (1, (6, 6, 14))])
    silhouette(c, (0, 290, W, H - 290), shape, fill, (130, 140, 210), (1.5, 1.6))
    c.save()
    c.rectangle(0, 690, W, 270)
    c.clip()
    rnd = random.Random(131)
    c.set_source_rgba(0.05, 0.05, 0.12, 1)
    for _ in range(260):
        gx, gy = rnd.uniform(0, W), rnd.uniform(690, 780)
        c.move_to(gx, gy + 8)
        c.line_to(gx + rnd.uniform(-4, 4), gy - rnd.uniform(6, 16))
        c.set_line_width(1.2)
        c.stroke()
    c.restore()


def moon_halo(c):
    x, y = MOON1
    c.set_source(radial(x, y, 0, 180, [(0, (255, 240, 210, 200)), (0.3, (220, 210, 240, 80)),
                                       (0.7, (150, 150, 220, 20)), (1, (120, 120, 200, 0))]))
    c.paint()


def moon1(c):
    from title import MOON
    c.translate(MOON1[0] - MOON[0], MOON1[1] - MOON[1])
    moon(c)


def smoke_puff(c):
    soft_blob(c, 0, 0, 22, 16, (170, 170, 200), 120)


def gem_icon(k, size):
    box = int(size * 80 / 68) + 2
    return small(box, box, gems.paint_stone(k, size))


def gem_glow(k, size):
    col = gems.gem_cut.STONES[k][3][2]
    return glow_dot(size, col)


def build_panel1(story):
    story.bone("panel1", "root", 0, 0)
    story.layer(1, "p1_sky", Layer(0, 0, W, H, sky1, shrink=2))
    story.layer(1, "p1_halo", Layer(MOON1[0] - 180, MOON1[1] - 180, 360, 360, moon_halo, shrink=2),
                blend="additive", color=alpha(0.8))
    from title import MOON
    r = MOON[2]
    story.layer(1, "p1_moon", Layer(MOON1[0] - r - 2, MOON1[1] - r - 2, 2 * r + 4, 2 * r + 4, moon1))
    story.layer(1, "p1_cloud_a", Layer(150, 230, 300, 110, lambda c: clouds(c, 160, 246, 270, 70, 141,
                                                                          (190, 190, 240))))
    story.layer(1, "p1_cloud_b", Layer(0, 320, 260, 90, lambda c: clouds(c, 10, 334, 230, 56, 142,
                                                                       (200, 190, 230))))
    story.layer(1, "p1_hills", Layer(0, 520, W, 180, hills1, shrink=2))
    story.layer(1, "p1_village", Layer(0, 400, W, 300, village1))
    story.layer(1, "p1_windows", Layer(0, 540, W, 140, village1_glow, shrink=2), blend="additive")
    story.region("puff", small(52, 40, smoke_puff))
    for i, (hx, base, w, h, roof, chim) in enumerate([hh for hh in HOUSES if hh[5]]):
        story.sprite(1, f"p1_smoke{i}", "puff", hx + w * 0.7 + 4, base - h - roof * 0.9 - 12, color=alpha(0))
    # the seven gems of the land circle above the shrine
    story.bone("p1_ring", "panel1", *to_skel(*SHRINE))
    for k in range(7):
        story.region(f"gem{k}", gem_icon(k, 30))
        story.region(f"gemglow{k}", gem_glow(k, 60))
        story.sprite(1, f"p1_glow{k}", f"gemglow{k}", *ring_point(k, 0), parent="p1_ring", blend="additive")
        story.sprite(1, f"p1_gem{k}", f"gem{k}", *ring_point(k, 0), parent="p1_ring")
    story.region("spark", small(32, 32, lambda c: sparkle(c, 0, 0, 15, (255, 250, 225))))
    story.layer(1, "p1_meadow", Layer(0, 290, W, H - 290, meadow1))
    story.region("firefly", glow_dot(22, (200, 255, 120)))
    for i in range(7):
        story.sprite(1, f"p1_fly{i}", "firefly", *FIREFLIES[i], blend="additive", color=alpha(0))


FIREFLIES = [(120, 720), (210, 700), (330, 740), (440, 708), (70, 660), (500, 730), (270, 660)]


def ring_point(k, u):
    """Screen point of gem k on its orbit at fraction u of a turn (an ellipse seen from the side)."""
    a = 2 * math.pi * (k / 7 + u)
    return SHRINE[0] + 58 * math.cos(a), SHRINE[1] + 16 * math.sin(a) - 6


def animate_panel1(story):
    a = story.animation(1)
    d = DURATIONS[0]
    a.scale("panel1", [(0, 1.08, 1.08, "ease"), (d, 1.0, 1.0)])
    a.translate("panel1", [(0, 0, -30, "ease"), (d, 0, 0)])
    a.translate("p1_moon", [(0, 0, -30, "ease"), (d, 0, 0)])
    a.translate("p1_halo", [(0, 0, -30, "ease"), (d, 0, 0)])
    a.color("p1_halo", loop_keys(d, 3.0, [(alpha(0.95),), (alpha(0.7),)]))
    a.translate("p1_cloud_a", [(0, 30, 0), (d, -20, 0)])
    a.translate("p1_cloud_b", [(0, -20, 0), (d, 26, 0)])
    a.color("p1_windows", loop_keys(d, 1.1, [(alpha(1.0),), (alpha(0.75),), (alpha(0.95),), (alpha(0.8),)],
                                    curve=None))
    for i in range(4):
        name = f"p1_smoke{i}"
        if name not in story.at:
            break
        keys_t, keys_c, keys_s = [], [], []
        period, t = 1.8, -i * 0.45
        while t < d:
            for u, dy, dx, s, al in ((0, 0, 0, 0.4, 0), (0.25, 16, 4, 0.7, 0.55), (1, 60, 18, 1.5, 0)):
                tt = t + u * period
                if 0 <= tt <= d:
                    keys_t.append((tt, dx, dy))
                    keys_s.append((tt, s, s))
                    keys_c.append((tt, alpha(al)))
            t += period
        a.translate(name, keys_t)
        a.scale(name, keys_s)
        a.color(name, keys_c)
    steps = 24
    for k in range(7):
        x0, y0 = ring_point(k, 0)
        keys, scales = [], []
        for j in range(steps + 1):
            u = j / steps * 0.45
            x, y = ring_point(k, u)
            front = math.sin(2 * math.pi * (k / 7 + u))          # 1 nearest the viewer
            keys.append((j * d / steps, x - x0, -(y - y0)))
            scales.append((j * d / steps, 0.85 + 0.2 * front, 0.85 + 0.2 * front))
        for part in (f"p1_gem{k}", f"p1_glow{k}"):
            a.translate(part, keys)
            a.scale(part, scales)
        a.color(f"p1_glow{k}", loop_keys(d, 1.4, [(alpha(0.9),), (alpha(0.5),)], phase=-k * 0.2))
    for i, (fx, fy) in enumerate(FIREFLIES):
        rnd = random.Random(150 + i)
        keys = [(0, 0, 0, "ease")]
        t = 0
        while t < d:
            t = min(d, t + rnd.uniform(0.7, 1.2))
            keys.append((t, rnd.uniform(-24, 24), rnd.uniform(-16, 24), "ease"))
        a.translate(f"p1_fly{i}", keys)
        a.color(f"p1_fly{i}", loop_keys(d, rnd.uniform(1.2, 1.8), [(alpha(0.9),), (alpha(0.15),)],
                                        phase=-rnd.uniform(0, 1)))
    animate_shared(a, 1)


# ---------------------------------------------------------------- panel 2: the vampire lord rises

BLOOD_MOON = (270, 250, 110)
LORD = (270, 300)                    # the lord's chest
ORB = (270, 150)                     # where the stolen gems gather, above his raised hands


def sky2(c):
    c.set_source(linear(0, 0, 0, H, [(0, (16, 2, 8)), (0.25, (60, 6, 18)), (0.5, (130, 20, 28)),
                                     (0.62, (190, 60, 36)), (0.7, (90, 16, 20)), (1, (14, 2, 6))]))
    c.paint()
    mask_noise(c, (30, 0, 6), W, H, 70, 211, 0.45)
    mask_noise(c, (220, 80, 50), W, H, 40, 212, 0.12)
    x, y, r = BLOOD_MOON
    c.set_source(radial(x, y, r, 420, [(0, (255, 90, 60, 110)), (1, (120, 10, 20, 0))]))
    c.paint()


def blood_moon(c):
    x, y, r = BLOOD_MOON
    c.arc(x, y, r, 0, 2 * math.pi)
    c.set_source(radial(x, y, 0, r, [(0, (255, 170, 120)), (0.6, (230, 70, 50)), (1, (150, 16, 24))],
                        fx=x - r * 0.3, fy=y - r * 0.3))
    c.fill_preserve()
    c.save()
    c.clip()
    c.translate(x - r, y - r)
    mask_noise(c, (120, 10, 20), 2 * r, 2 * r, 18, 221, 0.35)
    mask_noise(c, (255, 200, 150), 2 * r, 2 * r, 6, 222, 0.1)
    c.restore()


def crag_castle(c, cx, base, s):
    """The vampire's castle on a crag: castle_shape scaled about its gate."""
    c.save()
    c.translate(cx, base)
    c.scale(s, s)
    c.translate(-384, -760)
    castle_shape(c)
    c.fill()
    c.restore()


def castle2(c):
    def shape(m):
        crag_castle(m, 270, 560, 0.78)
        m.move_to(120, 700)
        m.curve_to(170, 640, 190, 600, 200, 556)
        m.line_to(340, 556)
        m.curve_to(350, 600, 370, 640, 420, 700)
        m.close_path()
        m.fill()
    fill = linear(0, 200, 0, 700, [(0, (40, 8, 20)), (1, (10, 2, 6))])
    silhouette(c, (100, 200, 340, 500), shape, fill, (255, 120, 90), (0, 2.0))
    rnd = random.Random(231)
    for _ in range(16):
        wx, wy = rnd.uniform(190, 350), rnd.uniform(420, 550)
        c.rectangle(wx, wy, 3, 5)
        c.set_source_rgba(1, 0.55, 0.2, 0.9)
        c.fill()


def lord_parts(c, wings=True):
    x, y = LORD
    c.save()
    c.translate(x, y)
    if wings:
        for side in (-1, 1):
            c.save()
            c.scale(side, 1)
            shaped(c, [("m", 20, -50), ("c", 60, -110, 130, -140, 200, -120), ("l", 186, -96),
                       ("c", 178, -70, 190, -40, 196, -10), ("c", 170, -30, 150, -26, 136, -4),
                       ("c", 120, -30, 100, -30, 84, -6), ("c", 74, -30, 54, -34, 40, -10),
                       ("c", 34, 20, 30, 60, 36, 120), ("l", 10, 60)])
            c.restore()
    shaped(c, [("m", -26, -56), ("c", -34, -20, -30, 30, -50, 160), ("l", 50, 160),
               ("c", 30, 30, 34, -20, 26, -56)])                                       # robe
    for side in (-1, 1):                                                                # raised arms
        c.save()
        c.scale(side, 1)
        shaped(c, [("m", 18, -52), ("c", 40, -70, 48, -100, 40, -130), ("l", 30, -132),
                   ("c", 32, -104, 26, -82, 8, -70)])
        polygon(c, [(30, -130), (26, -150), (34, -136), (38, -152), (40, -134), (48, -146), (44, -128)])
        c.fill()
        c.restore()
    for side in (-1, 1):                                                                # high collar
        polygon(c, [(side * 14, -60), (side * 46, -126), (side * 34, -70), (side * 24, -52)])
        c.fill()
    c.restore()


def lord(c):
    x, y = LORD
    fill = linear(0, y - 150, 0, y + 160, [(0, (40, 4, 14)), (0.5, (20, 2, 8)), (1, (6, 0, 4))])
    silhouette(c, (x - 210, y - 160, 420, 330), lord_parts, fill, (255, 110, 80), (0, 2.2))
    # the inside of the wings, a membrane lit by the moon behind
    c.save()
    lord_parts(c)
    c.clip()
    for side in (-1, 1):
        for k, (tx, ty) in enumerate(((200, -120), (196, -10), (136, -4), (84, -6), (40, -10))):
            c.move_to(x + side * 24, y - 50)
            c.line_to(x + side * tx * 0.96, y + ty)
        c.set_source_rgba(0.45, 0.04, 0.1, 0.55)
        c.set_line_width(2)
        c.stroke()
    c.restore()
    # pale face, black hair in a widow's peak, red eyes
    hx, hy = x, y - 76
    c.save()
    c.translate(hx, hy)
    c.move_to(0, 24)
    c.curve_to(12, 20, 17, 6, 17, -6)
    c.curve_to(17, -18, 10, -26, 0, -26)
    c.curve_to(-10, -26, -17, -18, -17, -6)
    c.curve_to(-17, 6, -12, 20, 0, 24)
    c.set_source(linear(-17, -26, 17, 24, [(0, (236, 226, 236)), (1, (150, 130, 160))]))
    c.fill()
    c.move_to(-18, -8)
    c.curve_to(-20, -24, -10, -32, 0, -32)
    c.curve_to(10, -32, 20, -24, 18, -8)
    c.curve_to(12, -18, 6, -20, 0, -12)
    c.curve_to(-6, -20, -12, -18, -18, -8)
    c.set_source_rgb(0.05, 0.02, 0.04)
    c.fill()
    for side in (-1, 1):
        polygon(c, [(side * 16, -6), (side * 26, -16), (side * 17, 2)])
        c.set_source(linear(0, -16, 0, 2, [(0, (220, 210, 220)), (1, (150, 130, 160))]))
        c.fill()
        polygon(c, [(side * 3, -6), (side * 11, -4), (side * 4, -1)])
        c.set_source_rgb(1, 0.15, 0.15)
        c.fill()
        c.move_to(side * 2, -11)
        c.line_to(side * 12, -9)
        c.set_source_rgb(0.1, 0.03, 0.06)
        c.set_line_width(1.6)
        c.stroke()
    c.move_to(-6, 12)
    c.curve_to(-2, 14, 2, 14, 6, 12)
    c.set_source_rgb(0.35, 0.05, 0.1)
    c.set_line_width(1.5)
    c.stroke()
    for side in (-1, 1):
        polygon(c, [(side * 4, 12.5), (side * 2.5, 17), (side * 1.5, 12.8)])
        c.set_source_rgb(1, 1, 1)
        c.fill()
    c.restore()
    # a blood-red jewel at his collar
    c.arc(x, y - 46, 5, 0, 2 * math.pi)
    c.set_source(radial(x - 1, y - 47, 0, 5, [(0, (255, 160, 160)), (1, (150, 0, 20))]))
    c.fill()


def lord_eyes(c):
    hx, hy = LORD[0], LORD[1] - 76
    for side in (-1, 1):
        c.set_source(radial(hx + side * 7, hy - 4, 0, 16, [(0, (255, 60, 40, 255)), (1, (255, 0, 0, 0))]))
        c.arc(hx + side * 7, hy - 4, 16, 0, 2 * math.pi)
        c.fill()


HORDE_FAR = [("brute", 40, 650, 0.45), ("skel", 90, 648, 0.5), ("skel", 120, 652, 0.46), ("wolf", 170, 650, 0.5),
             ("brute", 230, 654, 0.42), ("skel", 280, 650, 0.5), ("skel", 320, 652, 0.47), ("brute", 372, 650, 0.46),
             ("wolf", 420, 652, 0.45), ("skel", 470, 648, 0.5), ("brute", 520, 654, 0.44)]
HORDE_NEAR = [("wolf", 60, 760, 1.0), ("brute", 170, 770, 1.05), ("skel", 262, 764, 0.95), ("brute", 370, 772, 1.15),
              ("skel", 450, 760, 1.0), ("wolf", 520, 770, 0.9)]
MONSTER = {"brute": (brute_parts, brute_eyes), "skel": (skeleton_parts, skel_eyes), "wolf": (wolf_parts, wolf_eyes)}


def horde(c, members, top, ridge, fill_cols, rim, eye_col):
    def shape(m):
        m.move_to(0, ridge)
        for x in range(0, W + 30, 30):
            m.line_to(x, ridge + 6 * math.sin(x / 40.0))
        m.line_to(W, H)
        m.line_to(0, H)
        m.close_path()
        m.fill()
        for kind, x, base, s in members:
            MONSTER[kind][0](m, x, base, s)
    fill = linear(0, top, 0, H, fill_cols)
    silhouette(c, (0, top, W, H - top), shape, fill, rim, (0, 2.0))
    for kind, x, base, s in members:
        for ex, ey in MONSTER[kind][1](x, base, s):
            c.arc(ex, ey, max(1.2, 2.6 * s), 0, 2 * math.pi)
            c.set_source_rgba(*rgb(eye_col))
            c.fill()


def horde_eyes(c, members, eye_col):
    for kind, x, base, s in members:
        for ex, ey in MONSTER[kind][1](x, base, s):
            r = 12 * s
            c.set_source(radial(ex, ey, 0, r, [(0, eye_col + (220,)), (1, eye_col + (0,))]))
            c.arc(ex, ey, r, 0, 2 * math.pi)
            c.fill()


def trail(c):
    c.set_source(linear(-40, 0, 0, 0, [(0, (255, 255, 255, 0)), (1, (255, 230, 200, 200))]))
    c.move_to(-40, -1)
    c.line_to(0, -4)
    c.line_to(0, 4)
    c.line_to(-40, 1)
    c.close_path()
    c.fill()


GEM_STARTS = [(60, 640), (140, 700), (220, 660), (330, 700), (420, 650), (500, 690), (270, 720)]


def build_panel2(story):
    story.bone("panel2", "root", 0, 0)
    story.layer(2, "p2_sky", Layer(0, 0, W, H, sky2, shrink=2))
    x, y, r = BLOOD_MOON
    story.layer(2, "p2_moon", Layer(x - r - 2, y - r - 2, 2 * r + 4, 2 * r + 4, blood_moon))
    story.layer(2, "p2_cloud_a", Layer(0, 350, 300, 110, lambda c: clouds(c, 10, 366, 270, 70, 241,
                                                                        (255, 120, 90))))
    story.layer(2, "p2_cloud_b", Layer(260, 380, 280, 100, lambda c: clouds(c, 270, 394, 250, 60, 242,
                                                                          (255, 140, 100))))
    story.layer(2, "p2_lord", Layer(LORD[0] - 212, LORD[1] - 162, 424, 334, lord))
    story.bone("p2_eyes_at", "p2_lord", *to_skel(LORD[0], LORD[1] - 80))
    story.layer(2, "p2_eyes", Layer(LORD[0] - 30, LORD[1] - 100, 60, 40, lord_eyes), parent="p2_eyes_at",
                blend="additive")
    story.layer(2, "p2_castle", Layer(100, 200, 340, 500, castle2))
    story.region("orb_glow", glow_dot(120, (255, 60, 60)))
    story.sprite(2, "p2_orb", "orb_glow", *ORB, parent="p2_lord", blend="additive", color=alpha(0))
    story.layer(2, "p2_far", Layer(0, 560, W, 400, lambda c: horde(
        c, HORDE_FAR, 560, 652, [(0, (60, 12, 22)), (1, (20, 4, 8))], (255, 110, 80), (255, 200, 80)),
        shrink=1))
    story.layer(2, "p2_near", Layer(0, 560, W, 400, lambda c: horde(
        c, HORDE_NEAR, 560, 766, [(0, (16, 4, 8)), (1, (4, 0, 2))], (255, 90, 60), (255, 60, 40))))
    story.layer(2, "p2_near_eyes", Layer(0, 560, W, 240, lambda c: horde_eyes(c, HORDE_NEAR, (255, 40, 30)),
                                         shrink=2), blend="additive")
    story.region("trail", small(44, 10, lambda c: (c.translate(20, 0), trail(c))))
    for k in range(7):
        story.bone(f"p2_fly{k}", "panel2", *to_skel(*GEM_STARTS[k]))
        story.sk.slot(f"p2_trail{k}", f"p2_fly{k}", None, x=-18, blend="additive", color=alpha(0))
        story.owned[2].append((f"p2_trail{k}", "trail"))
        story.sk.slot(f"p2_gem{k}", f"p2_fly{k}", None, color=alpha(0))
        story.owned[2].append((f"p2_gem{k}", f"gem{k}"))
    story.region("bat_up", small(34, 26, lambda c: bat(c, True)))
    story.region("bat_down", small(34, 26, lambda c: bat(c, False)))
    for i in range(6):
        story.sprite(2, f"p2_bat{i}", "bat_up", *BATS2[i][0], scale=BATS2[i][2])
    story.region("white", small(8, 8, lambda c: (c.set_source_rgb(1, 1, 1), c.paint())))
    story.sprite(2, "p2_flash", "white", W / 2, H / 2, blend="additive", color=alpha(0, "ffd8cc"))


BATS2 = [((-30, 420), (570, 180), 1.2), ((-60, 500), (560, 300), 0.9), ((600, 380), (-40, 200), 1.0),
         ((580, 470), (-50, 360), 0.8), ((-40, 300), (580, 110), 0.7), ((600, 260), (-60, 120), 0.75)]


def gem_path(k, u):
    """Screen point of stolen gem k at fraction u of its flight: a rising curve into the orb."""
    sx, sy = GEM_STARTS[k]
    ox, oy = ORB
    side = -1 if sx < ox else 1
    cx, cy = sx + side * 120, (sy + oy) / 2 + 40
    x = (1 - u) ** 2 * sx + 2 * (1 - u) * u * cx + u * u * ox
    y = (1 - u) ** 2 * sy + 2 * (1 - u) * u * cy + u * u * oy
    return x, y


def animate_panel2(story):
    a = story.animation(2)
    d = DURATIONS[1]
    a.scale("panel2", [(0, 1.0, 1.0, "ease"), (d, 1.06, 1.06)])
    a.translate("p2_lord", [(0, 0, -150), (0.3, 0, -150, "ease"), (1.6, 0, 6, "ease"), (2.0, 0, 0)])
    a.scale("p2_lord", [(0, 0.8, 0.8), (0.3, 0.8, 0.8, "ease"), (1.8, 1.0, 1.0, "ease"), (3.2, 1.04, 1.04, "ease"),
                        (d, 1.0, 1.0)])
    a.color("p2_lord", [(0, alpha(0)), (0.3, alpha(0), "ease"), (1.1, alpha(1))])
    a.color("p2_eyes", [(0, alpha(0)), (1.2, alpha(0), "ease"), (1.45, alpha(1), "ease"), (1.9, alpha(0.6)),
                        (2.8, alpha(0.6), "ease"), (3.1, alpha(1), "ease"), (d, alpha(0.7))])
    a.scale("p2_eyes", [(0, 1, 1), (1.2, 1, 1, "ease"), (1.45, 1.6, 1.6, "ease"), (1.9, 1, 1)])
    a.translate("p2_cloud_a", [(0, -20, 0), (d, 30, 0)])
    a.translate("p2_cloud_b", [(0, 20, 0), (d, -30, 0)])
    a.translate("p2_far", [(0, 0, -16), (d, -14, -6)])
    a.translate("p2_near", [(0, 0, -30, "ease"), (0.8, 0, 0), (d, -20, 0)])
    a.translate("p2_near_eyes", [(0, 0, -30, "ease"), (0.8, 0, 0), (d, -20, 0)])
    a.color("p2_near_eyes", loop_keys(d, 0.9, [(alpha(1),), (alpha(0.55),)]))
    flash = [(0, 0), (0.55, 0), (0.6, 0.7), (0.7, 0.1), (0.76, 0.5), (1.0, 0), (3.0, 0), (3.05, 0.5), (3.3, 0)]
    a.color("p2_flash", [(t, alpha(v, "ffd8cc")) for t, v in flash])
    a.scale("p2_flash", [(0, W / 8 + 2, H / 8 + 2)])
    for k in range(7):
        start = 1.4 + k * 0.2
        flight = 1.0
        keys, cols, trail_cols, rots = [], [], [], []
        x0, y0 = GEM_STARTS[k]
        for j in range(9):
            u = j / 8
            px, py = gem_path(k, u)
            keys.append((start + u * flight, px - x0, -(py - y0)))
            if j < 8:
                nx, ny = gem_path(k, (j + 1) / 8)
                rots.append((start + u * flight, math.degrees(math.atan2(ny - py, nx - px))))
        keys.insert(0, (0, 0, 0))
        a.translate(f"p2_fly{k}", keys)
        a.rotate(f"p2_fly{k}", [(0, rots[0][1])] + rots)
        a.scale(f"p2_fly{k}", [(0, 1, 1), (start, 1, 1), (start + flight, 0.45, 0.45)])
        a.color(f"p2_gem{k}", [(0, alpha(0)), (start - 0.3, alpha(0), "ease"), (start, alpha(1)),
                               (start + flight - 0.05, alpha(1)), (start + flight, alpha(0))])
        a.color(f"p2_trail{k}", [(0, alpha(0)), (start, alpha(0)), (start + 0.1, alpha(1)),
                                 (start + flight - 0.05, alpha(1)), (start + flight, alpha(0))])
    a.color("p2_orb", [(0, alpha(0)), (1.9, alpha(0), "ease"), (2.6, alpha(0.8)), (2.7, alpha(0.8), "ease"),
                       (3.0, alpha(1))] + loop_keys(d, 0.6, [(alpha(1),), (alpha(0.75),)], phase=3.0)[1:])
    a.scale("p2_orb", [(0, 0.4, 0.4), (1.9, 0.4, 0.4, "ease"), (3.0, 1.3, 1.3, "ease"), (3.4, 1.0, 1.0)])
    for i, ((sx, sy), (ex, ey), _) in enumerate(BATS2):
        delay, span = 0.2 + i * 0.35, 2.6
        a.translate(f"p2_bat{i}", [(0, 0, 0), (delay, 0, 0), (min(d, delay + span), ex - sx, -(ey - sy))])
        flap, regions, k = 0.1 + 0.02 * (i % 3), [], 0
        while k * flap < d:
            regions.append((k * flap, "bat_up" if k % 2 == 0 else "bat_down"))
            k += 1
        a.region(f"p2_bat{i}", regions)
    animate_shared(a, 2)


# ---------------------------------------------------------------- main

PANELS = [(build_panel1, animate_panel1), (build_panel2, animate_panel2)]


def main():
    story = Story()
    for build, _ in PANELS:
        build(story)
    build_shared(story)
    for _, animate in PANELS:
        animate(story)
    story.sheet.write_atlas(os.path.join(OUT, "juqing.atlas"), "juqing.png")
    story.sk.write(os.path.join(OUT, "skeleton.json"))


if __name__ == "__main__":
    main()
