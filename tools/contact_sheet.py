"""docs/gems.png: every gem look rendered from the real Diamond/ outputs on the checkered board.

    contact_sheet.py RESOURCES_DIR OUT.png
"""

import os
import sys

import cairo

import skelview
from paint import font, rgb

ZOOM = 2.0        # sheet pixels per point, so facets can be judged
CELL = 66         # board cell in points
GEM_SCALE = 0.9   # the board draws gems at this scale
LABEL_H = 34
COLS = 7
TONES = [(46, 54, 70), (36, 42, 56)]


def gem(res, name):
    folder = os.path.join(res, "Diamond", name)
    atlas = next(f for f in sorted(os.listdir(folder)) if f.endswith(".atlas"))
    return skelview.Skeleton(os.path.join(folder, "skeleton.json"), os.path.join(folder, atlas))


def draw_skel(ctx, skel, anim, t, cx, cy):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(ZOOM * GEM_SCALE, -ZOOM * GEM_SCALE)
    skel.draw(ctx, anim, t)
    ctx.restore()


def cells(res):
    """Rows of (label, [(skeleton, animation, time)], overlay image or None)."""
    names = ["红 心形", "橙 六边", "黄 星形", "绿 方形", "蓝 水滴", "紫 三角", "白 圆钻"]
    stones = [gem(res, f"stone{k}_iphone") for k in range(7)]
    colour, glow = gem(res, "stone7_iphone"), gem(res, "stone7_Effect")
    ice, blood = gem(res, "stone8_iphone"), gem(res, "stone9_iphone")
    click = cairo.ImageSurface.create_from_png(os.path.join(res, "Diamond", "click.png"))
    return [
        [(f"stone{k} {names[k]}", [(stones[k], "action1", 0.0)], None) for k in range(7)],
        [(f"stone{k} 选中", [(stones[k], "action2", 0.3)], click) for k in range(7)],
        [("stone7 彩钻", [(glow, "action2", 0.6), (colour, "action1", 0.5)], None),
         ("stone7 选中", [(glow, "action2", 1.2), (colour, "action2", 0.3)], click),
         ("stone8 冰块", [(ice, "action1", 0.0)], None),
         ("stone8 闪光", [(ice, "action1", 1.1)], None),
         ("stone0 闪光", [(stones[0], "action1", 1.1)], None),
         ("stone9 血滴", [(blood, "action1", 0.0)], None),
         ("click 选框", [], click)],
        [(f"stone9 → {k}", [(blood, f"stone{k}_iphone", 0.6)], None) for k in range(7)],
    ]


def main():
    res, out = sys.argv[1], sys.argv[2]
    rows = cells(res)
    cw = CELL * ZOOM
    margin = 24
    title_h = 56
    w = int(margin * 2 + COLS * cw)
    h = int(title_h + margin + len(rows) * (cw + LABEL_H) + margin / 2)
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(*rgb((20, 18, 28))[:3])
    ctx.paint()
    font(ctx, 24)
    ctx.set_source_rgb(*rgb((230, 196, 120))[:3])
    ctx.move_to(margin, 38)
    ctx.show_text("Tolva 宝石 · Diamond/ (board cells 66 pt, gems at 0.9, shown at 2x)")
    for r, row in enumerate(rows):
        y0 = title_h + margin / 2 + r * (cw + LABEL_H)
        for c, (label, layers, overlay) in enumerate(row):
            x0 = margin + c * cw
            ctx.set_source_rgb(*rgb(TONES[(r + c) % 2])[:3])
            ctx.rectangle(x0, y0, cw, cw)
            ctx.fill()
            for skel, anim, t in layers:
                draw_skel(ctx, skel, anim, t, x0 + cw / 2, y0 + cw / 2)
            if overlay is not None:
                ctx.save()
                ctx.translate(x0 + cw / 2, y0 + cw / 2)
                ctx.scale(ZOOM, ZOOM)
                ctx.set_source_surface(overlay, -overlay.get_width() / 2, -overlay.get_height() / 2)
                ctx.paint()
                ctx.restore()
            font(ctx, 14, bold=False)
            ext = ctx.text_extents(label)
            ctx.set_source_rgb(*rgb((220, 210, 190))[:3])
            ctx.move_to(x0 + cw / 2 - ext.x_advance / 2, y0 + cw + 22)
            ctx.show_text(label)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    surf.write_to_png(out)


if __name__ == "__main__":
    main()
