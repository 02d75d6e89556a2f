"""Packs named images into one sheet and writes it as a .atlas (skeletons) or a frame-set plist (UI)."""

import os

import cairo

from paint import save

PAD = 2


def _pack(items, width):
    """Shelf packing, tallest first; returns {name: (x, y)} and the used height."""
    order = sorted(items, key=lambda kv: (-kv[1].get_height(), -kv[1].get_width(), kv[0]))
    places, x, y, shelf = {}, PAD, PAD, 0
    for name, surf in order:
        w, h = surf.get_width(), surf.get_height()
        if w + 2 * PAD > width:
            raise ValueError(f"{name} ({w} px) is wider than the {width} px sheet")
        if x + w + PAD > width:
            x, y, shelf = PAD, y + shelf + PAD, 0
        places[name] = (x, y)
        x += w + PAD
        shelf = max(shelf, h)
    return places, y + shelf + PAD


class Sheet:
    def __init__(self, width=1024):
        self.width = width
        self.items = {}

    def add(self, name, surf):
        if name in self.items:
            raise ValueError(f"region {name} added twice")
        self.items[name] = surf
        return name

    def size(self, name):
        s = self.items[name]
        return s.get_width(), s.get_height()

    def _compose(self):
        places, height = _pack(list(self.items.items()), self.width)
        height = (height + 3) // 4 * 4
        img = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.width, height)
        ctx = cairo.Context(img)
        for name, (x, y) in places.items():
            ctx.set_source_surface(self.items[name], x, y)
            ctx.paint()
        return img, places

    def write_atlas(self, atlas_path, image_name):
        img, places = self._compose()
        save(img, os.path.join(os.path.dirname(atlas_path), image_name))
        lines = [f"image {image_name}"]
        for name in sorted(places):
            x, y = places[name]
            w, h = self.size(name)
            lines.append(f"region {name} {x} {y} {w} {h}")
        with open(atlas_path, "w") as f:
            f.write("\n".join(lines) + "\n")

    def write_plist(self, plist_path, image_name):
        img, places = self._compose()
        save(img, os.path.join(os.path.dirname(plist_path), image_name))
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               '<plist version="1.0">', '<dict>', '    <key>frames</key>', '    <dict>']
        for name in sorted(places):
            x, y = places[name]
            w, h = self.size(name)
            out += [f'        <key>{name}</key>', '        <dict>',
                    '            <key>frame</key>',
                    f'            <string>{{{{{x},{y}}},{{{w},{h}}}}}</string>',
                    '            <key>offset</key>', '            <string>{0,0}</string>',
                    '            <key>rotated</key>', '            <false/>',
                    '            <key>sourceColorRect</key>',
                    f'            <string>{{{{0,0}},{{{w},{h}}}}}</string>',
                    '            <key>sourceSize</key>', f'            <string>{{{w},{h}}}</string>',
                    '        </dict>']
        out += ['    </dict>', '    <key>metadata</key>', '    <dict>',
                '        <key>format</key>', '        <integer>2</integer>',
                '        <key>textureFileName</key>', f'        <string>{image_name}</string>',
                '        <key>size</key>',
                f'        <string>{{{img.get_width()},{img.get_height()}}}</string>',
                '    </dict>', '</dict>', '</plist>']
        with open(plist_path, "w") as f:
            f.write("\n".join(out) + "\n")


def write_particles(path, values):
    """A particle plist: one dict; ints as <integer>, floats as <real>, str as <string>."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<plist version="1.0">', '<dict>']
    for key in sorted(values):
        v = values[key]
        out.append(f'    <key>{key}</key>')
        if isinstance(v, str):
            out.append(f'    <string>{v}</string>')
        elif isinstance(v, int):
            out.append(f'    <integer>{v}</integer>')
        else:
            out.append(f'    <real>{v:g}</real>')
    out += ['</dict>', '</plist>']
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")
