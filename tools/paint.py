"""Cairo drawing helpers shared by the art scripts: surfaces, gradients, blur, glow, text, parchment."""

import math
import os
import random
from itertools import accumulate

import cairo

CJK_FONT = "WenQuanYi Micro Hei"
SERIF_FONT = "C059"
BROWN = (100, 52, 16)


def rgb(c, a=None):
    """0..255 tuple (optionally with alpha) to cairo floats."""
    vals = [v / 255.0 for v in c[:3]]
    alpha = a if a is not None else (c[3] / 255.0 if len(c) > 3 else 1.0)
    return vals[0], vals[1], vals[2], alpha


def mix(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def shade(c, f):
    """f < 1 darkens towards black, f > 1 lightens towards white."""
    if f <= 1:
        return tuple(v * f for v in c[:3])
    return mix(c[:3], (255, 255, 255), min(1.0, f - 1))


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(math.ceil(w)), int(math.ceil(h)))
    return s, cairo.Context(s)


def centred(size, draw, height=None):
    """A size x size (or size x height) image drawn by draw(ctx) with the origin at its centre."""
    s, c = surface(size, height or size)
    c.translate(size / 2, (height or size) / 2)
    draw(c)
    return s


def save(surf, path):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    surf.write_to_png(path)


def linear(x0, y0, x1, y1, stops):
    """stops: [(offset, (r, g, b[, a]))] in 0..255."""
    p = cairo.LinearGradient(x0, y0, x1, y1)
    for off, c in stops:
        p.add_color_stop_rgba(off, *rgb(c))
    return p


def radial(cx, cy, r0, r1, stops, fx=None, fy=None):
    p = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r1)
    for off, c in stops:
        p.add_color_stop_rgba(off, *rgb(c))
    return p


def gold(x0, y0, x1, y1, alpha=255):
    """Polished gold: dark base, bright band, mid tone, second glint."""
    return linear(x0, y0, x1, y1, [
        (0.0, (255, 240, 170, alpha)), (0.18, (236, 190, 80, alpha)), (0.45, (150, 96, 28, alpha)),
        (0.62, (222, 172, 66, alpha)), (0.8, (255, 230, 140, alpha)), (1.0, (120, 72, 18, alpha))])


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def polygon(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def _box_rows(buf, w, h, stride, r):
    """Horizontal box blur of every channel of an ARGB32 buffer, in place."""
    n = 2 * r + 1
    for y in range(h):
        base = y * stride
        for ch in range(4):
            vals = buf[base + ch:base + w * 4:4]
            padded = [vals[0]] * (r + 1) + list(vals) + [vals[-1]] * r
            pre = list(accumulate(padded))
            buf[base + ch:base + w * 4:4] = bytes((pre[i + n] - pre[i]) // n for i in range(w))


def _box_cols(buf, w, h, stride, r):
    n = 2 * r + 1
    for x in range(w):
        for ch in range(4):
            off = x * 4 + ch
            vals = buf[off:off + h * stride:stride]
            padded = [vals[0]] * (r + 1) + list(vals) + [vals[-1]] * r
            pre = list(accumulate(padded))
            buf[off:off + h * stride:stride] = bytes((pre[i + n] - pre[i]) // n for i in range(h))


def _blur_small(src, radius):
    w, h = src.get_width(), src.get_height()
    src.flush()
    stride = src.get_stride()
    buf = bytearray(src.get_data())
    r = max(1, int(round(radius / 1.7)))
    for _ in range(3):
        _box_rows(buf, w, h, stride, r)
        _box_cols(buf, w, h, stride, r)
    out = cairo.ImageSurface.create_for_data(buf, cairo.FORMAT_ARGB32, w, h, stride)
    copy, ctx = surface(w, h)
    ctx.set_source_surface(out)
    ctx.paint()
    return copy


def blur(src, radius):
    """Near-gaussian blur (three box passes); large radii blur a reduced copy and scale it back."""
    if radius <= 0:
        return src
    w, h = src.get_width(), src.get_height()
    f = max(1, int(radius // 4))
    if f == 1:
        return _blur_small(src, radius)
    sw, sh = max(1, w // f + 1), max(1, h // f + 1)
    small, sctx = surface(sw, sh)
    sctx.scale(1.0 / f, 1.0 / f)
    sctx.set_source_surface(src)
    sctx.get_source().set_filter(cairo.FILTER_GOOD)
    sctx.paint()
    small = _blur_small(small, radius / f)
    out, octx = surface(w, h)
    octx.scale(f, f)
    octx.set_source_surface(small)
    octx.get_source().set_filter(cairo.FILTER_BILINEAR)
    octx.paint()
    return out


def soft_shape(w, h, draw, color, radius, alpha=1.0, origin=(0, 0)):
    """A blurred, single-colour copy of whatever draw(ctx) fills: shadows and glows. The image covers
    w x h from origin in draw's coordinates; paint it at origin."""
    s, c = surface(w, h)
    c.translate(-origin[0], -origin[1])
    c.set_source_rgba(*rgb(color, alpha))
    draw(c)
    c.fill()
    return blur(s, radius)


def silhouette(ctx, box, parts, fill, rim, shift, rim_blur=0.0):
    """Fills the union of parts (each draws and fills its own path) with fill, leaving a rim of colour rim
    on the edges that face away from shift (the light). box is (x, y, w, h) in ctx coordinates."""
    x, y, w, h = box
    mask, mc = surface(w, h)
    mc.translate(-x, -y)
    mc.set_source_rgb(1, 1, 1)
    parts(mc)
    shifted, sc = surface(w, h)
    sc.set_source_surface(mask, shift[0], shift[1])
    sc.paint()
    inner, ic = surface(w, h)
    ic.set_source_surface(blur(shifted, rim_blur))
    ic.paint()
    ic.set_operator(cairo.OPERATOR_DEST_IN)
    ic.set_source_surface(mask)
    ic.paint()
    ctx.save()
    ctx.set_source_rgba(*rgb(rim))
    ctx.mask_surface(mask, x, y)
    ctx.set_source(fill)
    ctx.mask_surface(inner, x, y)
    ctx.restore()
    return mask


def paint_surface(ctx, surf, x=0, y=0, alpha=1.0, op=None):
    ctx.save()
    if op is not None:
        ctx.set_operator(op)
    ctx.set_source_surface(surf, x, y)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


def noise_layer(w, h, cell, seed, lo=0, hi=255):
    """Cloudy noise in the alpha channel of a w x h image: fine grain is a stretched random grid,
    coarse noise (cell >= 12) is built from soft blobs, which stretch without grid creases."""
    rnd = random.Random(seed)
    if cell >= 12:
        out, c = surface(w, h)
        count = int(w * h / (cell * cell) * 6) + 4
        for _ in range(count):
            x, y = rnd.uniform(-cell, w + cell), rnd.uniform(-cell, h + cell)
            r = cell * rnd.uniform(0.8, 2.0)
            a = rnd.randint(lo, hi) * 0.22
            c.set_source(radial(x, y, 0, r, [(0, (0, 0, 0, a)), (0.3, (0, 0, 0, a * 0.75)),
                                             (0.6, (0, 0, 0, a * 0.3)), (0.85, (0, 0, 0, a * 0.07)),
                                             (1, (0, 0, 0, 0))]))
            c.arc(x, y, r, 0, 2 * math.pi)
            c.fill()
        return out
    gw, gh = int(w / cell) + 3, int(h / cell) + 3
    small, _ = surface(gw, gh)
    stride = small.get_stride()
    data = small.get_data()
    for y in range(gh):
        for x in range(gw):
            data[y * stride + x * 4 + 3] = rnd.randint(lo, hi)
    small.mark_dirty()
    out, c = surface(w, h)
    c.scale(cell, cell)
    c.translate(-1, -1)
    c.set_source_surface(small)
    c.get_source().set_filter(cairo.FILTER_BILINEAR)
    c.paint()
    return out


def mask_noise(ctx, color, w, h, cell, seed, alpha):
    """Tints the current clip with colour wherever noise is high."""
    n = noise_layer(w, h, cell, seed)
    ctx.save()
    ctx.set_source_rgba(*rgb(color, alpha))
    ctx.mask_surface(n, 0, 0)
    ctx.restore()


def font(ctx, size, family=CJK_FONT, bold=True, italic=False):
    ctx.select_font_face(family, cairo.FONT_SLANT_ITALIC if italic else cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)


def text_path(ctx, text, cx, cy, size, family=CJK_FONT, bold=True, spacing=0.0):
    """Adds text centred on (cx, cy) (visual centre of the ink) to the path; returns its extents."""
    font(ctx, size, family, bold)
    if spacing:
        widths = [ctx.text_extents(ch).x_advance for ch in text]
        total = sum(widths) + spacing * (len(text) - 1)
        ext = ctx.text_extents(text)
        x = cx - total / 2
        y = cy - (ext.y_bearing + ext.height / 2)
        for ch, wd in zip(text, widths):
            ctx.move_to(x, y)
            ctx.text_path(ch)
            x += wd + spacing
        return total, ext.height
    ext = ctx.text_extents(text)
    ctx.move_to(cx - (ext.x_bearing + ext.width / 2), cy - (ext.y_bearing + ext.height / 2))
    ctx.text_path(text)
    return ext.width, ext.height


def fancy_text(ctx, w, h, text, cx, cy, size, fill, outline=(40, 10, 6), outline_w=3.0, shadow=0.6,
               family=CJK_FONT, spacing=0.0, glow=None):
    """Filled text with dark outline, soft drop shadow, optional coloured glow and a top sheen."""
    def path(c):
        text_path(c, text, cx, cy, size, family, spacing=spacing)

    if glow is not None:
        g = soft_shape(w, h, lambda c: (path(c), c.set_line_width(outline_w * 3), c.stroke_preserve()),
                       glow[0], glow[1])
        paint_surface(ctx, g, 0, 0, glow[2] if len(glow) > 2 else 1.0)
    if shadow:
        sh = soft_shape(w, h, lambda c: (c.translate(0, size * 0.06), path(c),
                                         c.set_line_width(outline_w * 2), c.stroke_preserve()),
                        (0, 0, 0), max(2, size * 0.06), shadow)
        paint_surface(ctx, sh)
    ctx.save()
    path(ctx)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgba(*rgb(outline))
    ctx.set_line_width(outline_w * 2)
    ctx.stroke_preserve()
    ctx.set_source(fill)
    ctx.fill_preserve()
    ctx.clip()
    ctx.set_source(linear(0, cy - size * 0.55, 0, cy, [(0, (255, 255, 255, 110)), (1, (255, 255, 255, 0))]))
    ctx.rectangle(0, cy - size, w, size * 0.5 + size * 0.5)
    ctx.fill()
    ctx.restore()


def parchment(ctx, x, y, w, h, r, seed):
    """Aged parchment with darkened, burnt edges inside a rounded rect (fills, leaves path clear)."""
    ctx.save()
    rounded_rect(ctx, x, y, w, h, r)
    ctx.clip()
    ctx.set_source(linear(x, y, x + w * 0.3, y + h, [(0, (246, 228, 186)), (0.5, (236, 212, 160)),
                                                     (1, (226, 196, 142))]))
    ctx.paint()
    ctx.save()
    ctx.translate(x, y)
    mask_noise(ctx, (170, 120, 60), w, h, 48, seed, 0.22)
    mask_noise(ctx, (150, 100, 50), w, h, 14, seed + 1, 0.12)
    mask_noise(ctx, (255, 245, 215), w, h, 30, seed + 2, 0.18)
    mask_noise(ctx, (120, 80, 40), w, h, 3, seed + 3, 0.07)
    ctx.restore()
    edge = soft_shape(int(x + w + 40), int(y + h + 40),
                      lambda c: (rounded_rect(c, x + 10, y + 10, w - 20, h - 20, r),
                                 c.rectangle(x + w + 40, 0, -(x + w + 40), y + h + 40),
                                 c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)),
                      (110, 60, 20), 16, 0.75)
    paint_surface(ctx, edge)
    ctx.restore()


def gold_frame(ctx, x, y, w, h, r, width=6.0):
    """Gold trim: dark outer rim, bevelled gold band, thin inner line."""
    ctx.save()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    rounded_rect(ctx, x, y, w, h, r)
    ctx.set_source_rgba(*rgb((60, 30, 8)))
    ctx.set_line_width(width + 3)
    ctx.stroke()
    rounded_rect(ctx, x, y, w, h, r)
    ctx.set_source(gold(x, y, x + w * 0.35, y + h))
    ctx.set_line_width(width)
    ctx.stroke()
    rounded_rect(ctx, x - width * 0.25, y - width * 0.25, w + width * 0.5, h + width * 0.5, r + width * 0.25)
    ctx.set_source_rgba(1, 0.96, 0.75, 0.55)
    ctx.set_line_width(1)
    ctx.stroke()
    inset = width * 0.5 + 4
    rounded_rect(ctx, x + inset, y + inset, w - 2 * inset, h - 2 * inset, max(1, r - inset))
    ctx.set_source(gold(x, y, x + w * 0.35, y + h, 200))
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.restore()


def corner_flourish(ctx, x, y, sx, sy, size):
    """A gold filigree in a corner; sx/sy (+1/-1) point it into the panel."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(sx, sy)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for width, src in ((4.0, (60, 30, 8, 255)), (2.2, None)):
        ctx.new_path()
        ctx.move_to(0, size)
        ctx.curve_to(0, size * 0.4, size * 0.4, 0, size, 0)
        ctx.move_to(size * 0.18, size * 0.75)
        ctx.curve_to(size * 0.2, size * 0.45, size * 0.45, size * 0.2, size * 0.75, size * 0.18)
        ctx.move_to(size * 0.35, size * 0.35)
        ctx.curve_to(size * 0.55, size * 0.55, size * 0.3, size * 0.7, size * 0.25, size * 0.5)
        ctx.set_line_width(width)
        ctx.set_source(gold(0, 0, size, size) if src is None else cairo.SolidPattern(*rgb(src)))
        ctx.stroke()
    ctx.arc(size * 0.16, size * 0.16, size * 0.11, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb((60, 30, 8)))
    ctx.fill_preserve()
    ctx.set_source(radial(size * 0.13, size * 0.13, 0, size * 0.11,
                          [(0, (255, 120, 120)), (0.5, (190, 20, 30)), (1, (90, 0, 10))]))
    ctx.arc(size * 0.16, size * 0.16, size * 0.08, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def sparkle(ctx, cx, cy, r, color=(255, 255, 255), alpha=1.0):
    """Four-point star glint with a soft core."""
    ctx.save()
    ctx.set_source(radial(cx, cy, 0, r * 0.6, [(0, color + (int(255 * alpha),)), (1, color + (0,))]))
    ctx.arc(cx, cy, r * 0.6, 0, 2 * math.pi)
    ctx.fill()
    pts = []
    for i in range(8):
        rr = r if i % 2 == 0 else r * 0.16
        a = i * math.pi / 4
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    polygon(ctx, pts)
    ctx.set_source(radial(cx, cy, 0, r, [(0, color + (int(255 * alpha),)), (1, color + (0,))]))
    ctx.fill()
    ctx.restore()
