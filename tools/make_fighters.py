"""Res/Spine/saya and the monster folders named in Info/MonsterPathInfo.csv: cut-out fighters.

Every rig is authored facing right with the feet at y = 0 and y up; monsters are mirrored on writing so
they face the hero from the right. The battle places each skeleton at a fixed point above the street
(hero (140, 710), monster (360, 710)), so on writing every rig is scaled down until its idle pose fits
the room between the board and the HUD plates, and its root bone is moved so the feet stand on the
street below that point.

    make_fighters.py RESOURCES_DIR
"""

import csv
import math
import os
import sys

import cairo

from atlas import Sheet
from paint import linear, radial, rgb, shade
from skeleton import Skeleton, alpha
from skelview import Skeleton as Pose

OUTLINE = (14, 8, 12)

# The room a fighter has around its placing point, in the battle's design space: the feet stand FEET
# under the point (on the street, above the goal panel that sits on the board's frame from 574 to 626 on
# stages with goals); the idle pose stays under TOP
# (clear of the monster's plate from 846) and inside its span across (the hero faces right from x 140,
# a monster faces left from x 360, so the gap between them is what both fronts share); a swing or a
# fall may reach up to REACH for a moment, no further into the plates.
FEET, TOP, REACH = -84, 135, 150
HERO_SPAN, MONSTER_SPAN = (-120, 120), (-110, 165)


# ---------------------------------------------------------------- drawing helpers (local y up)


def shape(c, pts, fill, line=OUTLINE, width=1.6):
    """Closed outline of ('m'|'l'|'c', coords...) steps."""
    for op, *v in pts:
        {"m": c.move_to, "l": c.line_to, "c": c.curve_to}[op](*v)
    c.close_path()
    c.set_source(fill) if isinstance(fill, cairo.Pattern) else c.set_source_rgba(*rgb(fill))
    c.fill_preserve()
    c.set_source_rgba(*rgb(line))
    c.set_line_width(width)
    c.stroke()


def vgrad(y0, y1, top, bottom):
    return linear(0, y0, 0, y1, [(0, top), (1, bottom)])


def capsule(c, length, w0, w1, col, line=OUTLINE):
    """A tapered limb hanging from the origin down to (0, -length)."""
    c.move_to(-w0 / 2, 0)
    c.curve_to(-w0 / 2, -length * 0.5, -w1 / 2, -length * 0.8, -w1 / 2, -length)
    c.arc(0, -length, w1 / 2, math.pi, 0)
    c.curve_to(w1 / 2, -length * 0.8, w0 / 2, -length * 0.5, w0 / 2, 0)
    c.arc_negative(0, 0, w0 / 2, 0, math.pi)
    c.close_path()
    c.set_source(linear(-w0 / 2, 0, w0 / 2, 0, [(0, shade(col, 1.25)), (0.6, col), (1, shade(col, 0.6))]))
    c.fill_preserve()
    c.set_source_rgba(*rgb(line))
    c.set_line_width(1.6)
    c.stroke()


def ellipse(c, x, y, rx, ry, fill, line=OUTLINE, width=1.6):
    c.save()
    c.translate(x, y)
    c.scale(rx, ry)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()
    c.set_source(fill) if isinstance(fill, cairo.Pattern) else c.set_source_rgba(*rgb(fill))
    if line is None:
        c.fill()
        return
    c.fill_preserve()
    c.set_source_rgba(*rgb(line))
    c.set_line_width(width)
    c.stroke()


def glow_dot(c, x, y, r, col):
    c.set_source(radial(x, y, 0, r, [(0, (255, 255, 230, 255)), (0.35, col + (230,)), (1, col + (0,))]))
    c.arc(x, y, r, 0, 2 * math.pi)
    c.fill()


# ---------------------------------------------------------------- rig (authored facing right)


class Pen(cairo.Context):
    """A context whose line widths stay in image pixels when the drawing is scaled down, so a
    scaled-down fighter keeps the outline weight of the others."""

    drawing_scale = 1.0

    def set_line_width(self, width):
        super().set_line_width(width / self.drawing_scale)


def ink_outline(surf):
    """The outer corners of the pixels that show (alpha over a sixth), row by row: the image's
    silhouette, in image pixels (y down), to be turned with its bone without losing its shape."""
    surf.flush()
    w, stride, data = surf.get_width(), surf.get_stride(), bytes(surf.get_data())
    solid = bytes(0 if v < 43 else 1 for v in range(256))
    points = []
    for y in range(surf.get_height()):
        row = data[y * stride + 3:y * stride + w * 4:4].translate(solid)
        if row.count(1):
            left, right = w - len(row.lstrip(b"\0")), len(row.rstrip(b"\0"))
            points += [(left, y), (right, y), (left, y + 1), (right, y + 1)]
    return points


class Rig:
    """Collects parts, bones, slots and animations; mirror=True writes everything facing left. Every
    length the rig is given is multiplied by scale (the drawing, bones, slots and translate keys)."""

    def __init__(self, mirror, scale=1.0):
        self.mirror, self.scale = mirror, scale
        self.sk = Skeleton((0, 0))
        self.sheet = Sheet(512)
        self.slot_names = []
        self.inks = {}

    def bone(self, name, parent="root", x=0, y=0, rotation=0):
        m = -1 if self.mirror else 1
        return self.sk.bone(name, parent, x=m * x * self.scale, y=y * self.scale, rotation=m * rotation)

    def part(self, name, bone, box, draw, color="ffffffff", blend="normal"):
        """draw(ctx) paints in the bone's space (y up) inside box = (x0, y0, x1, y1)."""
        x0, y0, x1, y1 = (v * self.scale for v in box)
        w, h = int(math.ceil(x1 - x0)) + 4, int(math.ceil(y1 - y0)) + 4
        s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        c = Pen(s)
        c.drawing_scale = self.scale
        if self.mirror:
            c.translate(w - 2 + x0, y1 + 2)
            c.scale(-1, -1)
        else:
            c.translate(2 - x0, y1 + 2)
            c.scale(1, -1)
        c.scale(self.scale, self.scale)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        draw(c)
        self.sheet.add(name, s)
        m = -1 if self.mirror else 1
        sx, sy = m * (x0 + x1) / 2, (y0 + y1) / 2
        self.sk.slot(name, bone, name, x=sx, y=sy, color=color, blend=blend)
        self.slot_names.append(name)
        left, top = sx - w / 2, sy + h / 2
        self.inks[name] = [(left + px, top - py) for px, py in ink_outline(s)]
        return name

    def anim(self, name, duration):
        return MirroredAnim(self.sk.animation(name, duration), self.mirror, self.scale)

    def extent(self, anim=None, steps=12):
        """(x0, y0, x1, y1) around the body's ink at the setup pose, or over anim's whole loop."""
        pose = Pose.__new__(Pose)  # the viewer's pose maths, over this rig's bones rather than a file
        pose.bones = self.sk.bones
        pose.animations = {n: a.data for n, a in self.sk.animations.items()}
        times = [0.0] if anim is None else [self.sk.animations[anim].data["duration"] * i / steps
                                             for i in range(steps + 1)]
        bone_of = {s["name"]: s["bone"] for s in self.sk.slots}
        xs, ys = [], []
        for t in times:
            world = pose.world(anim, t)
            for name in self.body:
                for px, py in self.inks[name]:
                    wx, wy = world[bone_of[name]].transform_point(px, py)
                    xs.append(wx)
                    ys.append(wy)
        return min(xs), min(ys), max(xs), max(ys)

    def place(self, idle, span):
        """Moves the root so the setup pose's feet stand at FEET and the idle pose's ink keeps inside
        span (moving as little as it can), and writes the setup pose's ink box as the size."""
        x0, y0, x1, y1 = self.extent()
        ix0, _, ix1, _ = self.extent(idle)
        dx = max(span[0] - ix0, min(0.0, span[1] - ix1))
        self.sk.move_root(dx, FEET - y0)
        self.sk.size = [int(math.ceil(x1 - x0)), int(math.ceil(y1 - y0))]

    def write(self, res, skel_rel, atlas_rel):
        skel_path = os.path.join(res, skel_rel)
        atlas_path = os.path.join(res, atlas_rel)
        self.sk.write(skel_path)
        image = os.path.splitext(os.path.basename(atlas_rel))[0] + ".png"
        self.sheet.write_atlas(atlas_path, image)


class MirroredAnim:
    def __init__(self, a, mirror, scale):
        self.a, self.m, self.s = a, (-1 if mirror else 1), scale
        self.data = a.data

    def translate(self, bone, keys):
        self.a.translate(bone, [(k[0], self.m * self.s * k[1], self.s * k[2]) + tuple(k[3:]) for k in keys])
        return self

    def rotate(self, bone, keys):
        self.a.rotate(bone, [(k[0], self.m * k[1]) + tuple(k[2:]) for k in keys])
        return self

    def scale(self, bone, keys):
        self.a.scale(bone, keys)
        return self

    def color(self, slot, keys):
        self.a.color(slot, keys)
        return self

    def region(self, slot, keys):
        self.a.region(slot, keys)
        return self

    def events(self, evs):
        self.data["events"] = [{"time": t, "name": n} for t, n in evs]
        return self


def _mul(h1, h2):
    return "".join(f"{int(h1[i:i + 2], 16) * int(h2[i:i + 2], 16) // 255:02x}" for i in range(0, 8, 2))


def tint_all(a, R, keys):
    """Colour keys on every body slot, multiplied by the slot's own setup colour."""
    setup = {s["name"]: s["color"] for s in R.sk.slots}
    for s in R.body:
        a.color(s, [(k[0], _mul(k[1], setup[s])) + tuple(k[2:]) for k in keys])


# ---------------------------------------------------------------- humanoid parts


def draw_head(c, P, r):
    kind, skin, cloth, eye = P["head"], P["skin"], P["cloth"], P["eye"]
    if kind in ("hood", "cowl"):
        col = P.get("hood", cloth)
        shape(
            c,
            [
                ("m", r * 0.3, r * 2.3),
                ("c", r * 1.2, r * 2.1, r * 1.5, r * 1.2, r * 1.35, r * 0.2),
                ("l", r * 1.5, -r * 0.6),
                ("l", -r * 0.9, -r * 0.8),
                ("c", -r * 1.4, r * 0.2, -r * 1.6, r * 1.5, -r * 1.9, r * 2.0),
                ("c", -r * 0.9, r * 2.2, -r * 0.3, r * 2.4, r * 0.3, r * 2.3),
            ],
            vgrad(r * 2.3, -r, shade(col, 1.3), shade(col, 0.6)),
        )
        shape(
            c,
            [
                ("m", r * 1.3, r * 1.5),
                ("c", r * 0.5, r * 1.4, r * 0.1, r * 0.8, r * 0.2, -r * 0.1),
                ("l", r * 1.4, -r * 0.2),
                ("c", r * 1.5, r * 0.5, r * 1.5, r * 1.1, r * 1.3, r * 1.5),
            ],
            (18, 10, 16),
            width=1,
        )
        for ex in (0.72, 1.12):
            glow_dot(c, r * ex, r * 0.75, r * 0.28, eye)
        if kind == "cowl":
            ellipse(c, r * 0.8, r * 0.3, r * 0.45, r * 0.35, (220, 214, 190), width=1)
        return
    if kind == "skull":
        shape(
            c,
            [
                ("m", -r * 0.9, r * 0.2),
                ("c", -r * 1.1, r * 1.6, r * 1.2, r * 2.1, r * 1.2, r * 0.6),
                ("l", r * 1.25, -r * 0.2),
                ("l", r * 0.8, -r * 0.5),
                ("l", r * 0.8, -r * 0.9),
                ("l", -r * 0.2, -r * 0.9),
                ("c", -r * 0.6, -r * 0.5, -r * 0.9, -r * 0.3, -r * 0.9, r * 0.2),
            ],
            vgrad(r * 2, -r, (236, 230, 206), (150, 140, 118)),
        )
        ellipse(c, r * 0.7, r * 0.45, r * 0.3, r * 0.32, (20, 10, 10), width=1)
        glow_dot(c, r * 0.72, r * 0.45, r * 0.3, eye)
        for tx in (0.0, 0.25, 0.5, 0.75):
            c.move_to(r * tx, -r * 0.5)
            c.line_to(r * tx, -r * 0.9)
        c.set_source_rgba(*rgb(OUTLINE))
        c.set_line_width(1)
        c.stroke()
        if P.get("crown"):
            pts = [("m", -r * 0.8, r * 1.3)]
            for i in range(5):
                x = -r * 0.8 + i * r * 0.45
                pts += [("l", x + r * 0.22, r * 2.3), ("l", x + r * 0.45, r * 1.5)]
            pts += [("l", r * 1.3, r * 1.1)]
            shape(c, pts, vgrad(r * 2.3, r * 1.1, (255, 226, 120), (150, 96, 20)))
            glow_dot(c, r * 0.25, r * 1.45, r * 0.25, (120, 255, 160))
        return
    if kind == "wolf":
        shape(
            c,
            [
                ("m", -r * 1.0, r * 0.6),
                ("l", -r * 0.5, r * 2.1),
                ("l", -r * 0.1, r * 1.1),
                ("l", r * 0.3, r * 2.1),
                ("l", r * 0.6, r * 1.0),
                ("c", r * 1.2, r * 0.9, r * 1.8, r * 0.5, r * 2.3, r * 0.2),
                ("l", r * 2.3, -r * 0.2),
                ("l", r * 1.4, -r * 0.5),
                ("l", r * 1.9, -r * 0.8),
                ("l", r * 0.7, -r * 1.0),
                ("c", -r * 0.3, -r * 1.0, -r * 1.0, -r * 0.4, -r * 1.0, r * 0.6),
            ],
            vgrad(r * 2, -r, shade(skin, 1.2), shade(skin, 0.6)),
        )
        ellipse(c, r * 2.25, r * 0.05, r * 0.18, r * 0.16, (10, 6, 6), None)
        glow_dot(c, r * 0.8, r * 0.55, r * 0.3, eye)
        c.move_to(r * 1.4, -r * 0.5)
        for i in range(4):
            c.line_to(r * (1.5 + i * 0.2), -r * 0.3)
            c.line_to(r * (1.6 + i * 0.2), -r * 0.5)
        c.set_source_rgba(0.95, 0.92, 0.85, 1)
        c.set_line_width(1)
        c.stroke()
        return
    if kind == "helm":
        shape(
            c,
            [
                ("m", -r * 1.0, -r * 0.8),
                ("c", -r * 1.3, r * 1.6, r * 1.3, r * 2.2, r * 1.3, r * 0.4),
                ("l", r * 1.2, -r * 0.9),
                ("l", -r * 1.0, -r * 0.8),
            ],
            vgrad(r * 2, -r, (190, 180, 190), (50, 40, 52)),
        )
        c.rectangle(r * 0.2, r * 0.3, r * 1.1, r * 0.28)
        c.set_source_rgba(0.05, 0.02, 0.03, 1)
        c.fill()
        glow_dot(c, r * 0.9, r * 0.44, r * 0.35, eye)
        shape(
            c,
            [
                ("m", -r * 0.2, r * 1.55),
                ("c", -r * 1.2, r * 2.6, -r * 2.2, r * 2.0, -r * 2.6, r * 1.4),
                ("c", -r * 1.8, r * 1.5, -r * 1.0, r * 1.3, -r * 0.4, r * 1.1),
            ],
            P.get("accent", (150, 10, 20)),
            width=1,
        )
        return
    # bare faces: ghoul, zombie, hag, demon, vampire, banshee, gargoyle
    jaw = 1.2 if kind in ("ghoul", "gargoyle", "demon") else 0.9
    shape(
        c,
        [
            ("m", -r * 0.9, r * 0.3),
            ("c", -r * 1.0, r * 1.9, r * 1.2, r * 2.0, r * 1.15, r * 0.7),
            ("l", r * 1.35, r * 0.2),
            ("l", r * 1.05, r * 0.0),
            ("c", r * 1.1, -r * 0.6, r * 0.6, -r * jaw, r * 0.1, -r * jaw),
            ("c", -r * 0.5, -r * jaw, -r * 0.9, -r * 0.4, -r * 0.9, r * 0.3),
        ],
        vgrad(r * 2, -r, shade(skin, 1.15), shade(skin, 0.65)),
    )
    glow_dot(c, r * 0.75, r * 0.6, r * 0.28, eye)
    c.move_to(r * 0.35, -r * 0.35)
    c.line_to(r * 1.0, -r * 0.25)
    c.set_source_rgba(0.1, 0.02, 0.02, 1)
    c.set_line_width(1.4)
    c.stroke()
    if kind in ("ghoul", "vampire", "demon", "gargoyle"):
        for fx in (0.5, 0.85):
            shape(
                c,
                [
                    ("m", r * fx, -r * 0.3),
                    ("l", r * (fx + 0.08), -r * 0.65),
                    ("l", r * (fx + 0.16), -r * 0.28),
                ],
                (245, 240, 225),
                width=0.6,
            )
    hair = P.get("hair")
    if hair:
        if kind in ("hag", "banshee"):
            shape(
                c,
                [
                    ("m", r * 1.0, r * 1.5),
                    ("c", r * 0.2, r * 2.4, -r * 1.2, r * 1.9, -r * 1.3, r * 0.8),
                    ("c", -r * 1.6, -r * 1.0, -r * 1.8, -r * 2.6, -r * 1.4, -r * 4.2),
                    ("l", -r * 0.8, -r * 3.0),
                    ("l", -r * 0.6, -r * 3.8),
                    ("l", -r * 0.2, -r * 2.2),
                    ("c", -r * 0.4, -r * 1.0, -r * 0.3, r * 0.5, r * 0.2, r * 1.3),
                    ("c", r * 0.5, r * 1.5, r * 0.8, r * 1.5, r * 1.0, r * 1.5),
                ],
                vgrad(r * 2, -r * 4, shade(hair, 1.2), shade(hair, 0.5)),
                width=1.2,
            )
        else:
            shape(
                c,
                [
                    ("m", r * 1.1, r * 1.3),
                    ("c", r * 0.6, r * 2.2, -r * 1.2, r * 2.1, -r * 1.1, r * 0.4),
                    ("l", -r * 0.6, r * 0.9),
                    ("l", -r * 0.1, r * 1.5),
                    ("c", r * 0.3, r * 1.3, r * 0.8, r * 1.4, r * 1.1, r * 1.3),
                ],
                vgrad(r * 2, 0, shade(hair, 1.3), shade(hair, 0.6)),
                width=1.2,
            )
    horns = P.get("horns")
    if horns:
        shape(
            c,
            [
                ("m", -r * 0.1, r * 1.4),
                ("c", -r * 0.5, r * 2.6, -r * 1.4, r * 3.0, -r * 2.0 * horns, r * 2.9 * horns),
                ("c", -r * 1.0, r * 2.4, -r * 0.6, r * 2.0, -r * 0.6, r * 1.2),
            ],
            vgrad(r * 3, r, (90, 70, 60), (230, 210, 180)),
            width=1.2,
        )
        shape(
            c,
            [
                ("m", r * 0.5, r * 1.5),
                ("c", r * 0.6, r * 2.5, r * 0.2, r * 3.0, -r * 0.5 * horns, r * 3.3 * horns),
                ("c", r * 0.6, r * 2.8, r * 1.0, r * 2.2, r * 0.9, r * 1.3),
            ],
            vgrad(r * 3, r, (90, 70, 60), (230, 210, 180)),
            width=1.2,
        )
    if P.get("crown"):
        pts = [("m", -r * 0.7, r * 1.4)]
        for i in range(4):
            x = -r * 0.7 + i * r * 0.45
            pts += [("l", x + r * 0.22, r * 2.2), ("l", x + r * 0.45, r * 1.6)]
        pts += [("l", r * 1.1, r * 1.3)]
        shape(c, pts, vgrad(r * 2.2, r * 1.3, (255, 226, 120), (150, 96, 20)))
    if P.get("ears"):
        shape(
            c, [("m", -r * 0.2, r * 1.0), ("l", -r * 1.3, r * 1.9), ("l", -r * 0.6, r * 0.5)], skin, width=1
        )


def draw_weapon(c, kind, P):
    metal = P.get("metal", (200, 200, 215))
    if kind == "sword":
        L = P["H"] * 0.5
        shape(
            c,
            [("m", -2.6, 6), ("l", -2.6, L * 0.85), ("l", 0, L), ("l", 2.6, L * 0.85), ("l", 2.6, 6)],
            linear(-3, 0, 3, 0, [(0, shade(metal, 1.3)), (0.5, metal), (1, shade(metal, 0.55))]),
            width=1.2,
        )
        c.move_to(0, 8)
        c.line_to(0, L * 0.85)
        c.set_source_rgba(1, 1, 1, 0.5)
        c.set_line_width(0.8)
        c.stroke()
        shape(c, [("m", -9, 5), ("l", 9, 5), ("l", 9, 8), ("l", -9, 8)], (200, 150, 50), width=1)
        shape(c, [("m", -1.8, 5), ("l", 1.8, 5), ("l", 1.8, -9), ("l", -1.8, -9)], (60, 30, 30), width=1)
        glow_dot(c, 0, -11, 3.5, P.get("gem", (255, 40, 60)))
    elif kind == "greatsword":
        L = P["H"] * 0.62
        shape(
            c,
            [("m", -4.5, 8), ("l", -4.5, L * 0.8), ("l", 0, L), ("l", 4.5, L * 0.8), ("l", 4.5, 8)],
            linear(-5, 0, 5, 0, [(0, (150, 40, 50)), (0.5, (90, 16, 24)), (1, (40, 6, 10))]),
            width=1.4,
        )
        shape(c, [("m", -13, 6), ("l", 13, 6), ("l", 10, 11), ("l", -10, 11)], (120, 110, 120), width=1)
        shape(c, [("m", -2, 6), ("l", 2, 6), ("l", 2, -14), ("l", -2, -14)], (40, 20, 20), width=1)
    elif kind in ("staff", "crook"):
        L = P["H"] * 0.75
        shape(
            c,
            [("m", -2, -L * 0.45), ("l", 2, -L * 0.45), ("l", 2.4, L * 0.5), ("l", -2.4, L * 0.5)],
            (90, 60, 40),
            width=1.2,
        )
        if kind == "crook":
            c.arc(6, L * 0.5, 8, math.pi, 2 * math.pi)
            c.set_source_rgba(*rgb(OUTLINE))
            c.set_line_width(5)
            c.stroke()
            c.arc(6, L * 0.5, 8, math.pi, 2 * math.pi)
            c.set_source_rgba(*rgb((110, 76, 48)))
            c.set_line_width(3)
            c.stroke()
            glow_dot(c, 14, L * 0.46, 5, P["eye"])
        else:
            shape(
                c,
                [("m", -7, L * 0.5), ("l", 0, L * 0.5 + 20), ("l", 7, L * 0.5), ("l", 0, L * 0.5 - 6)],
                (60, 50, 60),
                width=1.2,
            )
            glow_dot(c, 0, L * 0.5 + 7, 11, P["eye"])
    elif kind == "scythe":
        L = P["H"] * 0.8
        shape(
            c,
            [("m", -2, -L * 0.4), ("l", 2, -L * 0.4), ("l", 2, L * 0.55), ("l", -2, L * 0.55)],
            (60, 44, 40),
            width=1.2,
        )
        shape(
            c,
            [
                ("m", 0, L * 0.55),
                ("c", 18, L * 0.62, 40, L * 0.55, 52, L * 0.35),
                ("c", 36, L * 0.48, 18, L * 0.5, 0, L * 0.47),
            ],
            linear(0, 0, 50, 0, [(0, (190, 200, 220)), (1, (90, 100, 130))]),
            width=1.2,
        )
    elif kind == "dagger":
        shape(
            c,
            [("m", -2.5, 4), ("c", -3, 14, -1, 22, 1, 30), ("c", 3, 20, 3, 12, 2.5, 4)],
            linear(-3, 0, 3, 0, [(0, (230, 230, 240)), (1, (110, 110, 130))]),
            width=1,
        )
        shape(c, [("m", -7, 2), ("l", 7, 2), ("l", 7, 5), ("l", -7, 5)], (140, 110, 60), width=1)
        shape(c, [("m", -1.6, 2), ("l", 1.6, 2), ("l", 1.6, -7), ("l", -1.6, -7)], (50, 20, 40), width=1)
    elif kind == "axe":
        L = P["H"] * 0.55
        shape(c, [("m", -2.2, -10), ("l", 2.2, -10), ("l", 2.2, L), ("l", -2.2, L)], (80, 56, 36), width=1.2)
        shape(
            c,
            [
                ("m", 2, L - 4),
                ("c", 14, L + 6, 24, L - 2, 26, L - 14),
                ("c", 22, L - 22, 12, L - 26, 2, L - 20),
            ],
            linear(0, 0, 26, 0, [(0, (150, 150, 160)), (1, (70, 70, 80))]),
            width=1.2,
        )


def draw_hand(c, P, w):
    if P.get("claws"):
        for i, dx in enumerate((-0.6, 0, 0.6)):
            shape(
                c,
                [
                    ("m", dx * w - 1.2, 0),
                    ("c", dx * w - 1, -w * 0.8, dx * w + 2, -w * 1.2, dx * w + 4, -w * 1.5),
                    ("c", dx * w + 1, -w * 0.8, dx * w + 1, -w * 0.4, dx * w + 1.2, 0),
                ],
                (235, 225, 205),
                width=0.8,
            )
    ellipse(c, 0, 0, w * 0.62, w * 0.6, shade(P["skin"], 0.95), width=1.2)


def humanoid(P, mirror, scale):
    R = Rig(mirror, scale)
    H = P["H"]
    k = P.get("bulk", 1.0)
    skin, cloth, cloth2 = P["skin"], P["cloth"], P.get("cloth2", shade(P["cloth"], 0.6))
    floating = P.get("float", False)
    leg = H * 0.46
    hip_y = leg + 4 + (H * 0.08 if floating else 0)
    torso_len = H * 0.3
    head_r = H * 0.075 * P.get("headk", 1.0)
    sh_w = H * 0.13 * k
    limb = H * 0.065 * k
    arm_up, arm_lo = H * 0.17, H * 0.16
    hunch = P.get("hunch", 0)

    R.bone("hip", x=0, y=hip_y)
    R.bone("torso", "hip", y=2, rotation=hunch)
    R.bone("head", "torso", x=sh_w * 0.15, y=torso_len, rotation=-hunch * 0.6)
    arms = P.get("arms", (14, -16))
    R.bone("arm_b", "torso", x=-sh_w * 0.5, y=torso_len * 0.86, rotation=arms[0])
    R.bone("fore_b", "arm_b", y=-arm_up, rotation=-30)
    R.bone("arm_f", "torso", x=sh_w * 0.45, y=torso_len * 0.86, rotation=arms[1])
    R.bone("fore_f", "arm_f", y=-arm_up, rotation=-48)
    R.bone("weapon", "fore_f", y=-arm_lo, rotation=P.get("grip", 100))
    if not floating:
        R.bone("thigh_b", "hip", x=-H * 0.04 * k, y=0, rotation=8)
        R.bone("shin_b", "thigh_b", y=-leg * 0.5, rotation=-4)
        R.bone("thigh_f", "hip", x=H * 0.045 * k, y=0, rotation=-10)
        R.bone("shin_f", "thigh_f", y=-leg * 0.5, rotation=12)
    if P.get("cape") or P.get("wings"):
        R.bone("back", "torso", x=-sh_w * 0.3, y=torso_len * 0.9)
    if P.get("tail"):
        R.bone("tail", "hip", x=-H * 0.06, y=H * 0.02, rotation=0)

    glow_col = P.get("glow", (255, 80, 80))
    R.bone("aura", "hip", y=H * 0.1)
    aura = radial(0, 0, 0, H * 0.6, [(0, glow_col + (200,)), (0.5, glow_col + (70,)), (1, glow_col + (0,))])
    R.part(
        "aura",
        "aura",
        (-H * 0.6, -H * 0.5, H * 0.6, H * 0.5),
        lambda c: (c.set_source(aura), c.paint()),
        color=alpha(0),
        blend="additive",
    )
    # back wings and cape
    wings = P.get("wings")
    if wings:
        wc = P.get("wingcol", shade(cloth, 0.8))
        span = H * 0.55 * P.get("span", 1.0)

        def wing(c, lift=0.62):
            pts = [
                ("m", 0, 0),
                (
                    "c",
                    -span * 0.3,
                    span * 0.5 * lift,
                    -span * 0.7,
                    span * 0.75 * lift,
                    -span,
                    span * 0.7 * lift,
                ),
            ]
            if wings == "feather":
                pts += [
                    ("l", -span * 0.9, span * 0.35),
                    ("l", -span * 0.8, span * 0.15),
                    ("l", -span * 0.6, -span * 0.05),
                    ("l", -span * 0.35, -span * 0.1),
                ]
            else:
                pts += [
                    ("c", -span * 0.85, span * 0.4, -span * 0.8, span * 0.3, -span * 0.72, span * 0.12),
                    ("c", -span * 0.6, span * 0.2, -span * 0.5, span * 0.2, -span * 0.42, -span * 0.05),
                    ("c", -span * 0.3, span * 0.05, -span * 0.2, span * 0.0, -span * 0.1, -span * 0.2),
                ]
            shape(c, pts, linear(0, 0, -span, span * 0.5, [(0, shade(wc, 1.2)), (1, shade(wc, 0.5))]))
            c.move_to(0, 0)
            c.line_to(-span, span * 0.7 * lift)
            c.move_to(-span * 0.55, span * 0.62 * lift)
            c.line_to(-span * 0.72, span * 0.12)
            c.set_source_rgba(*rgb(shade(wc, 0.4)))
            c.set_line_width(1.6)
            c.stroke()

        R.bone("wing_b", "back", x=2, rotation=-14)
        R.bone("wing_f", "back", x=-4, rotation=8)
        R.part("wing_b", "wing_b", (-span - 4, -span * 0.25, 6, span * 0.8), wing, color="b0a0a8ff")
    if P.get("cape"):
        cc = P.get("capecol", (150, 14, 30))
        clen = H * 0.58

        cw = P.get("capew", 1.0)

        def cape(c):
            c.scale(cw, 1)
            shape(
                c,
                [
                    ("m", 4, 4),
                    ("c", -10, 0, -20, -clen * 0.4, -28, -clen * 0.75),
                    ("l", -34, -clen),
                    ("l", -22, -clen * 0.92),
                    ("l", -14, -clen * 1.02),
                    ("l", -4, -clen * 0.9),
                    ("l", 6, -clen * 0.96),
                    ("c", 8, -clen * 0.6, 10, -clen * 0.2, 4, 4),
                ],
                linear(0, 0, -30, -clen, [(0, shade(cc, 1.2)), (0.6, cc), (1, shade(cc, 0.45))]),
            )
            c.move_to(-6, -clen * 0.2)
            c.curve_to(-10, -clen * 0.5, -16, -clen * 0.7, -18, -clen * 0.95)
            c.set_source_rgba(*rgb(shade(cc, 0.5)))
            c.set_line_width(1.3)
            c.stroke()

        R.part("cape", "back", (-38 * cw, -clen - 6, 14 * cw, 8), cape)
    if wings:
        R.part("wing_f", "wing_f", (-span - 4, -span * 0.25, 6, span * 0.8), lambda c: wing(c, 0.72))

    def arm_upper(c):
        capsule(c, arm_up, limb * 1.05, limb * 0.85, P.get("sleeve", cloth))

    def arm_lower(c):
        capsule(c, arm_lo, limb * 0.85, limb * 0.7, P.get("forecol", P.get("sleeve", cloth)))
        c.translate(0, -arm_lo)
        draw_hand(c, P, limb * 0.9)

    lb = (-limb * 2, -arm_lo - limb * 2.2, limb * 2, limb)
    R.part("arm_b", "arm_b", (-limb, -arm_up - limb, limb, limb), arm_upper, color="c0b0b8ff")
    R.part("fore_b", "fore_b", lb, arm_lower, color="c0b0b8ff")

    legcol = P.get("legcol", cloth2)
    boot = P.get("boot", (40, 26, 24))

    def thigh(c):
        capsule(c, leg * 0.52, limb * 1.35, limb * 1.05, legcol)

    def shin(c):
        capsule(c, leg * 0.5, limb * 1.1, limb * 0.9, boot)
        shape(
            c,
            [
                ("m", -limb * 0.5, -leg * 0.44),
                ("l", limb * 1.6, -leg * 0.47),
                ("l", limb * 1.7, -leg * 0.52),
                ("l", -limb * 0.6, -leg * 0.52),
            ],
            shade(boot, 0.8),
            width=1.2,
        )

    if not floating:
        R.part("thigh_b", "thigh_b", (-limb, -leg * 0.52 - limb, limb, limb), thigh, color="b8a8b0ff")
        R.part("shin_b", "shin_b", (-limb, -leg * 0.52 - 2, limb * 2, limb), shin, color="b8a8b0ff")
    if P.get("tail"):
        tc = P.get("tailcol", skin)
        tl = H * 0.4

        def tail(c):
            shape(
                c,
                [
                    ("m", 0, 4),
                    ("c", -tl * 0.4, 0, -tl * 0.7, -tl * 0.5, -tl, -tl * 0.2),
                    ("l", -tl * 1.05, -tl * 0.05),
                    ("c", -tl * 0.7, -tl * 0.3, -tl * 0.4, -tl * 0.2, 0, -6),
                ],
                linear(0, 0, -tl, 0, [(0, shade(tc, 1.1)), (1, shade(tc, 0.6))]),
            )

        R.part("tail", "tail", (-tl * 1.1, -tl * 0.6, 6, 8), tail)
    if not floating:
        R.part("thigh_f", "thigh_f", (-limb, -leg * 0.52 - limb, limb, limb), thigh)
        R.part("shin_f", "shin_f", (-limb, -leg * 0.52 - 2, limb * 2, limb), shin)

    skirt = P.get("skirt", "coat")
    sk_len = (hip_y - 2) if (skirt == "robe" or floating) else H * 0.24
    sk_w = H * 0.12 * k

    def skirt_draw(c):
        col = P.get("skirtcol", cloth)
        if floating:
            pts = [
                ("m", -sk_w, 6),
                ("l", sk_w, 6),
                ("c", sk_w * 1.2, -sk_len * 0.5, sk_w * 0.6, -sk_len * 0.8, sk_w * 0.2, -sk_len),
                ("l", -sk_w * 0.2, -sk_len * 0.75),
                ("l", -sk_w * 0.6, -sk_len * 0.95),
                ("l", -sk_w * 0.9, -sk_len * 0.7),
                ("l", -sk_w * 1.5, -sk_len * 0.85),
                ("c", -sk_w * 1.3, -sk_len * 0.4, -sk_w * 1.1, -sk_len * 0.1, -sk_w, 6),
            ]
            shape(c, pts, vgrad(6, -sk_len, col + (255,), shade(col, 0.3) + (60,)))
            return
        if skirt == "robe":
            pts = [
                ("m", -sk_w, 6),
                ("l", sk_w, 6),
                ("c", sk_w * 1.3, -sk_len * 0.4, sk_w * 1.5, -sk_len * 0.8, sk_w * 1.7, -sk_len),
                ("l", -sk_w * 1.7, -sk_len),
                ("c", -sk_w * 1.5, -sk_len * 0.8, -sk_w * 1.3, -sk_len * 0.4, -sk_w, 6),
            ]
        elif skirt == "rags":
            pts = [
                ("m", -sk_w, 6),
                ("l", sk_w, 6),
                ("l", sk_w * 1.2, -sk_len * 0.8),
                ("l", sk_w * 0.6, -sk_len * 0.6),
                ("l", sk_w * 0.2, -sk_len),
                ("l", -sk_w * 0.3, -sk_len * 0.55),
                ("l", -sk_w * 0.8, -sk_len * 0.9),
                ("l", -sk_w * 1.2, -sk_len * 0.5),
            ]
        elif skirt == "none":
            pts = [
                ("m", -sk_w * 0.9, 6),
                ("l", sk_w * 0.9, 6),
                ("l", sk_w * 0.9, -H * 0.04),
                ("l", -sk_w * 0.9, -H * 0.04),
            ]
        else:
            pts = [
                ("m", -sk_w, 6),
                ("l", sk_w, 6),
                ("c", sk_w * 1.2, -sk_len * 0.4, sk_w * 1.5, -sk_len * 0.7, sk_w * 1.7, -sk_len),
                ("l", sk_w * 0.6, -sk_len * 0.9),
                ("l", sk_w * 0.1, -sk_len * 0.5),
                ("l", -sk_w * 0.4, -sk_len * 0.92),
                ("l", -sk_w * 1.9, -sk_len * 1.02),
                ("c", -sk_w * 1.6, -sk_len * 0.6, -sk_w * 1.2, -sk_len * 0.3, -sk_w, 6),
            ]
        shape(c, pts, vgrad(6, -sk_len, shade(col, 1.15), shade(col, 0.5)))

    if skirt != "none" or floating:
        R.part("skirt", "hip", (-sk_w * 2, -sk_len - 2, sk_w * 2, 8), skirt_draw)

    def torso(c):
        bw, tw = H * 0.1 * k, sh_w * 0.62
        col = P.get("torsocol", cloth)
        shape(
            c,
            [
                ("m", -bw, 0),
                ("l", bw, 0),
                ("c", bw * 1.2, torso_len * 0.5, tw * 1.2, torso_len * 0.8, tw, torso_len * 1.02),
                ("c", tw * 0.3, torso_len * 1.12, -tw * 0.8, torso_len * 1.12, -tw * 1.1, torso_len * 0.98),
                ("c", -tw * 1.2, torso_len * 0.7, -bw * 1.2, torso_len * 0.4, -bw, 0),
            ],
            linear(-tw, 0, tw, 0, [(0, shade(col, 0.55)), (0.55, col), (1, shade(col, 1.2))]),
        )
        detail = P.get("torso", "coat")
        if detail == "ribs":
            c.set_source_rgba(*rgb(OUTLINE))
            c.set_line_width(2)
            for i in range(4):
                y = torso_len * (0.45 + i * 0.13)
                c.move_to(-tw * 0.8, y)
                c.curve_to(-tw * 0.2, y - 4, tw * 0.3, y - 4, tw * 0.9, y)
            c.stroke()
        elif detail == "armor":
            ellipse(c, tw * 0.1, torso_len * 0.7, tw * 0.5, torso_len * 0.2, shade(col, 1.35), width=1.2)
            glow_dot(c, tw * 0.1, torso_len * 0.7, 5, P.get("accentglow", (255, 60, 60)))
        elif detail == "coat":
            c.move_to(tw * 0.3, torso_len * 1.0)
            c.line_to(tw * 0.05, torso_len * 0.1)
            c.set_source_rgba(*rgb(shade(col, 0.5)))
            c.set_line_width(1.5)
            c.stroke()
        belt = P.get("belt", (90, 60, 30))
        if belt:
            shape(
                c,
                [("m", -bw * 1.05, -1), ("l", bw * 1.05, -1), ("l", bw * 1.08, 5), ("l", -bw * 1.08, 5)],
                belt,
                width=1,
            )
            ellipse(c, bw * 0.3, 2, 2.5, 2.5, (220, 180, 80), width=0.8)
        shoulders = P.get("pauldron")
        if shoulders:
            ellipse(c, tw * 0.75, torso_len * 0.95, tw * 0.55, tw * 0.38, shoulders, width=1.4)

    tbox = (-sh_w * 1.1, -4, sh_w * 1.1, torso_len * 1.2)
    R.part("torso", "torso", tbox, torso)
    hb = (-head_r * 2.8, -head_r * 4.4, head_r * 2.6, head_r * 3.6)
    R.part("head", "head", hb, lambda c: draw_head(c, P, head_r))
    R.part("arm_f", "arm_f", (-limb, -arm_up - limb, limb, limb), arm_upper)
    wk = P.get("weapon")
    if wk:
        wl = H * 0.9
        R.part("weapon", "weapon", (-30, -wl * 0.5, 58, wl * 0.95), lambda c: draw_weapon(c, wk, P))
        if P.get("trail"):
            tr = H * 0.5

            def trail(c):
                c.set_source(
                    radial(
                        0,
                        0,
                        tr * 0.3,
                        tr,
                        [(0, (255, 220, 220, 0)), (0.8, (255, 190, 200, 220)), (1, (255, 255, 255, 0))],
                    )
                )
                c.move_to(0, 0)
                c.arc_negative(0, 0, tr, math.radians(100), math.radians(-10))
                c.close_path()
                c.fill()

            R.part("trail", "weapon", (-tr, -tr * 0.3, tr, tr), trail, color=alpha(0), blend="additive")
    R.part("fore_f", "fore_f", lb, arm_lower)
    R.body = [s for s in R.slot_names if s not in ("aura", "trail")]
    return R


# ---------------------------------------------------------------- animations


def breathe(a, d, R, amp=1.0, floating=False, flap=14):
    h = d / 2
    a.translate("hip", [(0, 0, 0, "ease"), (h, 0, (5 if floating else -2) * amp, "ease"), (d, 0, 0)])
    a.rotate("torso", [(0, 0, "ease"), (h, 2 * amp, "ease"), (d, 0)])
    a.rotate("head", [(0, 0, "ease"), (h, -3 * amp, "ease"), (d, 0)])
    a.rotate("arm_f", [(0, 0, "ease"), (h, -4 * amp, "ease"), (d, 0)])
    a.rotate("arm_b", [(0, 0, "ease"), (h, 4 * amp, "ease"), (d, 0)])
    bones = [b["name"] for b in R.sk.bones]
    if "back" in bones:
        a.rotate("back", [(0, 0, "ease"), (h, 5, "ease"), (d, 0)])
    if "wing_b" in bones:
        a.rotate("wing_b", [(0, 0, "ease"), (h, flap, "ease"), (d, 0)])
        a.rotate("wing_f", [(0, 0, "ease"), (h, flap * 0.85, "ease"), (d, 0)])
    if "tail" in bones:
        a.rotate("tail", [(0, 0, "ease"), (h, -10, "ease"), (d, 0)])
    if "thigh_f" in bones:
        a.rotate("thigh_f", [(0, 0, "ease"), (h, -3 * amp, "ease"), (d, 0)])
        a.rotate("shin_f", [(0, 0, "ease"), (h, 6 * amp, "ease"), (d, 0)])
        a.rotate("thigh_b", [(0, 0, "ease"), (h, -3 * amp, "ease"), (d, 0)])
        a.rotate("shin_b", [(0, 0, "ease"), (h, 6 * amp, "ease"), (d, 0)])


def crouch(a, keys):
    """keys: (time, depth 0..1[, curve]) bending both knees and lowering the hip."""
    a.translate("hip", [(t, dx, -8 * v) + tuple(rest) for t, dx, v, *rest in keys])
    a.rotate("thigh_f", [(t, -22 * v) + tuple(rest) for t, dx, v, *rest in keys])
    a.rotate("shin_f", [(t, 36 * v) + tuple(rest) for t, dx, v, *rest in keys])
    a.rotate("thigh_b", [(t, 10 * v) + tuple(rest) for t, dx, v, *rest in keys])
    a.rotate("shin_b", [(t, 24 * v) + tuple(rest) for t, dx, v, *rest in keys])


def trail_keys(strikes, d):
    keys = [(0, alpha(0))]
    for t0, t1 in strikes:
        keys += [(max(0, t0 - 0.01), alpha(0)), (t0, alpha(0.95)), (t1, alpha(0))]
    keys.append((d, alpha(0)))
    out, last = [], -1
    for k in keys:
        if k[0] > last:
            out.append(k)
            last = k[0]
    return out


def hero_anims(R):
    a = R.anim("wait", 1.5)
    breathe(a, 1.5, R)
    a.rotate("weapon", [(0, 0, "ease"), (0.75, 4, "ease"), (1.5, 0)])

    a = R.anim("atk1", 0.6)  # overhead cleave
    a.rotate("arm_f", [(0, 0, "ease"), (0.18, -165, "ease"), (0.3, -40), (0.42, -30, "ease"), (0.6, 0)])
    a.rotate("fore_f", [(0, 0), (0.18, 10), (0.3, 30), (0.42, 30, "ease"), (0.6, 0)])
    a.rotate("weapon", [(0, 0), (0.18, -60), (0.3, 0), (0.6, 0)])
    a.rotate("torso", [(0, 0, "ease"), (0.18, -10), (0.3, 16), (0.42, 14, "ease"), (0.6, 0)])
    a.rotate("arm_b", [(0, 0), (0.18, -30), (0.3, 40), (0.6, 0)])
    crouch(a, [(0, 0, 0, "ease"), (0.18, -4, 0.2), (0.3, 18, 1.0), (0.42, 18, 1.0, "ease"), (0.6, 0, 0)])
    a.color("trail", trail_keys([(0.2, 0.4)], 0.6))
    a.events([(0.3, "hit")])  # the cleave lands, the body lunged behind it

    a = R.anim("atk2", 0.6)  # rising slash
    a.rotate("arm_f", [(0, 0, "ease"), (0.16, 40, "ease"), (0.32, -170), (0.44, -175, "ease"), (0.6, 0)])
    a.rotate("fore_f", [(0, 0), (0.16, 30), (0.32, 20), (0.6, 0)])
    a.rotate("weapon", [(0, 0), (0.16, 70), (0.32, -20), (0.6, 0)])
    a.rotate("torso", [(0, 0, "ease"), (0.16, 14), (0.32, -10), (0.44, -10, "ease"), (0.6, 0)])
    a.rotate("head", [(0, 0), (0.16, 8), (0.32, -10), (0.6, 0)])
    crouch(a, [(0, 0, 0, "ease"), (0.16, 6, 1.0), (0.32, 16, 0.0), (0.44, 14, 0.1, "ease"), (0.6, 0, 0)])
    a.color("trail", trail_keys([(0.18, 0.42)], 0.6))
    a.events([(0.24, "hit")])  # the rising blade sweeps through the front

    a = R.anim("atk4", 0.5)  # flurry, loops
    a.rotate("arm_f", [(0, -130), (0.125, -20), (0.25, -120), (0.375, -10), (0.5, -130)])
    a.rotate("fore_f", [(0, 10), (0.125, 30), (0.25, 10), (0.375, 30), (0.5, 10)])
    a.rotate("weapon", [(0, -30), (0.125, 20), (0.25, -30), (0.375, 20), (0.5, -30)])
    a.rotate("torso", [(0, -4), (0.125, 12), (0.25, -4), (0.375, 12), (0.5, -4)])
    crouch(a, [(0, 10, 0.6), (0.125, 14, 0.8), (0.25, 10, 0.6), (0.375, 14, 0.8), (0.5, 10, 0.6)])
    a.color(
        "trail",
        [
            (0, alpha(0.2)),
            (0.1, alpha(0.9)),
            (0.125, alpha(0.3)),
            (0.22, alpha(0.9)),
            (0.25, alpha(0.2)),
            (0.35, alpha(0.9)),
            (0.375, alpha(0.3)),
            (0.47, alpha(0.9)),
            (0.5, alpha(0.2)),
        ],
    )
    # Each of the loop's two downward cuts crosses the front; the rises between them only draw the
    # blade back overhead. Both lie inside the loop, so a loop's end never says one twice.
    a.events([(0.1, "hit"), (0.35, "hit")])

    a = R.anim("Beht", 0.4)
    hit(a, R, 0.4)

    a = R.anim("shan", 0.5)  # skill activation: sword up, flash
    a.rotate("arm_f", [(0, 0, "ease"), (0.15, -150), (0.4, -150, "ease"), (0.5, 0)])
    a.rotate("fore_f", [(0, 0), (0.15, 40), (0.4, 40), (0.5, 0)])
    a.rotate("weapon", [(0, 0), (0.15, 90), (0.4, 90), (0.5, 0)])
    a.rotate("head", [(0, 0), (0.15, -8), (0.4, -8), (0.5, 0)])
    a.color("aura", [(0, alpha(0)), (0.12, alpha(1)), (0.3, alpha(0.7)), (0.5, alpha(0))])
    a.scale("aura", [(0, 0.5, 0.5), (0.15, 1.2, 1.2), (0.5, 1.4, 1.4)])
    tint_all(a, R, [(0, "ffffffff"), (0.12, "ffd0d0ff"), (0.3, "ffffffff")])

    # Three cuts: an overhead cleave, a rising slash that carries the blade up behind the head, where it
    # stays while the knees gather, and a leaping cleave.
    a = R.anim("atk3", 1.2)
    a.rotate(
        "arm_f",
        [
            (0, 0, "ease"),
            (0.12, -160),
            (0.28, -30),
            (0.4, 40),
            (0.55, -110),
            (0.7, -150, "ease"),
            (0.82, -175),
            (0.98, -20),
            (1.06, -20, "ease"),
            (1.2, 0),
        ],
    )
    a.rotate(
        "fore_f",
        [(0, 0), (0.12, 10), (0.28, 30), (0.4, 30), (0.55, 0), (0.7, 20), (0.82, 10), (0.98, 30), (1.2, 0)],
    )
    a.rotate(
        "weapon",
        [
            (0, 0),
            (0.12, -50),
            (0.28, 0),
            (0.4, 60),
            (0.55, -20),
            (0.7, -40),
            (0.82, -60),
            (0.98, 0),
            (1.2, 0),
        ],
    )
    a.rotate(
        "torso",
        [
            (0, 0),
            (0.12, -10),
            (0.28, 16),
            (0.4, 8),
            (0.55, -6),
            (0.7, -10),
            (0.82, -12),
            (0.98, 20),
            (1.06, 18, "ease"),
            (1.2, 0),
        ],
    )
    crouch(
        a,
        [
            (0, 0, 0, "ease"),
            (0.12, 10, 0.3),
            (0.28, 30, 1.0),
            (0.4, 34, 0.6),
            (0.55, 40, 0.2),
            (0.7, 46, 0.9),
            (0.82, 52, -0.2),
            (0.98, 60, 1.0),
            (1.06, 60, 1.0, "ease"),
            (1.2, 0, 0),
        ],
    )
    # the leap lifts the whole figure, feet and all, off the street for the last cut
    a.translate("root", [(0, 0, 0), (0.82, 0, 0), (0.88, 0, 22), (0.98, 0, 0), (1.2, 0, 0)])
    a.color("trail", trail_keys([(0.14, 0.34), (0.42, 0.62), (0.84, 1.04)], 1.2))
    a.events([(0.28, "atk3-1"), (0.47, "atk3-2"), (0.96, "atk3-3")])

    a = R.anim("win", 1.2)  # sword raised high
    a.rotate("arm_f", [(0, 0, "ease"), (0.4, -150), (1.2, -146)])
    a.rotate("fore_f", [(0, 0, "ease"), (0.4, 20), (1.2, 18)])
    a.rotate("weapon", [(0, 0, "ease"), (0.4, 120), (1.2, 122)])
    a.rotate("torso", [(0, 0, "ease"), (0.4, -6), (1.2, -5)])
    a.rotate("head", [(0, 0, "ease"), (0.4, -12), (1.2, -10)])
    a.rotate("arm_b", [(0, 0, "ease"), (0.4, 30), (1.2, 28)])
    a.rotate("back", [(0, 0, "ease"), (0.5, 14, "ease"), (0.9, 6, "ease"), (1.2, 10)])
    a.color("aura", [(0, alpha(0)), (0.4, alpha(0)), (0.5, alpha(0.6)), (1.2, alpha(0))])
    a.events([(0.5, "win")])  # the raised blade flares

    hero_die(R.anim("die", 1.0), R)


def hero_die(a, R):
    """Thrown back by the blow, the hero stumbles forward onto the back knee and slumps over the
    sword, its point resting on the street ahead; every timeline has settled by 0.8 s and the pose holds
    to the end. The hero stays in sight, only dimmed, under the defeat panel."""
    a.translate(
        "hip",
        [
            (0, 0, 0),
            (0.12, -4, 3, "ease"),
            (0.3, 0, -4, "ease"),
            (0.6, 6, -37),
            (0.7, 6, -35, "ease"),
            (0.8, 6, -36),
        ],
    )
    # front foot planted ahead with the shin upright, back knee on the street with the toes tucked
    a.rotate("thigh_f", [(0, 0), (0.12, 8), (0.3, -20, "ease"), (0.6, -75)])
    a.rotate("shin_f", [(0, 0), (0.12, -6), (0.3, 20, "ease"), (0.6, 70)])
    a.rotate("thigh_b", [(0, 0), (0.12, -10), (0.3, 8, "ease"), (0.6, -8)])
    a.rotate("shin_b", [(0, 0), (0.12, 4), (0.3, 40, "ease"), (0.6, 112)])
    # the knee lands at 0.6 s and the body sags on a little further before it settles
    a.rotate(
        "torso", [(0, 0), (0.12, -12), (0.3, 6, "ease"), (0.6, 30, "ease"), (0.7, 35, "ease"), (0.8, 34)]
    )
    a.rotate("head", [(0, 0), (0.12, -20), (0.3, 4, "ease"), (0.6, 20, "ease"), (0.7, 36, "ease"), (0.8, 32)])
    a.rotate("back", [(0, 0), (0.12, -8), (0.6, -10, "ease"), (0.8, -8)])
    a.rotate("arm_b", [(0, 0), (0.12, 40), (0.3, 10, "ease"), (0.6, -40), (0.8, -50)])
    a.rotate("fore_b", [(0, 0), (0.12, -20), (0.6, 10)])
    # the sword arm reaches forward and down, the blade pointing down ahead of the front foot
    a.rotate("arm_f", [(0, 0), (0.12, 30), (0.3, -20, "ease"), (0.6, -88)])
    a.rotate("fore_f", [(0, 0), (0.12, 10), (0.3, 20, "ease"), (0.6, 38)])
    a.rotate(
        "weapon", [(0, 0), (0.12, 20), (0.3, 60, "ease"), (0.6, 120, "ease"), (0.7, 114, "ease"), (0.8, 120)]
    )
    tint_all(a, R, [(0, "ffffffff"), (0.05, "ff6a6aff"), (0.25, "e8d0d4ff"), (0.8, "b0a0a8ff")])


def hit(a, R, d, floating=False):
    a.translate("hip", [(0, 0, 0), (0.06, -12, 2 if floating else 0), (0.2, -8, 0, "ease"), (d, 0, 0)])
    a.rotate("torso", [(0, 0), (0.06, -16), (0.2, -10, "ease"), (d, 0)])
    a.rotate("head", [(0, 0), (0.06, -14), (0.2, -8, "ease"), (d, 0)])
    a.rotate("arm_f", [(0, 0), (0.06, 20), (d, 0)])
    a.rotate("arm_b", [(0, 0), (0.06, 25), (d, 0)])
    tint_all(a, R, [(0, "ffffffff"), (0.04, "ff6a6aff"), (0.18, "ffffffff")])


def monster_anims(R, P):
    floating = P.get("float", False)
    bones = [b["name"] for b in R.sk.bones]
    a = R.anim("Wait", 1.5)
    breathe(a, 1.5, R, P.get("idle", 1.0), floating, P.get("flap", 14))
    style = P.get("attack", "swing")
    a = R.anim("Atk1", 0.8)
    hit_t = 0.42
    if style == "swing":
        a.rotate("arm_f", [(0, 0, "ease"), (0.28, -130, "ease"), (0.42, -20), (0.56, -10, "ease"), (0.8, 0)])
        a.rotate("fore_f", [(0, 0), (0.28, 20), (0.42, 30), (0.8, 0)])
        a.rotate("weapon", [(0, 0), (0.28, -40), (0.42, 10), (0.8, 0)])
    elif style == "cast":
        a.rotate("arm_f", [(0, 0, "ease"), (0.28, -150, "ease"), (0.42, -95), (0.56, -95, "ease"), (0.8, 0)])
        a.rotate("fore_f", [(0, 0), (0.28, 30), (0.42, 48), (0.8, 0)])
        a.rotate("arm_b", [(0, 0, "ease"), (0.28, -120, "ease"), (0.42, -80), (0.56, -80, "ease"), (0.8, 0)])
        a.color("aura", [(0, alpha(0)), (0.3, alpha(0.3)), (0.42, alpha(1)), (0.8, alpha(0))])
        a.scale("aura", [(0, 0.6, 0.6), (0.42, 1.1, 1.1), (0.8, 1.3, 1.3)])
    else:  # claw / bite lunge
        a.rotate("arm_f", [(0, 0, "ease"), (0.28, -140, "ease"), (0.42, -60), (0.56, -50, "ease"), (0.8, 0)])
        a.rotate("fore_f", [(0, 0), (0.28, 40), (0.42, 0), (0.8, 0)])
        a.rotate("arm_b", [(0, 0, "ease"), (0.28, -100, "ease"), (0.42, -40), (0.56, -30, "ease"), (0.8, 0)])
        a.rotate("head", [(0, 0), (0.28, -14), (0.42, 12), (0.8, 0)])
    a.rotate("torso", [(0, 0, "ease"), (0.28, -12), (0.42, 16), (0.56, 14, "ease"), (0.8, 0)])
    a.translate("hip", [(0, 0, 0, "ease"), (0.28, -8, 0), (0.42, 26, 0), (0.56, 24, 0, "ease"), (0.8, 0, 0)])
    if "wing_b" in bones:
        a.rotate("wing_b", [(0, 0), (0.28, 30), (0.42, -20), (0.8, 0)])
        a.rotate("wing_f", [(0, 0), (0.28, 30), (0.42, -20), (0.8, 0)])
    if "trail" in R.slot_names:
        a.color("trail", trail_keys([(0.3, 0.5)], 0.8))
    a.events([(hit_t, "atk1")])

    a = R.anim("Beht", 0.4)
    hit(a, R, 0.4, floating)

    a = R.anim("Die", 1.0)
    if floating:
        a.translate("hip", [(0, 0, 0), (0.15, -10, 6), (1.0, -14, -30, "ease")])
        a.rotate("torso", [(0, 0), (0.15, -20), (1.0, -30)])
        a.scale("hip", [(0, 1, 1), (0.3, 1.05, 1.05), (1.0, 0.7, 1.3)])
    else:
        # The knees give and the body falls back onto the street; a robe hides the legs, so the hip
        # drops less there, or the hem would sink through the street.
        hl = P["H"] * 0.46 * (0.6 if P.get("skirt") == "robe" else 1.0)
        a.translate(
            "hip",
            [
                (0, 0, 0),
                (0.15, -10, 0),
                (0.55, -30, -hl * 0.55, "ease"),
                (0.7, -36, -hl * 0.75),
                (1.0, -36, -hl * 0.75),
            ],
        )
        a.rotate("torso", [(0, 0), (0.15, -20), (0.55, -55, "ease"), (0.7, -80), (1.0, -80)])
        a.rotate("thigh_f", [(0, 0), (0.55, -70), (0.7, -80), (1.0, -80)])
        a.rotate("shin_f", [(0, 0), (0.55, 45), (0.7, 10), (1.0, 10)])
        a.rotate("thigh_b", [(0, 0), (0.55, -50), (0.7, -70), (1.0, -70)])
        a.rotate("shin_b", [(0, 0), (0.55, 40), (0.7, 20), (1.0, 20)])
        if "wing_b" in bones:  # the wings stay spread above the falling body, off the board
            a.rotate("back", [(0, 0), (0.55, 45, "ease"), (0.7, 60), (1.0, 60)])
    a.rotate("head", [(0, 0), (0.15, -20), (0.7, 10), (1.0, 10)])
    a.rotate("arm_f", [(0, 0), (0.15, 40), (0.7, -60), (1.0, -60)])
    a.rotate("arm_b", [(0, 0), (0.15, 40), (0.7, -40), (1.0, -40)])
    tint_all(
        a,
        R,
        [
            (0, "ffffffff"),
            (0.05, "ff6a6aff"),
            (0.2, "c08080ff"),
            (0.6, "80505090"),
            (1.0, alpha(0, "402020")),
        ],
    )


# ---------------------------------------------------------------- cast

HERO = dict(
    H=170,
    skin=(230, 190, 170),
    cloth=(44, 30, 46),
    cloth2=(30, 22, 34),
    hood=(52, 34, 56),
    head="hood",
    eye=(255, 70, 80),
    weapon="sword",
    cape=True,
    capecol=(160, 14, 34),
    capew=1.7,
    grip=100,
    pauldron=(120, 100, 110),
    boot=(36, 24, 26),
    trail=True,
    sleeve=(56, 38, 58),
    glow=(255, 90, 110),
    metal=(215, 215, 230),
)


def fitted(name, make, idle, span):
    """The rig make(scale) builds at the largest scale (at most 1) whose idle pose, standing at FEET,
    stays under TOP and fits span across, and whose other animations stay under REACH, placed."""
    scale = 1.0
    for _ in range(6):
        R = make(scale)
        feet = R.extent()[1]
        x0, _, x1, top = R.extent(idle)
        reach = max(R.extent(anim)[3] for anim in R.sk.animations)
        room = min((TOP - FEET) / (top - feet), (REACH - FEET) / (reach - feet),
                   (span[1] - span[0]) / (x1 - x0))
        if room >= 0.99:
            R.place(idle, span)
            return R
        scale *= room * 0.995
    raise ValueError(f"{name} does not fit the battle scene at scale {scale:.3f}")


def build_hero(res):
    def make(scale):
        R = humanoid(HERO, False, scale)
        hero_anims(R)
        return R

    R = fitted("saya", make, "wait", HERO_SPAN)
    R.write(res, "Res/Spine/saya/skeleton.json", "Res/Spine/saya/saya.atlas")


MONSTERS = {
    "bat": dict(
        H=170,
        skin=(70, 50, 62),
        cloth=(58, 40, 54),
        head="wolf",
        ears=True,
        eye=(255, 60, 60),
        float=True,
        wings="bat",
        span=1.05,
        flap=34,
        wingcol=(80, 40, 60),
        skirtcol=(50, 34, 46),
        belt=None,
        claws=True,
        attack="claw",
        headk=1.2,
        bulk=0.8,
        torso="fur",
        glow=(200, 40, 60),
    ),
    "ghoul": dict(
        H=175,
        skin=(150, 160, 130),
        cloth=(70, 74, 60),
        cloth2=(60, 56, 50),
        head="ghoul",
        eye=(230, 255, 120),
        claws=True,
        hunch=18,
        skirt="rags",
        torso="bare",
        belt=(50, 40, 30),
        attack="claw",
        boot=(110, 118, 96),
        legcol=(120, 130, 104),
        forecol=(150, 160, 130),
        sleeve=(130, 140, 112),
    ),
    "zombie": dict(
        H=180,
        skin=(110, 140, 100),
        cloth=(80, 70, 90),
        cloth2=(60, 56, 70),
        head="zombie",
        eye=(255, 230, 90),
        hair=(40, 36, 30),
        skirt="rags",
        attack="claw",
        hunch=8,
        arms=(-62, -74),
        boot=(50, 40, 36),
        sleeve=(80, 70, 90),
        forecol=(110, 140, 100),
    ),
    "werewolf": dict(
        H=200,
        skin=(110, 88, 70),
        cloth=(96, 76, 60),
        cloth2=(70, 56, 46),
        head="wolf",
        eye=(255, 200, 40),
        claws=True,
        tail=True,
        tailcol=(100, 80, 64),
        bulk=1.3,
        hunch=14,
        skirt="rags",
        skirtcol=(60, 40, 40),
        attack="claw",
        boot=(80, 64, 52),
        headk=1.15,
        belt=None,
        torso="fur",
    ),
    "skeleton": dict(
        H=180,
        skin=(226, 220, 196),
        cloth=(210, 204, 180),
        cloth2=(200, 194, 170),
        head="skull",
        eye=(120, 220, 255),
        weapon="sword",
        metal=(150, 150, 160),
        torso="ribs",
        bulk=0.75,
        skirt="rags",
        skirtcol=(70, 50, 50),
        boot=(200, 194, 170),
        legcol=(206, 200, 176),
        belt=(60, 40, 30),
        trail=True,
        gem=(120, 220, 255),
    ),
    "wraith": dict(
        H=190,
        skin=(60, 70, 90),
        cloth=(40, 46, 64),
        head="hood",
        hood=(36, 40, 58),
        eye=(140, 220, 255),
        float=True,
        weapon="scythe",
        skirtcol=(40, 46, 64),
        belt=None,
        grip=80,
        glow=(120, 200, 255),
    ),
    "hag": dict(
        H=170,
        skin=(160, 170, 130),
        cloth=(70, 50, 80),
        head="hag",
        hair=(190, 190, 200),
        eye=(200, 255, 80),
        skirt="robe",
        hunch=22,
        weapon="crook",
        attack="cast",
        glow=(160, 255, 80),
        claws=True,
        belt=(60, 40, 60),
    ),
    "gargoyle": dict(
        H=180,
        skin=(120, 120, 130),
        cloth=(104, 104, 114),
        cloth2=(90, 90, 100),
        head="gargoyle",
        horns=0.9,
        eye=(255, 150, 40),
        wings="bat",
        wingcol=(100, 100, 112),
        claws=True,
        tail=True,
        tailcol=(110, 110, 120),
        bulk=1.25,
        hunch=16,
        skirt="none",
        belt=None,
        boot=(96, 96, 106),
        attack="claw",
        torso="bare",
    ),
    "bloodknight": dict(
        H=200,
        skin=(120, 110, 120),
        cloth=(80, 16, 26),
        cloth2=(50, 40, 50),
        head="helm",
        eye=(255, 40, 40),
        weapon="greatsword",
        torso="armor",
        pauldron=(140, 130, 140),
        bulk=1.2,
        cape=True,
        capecol=(110, 8, 20),
        sleeve=(100, 94, 104),
        forecol=(100, 94, 104),
        boot=(70, 66, 74),
        legcol=(90, 84, 94),
        accent=(170, 10, 24),
        trail=True,
    ),
    "banshee": dict(
        H=185,
        skin=(200, 220, 230),
        cloth=(150, 180, 200),
        head="banshee",
        hair=(220, 235, 245),
        eye=(60, 200, 255),
        float=True,
        claws=True,
        belt=None,
        attack="cast",
        skirtcol=(140, 170, 196),
        glow=(120, 210, 255),
        bulk=0.85,
    ),
    "cultist": dict(
        H=178,
        skin=(200, 170, 150),
        cloth=(90, 20, 60),
        head="cowl",
        hood=(80, 16, 54),
        eye=(255, 80, 200),
        skirt="robe",
        weapon="dagger",
        belt=(150, 120, 40),
        attack="swing",
        glow=(255, 60, 180),
    ),
    "lich": dict(
        H=200,
        skin=(220, 214, 190),
        cloth=(40, 70, 60),
        head="skull",
        crown=True,
        eye=(120, 255, 160),
        skirt="robe",
        weapon="staff",
        attack="cast",
        glow=(110, 255, 160),
        belt=(160, 130, 50),
        pauldron=(180, 170, 150),
        forecol=(220, 214, 190),
    ),
    "demon": dict(
        H=215,
        skin=(170, 40, 34),
        cloth=(60, 20, 20),
        cloth2=(50, 18, 18),
        head="demon",
        horns=1.2,
        eye=(255, 230, 60),
        wings="bat",
        wingcol=(110, 26, 26),
        span=1.0,
        claws=True,
        tail=True,
        tailcol=(150, 36, 30),
        bulk=1.4,
        weapon="axe",
        skirt="rags",
        skirtcol=(50, 24, 20),
        belt=(40, 30, 30),
        boot=(60, 20, 18),
        legcol=(150, 36, 30),
        sleeve=(170, 40, 34),
        torso="bare",
        glow=(255, 120, 40),
    ),
    "vampire": dict(
        H=215,
        skin=(226, 214, 220),
        cloth=(30, 22, 36),
        cloth2=(24, 18, 28),
        head="vampire",
        hair=(20, 16, 24),
        eye=(255, 30, 40),
        cape=True,
        capecol=(140, 6, 24),
        claws=True,
        weapon="sword",
        metal=(190, 170, 180),
        attack="swing",
        pauldron=(90, 10, 24),
        bulk=1.1,
        belt=(140, 110, 40),
        trail=True,
        gem=(255, 20, 40),
    ),
    "ancestor": dict(
        H=222,
        skin=(200, 190, 200),
        cloth=(50, 10, 30),
        cloth2=(34, 8, 20),
        head="vampire",
        crown=True,
        hair=(230, 230, 236),
        eye=(255, 40, 40),
        wings="bat",
        wingcol=(60, 14, 34),
        span=1.0,
        skirt="robe",
        weapon="staff",
        attack="cast",
        glow=(255, 30, 60),
        bulk=1.25,
        pauldron=(170, 130, 60),
        belt=(170, 130, 60),
        claws=True,
    ),
}


UPPER, LOWER, BODY_Y = 92, 118, 62
SPIDER = dict(H=160, skin=(60, 40, 70), mark=(220, 30, 40), eye=(255, 60, 60))


def build_spider(mirror, scale):
    """A giant spider: abdomen and head on one body bone, four leg pairs of two segments each."""
    R = Rig(mirror, scale)
    P = SPIDER
    col = P["skin"]
    R.bone("body", x=0, y=BODY_Y)
    R.bone("head", "body", x=38, y=4)
    R.bone("abdomen", "body", x=-30, y=14, rotation=-10)
    legs = []
    for side, tint in (("b", "a090a8ff"), ("f", "ffffffff")):
        for i in range(4):
            n = f"leg{side}{i}"
            up = (125, 105, -105, -125)[i] + (6 if side == "b" else 0)
            R.bone(n, "body", x=i * 8 - 4, y=4, rotation=up)
            rise = UPPER * math.cos(math.radians(180 - abs(up)))
            w = math.degrees(math.acos(min(1.0, (BODY_Y + 4 + rise) / LOWER)))
            R.bone(n + "_lo", n, y=-UPPER, rotation=(w - up) if up > 0 else (-w - up))
            legs.append((n, tint))

    def seg(length, w0, w1):
        def d(c):
            capsule(c, length, w0, w1, col)
            for j in range(1, 4):
                c.move_to(-w0 * 0.4, -length * j / 4)
                c.line_to(-w0 * 0.8, -length * j / 4 - 4)
            c.set_source_rgba(*rgb(shade(col, 1.6)))
            c.set_line_width(1)
            c.stroke()

        return d

    back = [(n, t) for n, t in legs if t != "ffffffff"]
    front = [(n, t) for n, t in legs if t == "ffffffff"]
    for n, t in back:
        R.part(n, n, (-8, -UPPER - 8, 8, 8), seg(UPPER, 11, 8), color=t)
        R.part(n + "_lo", n + "_lo", (-8, -LOWER - 6, 8, 6), seg(LOWER, 8, 3), color=t)

    def abdomen(c):
        ellipse(c, -34, 14, 60, 48, radial(-20, 30, 4, 60, [(0, shade(col, 1.5)), (1, shade(col, 0.5))]))
        shape(
            c,
            [
                ("m", -40, 30),
                ("l", -26, 12),
                ("l", -40, -6),
                ("l", -20, 6),
                ("l", -8, -6),
                ("l", -16, 12),
                ("l", -8, 30),
                ("l", -24, 18),
            ],
            P["mark"],
            width=1,
        )

    R.part("abdomen", "abdomen", (-96, -36, 28, 64), abdomen)

    def thorax(c):
        ellipse(c, 10, 0, 34, 24, radial(14, 10, 2, 40, [(0, shade(col, 1.4)), (1, shade(col, 0.55))]))

    R.part("body", "body", (-26, -26, 46, 26), thorax)

    def head(c):
        ellipse(c, 0, 0, 18, 15, radial(4, 6, 1, 20, [(0, shade(col, 1.5)), (1, shade(col, 0.6))]))
        for ex, ey, r in ((8, 8, 3.6), (13, 4, 3), (4, 11, 2.4), (12, 11, 2.2)):
            glow_dot(c, ex, ey, r * 1.6, P["eye"])
        for fx in (8, 14):
            shape(
                c,
                [
                    ("m", fx - 3, -8),
                    ("c", fx, -18, fx + 6, -22, fx + 2, -30),
                    ("c", fx + 8, -22, fx + 6, -14, fx + 3, -8),
                ],
                (240, 230, 210),
                width=1,
            )

    for n, t in front:
        R.part(n, n, (-8, -UPPER - 8, 8, 8), seg(UPPER, 11, 8), color=t)
        R.part(n + "_lo", n + "_lo", (-8, -LOWER - 6, 8, 6), seg(LOWER, 8, 3), color=t)
    R.part("head", "head", (-20, -34, 24, 20), head)
    R.part(
        "aura",
        "body",
        (-120, -80, 120, 120),
        lambda c: (
            c.set_source(radial(0, 0, 0, 120, [(0, (255, 60, 60, 160)), (1, (255, 60, 60, 0))])),
            c.paint(),
        ),
        color=alpha(0),
        blend="additive",
    )
    R.body = [s for s in R.slot_names if s != "aura"]
    leg_names = [n for n, _ in legs]

    a = R.anim("Wait", 1.5)
    a.translate("body", [(0, 0, 0, "ease"), (0.75, 0, -5, "ease"), (1.5, 0, 0)])
    a.rotate("abdomen", [(0, 0, "ease"), (0.75, -6, "ease"), (1.5, 0)])
    for i, n in enumerate(leg_names):
        ph = 0.2 * (i % 4)
        a.rotate(n + "_lo", [(0, 0, "ease"), (0.75, 6 if i % 2 else -6, "ease"), (1.5, 0)])
        a.rotate(n, [(0, 0, "ease"), (0.5 + ph, -3, "ease"), (1.5, 0)])
    a.rotate("head", [(0, 0, "ease"), (0.4, 4, "ease"), (1.1, -4, "ease"), (1.5, 0)])

    a = R.anim("Atk1", 0.8)
    a.translate(
        "body", [(0, 0, 0, "ease"), (0.28, -16, 20), (0.42, 34, 4), (0.56, 30, 2, "ease"), (0.8, 0, 0)]
    )
    a.rotate("body", [(0, 0, "ease"), (0.28, -24), (0.42, 14), (0.56, 12, "ease"), (0.8, 0)])
    a.rotate("head", [(0, 0), (0.28, -10), (0.42, 18), (0.8, 0)])
    for i in (3,):
        for side in "bf":
            n = f"leg{side}{i}"
            a.rotate(n, [(0, 0, "ease"), (0.28, -35), (0.42, 10), (0.56, 10, "ease"), (0.8, 0)])
            a.rotate(n + "_lo", [(0, 0), (0.28, -30), (0.42, -10), (0.8, 0)])
    a.events([(0.42, "atk1")])

    a = R.anim("Beht", 0.4)
    a.translate("body", [(0, 0, 0), (0.06, -14, 4), (0.2, -8, 0, "ease"), (0.4, 0, 0)])
    a.rotate("body", [(0, 0), (0.06, -12), (0.2, -6, "ease"), (0.4, 0)])
    tint_all(a, R, [(0, "ffffffff"), (0.04, "ff6a6aff"), (0.18, "ffffffff")])

    a = R.anim("Die", 1.0)
    a.translate("body", [(0, 0, 0), (0.15, -10, 10), (0.6, -16, -16, "ease"), (1.0, -16, -20)])
    a.rotate("body", [(0, 0), (0.15, -16), (0.6, 8), (1.0, 8)])
    for n in leg_names:
        sign = 1 if int(n[-1]) >= 2 else -1
        a.rotate(n, [(0, 0), (0.15, -10 * sign), (0.6, 25 * sign, "ease"), (1.0, 30 * sign)])
        a.rotate(n + "_lo", [(0, 0), (0.6, 60 * sign, "ease"), (1.0, 70 * sign)])
    tint_all(
        a,
        R,
        [
            (0, "ffffffff"),
            (0.05, "ff6a6aff"),
            (0.2, "c08080ff"),
            (0.6, "80505090"),
            (1.0, alpha(0, "402020")),
        ],
    )
    return R


def build_monster(res, name, skel_rel, atlas_rel):
    def make(scale):
        if name == "spider":
            return build_spider(True, scale)
        R = humanoid(MONSTERS[name], True, scale)
        monster_anims(R, MONSTERS[name])
        return R

    fitted(name, make, "Wait", MONSTER_SPAN).write(res, skel_rel, atlas_rel)


def main():
    res = sys.argv[1]
    build_hero(res)
    with open(os.path.join(res, "Info", "MonsterPathInfo.csv")) as f:
        for row in csv.DictReader(f):
            name = row["skeletonFile"].split("/")[-2]
            build_monster(res, name, row["skeletonFile"], row["atlasFile"])


if __name__ == "__main__":
    main()
