"""Builds skeleton JSON (bones, slots, animations) in the layout docs/formats.md describes."""

import json
import os


def _num(v):
    r = round(float(v), 3)
    return int(r) if r == int(r) else r


def _key(t, curve, **vals):
    k = {"time": _num(t)}
    for name, v in vals.items():
        k[name] = v if isinstance(v, str) or v is None else _num(v)
    if curve:
        k["curve"] = curve
    return k


class Animation:
    def __init__(self, duration):
        self.data = {"duration": _num(duration), "bones": {}, "slots": {}}

    def _bone(self, bone, kind, keys):
        self.data["bones"].setdefault(bone, {})[kind] = keys
        return self

    def translate(self, bone, keys):
        """keys: (time, x, y[, curve])."""
        return self._bone(bone, "translate", [_key(k[0], k[3] if len(k) > 3 else None, x=k[1], y=k[2])
                                              for k in keys])

    def rotate(self, bone, keys):
        """keys: (time, angle[, curve])."""
        keys = [_key(k[0], k[2] if len(k) > 2 else None, angle=k[1]) for k in keys]
        return self._bone(bone, "rotate", keys)

    def scale(self, bone, keys):
        """keys: (time, sx, sy[, curve])."""
        return self._bone(bone, "scale", [_key(k[0], k[3] if len(k) > 3 else None, x=k[1], y=k[2])
                                          for k in keys])

    def color(self, slot, keys):
        """keys: (time, "rrggbbaa"[, curve])."""
        self.data["slots"].setdefault(slot, {})["color"] = [
            _key(k[0], k[2] if len(k) > 2 else None, color=k[1]) for k in keys]
        return self

    def region(self, slot, keys):
        """keys: (time, name or None); region swaps always hold."""
        self.data["slots"].setdefault(slot, {})["region"] = [_key(t, None, name=n) for t, n in keys]
        return self


def alpha(a, rgb="ffffff"):
    return f"{rgb}{max(0, min(255, int(round(a * 255)))):02x}"


class Skeleton:
    def __init__(self, size):
        self.size = [int(size[0]), int(size[1])]
        self.bones = [{"name": "root"}]
        self.slots = []
        self.animations = {}

    def move_root(self, x, y):
        """Offsets the root bone: the whole figure moves against the point the skeleton is placed at."""
        self.bones[0].update({k: _num(v) for k, v in (("x", x), ("y", y)) if _num(v) != 0})

    def bone(self, name, parent="root", x=0, y=0, rotation=0, scaleX=1, scaleY=1):
        if not any(b["name"] == parent for b in self.bones):
            raise ValueError(f"bone {name}: parent {parent} must come first")
        b = {"name": name, "parent": parent}
        for k, v, neutral in (("x", x, 0), ("y", y, 0), ("rotation", rotation, 0), ("scaleX", scaleX, 1),
                              ("scaleY", scaleY, 1)):
            if v != neutral:
                b[k] = _num(v)
        self.bones.append(b)
        return name

    def slot(self, name, bone, region, x=0, y=0, rotation=0, scaleX=1, scaleY=1, color="ffffffff",
             blend="normal"):
        s = {"name": name, "bone": bone, "region": region}
        for k, v, neutral in (("x", x, 0), ("y", y, 0), ("rotation", rotation, 0), ("scaleX", scaleX, 1),
                              ("scaleY", scaleY, 1)):
            if v != neutral:
                s[k] = _num(v)
        s["color"] = color
        s["blend"] = blend
        self.slots.append(s)
        return name

    def animation(self, name, duration):
        a = Animation(duration)
        self.animations[name] = a
        return a

    def write(self, path):
        anims = {}
        for name, a in self.animations.items():
            d = {k: v for k, v in a.data.items() if v != {}}
            anims[name] = d
        doc = {"size": self.size, "bones": self.bones, "slots": self.slots, "animations": anims}
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump(doc, f, indent=1, ensure_ascii=False)
            f.write("\n")
