"""Preview renderer for our skeletons: reads skeleton JSON + .atlas + image as docs/formats.md describes
and draws one frame at time t, so art can be checked without the game.

    skelview.py SKELETON.json ATLAS.atlas OUT.png [--anim NAME] [--time T] [--scale S] [--bg RRGGBB]
"""

import argparse
import json
import math
import os
import sys

import cairo


def log(msg):
    print(f"skelview: {msg}", file=sys.stderr)


class Atlas:
    def __init__(self, path):
        self.regions = {}
        self.image = None
        folder = os.path.dirname(path)
        with open(path) as f:
            for line in f:
                parts = line.split("#", 1)[0].split()
                if not parts:
                    continue
                if parts[0] == "image" and len(parts) == 2:
                    self.image = cairo.ImageSurface.create_from_png(os.path.join(folder, parts[1]))
                elif parts[0] == "region" and len(parts) == 6:
                    self.regions[parts[1]] = tuple(int(v) for v in parts[2:])
                else:
                    log(f"{path}: bad line: {line.strip()}")
        self._tinted = {}

    def region(self, name, tint=(1.0, 1.0, 1.0)):
        """The region as its own surface, its colour multiplied by tint."""
        key = (name, tint)
        if key not in self._tinted:
            x, y, w, h = self.regions[name]
            s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
            c = cairo.Context(s)
            c.set_source_surface(self.image, -x, -y)
            c.paint()
            if tint != (1.0, 1.0, 1.0):
                s.flush()
                data = s.get_data()
                mul = [tint[2], tint[1], tint[0], 1.0]  # ARGB32 is B, G, R, A in memory (little endian)
                for i in range(0, len(data), 4):
                    for ch in range(3):
                        data[i + ch] = int(data[i + ch] * mul[ch])
                s.mark_dirty()
            self._tinted[key] = s
        return self._tinted[key]


def ease(t):
    return t * t * (3 - 2 * t)


def sample(keys, t, fields):
    """Interpolated values of fields at time t over keyframes sorted by time."""
    if not keys:
        return None
    if t <= keys[0]["time"]:
        return [keys[0][f] for f in fields]
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= t < b["time"]:
            curve = a.get("curve")
            if curve == "stepped":
                return [a[f] for f in fields]
            u = (t - a["time"]) / (b["time"] - a["time"])
            if curve == "ease":
                u = ease(u)
            return [a[f] + (b[f] - a[f]) * u for f in fields]
    return [keys[-1][f] for f in fields]


def hex_color(s):
    s = s.ljust(8, "f")
    return [int(s[i:i + 2], 16) / 255.0 for i in range(0, 8, 2)]


def sample_color(keys, t):
    conv = [dict(k, **dict(zip("rgba", hex_color(k["color"])))) for k in keys]
    return sample(conv, t, "rgba")


def sample_region(keys, t):
    current = keys[0]["name"]
    for k in keys:
        if k["time"] <= t:
            current = k["name"]
    return current


def local_matrix(x, y, rot, sx, sy):
    """Clockwise-positive rotation in a y-up space: +x turns towards -y."""
    r = math.radians(rot)
    c, s = math.cos(r), math.sin(r)
    return cairo.Matrix(c * sx, -s * sx, s * sy, c * sy, x, y)


class Skeleton:
    def __init__(self, json_path, atlas_path):
        with open(json_path) as f:
            self.doc = json.load(f)
        self.atlas = Atlas(atlas_path)
        self.size = self.doc.get("size", [540, 960])
        self.bones = self.doc.get("bones", [])
        self.slots = self.doc.get("slots", [])
        self.animations = self.doc.get("animations", {})

    def world(self, anim, t):
        timelines = self.animations.get(anim, {}).get("bones", {}) if anim else {}
        world = {}
        for b in self.bones:
            tl = timelines.get(b["name"], {})
            x, y = b.get("x", 0), b.get("y", 0)
            rot, sx, sy = b.get("rotation", 0), b.get("scaleX", 1), b.get("scaleY", 1)
            if "translate" in tl:
                dx, dy = sample(tl["translate"], t, ("x", "y"))
                x, y = x + dx, y + dy
            if "rotate" in tl:
                rot += sample(tl["rotate"], t, ("angle",))[0]
            if "scale" in tl:
                ksx, ksy = sample(tl["scale"], t, ("x", "y"))
                sx, sy = sx * ksx, sy * ksy
            m = local_matrix(x, y, rot, sx, sy)
            parent = b.get("parent")
            if parent is not None:
                if parent not in world:
                    log(f"bone {b['name']}: parent {parent} not listed before it")
                    parent = None
                else:
                    m = m.multiply(world[parent])
            world[b["name"]] = m
        return world

    def draw(self, ctx, anim=None, t=0.0):
        """Draws onto ctx, whose user space must already be y-up with the skeleton origin at (0, 0)."""
        if anim and anim not in self.animations:
            log(f"no animation {anim}")
            anim = None
        world = self.world(anim, t)
        slot_tl = self.animations.get(anim, {}).get("slots", {}) if anim else {}
        for s in self.slots:
            tl = slot_tl.get(s["name"], {})
            region = sample_region(tl["region"], t) if "region" in tl else s.get("region")
            color = sample_color(tl["color"], t) if "color" in tl else hex_color(s.get("color", "ffffffff"))
            if region is None or color[3] <= 0:
                continue
            if region not in self.atlas.regions:
                log(f"slot {s['name']}: no region {region}")
                continue
            bone = world.get(s.get("bone"))
            if bone is None:
                log(f"slot {s['name']}: no bone {s.get('bone')}")
                continue
            img = self.atlas.region(region, tuple(round(c, 3) for c in color[:3]))
            m = local_matrix(s.get("x", 0), s.get("y", 0), s.get("rotation", 0), s.get("scaleX", 1),
                             s.get("scaleY", 1)).multiply(bone)
            if abs(m.xx * m.yy - m.xy * m.yx) < 1e-9:
                continue  # scaled to nothing
            ctx.save()
            ctx.transform(m)
            ctx.scale(1, -1)  # images are stored top row first
            if s.get("blend") == "additive":
                ctx.set_operator(cairo.OPERATOR_ADD)
            ctx.set_source_surface(img, -img.get_width() / 2, -img.get_height() / 2)
            ctx.get_source().set_filter(cairo.FILTER_BILINEAR)
            ctx.paint_with_alpha(color[3])
            ctx.restore()


def render(skel, anim, t, scale=1.0, bg=None, size=None):
    w, h = size or skel.size
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w * scale), int(h * scale))
    ctx = cairo.Context(surf)
    if bg is not None:
        ctx.set_source_rgb(*bg)
        ctx.paint()
    ctx.translate(w * scale / 2, h * scale / 2)
    ctx.scale(scale, -scale)
    skel.draw(ctx, anim, t)
    return surf


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("skeleton")
    ap.add_argument("atlas")
    ap.add_argument("out")
    ap.add_argument("--anim")
    ap.add_argument("--time", type=float, default=0.0)
    ap.add_argument("--scale", type=float, default=1.0)
    ap.add_argument("--bg")
    a = ap.parse_args()
    bg = [int(a.bg[i:i + 2], 16) / 255.0 for i in (0, 2, 4)] if a.bg else None
    render(Skeleton(a.skeleton, a.atlas), a.anim, a.time, a.scale, bg).write_to_png(a.out)


if __name__ == "__main__":
    main()
