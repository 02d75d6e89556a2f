"""Gem geometry and the faceted-stone painter shared by the board gems, the blood drop's inner gems and
the contact sheet. Outlines are point lists centred on (0, 0), y down, about 68 points across."""

import math
import random

import cairo

from paint import blur, mix, polygon, radial, rgb, surface, sparkle, linear


def _dense(pts, per_edge):
    """Straight-edged outline with each edge split, so facets follow the edges."""
    out = []
    for i, a in enumerate(pts):
        b = pts[(i + 1) % len(pts)]
        for k in range(per_edge):
            u = k / per_edge
            out.append((a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u))
    return out


def heart(r=34):
    pts = []
    for i in range(96):
        t = 2 * math.pi * i / 96
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((x, -y))
    return _fit(pts, r * 2, r * 2)


def hexagon(r=34):
    pts = [(r * math.cos(math.radians(60 * i)), r * math.sin(math.radians(60 * i)) * 0.97) for i in range(6)]
    return _dense(pts, 2)


def star(r=36):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.5
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((rr * math.cos(a), rr * math.sin(a)))
    return _fit(_dense(pts, 1), 70, 68)


def octagon(r=33):
    c = r * 0.3
    return [(-r + c, -r), (r - c, -r), (r, -r + c), (r, r - c), (r - c, r), (-r + c, r), (-r, r - c),
            (-r, -r + c)]


def teardrop():
    pts = []
    for i in range(96):
        t = 2 * math.pi * i / 96
        x = math.sin(t) * math.sin(t / 2) ** 1.25
        y = -math.cos(t)
        pts.append((x, y))
    return _fit(pts, 58, 70)


def triangle(r=35):
    corners = [(0, -r), (r * 1.0, r * 0.78), (-r * 1.0, r * 0.78)]
    pts = []
    for i, a in enumerate(corners):
        b = corners[(i + 1) % 3]
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        nx, ny = mx * 0.12, my * 0.12  # trillion cuts bulge a little
        for k in range(4):
            u = k / 4
            bul = math.sin(math.pi * u)
            pts.append((a[0] + (b[0] - a[0]) * u + nx * bul, a[1] + (b[1] - a[1]) * u + ny * bul))
    return _fit(pts, 70, 64)


def drop_path(c, w=58, h=70):
    """The blood-drop outline (point up) as a path on c."""
    polygon(c, _fit([(math.sin(t) * math.sin(t / 2) ** 1.1, -math.cos(t))
                     for t in (2 * math.pi * i / 96 for i in range(96))], w, h))


def circle(r=33):
    return [(r * math.cos(2 * math.pi * i / 64), r * math.sin(2 * math.pi * i / 64)) for i in range(64)]


def _fit(pts, w, h):
    """Scales and centres the outline's bounding box to w x h."""
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    s = min(w / (max(xs) - min(xs)), h / (max(ys) - min(ys)))
    return [((x - cx) * s, (y - cy) * s) for x, y in pts]


class Cut:
    """How a stone is faceted: segment count, ring scales and whether ring facets split in two."""

    def __init__(self, segments, rings=(1.0, 0.76, 0.5), split=True, center=(0.0, -0.06)):
        self.segments = segments
        self.rings = rings
        self.split = split
        self.center = center


STONES = [
    # name, outline, cut, colour ramp (dark, mid, light)
    ("ruby", heart(), Cut(12), ((60, 0, 12), (205, 12, 40), (255, 110, 120))),
    ("amber", hexagon(), Cut(12), ((110, 36, 0), (250, 128, 12), (255, 214, 120))),
    ("topaz", star(), Cut(10, rings=(1.0, 0.7, 0.42)), ((150, 84, 0), (252, 206, 20), (255, 248, 160))),
    ("emerald", octagon(), Cut(8, rings=(1.0, 0.86, 0.72, 0.56), split=False, center=(0, 0)),
     ((0, 52, 20), (24, 180, 70), (150, 255, 170))),
    ("sapphire", teardrop(), Cut(12, rings=(1.0, 0.74, 0.46), center=(0, 0.12)),
     ((0, 18, 90), (26, 104, 246), (140, 200, 255))),
    ("amethyst", triangle(), Cut(12, rings=(1.0, 0.72, 0.44), center=(0, 0.1)),
     ((50, 0, 90), (160, 52, 232), (226, 170, 255))),
    ("pearl", circle(), Cut(16, rings=(1.0, 0.74, 0.5), center=(0, 0)),
     ((170, 96, 150), (240, 196, 224), (255, 250, 253))),
]

HUES = [s[3][1] for s in STONES]


def ramp(cols, v):
    dark, mid, light = cols
    v = max(0.0, min(1.0, v))
    if v < 0.5:
        return mix(dark, mid, v / 0.5)
    if v < 0.85:
        return mix(mid, light, (v - 0.5) / 0.35)
    return mix(light, (255, 255, 255), (v - 0.85) / 0.15 * 0.6)


LIGHT = (-0.55, -0.83)  # light from the upper left, y down


def _ring(outline, scale, center, segments, follow):
    """Points of one ring: the outline itself (follow) or chords through the segment boundaries."""
    n = len(outline)
    cx, cy = center
    if follow:
        return [[(cx + (x - cx) * scale, cy + (y - cy) * scale)
                 for x, y in (outline[(i * n // segments + k) % n] for k in range(n // segments + 1))]
                for i in range(segments)]
    rows = []
    for i in range(segments):
        a = outline[(i * n // segments) % n]
        b = outline[((i + 1) * n // segments) % n]
        rows.append([(cx + (a[0] - cx) * scale, cy + (a[1] - cy) * scale),
                     (cx + (b[0] - cx) * scale, cy + (b[1] - cy) * scale)])
    return rows


def _facet_value(poly, center, tilt, rnd, jitter=0.06):
    mx = sum(p[0] for p in poly) / len(poly) - center[0]
    my = sum(p[1] for p in poly) / len(poly) - center[1]
    d = math.hypot(mx, my) or 1.0
    facing = (mx * LIGHT[0] + my * LIGHT[1]) / d
    return 0.5 + tilt * facing + rnd.uniform(-jitter, jitter)


def paint_stone(ctx, outline, cut, cols, size, seed=1, shadow=True):
    """Draws a faceted stone with shadow, outline, rim light and glints; ctx origin at the stone centre."""
    rnd = random.Random(seed)
    scale = size / 68.0
    pts = [(x * scale, y * scale) for x, y in outline]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    w, h = max(xs) - min(xs), max(ys) - min(ys)
    center = (cut.center[0] * w, cut.center[1] * h)
    dark, mid, light = cols

    if shadow:
        pad = int(size * 0.2)
        sw = int(w + 2 * pad)
        sh_surf, sc = surface(sw, int(h + 2 * pad))
        sc.translate(sw / 2, (h + 2 * pad) / 2 + size * 0.04)
        polygon(sc, pts)
        sc.set_source_rgba(0, 0, 0, 0.55)
        sc.fill()
        sh_surf = blur(sh_surf, size * 0.04)
        ctx.set_source_surface(sh_surf, -sw / 2, -(h + 2 * pad) / 2)
        ctx.paint()

    ctx.save()
    polygon(ctx, pts)
    ctx.set_source_rgba(*rgb(dark))
    ctx.fill_preserve()
    ctx.clip()

    rings = cut.rings
    segs = cut.segments
    edges = []
    for ri in range(len(rings) - 1):
        outer = _ring(pts, rings[ri], center, segs, ri == 0)
        inner = _ring(pts, rings[ri + 1], center, segs, False)
        tilt = 0.55 if ri == 0 else 0.36
        for i in range(segs):
            o, n_ = outer[i], inner[i]
            if cut.split:
                m = len(o) // 2
                halves = [[n_[0]] + o[:m + 1], o[m:] + [n_[1], n_[0]]]
            else:
                halves = [o + [n_[1], n_[0]]]
            for k, poly in enumerate(halves):
                v = _facet_value(poly, center, tilt, rnd) + (0.09 if (k + i) % 2 else -0.07)
                if ri == 0:
                    v -= 0.12
                polygon(ctx, poly)
                mx = sum(p[0] for p in poly) / len(poly)
                my = sum(p[1] for p in poly) / len(poly)
                ctx.set_source(linear(center[0], center[1], mx * 1.4, my * 1.4,
                                      [(0, ramp(cols, v + 0.12)), (1, ramp(cols, v - 0.12))]))
                ctx.fill()
                edges.append(poly)

    table = [p for row in _ring(pts, rings[-1], center, segs, False) for p in row[:1]]
    polygon(ctx, table)
    tr = size * rings[-1] * 0.5
    ctx.set_source(radial(center[0], center[1], 0, tr * 1.3,
                          [(0, ramp(cols, 0.78)), (0.55, ramp(cols, 0.6)), (1, ramp(cols, 0.42))],
                          fx=center[0] - tr * 0.35, fy=center[1] - tr * 0.45))
    ctx.fill()
    # the table reflects a pale band of sky
    polygon(ctx, table)
    ctx.save()
    ctx.clip()
    ctx.move_to(center[0] - tr * 1.5, center[1] - tr * 0.1)
    ctx.line_to(center[0] + tr * 0.2, center[1] - tr * 1.5)
    ctx.line_to(center[0] + tr * 0.7, center[1] - tr * 1.5)
    ctx.line_to(center[0] - tr * 1.5, center[1] + tr * 0.6)
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.28)
    ctx.fill()
    ctx.restore()

    ctx.set_line_width(max(0.5, size * 0.011))
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for poly in edges:
        polygon(ctx, poly)
    polygon(ctx, table)
    ctx.set_source_rgba(*rgb(light, 0.3))
    ctx.stroke()

    # inner fire: light gathers low and right, opposite the glare
    ctx.set_source(radial(center[0] + w * 0.12, center[1] + h * 0.2, 0, w * 0.45,
                          [(0, light + (80,)), (1, light + (0,))]))
    ctx.paint()
    ctx.restore()

    polygon(ctx, pts)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgba(*rgb(mix(dark, (0, 0, 0), 0.45)))
    ctx.set_line_width(max(1.0, size * 0.035))
    ctx.stroke()
    ctx.save()
    polygon(ctx, pts)
    ctx.clip()
    polygon(ctx, pts)
    ctx.set_source(linear(-w / 2, -h / 2, w / 2, h / 2, [(0, (255, 255, 255, 230)),
                                                         (0.45, (255, 255, 255, 40)),
                                                         (1, (255, 255, 255, 0))]))
    ctx.set_line_width(max(0.8, size * 0.04))
    ctx.stroke()
    ctx.restore()

    gx, gy = center[0] - w * 0.2, center[1] - h * 0.17
    ctx.save()
    ctx.translate(gx, gy)
    ctx.rotate(-0.6)
    ctx.scale(1.0, 0.55)
    ctx.arc(0, 0, size * 0.1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(radial(gx, gy, 0, size * 0.1, [(0, (255, 255, 255, 235)), (1, (255, 255, 255, 0))]))
    ctx.fill()
    sparkle(ctx, gx - size * 0.02, gy - size * 0.02, size * 0.13, alpha=0.95)


def stone_silhouette(ctx, outline, size):
    scale = size / 68.0
    polygon(ctx, [(x * scale, y * scale) for x, y in outline])
