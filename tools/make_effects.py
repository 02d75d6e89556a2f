"""Battle effects: the special-clear skeletons, the gem looks, the hint marker, the skill markers, the
monster's sword light, the particle bursts, and the combo / praise pictures. Deterministic.

    make_effects.py RESOURCES_DIR
"""

import math
import os
import random
import sys

import cairo

from atlas import Sheet, write_particles
from paint import blur, centred, fancy_text, gold, linear, polygon, radial, save, sparkle, surface
from skeleton import Skeleton, alpha

RES = sys.argv[1] if len(sys.argv) > 1 else "Resources"
SPINE = os.path.join(RES, "Res", "Spine")
EFFECT = os.path.join(RES, "Effect")
UI = os.path.join(RES, "Res", "UI")

GEM_X = 15  # the cell offset (66x + 33) lies 15 points left of the gem centre (66x + 48)


# ---- regions ------------------------------------------------------------------------------------------

def glow(size, core=(255, 255, 255), edge=(255, 200, 90), hot=0.18):
    """A round additive glow: white-hot core fading through the edge colour."""
    r = size / 2
    return centred(size, lambda c: (c.set_source(radial(0, 0, 0, r, [
        (0, core + (255,)), (hot, core + (235,)), (0.4, edge + (150,)), (0.7, edge + (50,)),
        (1, edge + (0,))])), c.paint()))


def ring(size, width, color, inner=(255, 255, 255)):
    """A soft ring with a bright middle line."""
    r = size / 2 - width

    def draw(c):
        for w, col, a in ((width * 2, color, 60), (width, color, 150), (width * 0.35, inner, 240)):
            c.set_source_rgba(col[0] / 255, col[1] / 255, col[2] / 255, a / 255)
            c.set_line_width(w)
            c.arc(0, 0, r, 0, 2 * math.pi)
            c.stroke()
    return centred(size, draw)


def beam(width, length, color, core=(255, 255, 255)):
    """A vertical light beam: soft across, tapered at both ends."""
    s, c = surface(width, length)
    c.set_source(linear(0, 0, width, 0, [(0, color + (0,)), (0.3, color + (120,)), (0.44, core + (230,)),
                                          (0.56, core + (230,)), (0.7, color + (120,)), (1, color + (0,))]))
    c.paint()
    c.set_operator(cairo.OPERATOR_DEST_IN)
    c.set_source(linear(0, 0, 0, length, [(0, (0, 0, 0, 0)), (0.12, (0, 0, 0, 255)), (0.88, (0, 0, 0, 255)),
                                           (1, (0, 0, 0, 0))]))
    c.paint()
    return s


def streak(length, width, color):
    """A spark trail along +x: bright head at the right, fading tail."""
    s, c = surface(length, width)
    c.set_source(linear(0, 0, length, 0, [(0, color + (0,)), (0.7, color + (170,)),
                                           (0.92, (255, 255, 240, 255)),
                                           (1, (255, 255, 255, 0))]))
    c.move_to(0, width / 2)
    c.curve_to(length * 0.5, width * 0.2, length * 0.85, 0, length, width / 2)
    c.curve_to(length * 0.85, width, length * 0.5, width * 0.8, 0, width / 2)
    c.fill()
    return s


def shard(size, color):
    """A tongue of flame pointing up."""
    def draw(c):
        for k, (col, a) in enumerate(((color, 110), (color, 200), ((255, 250, 220), 255))):
            f = 1 - k * 0.3
            c.move_to(0, -size * 0.48 * f)
            c.curve_to(size * 0.3 * f, -size * 0.1, size * 0.26 * f, size * 0.36 * f, 0, size * 0.44 * f)
            c.curve_to(-size * 0.26 * f, size * 0.36 * f, -size * 0.3 * f, -size * 0.1, 0, -size * 0.48 * f)
            c.set_source_rgba(col[0] / 255, col[1] / 255, col[2] / 255, a / 255)
            c.fill()
    return centred(size, draw)


def star(size, color):
    return centred(size, lambda c: (sparkle(c, 0, 0, size * 0.48, color), sparkle(c, 0, 0, size * 0.22)))


def bolt(width, length, seed, color):
    """Jagged lightning from the bottom to the top of the region, with a soft halo."""
    rnd = random.Random(seed)
    pts = [(width / 2, length - 2)]
    n = 9
    for i in range(1, n):
        pts.append((width / 2 + rnd.uniform(-width * 0.28, width * 0.28), length - 2 - (length - 4) * i / n))
    pts.append((width / 2, 2))
    s, c = surface(width, length)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    for w, col, a in ((11, color, 50), (6, color, 130), (2.4, (255, 255, 255), 255)):
        c.move_to(*pts[0])
        for p in pts[1:]:
            c.line_to(*p)
        c.set_source_rgba(col[0] / 255, col[1] / 255, col[2] / 255, a / 255)
        c.set_line_width(w)
        c.stroke()
    return s


def rays(size, count, color, width=0.11):
    """Thin light rays from the centre."""
    r = size / 2

    def draw(c):
        for i in range(count):
            a = 2 * math.pi * i / count
            half = width if i % 2 == 0 else width * 0.6
            reach = r if i % 2 == 0 else r * 0.7
            c.move_to(0, 0)
            c.line_to(reach * math.cos(a - half), reach * math.sin(a - half))
            c.line_to(reach * math.cos(a + half), reach * math.sin(a + half))
            c.close_path()
        c.set_source(radial(0, 0, 0, r, [(0, (255, 255, 255, 230)), (0.35, color + (160,)),
                                         (1, color + (0,))]))
        c.fill()
    return centred(size, draw)


def chevron(size, color):
    """An arrow head pointing along +x."""
    def draw(c):
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        for w, col, a in ((9, color, 70), (5, color, 190), (2, (255, 255, 255), 255)):
            c.move_to(-size * 0.2, -size * 0.3)
            c.line_to(size * 0.2, 0)
            c.line_to(-size * 0.2, size * 0.3)
            c.set_source_rgba(col[0] / 255, col[1] / 255, col[2] / 255, a / 255)
            c.set_line_width(w)
            c.stroke()
    return centred(size, draw)


def brackets(size, color):
    """Four gold corner brackets framing a cell, thick enough to read over any gem."""
    h = size / 2 - 6
    arm = size * 0.3

    def draw(c):
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
            for w, src in ((9, (60, 30, 8, 230)), (5.5, None), (1.6, (255, 250, 220, 255))):
                c.move_to(sx * h, sy * (h - arm))
                c.line_to(sx * h, sy * h)
                c.line_to(sx * (h - arm), sy * h)
                pattern = cairo.SolidPattern(*[v / 255 for v in src]) if src else gold(-h, -h, h, h)
                c.set_source(pattern)
                c.set_line_width(w)
                c.stroke()
    return centred(size, draw)


def crescent(w, h, color):
    """A sword-light crescent, open to the left: thick and white-hot on its outer edge at the middle,
    tapering to fine tips, in a soft crimson glow."""
    r, thick = h * 0.4, h * 0.16
    cx, cy = w * 0.18, h / 2

    def path(c):
        steps = 40
        outer, inner = [], []
        for i in range(steps + 1):
            a = math.radians(-78 + 156 * i / steps)
            t = thick * math.cos(a * 90 / 78) ** 1.4
            outer.append((cx + r * math.cos(a), cy + r * math.sin(a)))
            inner.append((cx + (r - t) * math.cos(a), cy + (r - t) * math.sin(a)))
        polygon(c, outer + inner[::-1])

    halo, hc = surface(w, h)
    hc.set_source_rgba(*[v / 255 for v in color], 0.8)
    path(hc)
    hc.fill()
    s, c = surface(w, h)
    c.set_source_surface(blur(halo, 10))
    c.paint()
    path(c)
    c.set_source(radial(cx, cy, r - thick, r, [(0, color + (0,)), (0.45, color + (200,)),
                                               (0.8, (255, 220, 220, 255)), (1, (255, 255, 255, 255))]))
    c.fill()
    return s


# ---- skeletons ----------------------------------------------------------------------------------------

def spoke(sk, name, parent, angle):
    """A bone that moves along the direction `angle`: translate keys act in the parent's space, so the
    turn sits on a pivot above it."""
    return sk.bone(name, sk.bone(name + "_pivot", parent, rotation=angle))


def write(folder, atlas_name, sheet, sk):
    sheet.write_atlas(os.path.join(folder, atlas_name), atlas_name.replace(".atlas", ".png"))
    sk.write(os.path.join(folder, "skeleton.json"))


def clear_four():
    """The bomb blast over the 3 x 3 cells: flash, shock ring, flame tongues, embers."""
    sheet = Sheet(512)
    sheet.add("flash", glow(160, edge=(255, 150, 40)))
    sheet.add("ring", ring(240, 10, (255, 130, 30), (255, 240, 190)))
    sheet.add("tongue", shard(56, (255, 110, 20)))
    sheet.add("ember", star(28, (255, 200, 90)))
    sk = Skeleton((200, 200))
    centre = sk.bone("centre", x=GEM_X, y=1)
    ring_b = sk.bone("ring", centre)
    flash_b = sk.bone("flash", centre)
    sk.slot("ring", ring_b, "ring", blend="additive", color=alpha(0))
    sk.slot("flash", flash_b, "flash", blend="additive", color=alpha(0))
    a = sk.animation("action1", 0.6)
    a.scale(ring_b, [(0, 0.15, 0.15), (0.5, 0.95, 0.95, "ease")])
    a.scale(flash_b, [(0, 0.3, 0.3), (0.12, 1.3, 1.3), (0.45, 1.6, 1.6)])
    a.color("flash", [(0, alpha(1)), (0.1, alpha(1)), (0.45, alpha(0))])
    a.color("ring", [(0, alpha(1)), (0.5, alpha(0))])
    for i in range(8):
        ang = 360 * i / 8 + 22.5
        b = spoke(sk, f"t{i}", centre, ang)
        sk.slot(f"t{i}", b, "tongue", rotation=-90, blend="additive", color=alpha(0))
        e = spoke(sk, f"e{i}", centre, ang + 22.5)
        sk.slot(f"e{i}", e, "ember", blend="additive", color=alpha(0))
        a.translate(b, [(0, 10, 0), (0.45, 82, 0, "ease")])
        a.scale(b, [(0, 0.4, 0.6), (0.2, 1.2, 1.1), (0.45, 0.6, 0.5)])
        a.color(f"t{i}", [(0, alpha(0)), (0.05, alpha(1)), (0.45, alpha(0))])
        a.translate(e, [(0, 0, 0), (0.55, 96, 0, "ease")])
        a.color(f"e{i}", [(0, alpha(0)), (0.1, alpha(1)), (0.55, alpha(0))])
    write(os.path.join(EFFECT, "ClearFour"), "Clear4he1.atlas", sheet, sk)


def clear_t():
    """The cross burst: a beam along the whole row and the whole column of the cell."""
    sheet = Sheet(512)
    sheet.add("beam", beam(56, 256, (255, 150, 40), (255, 250, 220)))
    sheet.add("flash", glow(128, edge=(255, 170, 60)))
    sheet.add("star", star(96, (255, 220, 140)))
    sk = Skeleton((960, 1080))
    centre = sk.bone("centre", x=GEM_X, y=1)
    col = sk.bone("column", centre)
    row = sk.bone("row", centre, rotation=90)
    sk.slot("column", col, "beam", blend="additive", color=alpha(0))
    sk.slot("row", row, "beam", blend="additive", color=alpha(0))
    sk.slot("flash", centre, "flash", blend="additive", color=alpha(0))
    sb = sk.bone("star", centre)
    sk.slot("star", sb, "star", blend="additive", color=alpha(0))
    a = sk.animation("action1", 0.55)
    for b, reach in ((col, 4.3), (row, 3.9)):
        a.scale(b, [(0, 0.2, 0.4), (0.1, 1.3, reach, "ease"), (0.35, 0.9, reach), (0.55, 0.05, reach)])
    for s in ("column", "row"):
        a.color(s, [(0, alpha(0.6)), (0.08, alpha(1)), (0.35, alpha(0.9)), (0.55, alpha(0))])
    a.color("flash", [(0, alpha(1)), (0.3, alpha(0.7)), (0.5, alpha(0))])
    a.color("star", [(0, alpha(0)), (0.08, alpha(1)), (0.45, alpha(0))])
    a.rotate(sb, [(0, 0), (0.5, 90)])
    a.scale(sb, [(0, 0.4, 0.4), (0.12, 1.4, 1.4), (0.5, 0.6, 0.6)])
    write(os.path.join(EFFECT, "ClearT"), "ClearThe1.atlas", sheet, sk)


VIOLET = (190, 110, 255)


def clear_five_glow():
    """The colour-clear glow on a gem: turning rays in a pulsing violet halo."""
    sheet = Sheet(256)
    sheet.add("halo", glow(96, edge=VIOLET, hot=0.1))
    sheet.add("rays", rays(112, 12, VIOLET))
    sheet.add("ring", ring(84, 4, VIOLET))
    sk = Skeleton((112, 112))
    spin = sk.bone("spin")
    pulse = sk.bone("pulse")
    sk.slot("halo", pulse, "halo", blend="additive", color=alpha(0.8))
    sk.slot("rays", spin, "rays", blend="additive", color=alpha(0.8))
    sk.slot("ring", pulse, "ring", blend="additive", color=alpha(0.9))
    a = sk.animation("action1", 1.2)
    a.rotate(spin, [(0, 0), (1.2, 120)])
    a.scale(pulse, [(0, 0.85, 0.85, "ease"), (0.6, 1.05, 1.05, "ease"), (1.2, 0.85, 0.85)])
    a.color("halo", [(0, alpha(0.6), "ease"), (0.6, alpha(1), "ease"), (1.2, alpha(0.6))])
    write(os.path.join(EFFECT, "ClearFive_1"), "Clear5he1_1.atlas", sheet, sk)


def clear_five_bolt():
    """The colour-clear bolt: 112 points of flickering lightning up +y from the origin."""
    sheet = Sheet(256)
    for k in range(3):
        sheet.add(f"bolt{k}", bolt(36, 120, 17 + k, VIOLET))
    sheet.add("beam", beam(28, 128, VIOLET))
    sk = Skeleton((40, 120))
    b = sk.bone("bolt")
    sk.slot("beam", b, "beam", y=56, scaleY=0.95, blend="additive", color=alpha(0.7))
    sk.slot("bolt", b, "bolt0", y=56, scaleY=112 / 120, blend="additive")
    a = sk.animation("action1", 0.24)
    a.region("bolt", [(0, "bolt0"), (0.08, "bolt1"), (0.16, "bolt2")])
    a.color("beam", [(0, alpha(0.5)), (0.12, alpha(0.9)), (0.24, alpha(0.5))])
    write(os.path.join(EFFECT, "ClearFive_2"), "Clear5he1_2.atlas", sheet, sk)


def hint_marker():
    """The hint: gold brackets around the cell and a soft gold breath under them."""
    sheet = Sheet(256)
    sheet.add("frame", brackets(76, (255, 210, 90)))
    sheet.add("halo", ring(84, 7, (255, 170, 40), (255, 230, 150)))
    sk = Skeleton((80, 80))
    pulse = sk.bone("pulse")
    sk.slot("halo", pulse, "halo", blend="additive", color=alpha(0.5))
    sk.slot("frame", pulse, "frame")
    a = sk.animation("action1", 1.0)
    a.scale(pulse, [(0, 1.0, 1.0, "ease"), (0.5, 0.88, 0.88, "ease"), (1.0, 1.0, 1.0)])
    a.color("halo", [(0, alpha(0.4), "ease"), (0.5, alpha(0.9), "ease"), (1.0, alpha(0.4))])
    a.color("frame", [(0, alpha(1), "ease"), (0.5, alpha(0.75), "ease"), (1.0, alpha(1))])
    write(os.path.join(SPINE, "tishi"), "tishi.atlas", sheet, sk)


CRIMSON = (255, 60, 70)


def line_look():
    """The row-gem look: blood-red arrows pointing both ways along the row."""
    sheet = Sheet(256)
    sheet.add("arrow", chevron(40, CRIMSON))
    sheet.add("trail", streak(44, 14, CRIMSON))
    sheet.add("blade", beam(12, 64, CRIMSON, (255, 230, 230)))
    sk = Skeleton((110, 44))
    sk.slot("blade", "root", "blade", rotation=90, scaleY=1.1, blend="additive", color=alpha(0))
    sides = []
    for side, rot in (("right", 0), ("left", 180)):
        b = spoke(sk, side, "root", rot)
        sk.slot(f"{side}_trail", b, "trail", x=-14, blend="additive", color=alpha(0))
        sk.slot(f"{side}_arrow", b, "arrow", blend="additive", color=alpha(0))
        sides.append(side)
    intro = sk.animation("action1", 0.4)
    idle = sk.animation("action2", 0.8)
    for side in sides:
        intro.translate(side, [(0, 4, 0), (0.4, 22, 0, "ease")])
        intro.color(f"{side}_arrow", [(0, alpha(0)), (0.3, alpha(1))])
        intro.color(f"{side}_trail", [(0, alpha(0)), (0.4, alpha(0.8))])
        idle.translate(side, [(0, 22, 0, "ease"), (0.4, 28, 0, "ease"), (0.8, 22, 0)])
        idle.color(f"{side}_arrow", [(0, alpha(1), "ease"), (0.4, alpha(0.7), "ease"), (0.8, alpha(1))])
        idle.color(f"{side}_trail", [(0, alpha(0.8), "ease"), (0.4, alpha(0.4), "ease"), (0.8, alpha(0.8))])
    intro.color("blade", [(0, alpha(0)), (0.4, alpha(0.7))])
    idle.color("blade", [(0, alpha(0.7), "ease"), (0.4, alpha(0.35), "ease"), (0.8, alpha(0.7))])
    write(os.path.join(SPINE, "SkillLianzhan"), "jinengtexiao_1.atlas", sheet, sk)


def line_clear():
    """The row / column clear: a crimson blade of light up and down the whole column, with two flares
    racing to its ends."""
    sheet = Sheet(512)
    sheet.add("beam", beam(60, 256, CRIMSON, (255, 235, 230)))
    sheet.add("flare", glow(72, edge=(255, 90, 90)))
    sheet.add("slash", streak(96, 22, CRIMSON))
    sk = Skeleton((120, 1100))
    beam_b = sk.bone("beam")
    sk.slot("beam", beam_b, "beam", blend="additive", color=alpha(0))
    a = sk.animation("action1", 0.6)
    a.scale(beam_b, [(0, 0.3, 0.5), (0.12, 1.2, 4.3, "ease"), (0.35, 0.9, 4.3), (0.6, 0.05, 4.3)])
    a.color("beam", [(0, alpha(0.5)), (0.1, alpha(1)), (0.4, alpha(0.9)), (0.6, alpha(0))])
    for name, rot in (("up", -90), ("down", 90)):
        b = spoke(sk, name, "root", rot)
        sk.slot(f"{name}_slash", b, "slash", x=-40, blend="additive", color=alpha(0))
        sk.slot(f"{name}_flare", b, "flare", blend="additive", color=alpha(0))
        a.translate(b, [(0, 0, 0), (0.45, 540, 0)])
        for s in (f"{name}_slash", f"{name}_flare"):
            a.color(s, [(0, alpha(0)), (0.05, alpha(1)), (0.35, alpha(1)), (0.5, alpha(0))])
    write(os.path.join(SPINE, "LZDoing"), "jinengtexiao_2.atlas", sheet, sk)


def recolour_marker():
    """The recolouring skill's marker: two counter-turning rune rings in shifting colours."""
    sheet = Sheet(256)
    sheet.add("ring_out", ring(92, 4, (120, 220, 255)))
    sheet.add("ring_in", ring(64, 3, (255, 120, 220)))
    sheet.add("mote", star(22, (255, 255, 255)))
    sheet.add("halo", glow(90, edge=(120, 160, 255), hot=0.05))
    sk = Skeleton((96, 96))
    outer = sk.bone("outer")
    inner = sk.bone("inner")
    sk.slot("halo", "root", "halo", blend="additive", color=alpha(0.35))
    sk.slot("ring_out", outer, "ring_out", blend="additive")
    sk.slot("ring_in", inner, "ring_in", blend="additive")
    a = sk.animation("action1", 1.6)
    a.rotate(outer, [(0, 0), (1.6, 360)])
    a.rotate(inner, [(0, 0), (1.6, -360)])
    for i in range(4):
        sk.slot(f"m{i}", outer, "mote", x=40 * math.cos(i * math.pi / 2), y=40 * math.sin(i * math.pi / 2),
                blend="additive")
        sk.slot(f"n{i}", inner, "mote", x=27 * math.cos((i + 0.5) * math.pi / 2),
                y=27 * math.sin((i + 0.5) * math.pi / 2), scaleX=0.7, scaleY=0.7, blend="additive")
    hues = ["78dcff", "ff78dc", "ffdc78", "78ffa0", "78dcff"]
    a.color("ring_out", [(i * 0.4, hues[i] + "ff") for i in range(5)])
    a.color("ring_in", [(i * 0.4, hues[(i + 2) % 4] + "ff") for i in range(5)])
    a.color("halo", [(0, alpha(0.25), "ease"), (0.8, alpha(0.5), "ease"), (1.6, alpha(0.25))])
    write(os.path.join(SPINE, "SkillTouHuan"), "jinengtexiao_3.atlas", sheet, sk)


def cross_look():
    """The cross gem's look: a white four-point star with a plus of rays, tinted by the gem colour."""
    sheet = Sheet(256)
    sheet.add("star", star(112, (255, 255, 255)))
    sheet.add("rays", rays(132, 4, (255, 255, 255), width=0.07))
    sheet.add("halo", ring(76, 5, (255, 255, 255)))
    sk = Skeleton((132, 132))
    spin = sk.bone("spin")
    pulse = sk.bone("pulse")
    sk.slot("halo", pulse, "halo", blend="additive", color=alpha(0.6))
    sk.slot("rays", "root", "rays", blend="additive", color=alpha(0.9))
    sk.slot("star", spin, "star", rotation=45, blend="additive")
    a = sk.animation("action1", 1.5)
    a.rotate(spin, [(0, 0), (1.5, 90)])
    a.scale(pulse, [(0, 0.9, 0.9, "ease"), (0.75, 1.15, 1.15, "ease"), (1.5, 0.9, 0.9)])
    a.scale(spin, [(0, 0.7, 0.7, "ease"), (0.75, 0.9, 0.9, "ease"), (1.5, 0.7, 0.7)])
    a.color("rays", [(0, alpha(1), "ease"), (0.75, alpha(0.6), "ease"), (1.5, alpha(1))])
    a.color("halo", [(0, alpha(0.4), "ease"), (0.75, alpha(0.9), "ease"), (1.5, alpha(0.4))])
    write(os.path.join(SPINE, "StarFinO"), "shiziTX.atlas", sheet, sk)


def sword_light():
    """The monster's sword light: a crimson crescent sweeping down with a flash at its end."""
    sheet = Sheet(512)
    sheet.add("slash", crescent(120, 240, (220, 30, 50)))
    sheet.add("flash", glow(96, edge=(255, 80, 80)))
    sk = Skeleton((260, 260))
    arm = sk.bone("arm")
    sk.slot("slash", arm, "slash", x=40, blend="additive", color=alpha(0))
    sk.slot("flash", "root", "flash", x=40, y=-60, blend="additive", color=alpha(0))
    a = sk.animation("action1", 0.5)
    a.rotate(arm, [(0, -70), (0.2, 35, "ease"), (0.5, 50)])
    a.scale(arm, [(0, 0.7, 0.7), (0.2, 1.1, 1.1), (0.5, 1.15, 1.15)])
    a.color("slash", [(0, alpha(0)), (0.06, alpha(1)), (0.25, alpha(0.9)), (0.45, alpha(0))])
    a.color("flash", [(0, alpha(0)), (0.18, alpha(0)), (0.24, alpha(1)), (0.45, alpha(0))])
    write(os.path.join(SPINE, "daoguang"), "daoguang.atlas", sheet, sk)


# ---- particles ----------------------------------------------------------------------------------------

def particles():
    save(star(32, (255, 236, 170)), os.path.join(EFFECT, "star_spark.png"))
    save(shard(32, (255, 120, 30)), os.path.join(EFFECT, "fire_tongue.png"))
    save(glow(32, edge=(120, 200, 255)), os.path.join(EFFECT, "energy_mote.png"))
    base = {"emitterType": 0, "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
            "radialAcceleration": 0.0, "tangentialAcceleration": 0.0, "rotationStartVariance": 0.0,
            "rotationEndVariance": 0.0, "blendFuncSource": 770, "blendFuncDestination": 1}
    # a gem bursting into gold stars: one short puff of about forty stars that spray past the gem's
    # edges, all dead within 0.6 s
    write_particles(os.path.join(EFFECT, "star_1.plist"), dict(base, **{
        "maxParticles": 160, "duration": 0.1, "particleLifespan": 0.42, "particleLifespanVariance": 0.08,
        "angle": 90.0, "angleVariance": 180.0, "speed": 200.0, "speedVariance": 60.0,
        "gravityx": 0.0, "gravityy": -260.0, "sourcePositionVariancex": 12.0, "sourcePositionVariancey": 12.0,
        "startParticleSize": 36.0, "startParticleSizeVariance": 8.0, "finishParticleSize": 8.0,
        "startColorRed": 1.0, "startColorGreen": 0.92, "startColorBlue": 0.6, "startColorAlpha": 1.0,
        "finishColorRed": 1.0, "finishColorGreen": 0.55, "finishColorBlue": 0.15, "finishColorAlpha": 0.0,
        "rotationStart": 0.0, "rotationEnd": 180.0, "textureFileName": "star_spark.png"}))
    # the bomb gem's fire: drawn behind the gem from under it, fanning out so that the tongues lick up
    # both its sides and over its top, where they can be seen
    write_particles(os.path.join(EFFECT, "4in1fire.plist"), dict(base, **{
        "maxParticles": 64, "duration": -1.0, "particleLifespan": 0.7, "particleLifespanVariance": 0.12,
        "angle": 90.0, "angleVariance": 24.0, "speed": 190.0, "speedVariance": 30.0,
        "gravityx": 0.0, "gravityy": 120.0, "sourcePositionVariancex": 44.0, "sourcePositionVariancey": 6.0,
        "startParticleSize": 56.0, "startParticleSizeVariance": 12.0, "finishParticleSize": 18.0,
        "startColorRed": 1.0, "startColorGreen": 0.62, "startColorBlue": 0.18, "startColorAlpha": 1.0,
        "finishColorRed": 0.85, "finishColorGreen": 0.12, "finishColorBlue": 0.05, "finishColorAlpha": 0.0,
        "rotationStart": 0.0, "rotationEnd": 0.0, "textureFileName": "fire_tongue.png"}))
    # energy motes trailing behind their flight to the hero
    write_particles(os.path.join(EFFECT, "boom5in1.plist"), dict(base, **{
        "maxParticles": 30, "duration": -1.0, "particleLifespan": 0.5, "particleLifespanVariance": 0.1,
        "angle": 90.0, "angleVariance": 180.0, "speed": 20.0, "speedVariance": 10.0,
        "gravityx": 0.0, "gravityy": 0.0, "sourcePositionVariancex": 6.0, "sourcePositionVariancey": 6.0,
        "startParticleSize": 26.0, "startParticleSizeVariance": 6.0, "finishParticleSize": 4.0,
        "startColorRed": 0.6, "startColorGreen": 0.85, "startColorBlue": 1.0, "startColorAlpha": 1.0,
        "finishColorRed": 0.3, "finishColorGreen": 0.5, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
        "rotationStart": 0.0, "rotationEnd": 0.0, "textureFileName": "energy_mote.png"}))


# ---- combo and praise pictures ------------------------------------------------------------------------

def word(text, w, h, size, fill_top, fill_bottom, glow_colour):
    s, c = surface(w, h)
    fill = linear(0, h * 0.2, 0, h * 0.8, [(0, fill_top), (1, fill_bottom)])
    fancy_text(c, w, h, text, w / 2, h / 2, size, fill,
               outline=(50, 8, 6), outline_w=3.5, glow=(glow_colour, 8, 0.9))
    return s


def praise_plate(w, h):
    """A blood-red ribbon plate with gold trim."""
    s, c = surface(w, h)
    x, y, pw, ph = 14, 18, w - 28, h - 36
    pts = [(0, h / 2), (x + 10, y), (x + pw - 10, y), (w, h / 2), (x + pw - 10, y + ph), (x + 10, y + ph)]
    polygon(c, pts)
    c.set_source(linear(0, y, 0, y + ph, [(0, (120, 10, 22, 235)), (0.5, (70, 4, 14, 235)),
                                           (1, (110, 8, 20, 235))]))
    c.fill_preserve()
    c.set_source(gold(0, y, w, y + ph))
    c.set_line_width(4)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.stroke()
    c.set_source(radial(w / 2, h / 2, 0, w / 2, [(0, (255, 120, 90, 110)), (1, (255, 60, 40, 0))]))
    polygon(c, pts)
    c.fill()
    for sx in (1, -1):
        sparkle(c, w / 2 + sx * (pw / 2 - 18), h / 2, 9, (255, 230, 160))
    return s


def popups():
    sheet = Sheet(512)
    sheet.add("combo.png", word("连击", 160, 72, 50, (255, 246, 190), (240, 150, 30), (255, 90, 20)))
    sheet.add("Congratulation_BG.png", praise_plate(320, 110))
    praises = [("不错!", (255, 250, 220), (255, 190, 70), (255, 140, 40)),
               ("太棒了!", (255, 240, 200), (255, 120, 60), (255, 60, 40)),
               ("无敌!", (255, 255, 240), (255, 70, 90), (220, 20, 60))]
    for level, (text, top, bottom, glow_colour) in enumerate(praises):
        sheet.add(f"Congratulation_{level}.png", word(text, 200, 70, 46, top, bottom, glow_colour))
    # the battle's banners on the praise plate: few moves left, and the end bonus's combo of the moves left
    sheet.add("word_sybsbdl.png", word("剩余步数不多了!", 290, 64, 38, (255, 245, 215), (255, 170, 60), (230, 60, 30)))
    sheet.add("word_sxlj.png", word("剩下连击!", 230, 66, 44, (255, 250, 225), (255, 200, 80), (255, 110, 30)))
    # a board without a move, swept and dealt again: the reason on top, what happens below it (the line
    # break stands for the comma)
    redeal, c = surface(300, 82)
    for text, y, h, size in (("没有可以消除的宝石了", 0, 42, 27), ("重新发牌", 38, 44, 36)):
        c.set_source_surface(word(text, 300, h, size, (255, 245, 215), (255, 170, 60), (230, 60, 30)), 0, y)
        c.paint()
    sheet.add("word_cxfp.png", redeal)
    sheet.write_plist(os.path.join(UI, "battle_popups.plist"), "battle_popups.png")
    # the combo count: ten 25 x 38 cells, "0" to "9"
    digits, c = surface(250, 38)
    for d in range(10):
        cell = word(str(d), 25, 38, 34, (255, 250, 210), (245, 160, 40), (255, 90, 20))
        c.set_source_surface(cell, d * 25, 0)
        c.paint()
    save(digits, os.path.join(UI, "digital_1.png"))


def main():
    clear_four()
    clear_t()
    clear_five_glow()
    clear_five_bolt()
    hint_marker()
    line_look()
    line_clear()
    recolour_marker()
    cross_look()
    sword_light()
    particles()
    popups()


if __name__ == "__main__":
    main()
