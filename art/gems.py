"""Board gems (Diamond/stone0..9), the colour gem's glow and the selection ring."""

import math
import os
import random
import sys

import cairo

import gem_cut
from atlas import Sheet
from paint import (blur, centred, linear, mix, paint_surface, polygon, radial, rgb, rounded_rect, save,
                   sparkle)
from skeleton import Skeleton, alpha

OUT = os.path.join(sys.argv[1] if len(sys.argv) > 1 else "Resources", "Diamond")
BODY = 80          # region canvas for a stone and its shadow
STONE = 68         # stone size in points; the board draws it at 0.9
SHINE_FRAMES = 6


def glow_region(fill_outline, color, size=104, grow=1.12, radius=7):
    def draw(c):
        c.scale(grow, grow)
        fill_outline(c)
        c.set_source_rgba(*rgb(color))
        c.fill()

    s = centred(size, draw)
    return blur(s, radius)


def shine_frames(fill_outline, size=BODY, frames=SHINE_FRAMES, prefix="shine"):
    """A bright band crossing the stone from upper left to lower right, clipped to the stone."""
    out = {}
    for k in range(frames):
        u = (k + 0.5) / frames
        off = -size * 0.75 + u * size * 1.5

        def draw(c, off=off, u=u):
            fill_outline(c)
            c.clip()
            c.rotate(math.radians(-35))
            band = linear(off - 14, 0, off + 14, 0, [(0, (255, 255, 255, 0)), (0.5, (255, 250, 230, 200)),
                                                     (1, (255, 255, 255, 0))])
            c.set_source(band)
            c.rectangle(off - 16, -size, 32, size * 2)
            c.fill()
        out[f"{prefix}{k}"] = centred(size, draw)
    return out


def spark_region(size=28, color=(255, 248, 220)):
    return centred(size, lambda c: sparkle(c, 0, 0, size / 2 - 1, color))


def add_idle_and_selected(sk, shine_prefix="shine", idle=2.0, selected=0.6, glow_slot="glow"):
    """action1: shine sweep and a glint; action2: the selected bob and glow pulse."""
    a = sk.animation("action1", idle)
    t0, step = 0.95, 0.06
    a.region("shine", [(0, None)] + [(t0 + i * step, f"{shine_prefix}{i}") for i in range(SHINE_FRAMES)]
             + [(t0 + SHINE_FRAMES * step, None)])
    a.scale("spark", [(0, 0, 0), (1.25, 0, 0), (1.45, 1.0, 1.0, "ease"), (1.75, 0, 0)])
    a.rotate("spark", [(0, 0), (1.25, 0), (1.75, 90)])
    a.scale("gem", [(0, 1, 1), (1.0, 1, 1, "ease"), (1.15, 1.03, 1.03, "ease"), (1.35, 1, 1)])
    b = sk.animation("action2", selected)
    half = selected / 2
    b.scale("gem", [(0, 1, 1, "ease"), (half, 1.06, 1.06, "ease"), (selected, 1, 1)])
    b.translate("gem", [(0, 0, 0, "ease"), (half, 0, 3, "ease"), (selected, 0, 0)])
    b.color(glow_slot, [(0, alpha(0.35), "ease"), (half, alpha(0.95), "ease"), (selected, alpha(0.35))])
    b.scale("glowbone", [(0, 0.95, 0.95, "ease"), (half, 1.1, 1.1, "ease"), (selected, 0.95, 0.95)])
    b.scale("spark", [(0, 0.6, 0.6, "ease"), (half, 1.0, 1.0, "ease"), (selected, 0.6, 0.6)])
    b.rotate("spark", [(0, 0), (selected, 90)])
    b.region("shine", [(0, None)])


def rig(sk, body_region, glow_region_name, spark_xy):
    sk.bone("glowbone")
    sk.bone("gem")
    sk.bone("spark", "gem", x=spark_xy[0], y=spark_xy[1], scaleX=0, scaleY=0)
    sk.slot("glow", "glowbone", glow_region_name, color=alpha(0), blend="additive")
    sk.slot("body", "gem", body_region)
    sk.slot("shine", "gem", None, blend="additive")
    sk.slot("spark", "spark", "spark", blend="additive")


def write(sk, sheet, name):
    folder = os.path.join(OUT, name)
    sheet.write_atlas(os.path.join(folder, f"{name}.atlas"), f"{name}.png")
    sk.write(os.path.join(folder, "skeleton.json"))


def stone_outline(k, size=STONE):
    _, outline, _, _ = gem_cut.STONES[k]
    return lambda c: gem_cut.stone_silhouette(c, outline, size)


def paint_stone(k, size=STONE):
    _, outline, cut, cols = gem_cut.STONES[k]
    return lambda c: gem_cut.paint_stone(c, outline, cut, cols, size, seed=k + 1)


def spark_spot(k):
    """Where the glint sits on each stone: the upper left facet (y up)."""
    return [(-14, 12), (-13, 14), (-1, 22), (-15, 15), (-5, 16), (-6, 8), (-14, 14)][k]


def build_stone(k):
    sheet = Sheet(256)
    sheet.add("body", centred(BODY, paint_stone(k)))
    sheet.add("glow", glow_region(stone_outline(k), gem_cut.STONES[k][3][2]))
    for name, s in shine_frames(stone_outline(k)).items():
        sheet.add(name, s)
    sheet.add("spark", spark_region())
    sk = Skeleton((BODY, BODY))
    rig(sk, "body", "glow", spark_spot(k))
    add_idle_and_selected(sk)
    write(sk, sheet, f"stone{k}_iphone")


def conic_disc(c, r, colors, turns=1):
    """A colour wheel: mesh-pattern wedges around the centre."""
    n = 72
    mesh = cairo.MeshPattern()
    for i in range(n):
        a0, a1 = 2 * math.pi * i / n, 2 * math.pi * (i + 1) / n
        u0, u1 = (i / n * turns) % 1.0, ((i + 1) / n * turns) % 1.0 or 1.0
        mesh.begin_patch()
        mesh.move_to(0, 0)
        mesh.line_to(r * math.cos(a0), r * math.sin(a0))
        mesh.line_to(r * math.cos(a1), r * math.sin(a1))
        mesh.line_to(0, 0)
        c0, c1 = _wheel(colors, u0), _wheel(colors, u1)
        centre = (255, 255, 255)
        for idx, col in enumerate((centre, c0, c1, centre)):
            mesh.set_corner_color_rgb(idx, *rgb(col)[:3])
        mesh.end_patch()
    c.set_source(mesh)
    c.arc(0, 0, r, 0, 2 * math.pi)
    c.fill()


def _wheel(colors, u):
    n = len(colors)
    x = u * n
    i = int(x) % n
    return mix(colors[i], colors[(i + 1) % n], x - int(x))


RAINBOW = [(255, 50, 70), (255, 150, 30), (255, 230, 40), (60, 220, 90), (40, 170, 255), (120, 80, 255),
           (230, 60, 220)]


def build_colour_gem():
    r = STONE / 2 - 1
    sheet = Sheet(256)

    def swirl(c):
        conic_disc(c, r, RAINBOW)
        c.set_source(radial(0, 0, 0, r, [(0, (255, 255, 255, 150)), (0.3, (255, 255, 255, 0))]))
        c.arc(0, 0, r, 0, 2 * math.pi)
        c.fill()
        # swirl arms so the turning reads
        for i in range(6):
            c.save()
            c.rotate(i * math.pi / 3)
            c.move_to(0, 0)
            c.curve_to(r * 0.5, -r * 0.2, r * 0.7, r * 0.3, r, r * 0.15)
            c.curve_to(r * 0.6, r * 0.45, r * 0.3, r * 0.15, 0, 0)
            c.set_source_rgba(1, 1, 1, 0.28)
            c.fill()
            c.restore()

    def glass(c):
        c.arc(0, 0, r, 0, 2 * math.pi)
        c.set_source(radial(0, 0, r * 0.6, r, [(0, (0, 0, 0, 0)), (0.8, (40, 0, 60, 40)),
                                               (1, (30, 0, 50, 150))]))
        c.fill()
        # faint brilliant-cut lines so the orb reads as a cut stone, not a ball
        for i in range(8):
            a0, a1 = i * math.pi / 4, (i + 1) * math.pi / 4
            c.move_to(r * 0.45 * math.cos(a0), r * 0.45 * math.sin(a0))
            c.line_to(r * 0.45 * math.cos(a1), r * 0.45 * math.sin(a1))
            c.line_to(r * 0.98 * math.cos((a0 + a1) / 2), r * 0.98 * math.sin((a0 + a1) / 2))
            c.close_path()
        c.set_line_width(0.8)
        c.set_source_rgba(1, 1, 1, 0.35)
        c.stroke()
        c.arc(0, 0, r, 0, 2 * math.pi)
        c.set_line_width(2.2)
        c.set_source_rgba(0.15, 0.05, 0.25, 1)
        c.stroke()
        c.arc(0, 0, r - 1.6, 0, 2 * math.pi)
        c.set_line_width(1.4)
        c.set_source(linear(-r, -r, r, r, [(0, (255, 255, 255, 240)), (0.5, (255, 255, 255, 40)),
                                           (1, (255, 255, 255, 120))]))
        c.stroke()
        c.save()
        c.translate(-r * 0.32, -r * 0.42)
        c.rotate(-0.5)
        c.scale(1, 0.5)
        c.arc(0, 0, r * 0.42, 0, 2 * math.pi)
        c.restore()
        c.set_source(linear(0, -r * 0.7, 0, -r * 0.1, [(0, (255, 255, 255, 230)), (1, (255, 255, 255, 20))]))
        c.fill()
        c.arc(r * 0.35, r * 0.45, r * 0.16, 0, 2 * math.pi)
        c.set_source(radial(r * 0.35, r * 0.45, 0, r * 0.16, [(0, (255, 255, 255, 150)),
                                                              (1, (255, 255, 255, 0))]))
        c.fill()
        sparkle(c, -r * 0.45, -r * 0.5, 9)

    sheet.add("shadow", blur(centred(BODY, lambda s: (s.translate(0, 2.5), s.arc(0, 0, r, 0, 2 * math.pi),
                                                      s.set_source_rgba(0, 0, 0, 0.55), s.fill())), 3))
    sheet.add("swirl", centred(BODY, swirl))
    sheet.add("glass", centred(BODY, glass))
    sheet.add("glow", glow_region(lambda c: c.arc(0, 0, r, 0, 2 * math.pi), (255, 240, 255)))
    disc = lambda c: c.arc(0, 0, r, 0, 2 * math.pi)
    for name, s in shine_frames(disc).items():
        sheet.add(name, s)
    sheet.add("spark", spark_region())
    sk = Skeleton((BODY, BODY))
    sk.bone("glowbone")
    sk.bone("gem")
    sk.bone("swirl", "gem")
    sk.bone("spark", "gem", x=-15, y=16, scaleX=0, scaleY=0)
    sk.slot("glow", "glowbone", "glow", color=alpha(0), blend="additive")
    sk.slot("shadow", "gem", "shadow")
    sk.slot("swirl", "swirl", "swirl")
    sk.slot("glass", "gem", "glass")
    sk.slot("shine", "gem", None, blend="additive")
    sk.slot("spark", "spark", "spark", blend="additive")
    add_idle_and_selected(sk)
    sk.animations["action1"].rotate("swirl", [(0, 0), (2.0, 360)])
    sk.animations["action2"].rotate("swirl", [(0, 0), (0.6, 120)])
    write(sk, sheet, "stone7_iphone")


def build_colour_glow():
    sheet = Sheet(512)

    def rays(c, n, length, width, col):
        for i in range(n):
            c.save()
            c.rotate(2 * math.pi * i / n)
            c.move_to(0, 0)
            c.line_to(length, -width / 2)
            c.line_to(length, width / 2)
            c.close_path()
            c.set_source(linear(0, 0, length, 0, [(0, col + (230,)), (0.5, col + (110,)), (1, col + (0,))]))
            c.fill()
            c.restore()

    sheet.add("rays", blur(centred(136, lambda c: rays(c, 12, 66, 13, (255, 236, 170))), 1.5))
    sheet.add("rays2", blur(centred(120, lambda c: rays(c, 8, 58, 9, (255, 190, 255))), 1.5))
    sheet.add("halo", centred(120, lambda c: (c.set_source(radial(0, 0, 0, 58, [
        (0, (255, 255, 255, 0)), (0.5, (255, 240, 200, 120)), (0.62, (255, 200, 255, 80)),
        (1, (255, 160, 255, 0))])), c.paint())))
    sk = Skeleton((136, 136))
    sk.bone("rays")
    sk.bone("rays2")
    sk.bone("halo")
    sk.slot("halo", "halo", "halo", blend="additive")
    sk.slot("rays", "rays", "rays", blend="additive")
    sk.slot("rays2", "rays2", "rays2", blend="additive")
    a = sk.animation("action2", 2.4)
    a.rotate("rays", [(0, 0), (2.4, 60)])
    a.rotate("rays2", [(0, 0), (2.4, -45)])
    a.scale("halo", [(0, 0.92, 0.92, "ease"), (1.2, 1.06, 1.06, "ease"), (2.4, 0.92, 0.92)])
    a.color("halo", [(0, alpha(0.6), "ease"), (1.2, alpha(1.0), "ease"), (2.4, alpha(0.6))])
    a.color("rays2", [(0, alpha(0.9), "ease"), (1.2, alpha(0.5), "ease"), (2.4, alpha(0.9))])
    folder = os.path.join(OUT, "stone7_Effect")
    sheet.write_atlas(os.path.join(folder, "stone7_guang.atlas"), "stone7_guang.png")
    sk.write(os.path.join(folder, "skeleton.json"))


def ice_block(c):
    s = 66
    h = s / 2
    rnd = random.Random(8)
    sh = centred(BODY, lambda x: (x.translate(0, 2.5), rounded_rect(x, -h, -h, s, s, 9),
                                  x.set_source_rgba(0, 0, 0.1, 0.5), x.fill()))
    paint_surface(c, blur(sh, 3), -BODY / 2, -BODY / 2)
    rounded_rect(c, -h, -h, s, s, 9)
    c.set_source(linear(-h, -h, h, h, [(0, (236, 250, 255, 235)), (0.4, (160, 215, 245, 190)),
                                       (1, (80, 150, 210, 215))]))
    c.fill()
    c.save()
    rounded_rect(c, -h, -h, s, s, 9)
    c.clip()
    # frost: milky blotches
    for _ in range(18):
        x, y, rr = rnd.uniform(-h, h), rnd.uniform(-h, h), rnd.uniform(4, 11)
        c.set_source(radial(x, y, 0, rr, [(0, (255, 255, 255, 70)), (1, (255, 255, 255, 0))]))
        c.arc(x, y, rr, 0, 2 * math.pi)
        c.fill()
    # bevel: bright top and left faces, darker bottom and right
    bevel = 8
    faces = [([(-h, -h), (h, -h), (h - bevel, -h + bevel), (-h + bevel, -h + bevel)], (255, 255, 255, 150)),
             ([(-h, -h), (-h + bevel, -h + bevel), (-h + bevel, h - bevel), (-h, h)], (255, 255, 255, 90)),
             ([(h, -h), (h, h), (h - bevel, h - bevel), (h - bevel, -h + bevel)], (20, 70, 130, 70)),
             ([(-h, h), (-h + bevel, h - bevel), (h - bevel, h - bevel), (h, h)], (10, 50, 110, 100))]
    for pts, col in faces:
        polygon(c, pts)
        c.set_source_rgba(*rgb(col))
        c.fill()
    rounded_rect(c, -h + bevel, -h + bevel, s - 2 * bevel, s - 2 * bevel, 4)
    c.set_source_rgba(1, 1, 1, 0.5)
    c.set_line_width(1)
    c.stroke()
    # cracks
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    cracks = [[(-4, -6), (-12, -14), (-15, -24), (-22, -30)], [(-12, -14), (-24, -12)],
              [(-4, -6), (6, 2), (10, 14), (20, 22), (30, 26)], [(6, 2), (18, -2), (26, -12)],
              [(10, 14), (4, 24), (6, 32)], [(-4, -6), (-10, 6), (-22, 12)]]
    for width, col in ((2.4, (40, 100, 160, 110)), (1.1, (255, 255, 255, 230))):
        for cr in cracks:
            c.move_to(*cr[0])
            for p in cr[1:]:
                c.line_to(*p)
            c.set_line_width(width)
            c.set_source_rgba(*rgb(col))
            c.stroke()
    c.restore()
    rounded_rect(c, -h, -h, s, s, 9)
    c.set_line_width(1.8)
    c.set_source_rgba(*rgb((30, 80, 140, 230)))
    c.stroke()
    rounded_rect(c, -h + 1.5, -h + 1.5, s - 3, s - 3, 8)
    c.set_line_width(1.2)
    c.set_source(linear(-h, -h, h, h, [(0, (255, 255, 255, 255)), (0.6, (255, 255, 255, 40)),
                                       (1, (255, 255, 255, 120))]))
    c.stroke()
    sparkle(c, -h + 12, -h + 11, 9)
    sparkle(c, h - 14, h - 16, 5, alpha=0.7)


def build_ice():
    sheet = Sheet(256)
    sheet.add("ice", centred(BODY, ice_block))
    square = lambda c: rounded_rect(c, -33, -33, 66, 66, 9)
    sheet.add("glow", glow_region(square, (200, 240, 255)))
    for name, s in shine_frames(square).items():
        sheet.add(name, s)
    sheet.add("spark", spark_region(color=(230, 250, 255)))
    sk = Skeleton((BODY, BODY))
    rig(sk, "ice", "glow", (-20, 20))
    add_idle_and_selected(sk)
    write(sk, sheet, "stone8_iphone")


def blood_back(c):
    def shadow(x):
        x.translate(0, 2.5)
        gem_cut.drop_path(x)
        x.set_source_rgba(0, 0, 0, 0.6)
        x.fill()

    sh = centred(BODY, shadow)
    paint_surface(c, blur(sh, 3), -BODY / 2, -BODY / 2)
    gem_cut.drop_path(c)
    c.set_source(radial(4, 12, 2, 40, [(0, (190, 20, 36)), (0.5, (120, 4, 18)), (1, (40, 0, 6))],
                        fx=-2, fy=4))
    c.fill()


def blood_front(c):
    c.save()
    gem_cut.drop_path(c)
    c.clip()
    # translucent film over the inner gem, thicker towards the rim
    c.set_source(radial(0, 10, 8, 36, [(0, (160, 0, 20, 40)), (0.7, (110, 0, 14, 120)),
                                       (1, (40, 0, 6, 230))]))
    c.paint()
    c.restore()
    gem_cut.drop_path(c)
    c.set_line_width(2)
    c.set_source_rgba(*rgb((30, 0, 4)))
    c.stroke()
    c.save()
    c.translate(-10, -6)
    c.rotate(-0.35)
    c.scale(0.45, 1)
    c.arc(0, 0, 13, 0, 2 * math.pi)
    c.restore()
    c.set_source(linear(0, -20, 0, 8, [(0, (255, 220, 220, 230)), (1, (255, 200, 200, 0))]))
    c.fill()
    c.arc(12, 22, 4, 0, 2 * math.pi)
    c.set_source(radial(12, 22, 0, 4, [(0, (255, 180, 180, 160)), (1, (255, 180, 180, 0))]))
    c.fill()
    sparkle(c, -10, -14, 7, (255, 235, 235))


def build_blood():
    sheet = Sheet(256)
    sheet.add("back", centred(BODY, blood_back))
    sheet.add("front", centred(BODY, blood_front))
    sheet.add("glow", glow_region(gem_cut.drop_path, (255, 255, 255)))
    for k in range(7):
        sheet.add(f"gem{k}", centred(40, paint_stone(k, 30)))
    sheet.add("spark", spark_region(color=(255, 230, 230)))
    sk = Skeleton((BODY, BODY))
    sk.bone("glowbone")
    sk.bone("gem")
    sk.bone("inner", "gem", y=-9)
    sk.bone("spark", "gem", x=-10, y=14, scaleX=0, scaleY=0)
    sk.slot("glow", "glowbone", "glow", color=alpha(0), blend="additive")
    sk.slot("back", "gem", "back")
    sk.slot("inner", "inner", None)
    sk.slot("front", "gem", "front")
    sk.slot("spark", "spark", "spark", blend="additive")
    a = sk.animation("action1", 2.0)
    a.scale("gem", [(0, 1, 1, "ease"), (1.0, 1.04, 0.97, "ease"), (2.0, 1, 1)])
    a.scale("spark", [(0, 0, 0), (1.2, 0, 0), (1.4, 1, 1, "ease"), (1.7, 0, 0)])
    a.rotate("spark", [(0, 0), (1.2, 0), (1.7, 90)])
    for k in range(7):
        hue = "%02x%02x%02x" % tuple(int(v) for v in gem_cut.HUES[k])
        p = 1.2
        b = sk.animation(f"stone{k}_iphone", p)
        b.region("inner", [(0, f"gem{k}")])
        b.scale("gem", [(0, 1, 1, "ease"), (p / 2, 1.05, 0.96, "ease"), (p, 1, 1)])
        b.translate("inner", [(0, 0, 0, "ease"), (p / 2, 0, 2.5, "ease"), (p, 0, 0)])
        b.rotate("inner", [(0, -4, "ease"), (p / 2, 4, "ease"), (p, -4)])
        b.color("glow", [(0, alpha(0.3, hue), "ease"), (p / 2, alpha(0.85, hue), "ease"),
                         (p, alpha(0.3, hue))])
        b.scale("glowbone", [(0, 0.95, 0.95, "ease"), (p / 2, 1.08, 1.08, "ease"), (p, 0.95, 0.95)])
        b.scale("spark", [(0, 0, 0), (0.3, 0.9, 0.9, "ease"), (0.6, 0, 0)])
        b.rotate("spark", [(0, 0), (0.6, 90)])
    write(sk, sheet, "stone9_iphone")


def click_ring():
    size = 76

    def ring(c, col, width, radius):
        c.arc(0, 0, radius, 0, 2 * math.pi)
        c.set_line_width(width)
        c.set_source_rgba(*rgb(col))
        c.stroke()

    glow = blur(centred(size, lambda c: ring(c, (255, 200, 80, 255), 7, 32)), 3)

    def draw(c):
        paint_surface(c, glow, -size / 2, -size / 2)
        ring(c, (70, 36, 6, 255), 5.5, 32)
        c.arc(0, 0, 32, 0, 2 * math.pi)
        c.set_line_width(3.6)
        c.set_source(linear(-32, -32, 32, 32, [(0, (255, 248, 190)), (0.3, (240, 190, 70)),
                                               (0.55, (160, 100, 24)), (0.8, (255, 222, 120)),
                                               (1, (190, 130, 40))]))
        c.stroke()
        ring(c, (255, 255, 230, 150), 1, 33.2)
        for i in range(4):
            a = math.pi / 4 + i * math.pi / 2
            x, y = 32 * math.cos(a), 32 * math.sin(a)
            c.save()
            c.translate(x, y)
            c.rotate(a)
            polygon(c, [(-5, 0), (0, -3.5), (5, 0), (0, 3.5)])
            c.set_source_rgba(*rgb((70, 36, 6)))
            c.set_line_width(1.2)
            c.stroke_preserve()
            c.set_source(linear(-4, -3, 4, 3, [(0, (255, 250, 200)), (1, (200, 140, 40))]))
            c.fill()
            c.restore()
            sparkle(c, x, y, 6, (255, 250, 220), 0.8)

    save(centred(size, draw), os.path.join(OUT, "click.png"))


def main():
    for k in range(7):
        build_stone(k)
    build_colour_gem()
    build_colour_glow()
    build_ice()
    build_blood()
    click_ring()


if __name__ == "__main__":
    main()
