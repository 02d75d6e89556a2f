"""The skill cut-in Image/cg.png (540 x 240): a slanted dark-crimson band with speed lines and a soft red
glow, and on it the hero 莎雅 from the chest up, facing right in a red light, her sword raised across it,
drawn with the battle fighters' parts and colours. The battle sweeps it over the board whenever she
casts a skill, so it carries no words (one picture serves every skill). It is transparent except for the
band and the hood and blade point that rise above it. Every run writes the same bytes (fixed seeds, no
clock).

    /usr/bin/python3 tools/make_skill_cg.py RESOURCES_DIR      (tools/build_art.sh runs it)
"""

import math
import os
import random
import sys

import cairo

from make_fighters import HERO, capsule, draw_hand, draw_weapon, ellipse, glow_dot, shape, vgrad
from paint import blur, linear, paint_surface, radial, rgb, save, shade, soft_shape, sparkle, surface

W, H = 540, 240
# The band's long edges (y down): the top edge falls from TOP_LEFT at x 0 to TOP_RIGHT at x W.
TOP_LEFT, TOP_RIGHT, BAND_H = 88, 38, 130
SLANT = math.atan2(TOP_RIGHT - TOP_LEFT, W)
FADE = 64  # both ends of the band fade out over this many pixels
# The figure is drawn in the fighters' units (y down, origin at the base of her neck), magnified.
NECK, SCALE = (205, 126), 2.3
LIGHT = (255, 70, 92)
# A bright rim on both long edges and a thinner one inside each (distance from the top edge, width,
# colour), so the band reads over a dark board.
EDGES = [(0, 3.0, (255, 120, 136, 255)), (7, 1.2, (255, 200, 200, 150)),
         (BAND_H - 7, 1.2, (255, 200, 200, 150)), (BAND_H, 3.0, (255, 120, 136, 255))]


def band_top(x):
    return TOP_LEFT + (TOP_RIGHT - TOP_LEFT) * x / W


def band_path(c, grow=0.0):
    c.move_to(-grow, band_top(-grow) - grow)
    c.line_to(W + grow, band_top(W + grow) - grow)
    c.line_to(W + grow, band_top(W + grow) + BAND_H + grow)
    c.line_to(-grow, band_top(-grow) + BAND_H + grow)
    c.close_path()


def along_band(c):
    """Turns c so x runs along the band and y across it, from the band's top-left corner."""
    c.translate(0, TOP_LEFT)
    c.rotate(SLANT)


# ---------------------------------------------------------------- the band


def band():
    """The band with its outer glow, its light behind the heroine, darker ends and speed lines."""
    s, c = surface(W, H)
    paint_surface(c, soft_shape(W, H, lambda g: band_path(g, 2), LIGHT, 9), alpha=0.75)
    c.save()
    band_path(c)
    c.clip()
    c.save()
    along_band(c)
    c.set_source(linear(0, 0, 0, BAND_H, [(0, (34, 2, 10)), (0.3, (74, 6, 20)), (0.55, (90, 10, 26)),
                                          (0.8, (58, 4, 16)), (1, (26, 0, 8))]))
    c.paint()
    c.restore()
    hx, hy = NECK
    c.set_source(radial(hx + 40, hy - 20, 0, 190, [(0, (255, 90, 110, 200)), (0.3, (220, 30, 60, 120)),
                                                   (1, (160, 10, 30, 0))]))
    c.paint()
    c.set_source(linear(0, 0, W, 0, [(0, (10, 0, 4, 150)), (0.3, (10, 0, 4, 0)), (0.75, (10, 0, 4, 0)),
                                     (1, (10, 0, 4, 110))]))
    c.paint()
    speed_lines(c)
    embers(c)
    c.restore()
    edge_lines(c, EDGES)
    return s


def speed_lines(c):
    """Streaks along the band, longer and brighter towards its middle (they sweep the way it moves)."""
    rnd = random.Random(7)
    c.save()
    along_band(c)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    for _ in range(120):
        v = rnd.uniform(6, BAND_H - 6)
        mid = 1 - abs(v - BAND_H / 2) / (BAND_H / 2)
        length = rnd.uniform(30, 150) * (0.6 + mid)
        u = rnd.uniform(-40, W + 40)
        width = rnd.choice((1.0, 1.0, 1.5, 2.0, 3.0))
        a = rnd.uniform(0.12, 0.45) * (0.5 + mid)
        col = (255, 230, 230) if rnd.random() < 0.3 else (255, 110, 130)
        c.set_source(linear(u, 0, u + length, 0, [(0, col + (0,)), (0.7, col + (int(255 * a),)),
                                                  (1, col + (0,))]))
        c.set_line_width(width)
        c.move_to(u, v)
        c.line_to(u + length, v)
        c.stroke()
    c.restore()


def edge_lines(c, edges):
    """Strokes the chosen EDGES rows along the band."""
    c.save()
    along_band(c)
    for v, width, col in edges:
        c.move_to(-20, v)
        c.line_to(W + 60, v)
        c.set_source_rgba(*rgb(col))
        c.set_line_width(width)
        c.stroke()
    c.restore()


def embers(c):
    """Sparks blown along the band, most of them ahead of the heroine where the blade cuts."""
    rnd = random.Random(11)
    c.save()
    along_band(c)
    for _ in range(18):
        u, v = W * rnd.random() ** 0.6, rnd.uniform(12, BAND_H - 12)
        glow_dot(c, u, v, rnd.uniform(1.5, 4.0), (255, 130, 150))
    c.restore()


# ---------------------------------------------------------------- the heroine (units, y down)

R = HERO["H"] * 0.075  # the fighters' head size
HEAD = (2, -11)  # the hood's centre
HAND, BLADE = (46, 10), 55  # the sword hand and the blade's turn from straight up, in degrees
HAIR = (226, 206, 218)


def limb_to(c, start, end, w0, w1, col):
    """A fighter's tapered limb from start to end."""
    dx, dy = end[0] - start[0], end[1] - start[1]
    c.save()
    c.translate(*start)
    c.rotate(math.atan2(dx, -dy))
    capsule(c, math.hypot(dx, dy), w0, w1, col)
    c.restore()


def cape(c):
    """The battle figure's red cape, streaming back in the wind of the sweep."""
    col = HERO["capecol"]
    shape(c, [("m", -8, -3), ("c", -22, -12, -36, -4, -48, -10), ("c", -58, -14, -66, -10, -78, -17),
              ("l", -66, -2), ("l", -82, 6), ("l", -66, 12), ("l", -78, 25), ("c", -60, 22, -46, 30, -32, 28),
              ("c", -24, 28, -18, 34, -14, 44), ("l", -12, 24)],
          linear(0, 0, -80, 20, [(0, shade(col, 1.2)), (0.5, col), (1, shade(col, 0.5))]))
    # the lining shows where the wind lifts the upper edge
    shape(c, [("m", -26, -7), ("c", -34, -7, -40, -7, -48, -10), ("c", -58, -14, -66, -10, -78, -17),
              ("l", -66, -2), ("c", -58, -3, -50, 0, -42, 0), ("c", -34, 0, -30, -3, -26, -7)],
          linear(0, 0, -78, 0, [(0, (70, 10, 28)), (1, (30, 2, 12))]), width=1.2)
    c.set_source_rgba(*rgb(shade(col, 0.45)))
    c.set_line_width(1.3)
    for y0, x1, y1 in ((6, -64, 5), (15, -68, 16), (27, -50, 26)):
        c.move_to(-16, y0)
        c.curve_to(-30, y0 + 2, -44, y1 + 2, x1, y1)
    c.stroke()


def torso(c):
    """Coat, the cape's collar, a baldric and the collar's clasp."""
    col = HERO["cloth"]
    shape(c, [("m", -6, -2), ("c", -12, 0, -16, 0, -18, 4), ("c", -23, 10, -24, 24, -22, 56), ("l", 18, 56),
              ("c", 20, 42, 24, 34, 25, 24), ("c", 26, 16, 24, 10, 19, 6), ("c", 15, 3, 10, 0, 6, -2)],
          linear(-22, 0, 25, 0, [(0, shade(col, 0.5)), (0.65, col), (1, shade(col, 1.25))]))
    c.move_to(7, 2)
    c.curve_to(11, 14, 13, 30, 10, 56)
    c.move_to(-8, 24)
    c.curve_to(-4, 34, -3, 44, -4, 56)
    c.set_source_rgba(*rgb(shade(col, 0.45)))
    c.set_line_width(1.5)
    c.stroke()
    # the cape's collar and its gold clasp with the hunter's red stone
    shape(c, [("m", -18, -2), ("c", -10, -8, 4, -8, 12, -4), ("l", 10, 5), ("c", 2, 2, -8, 3, -19, 8)],
          vgrad(-8, 8, shade(HERO["capecol"], 1.2), shade(HERO["capecol"], 0.55)), width=1.3)
    # a leather baldric over the chest, buckled in gold
    shape(c, [("m", 16, 4), ("l", 21, 9), ("l", -16, 56), ("l", -22, 52)],
          linear(0, 0, 10, 10, [(0, (90, 54, 40)), (1, (46, 26, 20))]), width=1.2)
    ellipse(c, -2, 6, 4.2, 4.2, (200, 150, 50), width=1)
    glow_dot(c, -2, 6, 3.4, HERO["glow"])


def at_head(pts):
    """Outline steps in hood coordinates (multiples of R from the hood's centre) to figure units."""
    return [(op, *[HEAD[i % 2] + R * v for i, v in enumerate(vs)]) for op, *vs in pts]


def stroke(c, pts, col, width):
    """Strokes an open line of ('m'|'l'|'c', coords...) steps."""
    for op, *v in pts:
        {"m": c.move_to, "l": c.line_to, "c": c.curve_to}[op](*v)
    c.set_source_rgba(*rgb(col))
    c.set_line_width(width)
    c.stroke()


def head(c):
    """The hood with her face in profile in its opening, the glowing eye, pale hair and the brim."""
    hood, skin, eye = HERO["hood"], HERO["skin"], HERO["eye"]
    # the hood, its peak falling to the back as on the battle figure
    shape(c, at_head([("m", 1.1, 0.55), ("c", 1.5, 0.1, 1.65, -0.9, 1.45, -1.4),
                      ("c", 1.1, -2.0, 0.2, -2.35, -0.5, -2.15), ("c", -1.0, -2.05, -1.5, -1.85, -2.2, -1.95),
                      ("c", -1.75, -1.35, -1.5, -0.5, -1.5, 0.2), ("c", -1.4, 0.7, -1.0, 0.95, -0.6, 0.95)]),
          vgrad(HEAD[1] - 2.4 * R, HEAD[1] + R, shade(hood, 1.35), shade(hood, 0.5)))
    stroke(c, at_head([("m", -1.9, -1.85), ("c", -1.1, -1.4, -0.9, -0.6, -0.7, 0.8),
                       ("m", -0.2, -2.0), ("c", 0.3, -1.6, 0.2, -1.2, 0.1, -0.9)]), shade(hood, 0.45), 1.3)
    # the shadowed opening and the face in profile in it
    shape(c, at_head([("m", 1.45, -1.4), ("c", 0.8, -1.35, 0.35, -0.8, 0.38, -0.1),
                      ("c", 0.42, 0.3, 0.7, 0.5, 1.1, 0.55), ("l", 1.45, 0.2), ("l", 1.5, -1.2)]),
          (18, 10, 16), width=1)
    shape(c, at_head([("m", 0.75, -1.2), ("l", 1.38, -1.22), ("c", 1.46, -1.08, 1.48, -0.95, 1.46, -0.82),
                      ("l", 1.74, -0.44), ("l", 1.54, -0.34), ("c", 1.58, -0.28, 1.58, -0.24, 1.54, -0.2),
                      ("c", 1.56, -0.12, 1.54, -0.06, 1.5, -0.02), ("c", 1.49, 0.06, 1.45, 0.12, 1.36, 0.14),
                      ("c", 1.1, 0.2, 0.9, 0.12, 0.72, -0.12), ("c", 0.58, -0.4, 0.6, -0.9, 0.75, -1.2)]),
          linear(0, HEAD[1] - 1.3 * R, 0, HEAD[1] + 0.2 * R,
                 [(0, shade(skin, 0.45)), (0.45, shade(skin, 0.8)), (1, skin)]), width=1.2)
    stroke(c, at_head([("m", 1.36, -0.19), ("l", 1.53, -0.19)]), (130, 40, 50), 1)
    ex, ey = HEAD[0] + 1.22 * R, HEAD[1] - 0.66 * R
    glow_dot(c, ex, ey, 0.36 * R, eye)
    ellipse(c, ex + 0.05 * R, ey, 0.12 * R, 0.07 * R, (255, 240, 240), None)
    # pale hair: a fringe under the brim and a lock falling out of the hood onto the chest
    shape(c, at_head([("m", 0.5, -1.4), ("c", 0.9, -1.5, 1.3, -1.4, 1.52, -1.0), ("l", 1.4, -0.98),
                      ("l", 1.34, -0.86), ("l", 1.2, -1.0), ("l", 1.04, -0.8), ("l", 0.94, -0.98),
                      ("c", 0.82, -0.7, 0.8, -0.2, 0.88, 0.3), ("c", 0.94, 0.7, 1.04, 1.0, 1.24, 1.3),
                      ("c", 0.92, 1.2, 0.7, 0.84, 0.6, 0.42), ("c", 0.5, 0.0, 0.44, -0.8, 0.5, -1.4)]),
          vgrad(HEAD[1] - 1.4 * R, HEAD[1] + 1.3 * R, HAIR, shade(HAIR, 0.6)), width=1.1)
    stroke(c, at_head([("m", 0.68, -0.9), ("c", 0.64, -0.3, 0.72, 0.4, 0.98, 0.95)]), shade(HAIR, 0.5), 1)
    # the brim over the brow
    shape(c, at_head([("m", 0.25, -1.6), ("c", 0.8, -1.75, 1.35, -1.6, 1.55, -1.02), ("l", 1.4, -1.04),
                      ("c", 1.25, -1.4, 0.8, -1.48, 0.3, -1.36)]),
          vgrad(HEAD[1] - 1.8 * R, HEAD[1] - R, shade(hood, 1.6), shade(hood, 0.9)), width=1.2)


def blade_end():
    """The sword's point, in figure units."""
    L, a = HERO["H"] * 0.5, math.radians(BLADE)
    return HAND[0] + L * math.sin(a), HAND[1] - L * math.cos(a)


def sword_arm(c):
    """The near arm raised forward, the sword held up across the band."""
    sleeve, limb = HERO["sleeve"], HERO["H"] * 0.065
    shoulder, elbow = (13, 7), (26, 28)
    limb_to(c, shoulder, elbow, limb * 1.05, limb * 0.85, sleeve)
    c.save()
    c.translate(*HAND)
    c.rotate(math.radians(BLADE))
    c.scale(1, -1)
    draw_weapon(c, "sword", HERO)
    c.restore()
    limb_to(c, elbow, HAND, limb * 0.85, limb * 0.7, sleeve)
    c.save()
    c.translate(*HAND)
    draw_hand(c, HERO, limb * 0.9)
    c.restore()
    c.save()
    c.translate(*shoulder)
    c.rotate(math.radians(25))
    plate = HERO["pauldron"]
    ellipse(c, 0, 0, 10, 7.5, linear(-10, -8, 10, 8, [(0, shade(plate, 1.4)), (1, shade(plate, 0.6))]),
            width=1.4)
    c.restore()


def to_image(p):
    """Figure units to image pixels."""
    return NECK[0] + p[0] * SCALE, NECK[1] + p[1] * SCALE


def heroine():
    """The figure on its own image, rim-lit in red from behind."""
    s, c = surface(W, H)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.translate(*NECK)
    c.scale(SCALE, SCALE)
    cape(c)
    torso(c)
    head(c)
    sword_arm(c)
    rim_light(s, (6, 4), 1.5, (255, 110, 130))
    # the whole figure takes some of the band's red light, most from behind her
    lit = cairo.Context(s)
    lit.set_operator(cairo.OPERATOR_ATOP)
    lit.set_source(linear(NECK[0] - 140, 0, NECK[0] + 80, 0, [(0, LIGHT + (40,)), (1, LIGHT + (0,))]))
    lit.paint()
    return s


def rim_light(fig, shift, inset, color):
    """Lights the edges of fig's silhouette that face away from shift, a little inside its outline."""
    w, h = fig.get_width(), fig.get_height()
    rim, c = surface(w, h)
    c.set_source_surface(fig)
    c.paint()
    c.set_operator(cairo.OPERATOR_DEST_IN)
    for dx, dy in ((inset, 0), (-inset, 0), (0, inset), (0, -inset)):
        c.set_source_surface(fig, dx, dy)
        c.paint()
    c.set_operator(cairo.OPERATOR_DEST_OUT)
    c.set_source_surface(fig, *shift)
    c.paint()
    fc = cairo.Context(fig)
    fc.set_operator(cairo.OPERATOR_ATOP)
    fc.set_source_rgba(*rgb(color))
    fc.mask_surface(blur(rim, 1))


# ---------------------------------------------------------------- the sword's light


def slash():
    """The trail of the upward sweep that raised the blade: a fading sector of light below the point, like
    the fighters' swing trails."""
    s, c = surface(W, H)
    cx, cy = to_image(HAND)
    radius = HERO["H"] * 0.5 * SCALE
    a0, a1 = math.radians(BLADE - 90), math.radians(BLADE - 90 + 75)
    c.move_to(cx, cy)
    c.arc(cx, cy, radius, a0, a1)
    c.close_path()
    c.set_source(radial(cx, cy, radius * 0.45, radius, [(0, (255, 120, 140, 0)), (0.75, (255, 140, 160, 120)),
                                                        (0.93, (255, 225, 230, 235)),
                                                        (1, (255, 255, 255, 0))]))
    c.fill()
    return faded(s, linear(cx + radius * math.cos(a0), cy + radius * math.sin(a0), cx + radius * math.cos(a1),
                           cy + radius * math.sin(a1), [(0, (0, 0, 0, 255)), (1, (0, 0, 0, 0))]))


def faded(s, gradient):
    """The picture seen through a gradient of alpha: opaque where the gradient is, gone where it is not."""
    fade, fc = surface(W, H)
    fc.set_source(gradient)
    fc.paint()
    out, oc = surface(W, H)
    oc.set_source_surface(s)
    oc.mask_surface(fade)
    return out


def blade_glow():
    """A red haze along the blade, added over the band."""
    def line(g):
        g.move_to(*to_image(HAND))
        g.line_to(*to_image(blade_end()))
        g.set_line_width(12)
        g.set_line_cap(cairo.LINE_CAP_ROUND)
        g.stroke_preserve()

    return soft_shape(W, H, line, (255, 80, 110), 8, 0.9)


# ---------------------------------------------------------------- the picture


def cut_in():
    s, c = surface(W, H)
    paint_surface(c, band())
    c.save()
    band_path(c)
    c.clip()
    paint_surface(c, slash())
    c.restore()
    paint_surface(c, blade_glow(), op=cairo.OPERATOR_ADD)
    fig = heroine()
    # the figure leaves the picture through the band's lower edge
    c.save()
    c.move_to(0, 0)
    c.line_to(W, 0)
    c.line_to(W, band_top(W) + BAND_H)
    c.line_to(0, band_top(0) + BAND_H)
    c.close_path()
    c.clip()
    paint_surface(c, soft_shape(W, H, lambda g: g.mask_surface(fig), LIGHT, 5), alpha=0.8)
    paint_surface(c, fig)
    c.restore()
    edge_lines(c, EDGES[2:])
    tx, ty = to_image(blade_end())
    sparkle(c, tx, ty, 26, (255, 240, 240))
    # the ends fade so the band never shows a hard stop
    return faded(s, linear(0, 0, W, 0, [(0, (0, 0, 0, 0)), (FADE / W, (0, 0, 0, 255)),
                                        (1 - FADE / W, (0, 0, 0, 255)), (1, (0, 0, 0, 0))]))


def main():
    res = sys.argv[1] if len(sys.argv) > 1 else "Resources"
    save(cut_in(), os.path.join(res, "Image", "cg.png"))


if __name__ == "__main__":
    main()
