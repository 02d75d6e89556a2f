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
from paint import (BROWN, corner_flourish, fancy_text, gold, gold_frame, linear, mask_noise,
                   paint_surface, parchment, polygon, radial, rgb, rounded_rect, save, silhouette, soft_shape,
                   sparkle, surface, text_path)
from skeleton import Skeleton, alpha
from title import (CAPE_BOX, CAPE_PIVOT, HERO, HERO_BOX, Layer, bat, cape_parts, castle_shape, clouds,
                   MOON, hero_parts, moon, to_skel)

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
# The scroll and the dark band behind it hide everything lower, so foregrounds end here.
GROUND_END = 800
VILLAGE_BOX = (0, 476, W, 224)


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

def hero_figure(scale, lit=(255, 120, 130)):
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
    # leather belt with a gold buckle, a bracer, the hood's opening
    c.rectangle(x0 - 16, y0 - 99, 32, 5)
    c.set_source(linear(0, y0 - 99, 0, y0 - 94, [(0, (74, 40, 34)), (1, (34, 18, 16))]))
    c.fill()
    c.rectangle(x0 + 0.5, y0 - 99.5, 5, 6)
    c.set_source(gold(x0, y0 - 100, x0 + 6, y0 - 93))
    c.fill()
    c.move_to(x0 + 41, y0 - 112)
    c.line_to(x0 + 49, y0 - 118)
    c.set_source_rgba(*rgb((90, 50, 40), 0.9))
    c.set_line_width(2.2)
    c.stroke()
    c.move_to(x0 + 4, y0 - 190)
    c.curve_to(x0 + 14, y0 - 186, x0 + 17, y0 - 178, x0 + 16, y0 - 170)
    c.set_source_rgba(*rgb((110, 60, 80), 0.7))
    c.set_line_width(0.8)
    c.stroke()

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


def limb(c, pts, width):
    c.move_to(*pts[0])
    c.curve_to(*pts[1], *pts[1], *pts[2])
    c.set_line_width(width)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.stroke()


def brute_parts(c, x, base, s, club=True):
    """A horned brute facing left, a spiked club raised over its shoulder, feet on `base`."""
    c.save()
    c.translate(x, base)
    c.scale(s, s)
    limb(c, [(-18, -70), (-26, -36), (-28, -6)], 19)
    limb(c, [(16, -70), (24, -36), (24, -6)], 19)
    oval(c, -36, -5, 17, 7)
    oval(c, 16, -5, 17, 7)
    shaped(c, [("m", -30, -62), ("c", -54, -88, -62, -124, -46, -140), ("c", -20, -158, 30, -158, 50, -138),
               ("c", 62, -118, 52, -88, 30, -62)])
    oval(c, -8, -152, 15, 14)
    for (bx_, by_), (tx, ty), side in (((-16, -158), (-44, -196), -1), ((2, -162), (22, -202), 1)):
        shaped(c, [("m", bx_ - 6, by_ + 4), ("c", bx_ + side * 4, by_ - 26, tx - side * 18, ty + 10, tx, ty),
                   ("c", tx - side * 10, ty + 18, bx_ + side * 10, by_ - 12, bx_ + 7, by_ + 2)])
    limb(c, [(-40, -132), (-60, -100), (-62, -70)], 16)
    oval(c, -62, -64, 11, 11)
    if club:
        limb(c, [(40, -134), (68, -158), (52, -190)], 15)
        c.save()
        c.translate(50, -194)
        c.rotate(0.5)
        c.rectangle(-4, -50, 8, 56)
        c.fill()
        oval(c, 0, -74, 15, 28)
        for k in range(6):
            a_ = math.pi * (0.1 + 0.8 * k / 5)
            for side in (-1, 1):
                px_, py_ = side * 13 * math.sin(a_), -74 - 26 * math.cos(a_)
                polygon(c, [(px_, py_ - 3.5), (px_ + side * 10, py_), (px_, py_ + 3.5)])
                c.fill()
        polygon(c, [(-4, -100), (0, -114), (4, -100)])
        c.fill()
        c.restore()
        oval(c, 50, -194, 11, 11)
    else:
        limb(c, [(40, -134), (58, -100), (56, -70)], 16)
    c.restore()


def brute_eyes(x, base, s):
    return [(x - 16 * s, base - 155 * s), (x - 7 * s, base - 156 * s)]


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
        for fx, fy, sx, sy in ((x + 10, y + 10, 1, 1), (x + w - 10, y + 10, -1, 1),
                               (x + 10, y + h - 10, 1, -1),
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
            c.set_source(radial(-2, -2, 0, 9,
                                [(0, (255, 150, 150)), (0.5, (210, 20, 40)), (1, (110, 0, 16))]))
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


BAND_TOP = 730
# Scale of an 8-point square that covers the screen with room to spare, so its soft edges stay off it.
COVER = ((W + 200) / 8, (H + 200) / 8)


def band_image():
    """The dark ground the scroll rests on, fading in from the top; stretched across the screen."""
    s_, c = surface(8, 64)
    c.set_source(linear(0, 0, 0, 64, [(0, (8, 4, 8, 0)), (0.45, (8, 4, 8, 235)), (1, (4, 2, 4, 255))]))
    c.paint()
    return s_


def build_shared(story):
    sk = story.sk
    story.region("black", small(8, 8, black_square))
    sk.bone("fade", scaleX=COVER[0], scaleY=COVER[1])
    sk.slot("fade", "fade", "black", color=alpha(0))
    cx, cy, w, h = SCROLL
    story.region("band", band_image())
    story.bone("band", "root", *to_skel(W / 2, (BAND_TOP + H + 100) / 2), scaleX=COVER[0],
               scaleY=(H + 100 - BAND_TOP) / 64)
    sk.slot("band", "band", "band")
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
    sk.bone("fade_all", scaleX=COVER[0], scaleY=COVER[1])
    sk.slot("fade_all", "fade_all", "black", color=alpha(0))


def animate_shared(a, panel):
    d = DURATIONS[panel - 1]
    a.color("fade", [(0, alpha(1), "ease"), (FADE_IN, alpha(0)), (d - FADE_OUT, alpha(0), "ease"),
                     (d, alpha(1))])
    a.color(f"caption{panel}", fades(d, start=0.25, rise=0.55, fall=0.3))
    a.translate(f"caption{panel}", [(0, 0, -6), (0.25, 0, -6, "ease"), (0.8, 0, 0)])
    a.region(f"dot{panel}", [(0, "dot_on")])
    a.scale(f"dot{panel}",
            [(0, 0.6, 0.6), (0.3, 0.6, 0.6, "ease"), (0.6, 1.35, 1.35, "ease"), (0.9, 1.1, 1.1)])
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
    silhouette(c, VILLAGE_BOX, shape, fill, (170, 170, 230), (1.8, 1.4))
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
    silhouette(c, (0, 290, W, GROUND_END - 290), shape, fill, (130, 140, 210), (1.5, 1.6))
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
    c.translate(MOON1[0] - MOON[0], MOON1[1] - MOON[1])
    moon(c)


def shrine_beam(c):
    x, y = SHRINE
    c.save()
    c.translate(x, y + 10)
    c.scale(60, 18)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()
    c.set_source(radial(x, y + 10, 0, 60, [(0, (200, 220, 255, 200)), (1, (120, 140, 255, 0))]))
    c.fill()
    c.move_to(x - 10, y + 80)
    c.line_to(x - 40, y - 20)
    c.line_to(x + 40, y - 20)
    c.line_to(x + 10, y + 80)
    c.close_path()
    c.set_source(linear(0, y - 20, 0, y + 80, [(0, (160, 190, 255, 0)), (0.6, (200, 220, 255, 120)),
                                              (1, (255, 255, 255, 200))]))
    c.fill()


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
    r = MOON[2]
    story.layer(1, "p1_moon", Layer(MOON1[0] - r - 2, MOON1[1] - r - 2, 2 * r + 4, 2 * r + 4, moon1))
    story.layer(1, "p1_cloud_a", Layer(100, 220, 400, 130, lambda c: clouds(c, 160, 246, 270, 70, 141,
                                                                          (190, 190, 240))))
    story.layer(1, "p1_cloud_b", Layer(-40, 310, 340, 110, lambda c: clouds(c, 40, 334, 220, 56, 142,
                                                                       (200, 190, 230))))
    story.layer(1, "p1_hills", Layer(0, 520, W, 180, hills1, shrink=2))
    story.layer(1, "p1_village", Layer(*VILLAGE_BOX, village1))
    story.layer(1, "p1_windows", Layer(0, 540, W, 140, village1_glow, shrink=2), blend="additive")
    story.region("puff", small(52, 40, smoke_puff))
    for i, (hx, base, w, h, roof, chim) in enumerate([hh for hh in HOUSES if hh[5]]):
        story.sprite(1, f"p1_smoke{i}", "puff", hx + w * 0.7 + 4, base - h - roof * 0.9 - 12, color=alpha(0))
    # the seven gems of the land circle above the shrine, which draws their light down
    story.layer(1, "p1_beam", Layer(SHRINE[0] - 70, SHRINE[1] - 60, 140, 150, shrine_beam, shrink=2),
                blend="additive", color=alpha(0.6))
    story.bone("p1_ring", "panel1", *to_skel(*SHRINE))
    for k in range(7):
        story.region(f"gem{k}", gem_icon(k, 30))
        story.region(f"gemglow{k}", gem_glow(k, 60))
        story.sprite(1, f"p1_glow{k}", f"gemglow{k}", *ring_point(k, 0), parent="p1_ring", blend="additive")
        story.sprite(1, f"p1_gem{k}", f"gem{k}", *ring_point(k, 0), parent="p1_ring")
    story.region("spark", small(32, 32, lambda c: sparkle(c, 0, 0, 15, (255, 250, 225))))
    story.layer(1, "p1_meadow", Layer(0, 290, W, GROUND_END - 290, meadow1))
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
    a.color("p1_beam", loop_keys(d, 1.5, [(alpha(0.75),), (alpha(0.4),)]))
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
LORD_HEAD = (LORD[0], LORD[1] - 78)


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
    # a gaunt pale face under slicked black hair, pointed ears, burning eyes, fangs
    c.save()
    c.translate(*LORD_HEAD)
    for side in (-1, 1):
        polygon(c, [(side * 14, -6), (side * 30, -24), (side * 15, 4)])
        c.set_source(linear(0, -24, 0, 4, [(0, (200, 186, 204)), (1, (110, 90, 120))]))
        c.fill()
    face = [(0, -28), (14, -22), (17, -6), (15, 4), (9, 16), (0, 26), (-9, 16), (-15, 4), (-17, -6),
            (-14, -22)]
    polygon(c, face)
    c.set_source(linear(-17, 0, 17, 0, [(0, (236, 228, 240)), (0.55, (200, 186, 206)), (1, (120, 100, 130))]))
    c.fill()
    for side in (-1, 1):
        polygon(c, [(side * 15, 2), (side * 7, 6), (side * 8, 15)])
        c.set_source_rgba(0.3, 0.15, 0.3, 0.45)
        c.fill()
    c.move_to(-19, -4)
    c.curve_to(-22, -26, -10, -36, 0, -36)
    c.curve_to(10, -36, 22, -26, 19, -4)
    c.curve_to(16, -16, 8, -22, 0, -14)
    c.curve_to(-8, -22, -16, -16, -19, -4)
    c.set_source_rgb(0.05, 0.02, 0.04)
    c.fill()
    for side in (-1, 1):
        polygon(c, [(side * 3, -5), (side * 13, -9), (side * 11, -3)])
        c.set_source_rgb(1, 0.2, 0.15)
        c.fill()
        c.arc(side * 8, -5.5, 1.1, 0, 2 * math.pi)
        c.set_source_rgb(1, 0.95, 0.8)
        c.fill()
        c.move_to(side * 2, -8)
        c.line_to(side * 14, -13)
        c.set_source_rgb(0.08, 0.02, 0.05)
        c.set_line_width(2)
        c.stroke()
    c.move_to(-7, 13)
    c.curve_to(-3, 11, 3, 11, 7, 13)
    c.set_source_rgb(0.25, 0.02, 0.08)
    c.set_line_width(1.6)
    c.stroke()
    for side in (-1, 1):
        polygon(c, [(side * 5, 12.2), (side * 3.6, 18), (side * 2.4, 12)])
        c.set_source_rgb(1, 1, 1)
        c.fill()
    c.restore()
    # a blood-red jewel at his collar
    c.arc(x, y - 46, 5, 0, 2 * math.pi)
    c.set_source(radial(x - 1, y - 47, 0, 5, [(0, (255, 160, 160)), (1, (150, 0, 20))]))
    c.fill()


def lord_eyes(c):
    hx, hy = LORD_HEAD
    for side in (-1, 1):
        c.set_source(radial(hx + side * 8, hy - 6, 0, 9, [(0, (255, 90, 50, 255)), (1, (255, 0, 0, 0))]))
        c.arc(hx + side * 8, hy - 6, 9, 0, 2 * math.pi)
        c.fill()


HORDE_FAR = [("brute", 40, 650, 0.45), ("skel", 90, 648, 0.5), ("skel", 120, 652, 0.46),
             ("wolf", 170, 650, 0.5), ("brute", 230, 654, 0.42), ("skel", 280, 650, 0.5),
             ("skel", 320, 652, 0.47), ("brute", 372, 650, 0.46), ("wolf", 420, 652, 0.45),
             ("skel", 470, 648, 0.5), ("brute", 520, 654, 0.44)]
HORDE_NEAR = [("wolf", 60, 760, 1.0), ("brute", 170, 770, 1.05), ("skel", 262, 764, 0.95),
              ("brute", 370, 772, 1.15), ("skel", 450, 760, 1.0), ("wolf", 520, 770, 0.9)]
MONSTER = {"brute": (brute_parts, brute_eyes), "skel": (skeleton_parts, skel_eyes),
           "wolf": (wolf_parts, wolf_eyes)}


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
    silhouette(c, (0, top, W, GROUND_END - top), shape, fill, rim, (0, 2.0))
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
                                                                        (255, 120, 90))),
                color="ff8c8cff")
    story.layer(2, "p2_cloud_b", Layer(260, 380, 280, 100, lambda c: clouds(c, 270, 394, 250, 60, 242,
                                                                          (255, 140, 100))),
                color="ff8c8cff")
    story.layer(2, "p2_lord", Layer(LORD[0] - 212, LORD[1] - 162, 424, 334, lord))
    story.bone("p2_eyes_at", "p2_lord", *to_skel(LORD_HEAD[0], LORD_HEAD[1] - 6))
    story.layer(2, "p2_eyes", Layer(LORD_HEAD[0] - 20, LORD_HEAD[1] - 16, 40, 20, lord_eyes),
                parent="p2_eyes_at", blend="additive")
    story.layer(2, "p2_castle", Layer(100, 200, 340, 500, castle2))
    story.region("orb_glow", glow_dot(120, (255, 60, 60)))
    story.sprite(2, "p2_orb", "orb_glow", *ORB, parent="p2_lord", blend="additive", color=alpha(0))
    story.layer(2, "p2_far", Layer(0, 480, W, GROUND_END - 480, lambda c: horde(
        c, HORDE_FAR, 480, 652, [(0, (60, 12, 22)), (1, (20, 4, 8))], (255, 110, 80), (255, 200, 80)),
        shrink=1))
    story.layer(2, "p2_near", Layer(0, 400, W, GROUND_END - 400, lambda c: horde(
        c, HORDE_NEAR, 400, 766, [(0, (16, 4, 8)), (1, (4, 0, 2))], (255, 90, 60), (255, 60, 40))))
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
    a.scale("p2_lord", [(0, 0.8, 0.8), (0.3, 0.8, 0.8, "ease"), (1.8, 1.0, 1.0, "ease"),
                        (3.2, 1.04, 1.04, "ease"), (d, 1.0, 1.0)])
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
    flash = [(0, 0), (0.55, 0), (0.6, 0.7), (0.7, 0.1), (0.76, 0.5), (1.0, 0), (3.0, 0), (3.05, 0.5),
             (3.3, 0)]
    a.color("p2_flash", [(t, alpha(v, "ffd8cc")) for t, v in flash])
    a.scale("p2_flash", [(0, *COVER)])
    for k in range(7):
        start = 1.4 + k * 0.2
        flight = 1.0
        keys, rots = [], []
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


# ---------------------------------------------------------------- panel 3: the village falls

FIRES = [(52, 596, 1.1), (190, 588, 1.3), (268, 590, 0.9), (330, 598, 1.2), (402, 600, 1.0), (500, 604, 1.1)]
EMBERS = [(60, 640), (130, 600), (200, 620), (260, 590), (320, 630), (380, 610), (440, 640), (500, 600),
          (90, 560), (230, 560), (350, 570), (470, 560)]


def sky3(c):
    c.set_source(linear(0, 0, 0, H, [(0, (14, 6, 8)), (0.3, (50, 16, 14)), (0.5, (140, 44, 18)),
                                     (0.62, (236, 120, 40)), (0.7, (120, 36, 14)), (1, (12, 4, 4))]))
    c.paint()
    mask_noise(c, (20, 8, 8), W, H, 60, 311, 0.55)
    mask_noise(c, (255, 140, 60), W, H, 30, 312, 0.1)


def smoke_column(c):
    rnd = random.Random(321)
    for k in range(16):
        u = k / 15
        soft_blob(c, 110 + 40 * math.sin(u * 5) + rnd.uniform(-10, 10), 280 - u * 260, 50 + u * 60,
                  40 + u * 40, (40, 24, 24), 200)


def village3(c):
    def shape(m):
        village_ground(m)
        m.fill()
        for i, (hx, base, w, h, roof, chim) in enumerate(HOUSES):
            house_path(m, hx, base, w, h, roof, chim, ruined=i % 2 == 0)
            m.fill()
        x, _ = SHRINE
        m.move_to(x - 30, 640)
        m.line_to(x - 24, 600)
        m.line_to(x - 12, 596)
        m.line_to(x - 9, 560)
        m.line_to(x + 2, 548)
        m.line_to(x + 10, 566)
        m.line_to(x + 14, 596)
        m.line_to(x + 24, 600)
        m.line_to(x + 30, 640)
        m.close_path()
        m.fill()
    fill = linear(0, 520, 0, 700, [(0, (24, 8, 8)), (1, (8, 2, 2))])
    silhouette(c, VILLAGE_BOX, shape, fill, (255, 150, 60), (0, -2.2))
    for hx, base, w, h, roof, chim in HOUSES:
        for wx, wy, ww, wh in house_windows(hx, base, w, h):
            c.rectangle(wx, wy, ww, wh)
            c.set_source(linear(0, wy, 0, wy + wh, [(0, (255, 200, 80)), (1, (255, 90, 20))]))
            c.fill()


def fire_glow(c):
    for fx, fy, s in FIRES:
        c.set_source(radial(fx, fy, 0, 110 * s, [(0, (255, 170, 60, 200)), (0.4, (255, 90, 20, 90)),
                                                 (1, (200, 30, 0, 0))]))
        c.arc(fx, fy, 110 * s, 0, 2 * math.pi)
        c.fill()


def flame(variant):
    """One frame of a flame tongue, base at the bottom centre of a 60 x 96 image."""
    rnd = random.Random(331 + variant)

    def draw(c):
        c.translate(0, 44)
        for col, sc in (((255, 90, 20), 1.0), ((255, 170, 40), 0.72), ((255, 240, 170), 0.4)):
            c.save()
            c.scale(sc, sc)
            c.move_to(-26, 0)
            tips = [(-18, -52 - rnd.uniform(0, 14)), (-4, -80 - rnd.uniform(0, 8)),
                    (10, -60 - rnd.uniform(0, 12)), (22, -40 - rnd.uniform(0, 10))]
            c.curve_to(-30, -20, -24, -34, tips[0][0], tips[0][1])
            c.curve_to(-12, -40, -10, -56, tips[1][0], tips[1][1])
            c.curve_to(0, -60, 4, -50, tips[2][0], tips[2][1])
            c.curve_to(14, -50, 18, -44, tips[3][0], tips[3][1])
            c.curve_to(30, -24, 30, -10, 26, 0)
            c.close_path()
            c.set_source(linear(0, -80, 0, 0, [(0, col + (0,)), (0.35, col + (230,)), (1, col + (255,))]))
            c.fill()
            c.restore()
    return small(60, 96, draw)


def brute3(c):
    def shape(m):
        brute_parts(m, 120, 800, 1.7)
    fill = linear(0, 520, 0, 800, [(0, (20, 6, 6)), (1, (4, 1, 1))])
    silhouette(c, (0, 250, 300, GROUND_END - 250), shape, fill, (255, 140, 50), (1.5, -1.5))
    for ex, ey in brute_eyes(120, 800, 1.7):
        c.arc(ex, ey, 3.5, 0, 2 * math.pi)
        c.set_source_rgb(1, 0.8, 0.3)
        c.fill()


def gargoyle_parts(c, up):
    """A winged gargoyle gliding left, centred at the origin."""
    lift = -34 if up else 14
    for side in (-1, 1):
        shaped(c, [("m", side * 6, -6),
                   ("c", side * 30, -20 + lift * 0.5, side * 56, -16 + lift, side * 80, lift - 8),
                   ("l", side * 66, lift + 6), ("l", side * 54, lift * 0.7 + 6),
                   ("l", side * 40, lift * 0.5 + 10), ("l", side * 26, lift * 0.3 + 8), ("l", side * 10, 8)])
    oval(c, 0, 2, 12, 16)
    oval(c, -4, -16, 7, 8)
    polygon(c, [(-8, -20), (-12, -32), (-4, -22)])
    polygon(c, [(0, -22), (2, -34), (4, -20)])
    c.fill()
    c.move_to(6, 14)
    c.curve_to(14, 30, 26, 30, 30, 22)
    c.set_line_width(3)
    c.stroke()


def gargoyle(up):
    def draw(c):
        c.set_source_rgb(0.06, 0.02, 0.02)
        gargoyle_parts(c, up)
        c.arc(-7, -17, 1.6, 0, 2 * math.pi)
        c.set_source_rgb(1, 0.75, 0.3)
        c.fill()
    return small(180, 110, draw)


def ground3(c):
    def shape(m):
        m.move_to(0, 720)
        m.curve_to(120, 700, 300, 716, W, 694)
        m.line_to(W, H)
        m.line_to(0, H)
        m.close_path()
        m.fill()
        for x, y, ang in ((300, 712, -0.3), (420, 700, 0.4), (480, 706, -0.1)):   # broken fence and spears
            m.save()
            m.translate(x, y)
            m.rotate(ang)
            m.rectangle(-2, -40, 4, 44)
            m.fill()
            m.restore()
    fill = linear(0, 690, 0, H, [(0, (20, 6, 6)), (1, (4, 1, 1))])
    silhouette(c, (0, 640, W, GROUND_END - 640), shape, fill, (255, 120, 40), (0, -2))


def build_panel3(story):
    story.bone("panel3", "root", 0, 0)
    story.layer(3, "p3_sky", Layer(0, 0, W, H, sky3, shrink=2))
    story.layer(3, "p3_smoke_a", Layer(0, 40, 300, 400, lambda c: (c.translate(0, 120), smoke_column(c)),
                                       shrink=2), color=alpha(0.9))
    story.layer(3, "p3_smoke_b", Layer(240, 0, 300, 400, lambda c: (c.translate(240, 90), smoke_column(c)),
                                       shrink=2), color=alpha(0.8))
    story.layer(3, "p3_glow", Layer(0, 380, W, 360, fire_glow, shrink=2), blend="additive")
    story.layer(3, "p3_village", Layer(*VILLAGE_BOX, village3))
    for v in range(3):
        story.region(f"flame{v}", flame(v))
    for i, (fx, fy, sc) in enumerate(FIRES):
        story.bone(f"p3_fire{i}", "panel3", *to_skel(fx, fy))
        story.sk.slot(f"p3_fire{i}", f"p3_fire{i}", None, y=44 * sc, scaleX=sc, scaleY=sc, blend="additive")
        story.owned[3].append((f"p3_fire{i}", "flame0"))
    story.region("ember", glow_dot(14, (255, 150, 40)))
    for i, (ex, ey) in enumerate(EMBERS):
        story.sprite(3, f"p3_ember{i}", "ember", ex, ey, blend="additive", color=alpha(0))
    story.region("gargoyle_up", gargoyle(True))
    story.region("gargoyle_down", gargoyle(False))
    story.sprite(3, "p3_gargoyle", "gargoyle_up", 600, 240, scale=0.8)
    story.layer(3, "p3_ground", Layer(0, 640, W, GROUND_END - 640, ground3))
    story.layer(3, "p3_brute", Layer(0, 250, 300, GROUND_END - 250, brute3))


def animate_panel3(story):
    a = story.animation(3)
    d = DURATIONS[2]
    shake = [(0, 0, 0)] + [(0.6 + k * 0.05, (-6 if k % 2 else 6) * (1 - k / 8),
                            (3 if k % 3 else -3) * (1 - k / 8))
                           for k in range(8)] + [(1.0, 0, 0)]
    a.translate("panel3", shake)
    a.scale("panel3", [(0, 1.06, 1.06, "ease"), (d, 1.0, 1.0)])
    a.translate("p3_smoke_a", [(0, 0, 0), (d, 20, 40)])
    a.scale("p3_smoke_a", [(0, 1, 1), (d, 1.1, 1.15)])
    a.translate("p3_smoke_b", [(0, 0, 0), (d, -16, 36)])
    a.color("p3_glow",
            loop_keys(d, 0.5, [(alpha(1),), (alpha(0.7),), (alpha(0.9),), (alpha(0.65),)], curve=None))
    for i in range(len(FIRES)):
        a.region(f"p3_fire{i}", [(k * 0.09, f"flame{(k + i) % 3}") for k in range(int(d / 0.09) + 1)])
        a.scale(f"p3_fire{i}", loop_keys(d, 0.36 + 0.05 * i, [(1.0, 1.0), (0.92, 1.15)]))
    for i, (ex, ey) in enumerate(EMBERS):
        rnd = random.Random(340 + i)
        period = rnd.uniform(1.2, 1.8)
        t = -rnd.uniform(0, period)
        moves, cols = [(0, 0, 0)], [(0, alpha(0))]
        while t < d:
            for u, dx, dy, al in ((0, 0, 0, 0), (0.15, 4, 30, 1), (1, rnd.uniform(-40, 40), 220, 0)):
                tt = t + u * period
                if 0 < tt <= d:
                    moves.append((tt, dx, dy))
                    cols.append((tt, alpha(al)))
            t += period
        a.translate(f"p3_ember{i}", moves)
        a.color(f"p3_ember{i}", cols)
    a.translate("p3_gargoyle", [(0, 0, 0), (0.5, 0, 0), (d, -760, 90)])
    a.region("p3_gargoyle", [(k * 0.16, "gargoyle_up" if k % 2 == 0 else "gargoyle_down")
                             for k in range(int(d / 0.16) + 1)])
    a.translate("p3_brute", [(0, -60, 0, "ease"), (1.4, 0, 0), (d, 10, 0)])
    a.rotate("p3_brute", [(0, 0), (1.4, 0, "ease"), (2.0, -4, "ease"), (2.6, 0)])
    animate_shared(a, 3)


# ---------------------------------------------------------------- panel 4: the hero's oath

OATH_SCALE = 2.3
OATH_FEET = (214, 712)
FAR_CASTLE = (452, 560)


def sky4(c):
    c.set_source(linear(0, 0, 0, H, [(0, (14, 10, 26)), (0.25, (44, 26, 54)), (0.45, (110, 50, 70)),
                                     (0.56, (210, 104, 70)), (0.62, (150, 60, 50)), (0.7, (40, 18, 26)),
                                     (1, (8, 4, 8))]))
    c.paint()
    mask_noise(c, (30, 16, 40), W, H, 80, 411, 0.4)
    mask_noise(c, (255, 170, 120), W, H, 36, 412, 0.08)
    stars(c, 50, 413, 0, 200)
    # long streaks of cloud across the afterglow
    rnd = random.Random(414)
    for _ in range(10):
        y = rnd.uniform(330, 520)
        soft_blob(c, rnd.uniform(0, W), y, rnd.uniform(120, 260), rnd.uniform(5, 12), (60, 24, 40), 160)


def horizon4(c):
    def shape(m):
        m.move_to(0, 590)
        for x in range(0, W + 20, 20):
            m.line_to(x, 586 + 8 * math.sin(x / 50.0) + 4 * math.sin(x / 13.0))
        m.line_to(W, 640)
        m.line_to(0, 640)
        m.close_path()
        m.fill()
        for i, (hx, base, w, h, roof, chim) in enumerate(HOUSES[:5]):   # the ruins, far off
            house_path(m, 30 + hx * 0.45, 592, w * 0.45, h * 0.45, roof * 0.45, False, ruined=True)
            m.fill()
        crag_castle(m, FAR_CASTLE[0], FAR_CASTLE[1] + 24, 0.3)
        m.move_to(FAR_CASTLE[0] - 60, 600)
        m.curve_to(FAR_CASTLE[0] - 30, 590, FAR_CASTLE[0] - 24, 584, FAR_CASTLE[0] - 20, FAR_CASTLE[1] + 24)
        m.line_to(FAR_CASTLE[0] + 24, FAR_CASTLE[1] + 24)
        m.curve_to(FAR_CASTLE[0] + 30, 584, FAR_CASTLE[0] + 40, 594, FAR_CASTLE[0] + 80, 600)
        m.close_path()
        m.fill()
    fill = linear(0, 420, 0, 640, [(0, (40, 20, 36)), (1, (20, 10, 18))])
    silhouette(c, (0, 420, W, 220), shape, fill, (255, 150, 110), (0, 1.6))
    for k in range(6):
        c.arc(40 + k * 30 + (k % 2) * 6, 588 - (k % 3) * 3, 1.6, 0, 2 * math.pi)
        c.set_source_rgba(1, 0.5, 0.2, 0.9)
        c.fill()


def castle_aura(c):
    x, y = FAR_CASTLE
    c.set_source(radial(x, y, 0, 90,
                        [(0, (255, 40, 40, 200)), (0.5, (200, 10, 30, 70)), (1, (120, 0, 20, 0))]))
    c.arc(x, y, 90, 0, 2 * math.pi)
    c.fill()


def rock4(c):
    def shape(m):
        m.move_to(0, 760)
        m.curve_to(40, 730, 110, 716, 170, 712)
        m.line_to(200, 706)
        m.line_to(290, 708)
        m.curve_to(340, 712, 380, 730, 420, 760)
        m.curve_to(460, 790, 500, 800, W, 806)
        m.line_to(W, H)
        m.line_to(0, H)
        m.close_path()
        m.fill()
    fill = linear(0, 700, 0, H, [(0, (30, 18, 28)), (1, (6, 3, 6))])
    silhouette(c, (0, 640, W, GROUND_END - 640), shape, fill, (255, 140, 110), (0, 2))
    c.save()
    c.rectangle(0, 700, W, 260)
    c.clip()
    for x0, y0, x1, y1 in ((60, 740, 120, 770), (190, 716, 230, 760), (330, 722, 300, 780),
                           (380, 740, 420, 800)):
        c.move_to(x0, y0)
        c.line_to(x1, y1)
    c.set_source_rgba(0, 0, 0, 0.4)
    c.set_line_width(1.5)
    c.stroke()
    c.restore()


def aura4(c):
    x, y = OATH_FEET[0], OATH_FEET[1] - 230
    c.set_source(radial(x, y, 0, 240, [(0, (255, 210, 140, 170)), (0.35, (255, 120, 60, 80)),
                                       (1, (200, 30, 30, 0))]))
    c.arc(x, y, 240, 0, 2 * math.pi)
    c.fill()


def ash(c):
    c.set_source_rgba(0.85, 0.8, 0.78, 0.9)
    c.save()
    c.scale(1, 0.5)
    c.arc(0, 0, 2.4, 0, 2 * math.pi)
    c.restore()
    c.fill()


def build_panel4(story):
    story.bone("panel4", "root", 0, 0)
    story.layer(4, "p4_sky", Layer(0, 0, W, H, sky4, shrink=2))
    story.layer(4, "p4_aura_far",
                Layer(FAR_CASTLE[0] - 90, FAR_CASTLE[1] - 90, 180, 180, castle_aura, shrink=2),
                blend="additive")
    story.layer(4, "p4_horizon", Layer(0, 420, W, 220, horizon4))
    story.layer(4, "p4_aura", Layer(OATH_FEET[0] - 240, OATH_FEET[1] - 470, 480, 480, aura4, shrink=2),
                blend="additive", color=alpha(0))
    place_hero(story, 4, "p4_hero", *OATH_FEET, OATH_SCALE)
    story.layer(4, "p4_rock", Layer(0, 640, W, GROUND_END - 640, rock4))
    # the gleam runs down the blade, which lies along the bone's y axis at x 46.6 - HERO x
    bx = (46.6) * OATH_SCALE
    story.region("glint", small(48, 48, blade_glint))
    story.sk.bone("p4_gleam", "p4_hero", x=bx, y=100 * OATH_SCALE)
    story.sk.slot("p4_gleam", "p4_gleam", None, blend="additive", color=alpha(0))
    story.owned[4].append(("p4_gleam", "glint"))
    story.region("ash", small(8, 6, ash))
    for i in range(10):
        rnd = random.Random(440 + i)
        story.sprite(4, f"p4_ash{i}", "ash", -20, rnd.uniform(120, 700), color=alpha(0))


def animate_panel4(story):
    a = story.animation(4)
    d = DURATIONS[3]
    a.scale("panel4", [(0, 1.0, 1.0, "ease"), (d, 1.07, 1.07)])
    a.translate("panel4", [(0, 0, 0, "ease"), (d, 10, -20)])
    a.translate("p4_sky", [(0, 0, 0), (d, -8, 10)])
    a.color("p4_aura_far", loop_keys(d, 1.2, [(alpha(1),), (alpha(0.55),)]))
    cape_wave(a, "p4_hero", d, amp=5.0, period=1.3)
    a.translate("p4_hero", [(0, 0, 0), (1.6, 0, 0, "ease"), (1.9, 0, 4, "ease"), (2.3, 0, 0)])
    a.color("p4_aura", [(0, alpha(0)), (1.6, alpha(0), "ease"), (2.2, alpha(1), "ease"), (2.9, alpha(0.6)),
                        (3.6, alpha(0.9), "ease"), (d, alpha(0.7))])
    a.scale("p4_aura", [(0, 0.7, 0.7), (1.6, 0.7, 0.7, "ease"), (2.4, 1.1, 1.1, "ease"), (d, 1.0, 1.0)])
    a.translate("p4_gleam", [(0, 0, 0), (2.0, 0, 0, "ease"), (2.7, 0, -96 * OATH_SCALE)])
    a.color("p4_gleam",
            [(0, alpha(0)), (2.0, alpha(0)), (2.15, alpha(1)), (2.55, alpha(1)), (2.75, alpha(0))])
    a.rotate("p4_gleam", [(2.0, 0), (2.75, 180)])
    a.scale("p4_gleam", [(2.0, 0.6, 0.6), (2.3, 1.5, 1.5), (2.75, 0.6, 0.6)])
    for i in range(10):
        rnd = random.Random(440 + i)
        period = rnd.uniform(1.6, 2.4)
        t = -rnd.uniform(0, period)
        moves, cols, rots = [(0, 0, 0)], [(0, alpha(0))], [(0, 0)]
        while t < d:
            for u, dx, dy, al in ((0, 0, 0, 0), (0.1, 60, 0, 0.9), (0.9, 520, -50, 0.9), (1, 580, -60, 0)):
                tt = t + u * period
                if 0 < tt <= d:
                    moves.append((tt, dx, dy + 14 * math.sin(tt * 5 + i)))
                    cols.append((tt, alpha(al)))
                    rots.append((tt, u * 720))
            t += period
        a.translate(f"p4_ash{i}", moves)
        a.color(f"p4_ash{i}", cols)
        a.rotate(f"p4_ash{i}", rots)
    animate_shared(a, 4)


# ---------------------------------------------------------------- panel 5: the power of matched gems

BOARD = (270, 330)                   # centre of the little board
CELL = 64
# rows top to bottom; the topaz at (1, 3) and the ruby above it trade places, lining up three rubies
GRID = [[3, 4, 1, 0, 5],
         [4, 0, 0, 2, 6],
         [6, 5, 3, 4, 2]]
MATCH_ROW = 1
SWAP_COL = 3
REFILL = [5, 6, 3]                   # the gems that drop into the cleared cells
MONSTER5 = (430, 704)
HERO5 = (110, 706)
T_SWAP, T_MATCH, T_BURST, T_SHOT, T_HIT = 0.9, 1.35, 1.75, 1.95, 2.45


def cell_point(row, col):
    return BOARD[0] + (col - 2) * CELL, BOARD[1] + (row - 1) * CELL


def sky5(c):
    c.set_source(linear(0, 0, 0, H, [(0, (8, 4, 22)), (0.35, (30, 14, 60)), (0.6, (52, 22, 80)),
                                     (0.75, (24, 10, 40)), (1, (6, 2, 12))]))
    c.paint()
    mask_noise(c, (110, 60, 200), W, H, 70, 511, 0.25)
    mask_noise(c, (10, 4, 20), W, H, 30, 512, 0.3)
    stars(c, 70, 513, 0, 600)
    c.set_source(radial(BOARD[0], BOARD[1], 60, 340, [(0, (160, 110, 255, 90)), (1, (60, 20, 120, 0))]))
    c.paint()


def rune_circle(c):
    r = 200
    c.translate(r + 10, r + 10)
    for rad, wd in ((r, 3), (r - 14, 1.5), (r - 60, 2), (r - 68, 1)):
        c.arc(0, 0, rad, 0, 2 * math.pi)
        c.set_source_rgba(0.75, 0.6, 1, 0.9)
        c.set_line_width(wd)
        c.stroke()
    rnd = random.Random(514)
    for k in range(24):
        a_ = 2 * math.pi * k / 24
        c.save()
        c.rotate(a_)
        c.translate(0, -(r - 7))
        c.set_source_rgba(0.85, 0.75, 1, 0.95)
        c.arc(0, 0, 2.4, 0, 2 * math.pi)
        c.fill()
        c.restore()
        # a rune: a stave with branches, carved between the inner rings
        c.save()
        c.rotate(a_ + math.pi / 24)
        c.translate(0, -(r - 36))
        c.move_to(0, -10)
        c.line_to(0, 10)
        for _ in range(rnd.randint(1, 3)):
            y_ = rnd.uniform(-10, 4)
            side = rnd.choice((-1, 1))
            c.move_to(0, y_)
            c.line_to(side * 7, y_ + rnd.choice((-6, 6)))
        c.set_source_rgba(0.8, 0.7, 1, 0.9)
        c.set_line_width(2)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.stroke()
        c.restore()
    for k in range(7):
        a1, a2 = 2 * math.pi * k / 7, 2 * math.pi * (k + 3) / 7
        c.move_to((r - 68) * math.sin(a1), -(r - 68) * math.cos(a1))
        c.line_to((r - 68) * math.sin(a2), -(r - 68) * math.cos(a2))
    c.set_source_rgba(0.7, 0.55, 1, 0.6)
    c.set_line_width(1.2)
    c.stroke()


def board5(c):
    x0, y0 = BOARD[0] - 2.5 * CELL, BOARD[1] - 1.5 * CELL
    w, h = 5 * CELL, 3 * CELL
    sh = soft_shape(W, H, lambda g: rounded_rect(g, x0 - 14, y0 - 8, w + 28, h + 32, 16), (0, 0, 0), 10, 0.8)
    paint_surface(c, sh)
    rounded_rect(c, x0 - 12, y0 - 12, w + 24, h + 24, 14)
    c.set_source(linear(0, y0, 0, y0 + h, [(0, (60, 34, 24)), (1, (30, 16, 12))]))
    c.fill()
    for row in range(3):
        for col in range(5):
            c.rectangle(x0 + col * CELL, y0 + row * CELL, CELL, CELL)
            dark = (row + col) % 2 == 0
            c.set_source(linear(0, y0 + row * CELL, 0, y0 + (row + 1) * CELL,
                                [(0, (70, 52, 96) if dark else (92, 72, 120)),
                                 (1, (52, 36, 74) if dark else (72, 54, 98))]))
            c.fill()
    c.rectangle(x0, y0, w, h)
    c.set_source_rgba(0, 0, 0, 0.5)
    c.set_line_width(2)
    c.stroke()
    gold_frame(c, x0 - 10, y0 - 10, w + 20, h + 20, 12, 5)
    for fx, fy, sx, sy in ((x0 - 4, y0 - 4, 1, 1), (x0 + w + 4, y0 - 4, -1, 1), (x0 - 4, y0 + h + 4, 1, -1),
                           (x0 + w + 4, y0 + h + 4, -1, -1)):
        corner_flourish(c, fx, fy, sx, sy, 26)


def match_flash(c):
    x, y = cell_point(MATCH_ROW, 2)
    c.set_source(radial(x, y, 0, 140, [(0, (255, 255, 255, 255)), (0.2, (255, 140, 140, 200)),
                                       (1, (255, 20, 40, 0))]))
    c.save()
    c.translate(x, y)
    c.scale(1, 0.4)
    c.arc(0, 0, 140 / 0.4 * 0.4, 0, 2 * math.pi)
    c.restore()
    c.fill()
    c.set_source(linear(x - 150, 0, x + 150, 0, [(0, (255, 60, 80, 0)), (0.5, (255, 240, 240, 255)),
                                                 (1, (255, 60, 80, 0))]))
    c.rectangle(x - 150, y - 6, 300, 12)
    c.fill()


def bolt(c):
    """A red comet heading right: bright head at the origin, tail to the left."""
    c.set_source(linear(-90, 0, 0, 0, [(0, (255, 40, 60, 0)), (1, (255, 120, 120, 220))]))
    c.move_to(-90, 0)
    c.curve_to(-50, -8, -20, -14, 0, -14)
    c.arc(0, 0, 14, -math.pi / 2, math.pi / 2)
    c.curve_to(-20, 14, -50, 8, -90, 0)
    c.fill()
    c.set_source(radial(0, 0, 0, 18,
                        [(0, (255, 255, 255, 255)), (0.4, (255, 180, 180, 230)), (1, (255, 60, 60, 0))]))
    c.arc(0, 0, 18, 0, 2 * math.pi)
    c.fill()


def monster5(c):
    x, base = MONSTER5

    def shape(m):
        brute_parts(m, x, base, 1.05)
    fill = linear(0, base - 260, 0, base, [(0, (40, 20, 50)), (1, (10, 4, 14))])
    silhouette(c, (x - 110, base - 330, 240, 340), shape, fill, (200, 150, 255), (-2, 1.5))
    for ex, ey in brute_eyes(x, base, 1.05):
        c.arc(ex, ey, 3, 0, 2 * math.pi)
        c.set_source_rgb(1, 0.85, 0.3)
        c.fill()


def ground5(c):
    def shape(m):
        m.move_to(0, 716)
        m.curve_to(160, 700, 360, 712, W, 698)
        m.line_to(W, H)
        m.line_to(0, H)
        m.close_path()
        m.fill()
    fill = linear(0, 690, 0, H, [(0, (30, 16, 44)), (1, (6, 2, 10))])
    silhouette(c, (0, 660, W, GROUND_END - 660), shape, fill, (190, 140, 255), (0, 2))


def hit_burst(c):
    c.set_source(radial(0, 0, 0, 70, [(0, (255, 255, 255, 255)), (0.3, (255, 160, 120, 200)),
                                      (1, (255, 40, 40, 0))]))
    c.arc(0, 0, 70, 0, 2 * math.pi)
    c.fill()
    for k in range(10):
        a_ = 2 * math.pi * k / 10
        c.move_to(14 * math.cos(a_), 14 * math.sin(a_))
        c.line_to(68 * math.cos(a_ + 0.05), 68 * math.sin(a_ + 0.05))
        c.line_to(68 * math.cos(a_ - 0.05), 68 * math.sin(a_ - 0.05))
        c.close_path()
    c.set_source_rgba(1, 0.95, 0.85, 0.9)
    c.fill()


def build_panel5(story):
    story.bone("panel5", "root", 0, 0)
    story.layer(5, "p5_sky", Layer(0, 0, W, H, sky5, shrink=2))
    story.region("runes", small(420, 420, lambda c: (c.translate(-210, -210), rune_circle(c))))
    story.sprite(5, "p5_runes", "runes", *BOARD, blend="additive", color=alpha(0.5))
    story.layer(5, "p5_board", Layer(BOARD[0] - 190, BOARD[1] - 130, 380, 270, board5))
    story.region("gem_big_glow0", gem_glow(0, 120))
    for row in range(3):
        for col in range(5):
            k = GRID[row][col]
            name = f"p5_gem{row}{col}"
            story.region(f"gem_board{k}", gem_icon(k, 54))
            if row == MATCH_ROW and col in (1, 2, 3) or (row, col) == (0, SWAP_COL):
                story.sprite(5, f"{name}_glow", "gem_big_glow0", *cell_point(row, col), blend="additive",
                             color=alpha(0))
            story.sprite(5, name, f"gem_board{k}", *cell_point(row, col))
    for col, k in zip((1, 2, 3), REFILL):
        story.region(f"gem_board{k}", gem_icon(k, 54))
        story.sprite(5, f"p5_new{col}", f"gem_board{k}", *cell_point(0, col), color=alpha(0))
    story.layer(5, "p5_flash", Layer(BOARD[0] - 150, BOARD[1] - 70, 300, 140, match_flash), blend="additive",
                color=alpha(0))
    for i in range(6):
        story.sprite(5, f"p5_spark{i}", "spark", *cell_point(MATCH_ROW, 1 + i % 3), blend="additive")
    story.layer(5, "p5_monster", Layer(MONSTER5[0] - 110, MONSTER5[1] - 330, 240, 340, monster5))
    story.layer(5, "p5_ground", Layer(0, 660, W, GROUND_END - 660, ground5))
    place_hero(story, 5, "p5_hero", *HERO5, 1.3, lit=(200, 150, 255))
    story.region("bolt", small(124, 40, lambda c: (c.translate(40, 0), bolt(c))))
    story.sprite(5, "p5_bolt", "bolt", *cell_point(MATCH_ROW, 2), blend="additive", color=alpha(0))
    story.region("hit", small(144, 144, hit_burst))
    story.sprite(5, "p5_hit", "hit", MONSTER5[0] - 10, MONSTER5[1] - 130, blend="additive", color=alpha(0))


def animate_panel5(story):
    a = story.animation(5)
    d = DURATIONS[4]
    a.rotate("p5_runes", [(0, 0), (d, 40)])
    a.color("p5_runes", [(0, alpha(0.35)), (T_MATCH, alpha(0.35), "ease"), (T_BURST, alpha(0.9), "ease"),
                         (d, alpha(0.45))])
    # the topaz and the ruby above it trade places
    (_, ty), (_, ry) = cell_point(MATCH_ROW, SWAP_COL), cell_point(0, SWAP_COL)
    a.translate(f"p5_gem{MATCH_ROW}{SWAP_COL}", [(0, 0, 0), (T_SWAP, 0, 0, "ease"),
                                                 (T_SWAP + 0.3, 0, ty - ry),
                                                 (T_BURST + 0.25, 0, ty - ry, "ease"),
                                                 (T_BURST + 0.5, 0, 0)])
    for part in (f"p5_gem0{SWAP_COL}", f"p5_gem0{SWAP_COL}_glow"):
        a.translate(part, [(0, 0, 0), (T_SWAP, 0, 0, "ease"), (T_SWAP + 0.3, 0, ry - ty)])
    matched = [f"p5_gem{MATCH_ROW}1", f"p5_gem{MATCH_ROW}2", f"p5_gem0{SWAP_COL}"]
    for name in matched:
        a.scale(name, [(0, 1, 1), (T_MATCH, 1, 1, "ease"), (T_MATCH + 0.15, 1.25, 1.25, "ease"),
                       (T_MATCH + 0.3, 1.1, 1.1), (T_BURST - 0.05, 1.15, 1.15, "ease"),
                       (T_BURST + 0.1, 0, 0)])
    for name in (f"p5_gem{MATCH_ROW}1_glow", f"p5_gem{MATCH_ROW}2_glow"):
        a.color(name, [(0, alpha(0)), (T_MATCH, alpha(0), "ease"), (T_MATCH + 0.2, alpha(1)),
                       (T_BURST, alpha(1)), (T_BURST + 0.15, alpha(0))])
    a.color(f"p5_gem0{SWAP_COL}_glow", [(0, alpha(0)), (T_SWAP, alpha(0), "ease"),
                                        (T_SWAP + 0.15, alpha(0.7)), (T_SWAP + 0.3, alpha(0)),
                                        (T_MATCH, alpha(0), "ease"), (T_MATCH + 0.2, alpha(1)),
                                        (T_BURST, alpha(1)), (T_BURST + 0.15, alpha(0))])
    a.color("p5_flash", [(0, alpha(0)), (T_BURST - 0.1, alpha(0)), (T_BURST, alpha(1), "ease"),
                         (T_BURST + 0.45, alpha(0))])
    a.scale("p5_flash", [(0, 0.3, 1), (T_BURST - 0.1, 0.3, 1, "ease"), (T_BURST + 0.2, 1.1, 1.2)])
    for i in range(6):
        ang = math.radians(i * 60 + 20)
        a.translate(f"p5_spark{i}", [(0, 0, 0), (T_BURST, 0, 0, "ease"),
                                     (T_BURST + 0.5, 70 * math.cos(ang), 70 * math.sin(ang))])
        a.scale(f"p5_spark{i}", [(0, 0, 0), (T_BURST, 0, 0, "ease"), (T_BURST + 0.2, 1.4, 1.4, "ease"),
                                 (T_BURST + 0.5, 0, 0)])
        a.rotate(f"p5_spark{i}", [(T_BURST, 0), (T_BURST + 0.5, 90)])
    # the gems above fall into the gap and new ones appear at the top
    for col in (1, 2):
        a.translate(f"p5_gem0{col}", [(0, 0, 0), (T_BURST + 0.25, 0, 0, "ease"), (T_BURST + 0.5, 0, -CELL)])
    for col in (1, 2, 3):
        a.translate(f"p5_new{col}", [(0, 0, CELL), (T_BURST + 0.25, 0, CELL, "ease"), (T_BURST + 0.5, 0, 0)])
        a.color(f"p5_new{col}",
                [(0, alpha(0)), (T_BURST + 0.25, alpha(0), "ease"), (T_BURST + 0.45, alpha(1))])
    # the freed power strikes the monster
    bx, by = cell_point(MATCH_ROW, 2)
    hx, hy = MONSTER5[0] - 10, MONSTER5[1] - 130
    ang = -math.degrees(math.atan2(-(hy - by), hx - bx))
    a.rotate("p5_bolt", [(0, ang)])
    a.translate("p5_bolt", [(0, 0, 0), (T_SHOT, 0, 0, "ease"), (T_HIT, hx - bx, -(hy - by))])
    a.color("p5_bolt", [(0, alpha(0)), (T_SHOT - 0.05, alpha(0)), (T_SHOT + 0.05, alpha(1)),
                        (T_HIT, alpha(1)), (T_HIT + 0.05, alpha(0))])
    a.color("p5_hit",
            [(0, alpha(0)), (T_HIT - 0.02, alpha(0)), (T_HIT + 0.05, alpha(1)), (T_HIT + 0.5, alpha(0))])
    a.scale("p5_hit", [(0, 0.4, 0.4), (T_HIT, 0.4, 0.4, "ease"), (T_HIT + 0.4, 1.6, 1.6)])
    a.translate("p5_monster", [(0, 0, 0), (T_HIT, 0, 0, "ease"), (T_HIT + 0.12, 26, 0, "ease"),
                               (T_HIT + 0.6, 40, 0), (d, 44, 0)])
    a.rotate("p5_monster", [(0, 0), (T_HIT, 0, "ease"), (T_HIT + 0.12, 8, "ease"), (T_HIT + 0.6, 4)])
    a.color("p5_monster", [(0, alpha(1)), (T_HIT, alpha(1)), (T_HIT + 0.05, alpha(1, "ff8080")),
                           (T_HIT + 0.25, alpha(1)), (T_HIT + 0.4, alpha(1, "ff8080")),
                           (T_HIT + 0.6, alpha(1), "ease"), (d - 0.6, alpha(0.35))])
    cape_wave(a, "p5_hero", d, amp=3.0, period=1.5)
    a.scale("panel5", [(0, 1.04, 1.04, "ease"), (d, 1.0, 1.0)])
    animate_shared(a, 5)


# ---------------------------------------------------------------- panel 6: the road of a hundred stages

# The map is taller than the screen (map y 0..1500); it first shows its lower part (map y = screen y +
# MAP_SHIFT) and the camera climbs the road to the castle.
MAP_H, MAP_SHIFT = 1500, 540
ROAD = [(230, 1270), (170, 1210), (150, 1130), (220, 1070), (340, 1030), (400, 960), (370, 880), (260, 840),
        (150, 790), (130, 710), (210, 650), (340, 620), (410, 560), (380, 480), (280, 440), (220, 390),
        (250, 336), (270, 304)]
MARKS = [(0, 1), (2, 10), (4, 20), (5, 30), (7, 40), (8, 50), (10, 60), (11, 70), (12, 80), (14, 90),
         (17, 100)]
MAP_CASTLE = (270, 286)
PAN_START, PAN_END = 0.7, 3.4


def on_map(draw):
    return lambda c: (c.translate(0, -MAP_SHIFT), draw(c))


def map_layer(x, y, w, h, draw, shrink=1):
    return Layer(x, y - MAP_SHIFT, w, h, on_map(draw), shrink)


def road_path(c):
    c.move_to(*ROAD[0])
    for (x0, y0), (x1, y1) in zip(ROAD, ROAD[1:]):
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        c.curve_to(x0, y0, x0, y0, mx, my)
    c.line_to(*ROAD[-1])


def tree(c, x, y, s):
    polygon(c, [(x, y - 26 * s), (x + 9 * s, y - 8 * s), (x + 5 * s, y - 8 * s), (x + 12 * s, y + 4 * s),
                (x - 12 * s, y + 4 * s), (x - 5 * s, y - 8 * s), (x - 9 * s, y - 8 * s)])


def terrain6(c):
    c.set_source(linear(0, 0, 0, MAP_H, [(0, (40, 6, 14)), (0.12, (70, 16, 24)), (0.2, (36, 22, 34)),
                                         (0.5, (26, 30, 36)), (1, (16, 22, 22))]))
    c.paint()
    mask_noise(c, (60, 70, 50), W, MAP_H, 60, 611, 0.35)
    mask_noise(c, (10, 12, 14), W, MAP_H, 24, 612, 0.35)
    c.set_source(radial(330, 110, 30, 300, [(0, (255, 90, 60, 140)), (1, (120, 10, 20, 0))]))
    c.paint()
    # mountains under the castle
    rnd = random.Random(613)
    for k in range(9):
        x = k * 70 - 20 + rnd.uniform(-10, 10)
        top = 250 + rnd.uniform(-30, 40)
        polygon(c, [(x - 80, 420), (x, top), (x + 80, 420)])
        c.set_source(linear(0, top, 0, 420, [(0, (60, 40, 60)), (1, (30, 24, 34))]))
        c.fill()
        polygon(c, [(x - 16, top + 26), (x, top), (x + 14, top + 24), (x + 4, top + 30)])
        c.set_source_rgba(0.75, 0.6, 0.7, 0.5)
        c.fill()
    # a river crossing the middle of the map
    c.move_to(-10, 900)
    c.curve_to(120, 960, 200, 900, 300, 930)
    c.curve_to(400, 960, 460, 900, 560, 940)
    c.set_source_rgba(*rgb((60, 90, 130), 0.9))
    c.set_line_width(22)
    c.stroke_preserve()
    c.set_source_rgba(*rgb((140, 170, 210), 0.5))
    c.set_line_width(4)
    c.stroke()
    # a dark lake and a graveyard by the road
    c.save()
    c.translate(440, 1200)
    c.scale(70, 34)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()
    c.set_source(radial(440, 1200, 0, 70, [(0, (70, 100, 140)), (1, (30, 46, 70))]))
    c.fill()
    for gx, gy in ((60, 560), (84, 574), (110, 556), (70, 600), (100, 604)):
        c.rectangle(gx - 5, gy - 12, 10, 12)
        c.arc(gx, gy - 12, 5, math.pi, 2 * math.pi)
        c.set_source_rgba(*rgb((80, 76, 90)))
        c.fill()
    # forests
    for _ in range(160):
        x, y = rnd.uniform(0, W), rnd.uniform(440, MAP_H)
        if any(math.hypot(x - px, y - py) < 46 for px, py in ROAD):
            continue
        if 880 < y < 960 or math.hypot((x - 440) / 80, (y - 1200) / 44) < 1 or (x < 130 and 540 < y < 620):
            continue
        s_ = rnd.uniform(0.8, 1.4)
        tree(c, x, y, s_)
        c.set_source(linear(0, y - 26 * s_, 0, y + 4 * s_, [(0, (40, 70, 50)), (1, (14, 26, 20))]))
        c.fill()
    # the road: a worn track with stepping stones
    road_path(c)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.set_source_rgba(*rgb((30, 18, 10), 0.8))
    c.set_line_width(26)
    c.stroke_preserve()
    c.set_source(linear(0, 300, 0, 1300, [(0, (150, 100, 70)), (1, (170, 130, 90))]))
    c.set_line_width(18)
    c.stroke_preserve()
    c.set_dash([6, 10])
    c.set_source_rgba(*rgb((240, 210, 160), 0.8))
    c.set_line_width(4)
    c.stroke()
    c.set_dash([])
    # a plank bridge where the road crosses the river
    c.rectangle(350, 906, 44, 46)
    c.set_source_rgba(*rgb((110, 70, 40)))
    c.fill()
    for k in range(7):
        c.move_to(350, 909 + k * 6.5)
        c.line_to(394, 909 + k * 6.5)
    c.set_source_rgba(*rgb((50, 28, 14)))
    c.set_line_width(1.5)
    c.stroke()
    for x in (348, 396):
        c.move_to(x, 902)
        c.line_to(x, 956)
    c.set_source_rgba(*rgb((60, 34, 16)))
    c.set_line_width(4)
    c.stroke()


def castle6(c):
    x, y = MAP_CASTLE

    def shape(m):
        crag_castle(m, x, y, 0.55)
        m.move_to(x - 130, y + 90)
        m.curve_to(x - 90, y + 40, x - 80, y + 10, x - 70, y - 6)
        m.line_to(x + 70, y - 6)
        m.curve_to(x + 84, y + 16, x + 100, y + 50, x + 140, y + 90)
        m.close_path()
        m.fill()
    fill = linear(0, 60, 0, y + 90, [(0, (44, 12, 28)), (0.7, (22, 8, 16)), (1, (30, 22, 32))])
    silhouette(c, (120, 40, 300, y + 90 - 40), shape, fill, (255, 120, 100), (-1.5, 1.5))
    rnd = random.Random(621)
    for _ in range(12):
        wx, wy = rnd.uniform(210, 330), rnd.uniform(170, 270)
        c.rectangle(wx, wy, 2.5, 4)
        c.set_source_rgba(1, 0.6, 0.2, 0.95)
        c.fill()


def map_moon(c):
    c.arc(330, 110, 46, 0, 2 * math.pi)
    c.set_source(radial(330, 110, 0, 46, [(0, (255, 180, 140)), (0.7, (230, 80, 60)), (1, (160, 20, 30))],
                        fx=318, fy=98))
    c.fill()


def mark_image(number):
    boss = number == 100
    size = 64 if boss else 42

    def draw(c):
        r = size / 2 - 4
        sh = soft_shape(size, size, lambda g: g.arc(size / 2, size / 2 + 3, r, 0, 2 * math.pi), (0, 0, 0), 3,
                        0.7)
        paint_surface(c, sh, -size / 2, -size / 2)
        c.arc(0, 0, r, 0, 2 * math.pi)
        if boss:
            c.set_source(radial(-4, -4, 0, r, [(0, (255, 110, 110)), (0.6, (170, 10, 30)), (1, (80, 0, 12))]))
        else:
            c.set_source(radial(-4, -4, 0, r,
                                [(0, (255, 246, 214)), (0.7, (226, 196, 140)), (1, (170, 130, 80))]))
        c.fill()
        c.arc(0, 0, r, 0, 2 * math.pi)
        c.set_source(gold(-r, -r, r, r))
        c.set_line_width(3)
        c.stroke()
        text_path(c, str(number), 0, 0, 20 if boss else 17)
        if boss:
            c.set_source_rgba(*rgb((40, 0, 6)))
            c.set_line_width(3)
            c.stroke_preserve()
            c.set_source(linear(0, -10, 0, 10, [(0, (255, 250, 220)), (1, (255, 210, 120))]))
        else:
            c.set_source_rgba(*rgb(BROWN))
        c.fill()
    return small(size, size, draw)


def journey_title(c):
    w, h = 400, 120

    def band(g):
        g.rectangle(0, 24, w, h - 48)
    c.translate(-w / 2, -h / 2)
    c.set_source(linear(0, 0, w, 0, [(0, (20, 0, 6, 0)), (0.2, (40, 4, 10, 200)), (0.8, (40, 4, 10, 200)),
                                     (1, (20, 0, 6, 0))]))
    band(c)
    c.fill()
    for y in (26, h - 26):
        c.move_to(20, y)
        c.line_to(w - 20, y)
    c.set_source(gold(0, 0, w, 0))
    c.set_line_width(2)
    c.stroke()
    fancy_text(c, w, h, "征途开始！", w / 2, h / 2, 46,
               linear(0, h / 2 - 23, 0, h / 2 + 23, [(0, (255, 250, 220)), (0.5, (255, 210, 110)),
                                                     (1, (220, 140, 40))]),
               outline=(60, 6, 10), outline_w=3, spacing=8, glow=((200, 20, 40), 10, 0.9))


def mark_time(my, order):
    """When the climbing camera has brought map height my down to screen y 200; the markers in view
    from the start pop up one after another."""
    need = (200 + MAP_SHIFT - my) / MAP_SHIFT      # eased share of the pan that brings it there
    if need <= 0:
        return 0.2 + 0.12 * order
    lo, hi = 0.0, 1.0
    for _ in range(30):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if mid * mid * (3 - 2 * mid) < need else (lo, mid)
    return PAN_START + (PAN_END - PAN_START) * lo


def build_panel6(story):
    story.bone("panel6", "root", 0, 0)
    story.bone("p6_map", "panel6", 0, 0)
    story.layer(6, "p6_terrain", map_layer(0, 0, W, MAP_H, terrain6, shrink=2), parent="p6_map")
    story.layer(6, "p6_moon", map_layer(280, 60, 100, 100, map_moon), parent="p6_map")
    story.layer(6, "p6_castle", map_layer(120, 40, 300, MAP_CASTLE[1] + 50, castle6), parent="p6_map")
    for i, (index, number) in enumerate(MARKS):
        story.region(f"mark{number}", mark_image(number))
        mx, my = ROAD[index]
        story.sprite(6, f"p6_mark{i}", f"mark{number}", mx, my - MAP_SHIFT, parent="p6_map")
    sx, sy = ROAD[0]
    place_hero(story, 6, "p6_hero", sx + 30, sy - MAP_SHIFT - 6, 0.5, parent="p6_map", lit=(255, 200, 150))
    for i in range(3):
        story.sprite(6, f"p6_bat{i}", "bat_up", 230 + i * 40, 150 + (i % 2) * 30 - MAP_SHIFT, parent="p6_map",
                     scale=0.7)
    story.region("journey", small(400, 120, journey_title))
    story.sprite(6, "p6_title", "journey", W / 2, 470, color=alpha(0))


def animate_panel6(story):
    a = story.animation(6)
    d = DURATIONS[5]
    a.translate("p6_map", [(0, 0, 0), (PAN_START, 0, 0, "ease"), (PAN_END, 0, -MAP_SHIFT)])
    a.scale("panel6", [(0, 1.0, 1.0), (PAN_END, 1.0, 1.0, "ease"), (d, 1.04, 1.04)])
    a.translate("p6_hero", [(0, -30, 0), (PAN_START + 0.6, -10, 16)])
    a.scale("p6_hero", [(0, 1, 1)] + [(0.15 * k, 1, 1.03 if k % 2 else 1.0) for k in range(1, 9)])
    cape_wave(a, "p6_hero", d, amp=6.0, period=0.6)
    for i, (index, number) in enumerate(MARKS):
        t = mark_time(ROAD[index][1], i)
        grow = 1.4 if number == 100 else 1.2
        a.scale(f"p6_mark{i}",
                [(0, 0, 0), (t, 0, 0, "ease"), (t + 0.2, grow, grow, "ease"), (t + 0.35, 1, 1)])
    for i in range(3):
        x0 = 230 + i * 40
        keys = []
        for k in range(13):
            ang = 2 * math.pi * (k / 12 + i / 3)
            keys.append((k * d / 12, 60 * math.cos(ang) - (x0 - 270), 24 * math.sin(ang)))
        a.translate(f"p6_bat{i}", keys)
        a.region(f"p6_bat{i}",
                 [(k * 0.12, "bat_up" if k % 2 == 0 else "bat_down") for k in range(int(d / 0.12) + 1)])
    a.color("p6_title", [(0, alpha(0)), (3.5, alpha(0), "ease"), (3.8, alpha(1))])
    a.scale("p6_title", [(0, 2.0, 2.0), (3.5, 2.0, 2.0, "ease"), (3.8, 0.95, 0.95, "ease"), (4.0, 1, 1)])
    animate_shared(a, 6)


# ---------------------------------------------------------------- the main menu's hall

HALL_BACK = (120, 190, 420, 600)     # the far wall: left, top, right, bottom
HALL_VP = (270, 470)                 # vanishing point


def toward_vp(x, y, f):
    """The point a share f of the way from (x, y) to the vanishing point."""
    return x + (HALL_VP[0] - x) * f, y + (HALL_VP[1] - y) * f


def stone_blocks(c, x0, y0, x1, y1, rows, seed):
    rnd = random.Random(seed)
    h = (y1 - y0) / rows
    c.set_line_width(1.2)
    for r in range(rows):
        y = y0 + r * h
        c.move_to(x0, y)
        c.line_to(x1, y)
        x = x0 + (r % 2) * 18
        while x < x1:
            c.move_to(x, y)
            c.line_to(x, y + h)
            x += rnd.uniform(30, 44)
    c.set_source_rgba(0, 0, 0, 0.35)
    c.stroke()


def hall_walls(c):
    l, t, r, b = HALL_BACK
    c.set_source(linear(0, t, 0, b, [(0, (40, 30, 48)), (1, (26, 20, 32))]))
    c.rectangle(l, t, r - l, b - t)
    c.fill()
    c.save()
    c.rectangle(l, t, r - l, b - t)
    c.clip()
    stone_blocks(c, l, t, r, b, 18, 701)
    mask_noise(c, (70, 56, 80), W, H, 10, 702, 0.25)
    c.restore()
    for side in (-1, 1):
        edge = 0 if side < 0 else W
        near = l if side < 0 else r
        polygon(c, [(edge, -40), (near, t), (near, b), (edge, H + 200)])
        c.set_source(linear(edge, 0, near, 0, [(0, (20, 14, 24)), (1, (34, 26, 40))]))
        c.fill()
    polygon(c, [(0, -40), (W, -40), (r, t), (l, t)])
    c.set_source(linear(0, 0, 0, t, [(0, (8, 6, 12)), (1, (24, 18, 28))]))
    c.fill()
    # ribs of the vault converging on the far wall
    for k in range(5):
        x = k * W / 4
        c.move_to(x, 0)
        c.line_to(l + (r - l) * k / 4, t)
    c.set_source_rgba(0.5, 0.4, 0.55, 0.35)
    c.set_line_width(3)
    c.stroke()


def hall_window(c):
    cx, top, w, bottom = 270, 240, 110, 520

    def arch(g, inset=0):
        g.move_to(cx - w / 2 + inset, bottom)
        g.line_to(cx - w / 2 + inset, top + w / 2)
        g.curve_to(cx - w / 2 + inset, top + 10 + inset, cx - 6, top + inset, cx, top - 20 + inset * 1.4)
        g.curve_to(cx + 6, top + inset, cx + w / 2 - inset, top + 10 + inset, cx + w / 2 - inset, top + w / 2)
        g.line_to(cx + w / 2 - inset, bottom)
        g.close_path()

    glow = soft_shape(W, H, lambda g: arch(g, -10), (180, 30, 50), 26, 0.8)
    paint_surface(c, glow)
    arch(c)
    c.set_source_rgb(0.12, 0.06, 0.1)
    c.fill()
    c.save()
    arch(c, 8)
    c.clip()
    c.set_source(linear(0, top, 0, bottom, [(0, (40, 8, 40)), (0.5, (120, 14, 40)), (1, (50, 6, 24))]))
    c.paint()
    c.arc(cx + 8, 330, 34, 0, 2 * math.pi)
    c.set_source(radial(cx + 8, 330, 0, 34, [(0, (255, 170, 130)), (0.7, (230, 60, 50)), (1, (160, 16, 30))]))
    c.fill()
    rnd = random.Random(711)
    for _ in range(60):                       # stained glass
        x, y = rnd.uniform(cx - w / 2, cx + w / 2), rnd.uniform(top - 20, bottom)
        pane = rnd.choice(((150, 20, 60), (90, 20, 120), (190, 60, 40), (40, 20, 90)))
        c.rectangle(x - 9, y - 12, 18, 24)
        c.set_source_rgba(*rgb(pane, 0.35))
        c.fill()
    for x in range(int(cx - w / 2), int(cx + w / 2) + 1, 22):
        c.move_to(x, top - 30)
        c.line_to(x, bottom)
    for y in range(int(top), int(bottom), 28):
        c.move_to(cx - w / 2, y)
        c.line_to(cx + w / 2, y)
    c.set_source_rgba(0.08, 0.03, 0.06, 0.9)
    c.set_line_width(2.2)
    c.stroke()
    c.restore()
    arch(c, 0)
    c.set_source(gold(cx - w / 2, top, cx + w / 2, bottom, 230))
    c.set_line_width(3)
    c.stroke()


def hall_floor(c):
    l, t, r, b = HALL_BACK
    polygon(c, [(l, b), (r, b), (W + 200, H + 200), (-200, H + 200)])
    c.set_source(linear(0, b, 0, H, [(0, (30, 22, 30)), (1, (14, 10, 16))]))
    c.fill()
    # checkered tiles in perspective: columns run to the vanishing point, rows deepen towards the viewer
    depths = [b + (H + 60 - b) * ((k / 8) ** 1.6) for k in range(9)]
    cols = 10

    def x_at(y, k):
        fx = l + (r - l) * k / cols
        return HALL_VP[0] + (fx - HALL_VP[0]) * (y - HALL_VP[1]) / (b - HALL_VP[1])
    for row in range(8):
        for col in range(-12, cols + 12):
            if (row + col) % 2:
                continue
            y0, y1 = depths[row], depths[row + 1]
            polygon(c, [(x_at(y0, col), y0), (x_at(y0, col + 1), y0), (x_at(y1, col + 1), y1),
                        (x_at(y1, col), y1)])
            c.set_source_rgba(0.55, 0.45, 0.55, 0.14)
            c.fill()
    # the red carpet to the throne
    polygon(c, [(240, b), (300, b), (400, H + 40), (140, H + 40)])
    c.set_source(linear(0, b, 0, H, [(0, (110, 10, 26)), (1, (160, 16, 34))]))
    c.fill()
    for side in (-1, 1):
        c.move_to(270 + side * 26, b)
        c.line_to(270 + side * 118, H + 40)
    c.set_source(gold(0, b, 0, H))
    c.set_line_width(3)
    c.stroke()
    reflect = soft_shape(W, H, lambda g: (g.save(), g.translate(278, 700), g.scale(40, 120),
                                          g.arc(0, 0, 1, 0, 2 * math.pi), g.restore()),
                         (220, 80, 90), 20, 0.25)
    paint_surface(c, reflect)


def throne(c):
    x, y = 270, 600

    def shape(m):
        shaped(m, [("m", x - 34, y), ("l", x - 34, y - 60), ("l", x - 40, y - 140), ("l", x - 22, y - 150),
                   ("l", x, y - 196), ("l", x + 22, y - 150), ("l", x + 40, y - 140), ("l", x + 34, y - 60),
                   ("l", x + 34, y)])
        m.rectangle(x - 56, y - 10, 112, 14)
        m.fill()
    fill = linear(0, y - 190, 0, y, [(0, (40, 20, 30)), (1, (14, 8, 12))])
    silhouette(c, (x - 70, y - 210, 140, 220), shape, fill, (255, 150, 120), (0, 2))
    rounded_rect(c, x - 22, y - 136, 44, 80, 8)
    c.set_source(linear(0, y - 136, 0, y - 56, [(0, (170, 20, 40)), (1, (90, 6, 20))]))
    c.fill()
    c.arc(x, y - 166, 8, 0, 2 * math.pi)
    c.set_source(radial(x - 2, y - 168, 0, 8, [(0, (255, 160, 160)), (1, (150, 0, 24))]))
    c.fill()


def pillar(c, x, top, bottom, w):
    c.rectangle(x - w / 2, top, w, bottom - top)
    c.set_source(linear(x - w / 2, 0, x + w / 2, 0, [(0, (20, 14, 24)), (0.35, (70, 56, 76)),
                                                   (0.6, (44, 34, 50)), (1, (14, 10, 18))]))
    c.fill()
    for y, h in ((top, 14), (bottom - 18, 18)):
        c.rectangle(x - w / 2 - 6, y, w + 12, h)
        c.set_source(linear(0, y, 0, y + h, [(0, (90, 74, 96)), (1, (30, 24, 34))]))
        c.fill()
    for k in range(3):
        xx = x - w / 2 + w * (k + 1) / 4
        c.move_to(xx, top + 14)
        c.line_to(xx, bottom - 18)
    c.set_source_rgba(0, 0, 0, 0.3)
    c.set_line_width(1.5)
    c.stroke()


PILLARS = [(40, 40, 920, 64), (116, 150, 700, 34)]
TORCHES = [(58, 420, 1.0), (122, 372, 0.6)]


def torch(c, x, y, s):
    c.set_source(radial(x, y - 20 * s, 0, 150 * s, [(0, (255, 180, 90, 150)), (0.4, (255, 110, 40, 50)),
                                                    (1, (255, 80, 20, 0))]))
    c.arc(x, y - 20 * s, 150 * s, 0, 2 * math.pi)
    c.fill()
    polygon(c,
            [(x - 9 * s, y - 6 * s), (x + 9 * s, y - 6 * s), (x + 4 * s, y + 30 * s),
             (x - 4 * s, y + 30 * s)])
    c.set_source(gold(x - 9 * s, y, x + 9 * s, y + 30 * s))
    c.fill()
    flame_img = flame(1)
    c.save()
    c.translate(x, y - 6 * s)
    c.scale(0.45 * s, 0.45 * s)
    c.set_source_surface(flame_img, -30, -92)
    c.paint()
    c.restore()


def banner(c, x, top, w, h):
    polygon(c,
            [(x - w / 2, top), (x + w / 2, top), (x + w / 2, top + h), (x, top + h - 26),
             (x - w / 2, top + h)])
    c.set_source(linear(x - w / 2, 0, x + w / 2, 0,
                        [(0, (80, 4, 18)), (0.5, (160, 16, 36)), (1, (70, 4, 16))]))
    c.fill_preserve()
    c.set_source(gold(x - w / 2, top, x + w / 2, top + h))
    c.set_line_width(2.5)
    c.stroke()
    c.rectangle(x - w / 2 - 6, top - 6, w + 12, 8)
    c.set_source(gold(x - w / 2, top - 6, x + w / 2, top + 2))
    c.fill()
    c.save()
    c.translate(x, top + h * 0.42)
    c.rotate(math.pi / 4)
    c.rectangle(-12, -12, 24, 24)
    c.restore()
    c.set_source(gold(x - 14, top, x + 14, top + h))
    c.fill()
    c.arc(x, top + h * 0.42, 6, 0, 2 * math.pi)
    c.set_source(radial(x - 2, top + h * 0.42 - 2, 0, 6, [(0, (255, 160, 160)), (1, (150, 0, 24))]))
    c.fill()


def title_banner(c):
    cx, cy, w, h = 270, 84, 300, 78
    for side in (-1, 1):                         # ribbon tails behind the parchment
        polygon(c, [(cx + side * (w / 2 - 20), cy - 16), (cx + side * (w / 2 + 46), cy - 10),
                    (cx + side * (w / 2 + 30), cy + 14), (cx + side * (w / 2 + 46), cy + 38),
                    (cx + side * (w / 2 - 20), cy + 32)])
        c.set_source(linear(0, cy - 16, 0, cy + 38, [(0, (170, 20, 40)), (1, (90, 6, 20))]))
        c.fill_preserve()
        c.set_source(gold(cx - w, cy, cx + w, cy + 30))
        c.set_line_width(2)
        c.stroke()
    sh = soft_shape(W, 200, lambda g: rounded_rect(g, cx - w / 2, cy - h / 2 + 6, w, h, 14), (0, 0, 0), 8,
                    0.7)
    paint_surface(c, sh)
    parchment(c, cx - w / 2, cy - h / 2, w, h, 14, 721)
    gold_frame(c, cx - w / 2 + 2, cy - h / 2 + 2, w - 4, h - 4, 12, 4.5)
    text_path(c, "主菜单", cx, cy, 40, spacing=14)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_source_rgba(*rgb((255, 244, 214), 0.8))
    c.set_line_width(4)
    c.stroke_preserve()
    c.set_source_rgba(*rgb(BROWN))
    c.fill()
    for side in (-1, 1):
        c.save()
        c.translate(cx + side * 92, cy)
        c.rotate(math.pi / 4)
        c.rectangle(-5, -5, 10, 10)
        c.restore()
        c.set_source(gold(cx - 100, cy - 5, cx + 100, cy + 5))
        c.fill()


def menu_background():
    img, c = surface(W, H)
    hall_walls(c)
    hall_window(c)
    for x in (170, 370):
        banner(c, x, 230, 46, 190)
    hall_floor(c)
    throne(c)
    for x, top, bottom, w in PILLARS:
        for side in (-1, 1):
            pillar(c, x if side < 0 else W - x, top, bottom, w)
    for x, y, s_ in TORCHES:
        for side in (-1, 1):
            torch(c, x if side < 0 else W - x, y, s_)
    c.set_source(radial(W / 2, H * 0.5, 240, 620, [(0, (0, 0, 0, 0)), (1, (0, 0, 0, 200))]))
    c.paint()
    title_banner(c)
    return img


# ---------------------------------------------------------------- main

PANELS = [(build_panel1, animate_panel1), (build_panel2, animate_panel2), (build_panel3, animate_panel3),
          (build_panel4, animate_panel4),
          (build_panel5, animate_panel5),
          (build_panel6, animate_panel6)]


def main():
    story = Story()
    for build, _ in PANELS:
        build(story)
    build_shared(story)
    for _, animate in PANELS:
        animate(story)
    story.sheet.write_atlas(os.path.join(OUT, "juqing.atlas"), "juqing.png")
    story.sk.write(os.path.join(OUT, "skeleton.json"))
    save(menu_background(), MENU_BG)


if __name__ == "__main__":
    main()
