"""The stage map under the main menu: the layout Res/UI/ui_chooseStage.json, the long painted map
Res/UI/stage_map.jpg (ten chapters of ten stages along one winding road, from the misty village at the
foot to the throne of eternal night at the top), the nine clouds that hide chapters 2 to 10, the frame
set chooseStage.plist (stage and boss medallions, their won and locked looks, star slots, markers, the
cloud plaques), the digit strip stage_number.png and the pointer Image/zhizhen.png (an arrow pointing
right; the game turns it by 90 degrees either way).

    make_stage_map.py RESOURCES_DIR
"""

import math
import os
import random
import sys

import cairo

import make_battle_ui as bui
from atlas import Sheet
from make_dialogs import text, widget, write_layout
from paint import (BROWN, SERIF_FONT, fancy_text, gold, gold_frame, linear, mask_noise, paint_surface,
                   parchment, polygon, radial, rgb, rounded_rect, save, soft_shape, sparkle, surface, text_path)

RES = sys.argv[1] if len(sys.argv) > 1 else "Resources"
UI = os.path.join(RES, "Res", "UI")
IMAGE = os.path.join(RES, "Image")

MAP_W, MAP_H = 540, 8000
STAGES, PER_CHAPTER = 100, 10
FIRST_Y, STEP_Y, CHAPTER_GAP = 230, 70, 60
NORMAL_R, BOSS_R = 36, 50
DIGIT_W, DIGIT_H = 18, 26

# Chapter order, names and the stage backgrounds they share with the battles (Info/StageInfo.csv).
CHAPTERS = ["迷雾村庄", "幽暗森林", "亡者墓园", "腐朽沼泽", "古堡外城", "地下墓穴", "冰封尖塔", "血色教堂",
            "深渊裂隙", "永夜王座"]
NUMERALS = "一二三四五六七八九十"
# The road's x for each stage of a chapter, boss last; neighbours always lie apart sideways, so the
# stars under one medallion never sit on the next.
ROUTES = [
    [150, 250, 360, 445, 360, 250, 140, 215, 370, 270],
    [150, 95, 190, 300, 410, 455, 370, 260, 150, 270],
    [390, 450, 365, 255, 145, 90, 180, 290, 400, 270],
    [140, 90, 185, 300, 415, 450, 355, 240, 130, 270],
    [395, 455, 360, 250, 140, 95, 190, 300, 410, 270],
    [145, 90, 190, 305, 420, 455, 360, 250, 140, 270],
    [390, 450, 355, 240, 130, 90, 185, 300, 410, 270],
    [150, 95, 185, 290, 400, 455, 365, 255, 150, 270],
    [395, 455, 360, 250, 140, 90, 185, 295, 405, 270],
    [150, 95, 190, 300, 410, 450, 360, 250, 165, 270],
]


def stage_y(i):
    """Map y (up) of stage index i."""
    return FIRST_Y + i * STEP_Y + (i // PER_CHAPTER) * CHAPTER_GAP


def stage_pos(i):
    return ROUTES[i // PER_CHAPTER][i % PER_CHAPTER], stage_y(i)


def is_boss(i):
    return i % PER_CHAPTER == PER_CHAPTER - 1


def boundary(k):
    """Map y between chapter k - 1 and chapter k (k = 1..9); 0 and the map's top outside."""
    if k <= 0:
        return 0
    if k >= len(CHAPTERS):
        return MAP_H
    return (stage_y(k * PER_CHAPTER - 1) + stage_y(k * PER_CHAPTER)) / 2


def row(y):
    """Image row of a map y."""
    return MAP_H - y


# --- The road ------------------------------------------------------------------------------------------

def road_points():
    """The road in image coordinates: from below the first stage through every marker to the top."""
    pts = [(stage_pos(0)[0] - 60, row(-20))]
    pts += [(x, row(y)) for x, y in (stage_pos(i) for i in range(STAGES))]
    pts.append((270, row(stage_y(STAGES - 1) + 150)))
    return pts


def road_path(c, pts):
    """A Catmull-Rom curve through the points."""
    c.move_to(*pts[0])
    for i in range(len(pts) - 1):
        p0 = pts[max(0, i - 1)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(len(pts) - 1, i + 2)]
        c.curve_to(p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6,
                   p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6, p2[0], p2[1])


def road_samples(pts, step=6):
    """Points along the straight lines between markers, dense enough to keep props off the road."""
    out = []
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        n = max(1, int(math.hypot(x1 - x0, y1 - y0) / step))
        out += [(x0 + (x1 - x0) * t / n, y0 + (y1 - y0) * t / n) for t in range(n)]
    return out


# Road looks by chapter: edge, body, centre line colour, dash pattern of the centre (planks, slabs)
ROADS = [
    ((58, 42, 30), (128, 102, 72), (160, 132, 96), None),
    ((30, 34, 22), (92, 78, 52), (118, 100, 68), None),
    ((40, 42, 50), (112, 110, 116), (140, 138, 146), (3, 9)),
    ((36, 28, 16), (110, 82, 50), (70, 50, 28), (3, 13)),
    ((38, 30, 30), (118, 100, 92), (90, 74, 68), (14, 4)),
    ((34, 26, 18), (120, 98, 70), (84, 66, 46), (22, 5)),
    ((80, 104, 134), (170, 196, 216), (220, 236, 250), None),
    ((70, 10, 14), (150, 20, 30), (220, 170, 70), (30, 8)),
    ((40, 6, 4), (70, 40, 36), (255, 120, 40), (6, 10)),
    ((70, 10, 14), (160, 22, 32), (230, 180, 80), None),
]


def draw_road(c, pts):
    for k, (edge, body, centre, dash) in enumerate(ROADS):
        top, bottom = row(boundary(k + 1)), row(boundary(k))
        c.save()
        c.rectangle(0, top, MAP_W, bottom - top)
        c.clip()
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        for width, colour in ((58, (0, 0, 0, 90)), (50, edge), (40, body)):
            road_path(c, pts)
            c.set_source_rgba(*rgb(colour))
            c.set_line_width(width)
            c.stroke()
        if dash:
            c.set_dash(list(dash))
            c.set_line_width(34)
            road_path(c, pts)
            c.set_source_rgba(*rgb(centre, 0.55))
            c.stroke()
        else:
            for width, alpha in ((22, 0.35), (10, 0.25)):
                c.set_line_width(width)
                road_path(c, pts)
                c.set_source_rgba(*rgb(centre, alpha))
                c.stroke()
        c.set_dash([])
        c.restore()


# --- Chapter grounds -------------------------------------------------------------------------------------

GROUNDS = [  # top colour, bottom colour, grain colour
    ((44, 48, 60), (58, 66, 52), (20, 30, 16)),
    ((16, 36, 30), (26, 44, 30), (4, 14, 8)),
    ((38, 42, 58), (46, 50, 60), (10, 12, 20)),
    ((38, 46, 24), (44, 54, 30), (14, 20, 6)),
    ((70, 30, 30), (64, 52, 50), (20, 10, 10)),
    ((48, 38, 30), (58, 46, 34), (16, 10, 6)),
    ((112, 136, 164), (86, 106, 134), (50, 66, 96)),
    ((56, 18, 24), (48, 24, 28), (14, 4, 6)),
    ((30, 8, 14), (26, 12, 14), (90, 10, 10)),
    ((44, 8, 14), (56, 14, 20), (10, 0, 4)),
]
FADE = 90


def paint_ground(c, k, top, bottom):
    hi, lo, grain = GROUNDS[k]
    y0, y1 = top - FADE, bottom + FADE
    h = int(y1 - y0)
    s, g = surface(MAP_W, h)
    g.set_source(linear(0, 0, 0, h, [(0, hi), (1, lo)]))
    g.paint()
    mask_noise(g, grain, MAP_W, h, 60, 300 + k, 0.55)
    mask_noise(g, tuple(min(255, v + 40) for v in hi), MAP_W, h, 22, 310 + k, 0.18)
    mask_noise(g, grain, MAP_W, h, 4, 320 + k, 0.10)
    mask = linear(0, y0, 0, y1, [(0, (0, 0, 0, 0)), (FADE * 2 / h, (0, 0, 0, 255)),
                                 (1 - FADE * 2 / h, (0, 0, 0, 255)), (1, (0, 0, 0, 0))])
    if k == 0:
        mask = linear(0, y0, 0, y1, [(0, (0, 0, 0, 0)), (FADE * 2 / h, (0, 0, 0, 255)), (1, (0, 0, 0, 255))])
    if k == len(CHAPTERS) - 1:
        mask = linear(0, y0, 0, y1, [(0, (0, 0, 0, 255)), (1 - FADE * 2 / h, (0, 0, 0, 255)), (1, (0, 0, 0, 0))])
    c.save()
    c.set_source_surface(s, 0, y0)
    c.mask(mask)
    c.restore()


# --- Props: small painted things standing on the ground, drawn at their foot (x, y) ------------------------

def flat_circle(c, x, y, r, squash):
    """Adds to the path a circle lying flat on the ground: squashed to `squash` of its height."""
    c.save()
    c.translate(x, y)
    c.scale(1, squash)
    c.arc(0, 0, r, 0, 2 * math.pi)
    c.restore()


def ground_light(c, x, y, r, squash, colour, alpha):
    """A soft round patch lying flat on the ground: shadows, fog, coloured light."""
    c.save()
    c.translate(x, y)
    c.scale(1, squash)
    c.set_source(radial(0, 0, 0, r, [(0, colour + (int(alpha),)), (1, colour + (0,))]))
    c.arc(0, 0, r, 0, 2 * math.pi)
    c.fill()
    c.restore()


def shadow(c, x, y, w, h=None, alpha=0.45):
    ground_light(c, x, y, w, (h or w * 0.3) / w, (0, 0, 0), 255 * alpha)


def cottage(c, rnd, x, y):
    w = rnd.uniform(50, 66)
    shadow(c, x + 6, y, w * 0.8)
    wall = rnd.choice([(96, 82, 74), (84, 76, 80), (104, 90, 70)])
    bui.house(c, rnd, x - w / 2, y, w, w * 0.62, w * 0.5, wall, wall, rnd.choice([(70, 34, 36), (52, 44, 60)]))


def church(c, rnd, x, y):
    shadow(c, x, y, 60)
    bui.house(c, rnd, x - 34, y, 68, 60, 30, (92, 86, 96), (92, 86, 96), (50, 40, 66))
    bui.tower(c, x + 22, 26, y - 110, y - 40, (90, 84, 96), (46, 36, 60), 7)
    c.rectangle(x + 20, y - 160, 4, 22)
    c.rectangle(x + 14, y - 152, 16, 4)
    c.set_source_rgba(*rgb((200, 190, 160)))
    c.fill()


def round_tree(c, rnd, x, y, dark=(26, 40, 30)):
    s = rnd.uniform(0.8, 1.2)
    shadow(c, x + 8, y, 28 * s)
    c.rectangle(x - 3 * s, y - 26 * s, 6 * s, 26 * s)
    c.set_source_rgba(*rgb((40, 28, 20)))
    c.fill()
    for dx, dy, r in ((0, -44, 22), (-14, -34, 16), (14, -32, 17), (0, -58, 14)):
        c.arc(x + dx * s, y + dy * s, r * s, 0, 2 * math.pi)
        c.set_source(radial(x + (dx - r * 0.4) * s, y + (dy - r * 0.4) * s, 0, r * 1.4 * s,
                            [(0, tuple(min(255, v * 2.0) for v in dark)), (1, dark)]))
        c.fill()


def pine(c, rnd, x, y, colour=(14, 40, 32), snow=False):
    s = rnd.uniform(0.8, 1.3)
    shadow(c, x + 8, y, 24 * s)
    c.rectangle(x - 3 * s, y - 14 * s, 6 * s, 14 * s)
    c.set_source_rgba(*rgb((36, 24, 16)))
    c.fill()
    for k in range(4):
        base, half, tip = y - (10 + k * 16) * s, (26 - k * 5) * s, y - (40 + k * 16) * s
        polygon(c, [(x - half, base), (x, tip), (x + half, base)])
        c.set_source(linear(x - half, 0, x + half, 0, [(0, tuple(min(255, v * 1.8) for v in colour)),
                                                       (1, colour)]))
        c.fill()
        if snow:
            polygon(c, [(x - half * 0.5, base - (base - tip) * 0.5), (x, tip), (x + half * 0.3, tip + 8 * s)])
            c.set_source_rgba(0.92, 0.96, 1, 0.85)
            c.fill()


def dead_tree(c, rnd, x, y, colour=(28, 22, 26)):
    shadow(c, x + 10, y, 26)
    bui.dead_tree(c, rnd, x, y, rnd.uniform(70, 110), colour, width=7)


def fence(c, rnd, x, y, colour=(70, 52, 36)):
    c.set_source_rgba(*rgb(colour))
    for k in range(5):
        c.rectangle(x - 40 + k * 20, y - 22, 5, 22)
    c.rectangle(x - 42, y - 17, 88, 4)
    c.rectangle(x - 42, y - 8, 88, 4)
    c.fill()


def lantern(c, rnd, x, y):
    c.rectangle(x - 2, y - 46, 4, 46)
    c.set_source_rgba(*rgb((30, 24, 22)))
    c.fill()
    bui.glow(c, x, y - 50, 30, (255, 170, 70), 0.7)
    c.rectangle(x - 6, y - 58, 12, 14)
    c.set_source_rgba(*rgb((255, 210, 120)))
    c.fill()


def well(c, rnd, x, y):
    shadow(c, x, y, 30)
    flat_circle(c, x, y - 10, 22, 0.45)
    c.set_source_rgba(*rgb((96, 90, 88)))
    c.fill()
    c.rectangle(x - 22, y - 22, 44, 12)
    c.fill()
    c.rectangle(x - 20, y - 50, 4, 30)
    c.rectangle(x + 16, y - 50, 4, 30)
    c.set_source_rgba(*rgb((60, 40, 28)))
    c.fill()
    polygon(c, [(x - 28, y - 48), (x, y - 66), (x + 28, y - 48)])
    c.set_source_rgba(*rgb((76, 36, 36)))
    c.fill()


def mushrooms(c, rnd, x, y):
    for dx, r in ((-8, 7), (5, 9), (14, 5)):
        c.rectangle(x + dx - 1.5, y - r - 4, 3, r + 4)
        c.set_source_rgba(*rgb((200, 200, 180)))
        c.fill()
        bui.glow(c, x + dx, y - r - 6, r * 3, (120, 255, 200), 0.35)
        c.arc(x + dx, y - r - 4, r, math.pi, 0)
        c.set_source_rgba(*rgb((60, 200, 170)))
        c.fill()


def fireflies(c, rnd, x, y):
    for _ in range(6):
        bui.glow(c, x + rnd.uniform(-40, 40), y - rnd.uniform(0, 60), rnd.uniform(3, 6), (200, 255, 120), 1)


def tombstone(c, rnd, x, y):
    shadow(c, x + 6, y, 18)
    bui.tomb(c, x, y, rnd.uniform(18, 26), rnd.uniform(28, 40), (84, 88, 100), cross=rnd.random() < 0.3)


def mausoleum(c, rnd, x, y):
    shadow(c, x + 8, y, 56)
    c.rectangle(x - 40, y - 56, 80, 56)
    c.set_source(linear(x - 40, 0, x + 40, 0, [(0, (110, 110, 124)), (1, (60, 60, 72))]))
    c.fill()
    polygon(c, [(x - 48, y - 56), (x, y - 86), (x + 48, y - 56)])
    c.set_source_rgba(*rgb((70, 70, 84)))
    c.fill()
    bui.arch_path(c, x, y - 44, 24, y)
    c.set_source_rgba(*rgb((14, 12, 20)))
    c.fill()
    bui.glow(c, x, y - 20, 18, (160, 200, 255), 0.3)


def iron_fence(c, rnd, x, y):
    bui.spikes(c, x - 50, x + 50, y, 28, 9, (24, 22, 30))


def fog_patch(c, rnd, x, y):
    ground_light(c, x, y, 90, 0.35, (170, 176, 200), 70)


def pond(c, rnd, x, y):
    w = rnd.uniform(50, 80)
    flat_circle(c, x, y - 10, w, 0.42)
    c.set_source(radial(x, y - 10, 0, w, [(0, (60, 84, 60)), (0.8, (24, 40, 28)), (1, (14, 20, 10))]))
    c.fill()
    for _ in range(3):
        px, py = x + rnd.uniform(-w * 0.6, w * 0.6), y - 10 + rnd.uniform(-w * 0.2, w * 0.2)
        c.save()
        c.translate(px, py)
        c.scale(1, 0.5)
        c.arc(0, 0, 7, 0.3, 2 * math.pi - 0.3)
        c.line_to(0, 0)
        c.restore()
        c.set_source_rgba(*rgb((60, 110, 50)))
        c.fill()


def reeds(c, rnd, x, y):
    c.set_line_width(2)
    for _ in range(7):
        dx, h = rnd.uniform(-14, 14), rnd.uniform(22, 40)
        c.move_to(x + dx, y)
        c.curve_to(x + dx, y - h * 0.5, x + dx + rnd.uniform(-6, 6), y - h * 0.8, x + dx + rnd.uniform(-8, 8), y - h)
        c.set_source_rgba(*rgb((70, 84, 40)))
        c.stroke()
    c.rectangle(x + 2, y - 36, 4, 12)
    c.set_source_rgba(*rgb((80, 50, 26)))
    c.fill()


def wisp(c, rnd, x, y):
    bui.glow(c, x, y - 30, 26, (140, 255, 140), 0.7)
    bui.glow(c, x, y - 30, 8, (230, 255, 220), 1)


def stilt_hut(c, rnd, x, y):
    shadow(c, x, y, 40)
    c.set_source_rgba(*rgb((50, 36, 24)))
    for dx in (-22, -6, 10, 24):
        c.rectangle(x + dx, y - 30, 4, 30)
    c.fill()
    bui.house(c, rnd, x - 30, y - 28, 60, 34, 30, (76, 64, 44), (76, 64, 44), (60, 70, 40))


def wall_segment(c, rnd, x, y):
    shadow(c, x, y, 60)
    c.rectangle(x - 56, y - 44, 112, 44)
    c.set_source(linear(0, y - 44, 0, y, [(0, (112, 100, 98)), (1, (60, 50, 50))]))
    c.fill()
    for k in range(6):
        c.rectangle(x - 56 + k * 20, y - 54, 12, 10)
    c.set_source_rgba(*rgb((96, 86, 84)))
    c.fill()
    c.set_source_rgba(0, 0, 0, 0.25)
    c.set_line_width(1)
    for r in range(4):
        c.move_to(x - 56, y - 44 + r * 11)
        c.line_to(x + 56, y - 44 + r * 11)
    c.stroke()


def castle_tower(c, rnd, x, y):
    shadow(c, x, y, 40)
    bui.tower(c, x, 40, y - 120, y, (100, 88, 88), (70, 24, 30), 11, cone=rnd.random() < 0.6)


def torch(c, rnd, x, y):
    c.rectangle(x - 2, y - 36, 4, 36)
    c.set_source_rgba(*rgb((40, 30, 24)))
    c.fill()
    bui.flame(c, x, y - 40, 1.1)


def banner_pole(c, rnd, x, y):
    c.rectangle(x - 2, y - 90, 4, 90)
    c.set_source_rgba(*rgb((40, 30, 24)))
    c.fill()
    polygon(c, [(x + 2, y - 88), (x + 30, y - 84), (x + 26, y - 66), (x + 30, y - 48), (x + 2, y - 52)])
    c.set_source(linear(x, 0, x + 30, 0, [(0, (170, 20, 30)), (1, (100, 8, 16))]))
    c.fill()


def skull(c, x, y, r, colour=(220, 210, 190)):
    c.arc(x, y - r, r, 0, 2 * math.pi)
    c.rectangle(x - r * 0.55, y - r * 0.4, r * 1.1, r * 0.8)
    c.set_source_rgba(*rgb(colour))
    c.fill()
    for dx in (-0.4, 0.4):
        c.arc(x + dx * r, y - r, r * 0.28, 0, 2 * math.pi)
    c.set_source_rgba(*rgb((30, 16, 12)))
    c.fill()


def skull_pile(c, rnd, x, y):
    shadow(c, x, y, 30)
    for dx, dy in ((-14, 0), (0, 0), (14, 0), (-7, -11), (7, -11), (0, -22)):
        skull(c, x + dx, y + dy - 2, 6)


def coffin(c, rnd, x, y):
    shadow(c, x, y, 36)
    polygon(c, [(x - 34, y - 6), (x - 26, y - 22), (x + 28, y - 22), (x + 34, y - 6), (x + 28, y), (x - 26, y)])
    c.set_source(linear(0, y - 22, 0, y, [(0, (120, 104, 88)), (1, (64, 52, 42))]))
    c.fill()
    c.rectangle(x - 3, y - 20, 6, 18)
    c.rectangle(x - 10, y - 15, 20, 5)
    c.set_source_rgba(*rgb((60, 46, 36)))
    c.fill()


def candles(c, rnd, x, y):
    for dx, h in ((-8, 16), (0, 24), (9, 12)):
        c.rectangle(x + dx - 3, y - h, 6, h)
        c.set_source_rgba(*rgb((230, 220, 190)))
        c.fill()
        bui.flame(c, x + dx, y - h - 2, 0.6)


def crypt_arch(c, rnd, x, y):
    shadow(c, x, y, 50)
    c.rectangle(x - 44, y - 90, 88, 90)
    c.set_source(linear(x - 44, 0, x + 44, 0, [(0, (100, 84, 66)), (1, (54, 44, 34))]))
    c.fill()
    bui.arch_path(c, x, y - 74, 50, y)
    c.set_source_rgba(*rgb((16, 10, 8)))
    c.fill()
    for k in range(3):
        for j in range(3):
            skull(c, x - 14 + j * 14, y - 40 + k * 13, 4, (180, 170, 150))


def ice_crystal(c, rnd, x, y):
    shadow(c, x, y, 22, alpha=0.25)
    for dx, h, w in ((-10, 40, 10), (4, 64, 13), (16, 34, 9)):
        polygon(c, [(x + dx - w, y), (x + dx - w * 0.7, y - h * 0.8), (x + dx, y - h), (x + dx + w * 0.7, y - h * 0.8),
                    (x + dx + w, y)])
        c.set_source(linear(x + dx - w, 0, x + dx + w, 0, [(0, (240, 250, 255)), (0.5, (160, 200, 235)),
                                                          (1, (90, 130, 180))]))
        c.fill()
    sparkle(c, x + 4, y - 50, 8, (255, 255, 255), 0.9)


def ice_spire(c, rnd, x, y):
    shadow(c, x, y, 40, alpha=0.3)
    polygon(c, [(x - 30, y), (x - 12, y - 120), (x, y - 170), (x + 12, y - 120), (x + 30, y)])
    c.set_source(linear(x - 30, 0, x + 30, 0, [(0, (230, 244, 255)), (0.45, (150, 190, 230)),
                                              (1, (70, 100, 150))]))
    c.fill()
    bui.window(c, x - 5, y - 100, 10, 18, (140, 220, 255))


def snow_rock(c, rnd, x, y):
    shadow(c, x, y, 26, alpha=0.3)
    polygon(c, [(x - 26, y), (x - 16, y - 20), (x + 4, y - 28), (x + 24, y - 12), (x + 28, y)])
    c.set_source_rgba(*rgb((90, 104, 124)))
    c.fill()
    polygon(c, [(x - 16, y - 20), (x + 4, y - 28), (x + 24, y - 12), (x + 4, y - 18)])
    c.set_source_rgba(0.95, 0.97, 1, 0.95)
    c.fill()


def marble_pillar(c, rnd, x, y):
    shadow(c, x + 6, y, 26)
    bui.pillar(c, x, 26, y - 130, y, (150, 130, 136), 17)


def candelabra(c, rnd, x, y):
    c.rectangle(x - 2, y - 50, 4, 50)
    c.rectangle(x - 18, y - 52, 36, 4)
    c.set_source(gold(x - 18, y - 50, x + 18, y))
    c.fill()
    for dx in (-16, 0, 16):
        c.rectangle(x + dx - 2, y - 64, 4, 12)
        c.set_source_rgba(*rgb((230, 220, 190)))
        c.fill()
        bui.flame(c, x + dx, y - 66, 0.5)


def pews(c, rnd, x, y):
    for k in range(3):
        c.rectangle(x - 40, y - 12 - k * 14, 80, 8)
        c.set_source(linear(0, y - 12 - k * 14, 0, y - 4 - k * 14, [(0, (90, 50, 34)), (1, (50, 26, 18))]))
        c.fill()


def glass_light(c, rnd, x, y):
    for k, colour in enumerate(((220, 40, 60), (60, 80, 220), (230, 180, 60))):
        ground_light(c, x + (k - 1) * 18, y - 10, 26, 0.4, colour, 90)


def lava_crack(c, rnd, x, y):
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    pts = [(x - 50, y)]
    for _ in range(6):
        pts.append((pts[-1][0] + rnd.uniform(10, 22), y + rnd.uniform(-12, 12)))
    for width, colour in ((9, (255, 80, 20, 90)), (4, (255, 150, 40, 255)), (1.5, (255, 240, 180, 255))):
        c.move_to(*pts[0])
        for p in pts[1:]:
            c.line_to(*p)
        c.set_source_rgba(*rgb(colour))
        c.set_line_width(width)
        c.stroke()


def obsidian(c, rnd, x, y):
    shadow(c, x, y, 26)
    for dx, h in ((-12, 40), (0, 66), (12, 30)):
        polygon(c, [(x + dx - 9, y), (x + dx, y - h), (x + dx + 9, y)])
        c.set_source(linear(x + dx - 9, 0, x + dx + 9, 0, [(0, (70, 40, 60)), (1, (16, 6, 14))]))
        c.fill()
    bui.glow(c, x, y - 6, 22, (255, 90, 30), 0.35)


def fire_vent(c, rnd, x, y):
    flat_circle(c, x, y - 4, 16, 0.4)
    c.set_source_rgba(*rgb((20, 6, 6)))
    c.fill()
    bui.flame(c, x, y - 8, 1.6)


def royal_banner(c, rnd, x, y):
    c.rectangle(x - 2, y - 120, 4, 120)
    c.set_source(gold(x - 2, y - 120, x + 2, y))
    c.fill()
    polygon(c, [(x - 20, y - 116), (x + 20, y - 116), (x + 20, y - 50), (x, y - 38), (x - 20, y - 50)])
    c.set_source(linear(x - 20, 0, x + 20, 0, [(0, (190, 20, 34)), (1, (110, 6, 16))]))
    c.fill()
    c.arc(x, y - 86, 8, 0, 2 * math.pi)
    c.set_source(gold(x - 8, y - 94, x + 8, y - 78))
    c.fill()


PROPS = [  # per chapter: (painter, weight)
    [(cottage, 5), (round_tree, 4), (fence, 2), (lantern, 2), (well, 1), (dead_tree, 1)],
    [(pine, 7), (round_tree, 2), (dead_tree, 2), (mushrooms, 2), (fireflies, 2)],
    [(tombstone, 8), (dead_tree, 2), (iron_fence, 2), (mausoleum, 1), (fog_patch, 2), (candles, 1)],
    [(pond, 4), (reeds, 4), (dead_tree, 3), (wisp, 3), (stilt_hut, 1)],
    [(wall_segment, 3), (castle_tower, 2), (torch, 3), (banner_pole, 2), (dead_tree, 1)],
    [(skull_pile, 3), (coffin, 3), (candles, 3), (crypt_arch, 2)],
    [(ice_crystal, 4), (pine, 3), (snow_rock, 3), (ice_spire, 1)],
    [(candelabra, 2), (pews, 3), (glass_light, 3)],
    [(lava_crack, 4), (obsidian, 4), (fire_vent, 3), (skull_pile, 1)],
    [(candelabra, 2), (glass_light, 1), (skull_pile, 1)],
]
# The halls stand between rows of pillars along the map's edges instead of scattered ones.
COLONNADES = {7: candelabra, 9: royal_banner}
PINE_COLOURS = {1: (12, 38, 30), 6: (40, 70, 80)}


def colonnade(c, k, top, bottom, rnd):
    y = bottom - 40
    while y > top + 150:
        for x, side in ((34, 1), (MAP_W - 34, -1)):
            marble_pillar(c, rnd, x, y)
            COLONNADES[k](c, rnd, x + side * 34, y + 6)
        y -= 180


def scatter(c, k, top, bottom, samples, rnd):
    """Props of chapter k over its band, off the road and apart from each other, back to front."""
    painters = [p for p, w in PROPS[k] for _ in range(w)]
    spots = []
    margin = 80 if k in COLONNADES else 30
    for _ in range(4000):
        if len(spots) >= 34:
            break
        x, y = rnd.uniform(margin, MAP_W - margin), rnd.uniform(top + 70, bottom - 10)
        # Both the foot and the body of a prop keep off the road.
        if any(abs(y - sy) < 140 and min(math.hypot(x - sx, y - sy), math.hypot(x - sx, y - 45 - sy)) < 66
               for sx, sy in samples):
            continue
        if any(math.hypot(x - px, (y - py) * 1.6) < 70 for px, py in spots):
            continue
        spots.append((x, y))
    for x, y in sorted(spots, key=lambda p: p[1]):
        painter = rnd.choice(painters)
        if painter is pine:
            pine(c, rnd, x, y, PINE_COLOURS.get(k, (14, 40, 32)), snow=k == 6)
        else:
            painter(c, rnd, x, y)


# --- Landmarks behind each chapter's boss ---------------------------------------------------------------

def clear_x(x, y, step, samples, reach=80):
    """x moved by step until a landmark standing at (x, y) keeps off the road, within the map."""
    while 40 < x < MAP_W - 40:
        if all(math.hypot(x - sx, y - sy) >= reach and math.hypot(x - sx, y - 60 - sy) >= reach
               for sx, sy in samples if abs(sy - y) < 200):
            return x
        x += step
    return max(40, min(MAP_W - 40, x))


def landmark(c, k, rnd, samples):
    """The place each chapter's boss guards, on both sides of its medallion."""
    bx, by = stage_pos(k * PER_CHAPTER + PER_CHAPTER - 1)
    y = row(by) + 20
    lx, rx = clear_x(bx - 140, y, -10, samples), clear_x(bx + 140, y, 10, samples)
    if k == 0:  # the village's wolf waits at the old church
        church(c, rnd, lx, y)
        cottage(c, rnd, rx, y)
    elif k == 1:  # the spider queen's web hangs over the road between two great trees
        for x in (lx, rx):
            pine(c, rnd, x, y, (10, 34, 26))
        c.set_line_width(1.2)
        c.set_source_rgba(0.85, 0.9, 0.9, 0.45)
        for a in range(12):
            ang = a * math.pi / 6
            c.move_to(bx, y - 100)
            c.line_to(bx + 90 * math.cos(ang), y - 100 + 60 * math.sin(ang))
        for r in (20, 40, 60, 80):
            flat_circle(c, bx, y - 100, r, 0.66)
        c.stroke()
    elif k == 2:
        mausoleum(c, rnd, lx, y)
        mausoleum(c, rnd, rx, y)
    elif k == 3:
        stilt_hut(c, rnd, lx, y)
        pond(c, rnd, rx, y)
    elif k == 4:  # the blood count's gate
        castle_tower(c, rnd, lx, y)
        castle_tower(c, rnd, rx, y)
    elif k == 5:
        crypt_arch(c, rnd, lx, y)
        crypt_arch(c, rnd, rx, y)
    elif k == 6:
        ice_spire(c, rnd, lx, y)
        ice_spire(c, rnd, rx, y)
    elif k == 7:
        bui.stained_glass(c, lx, y - 90, 34, 77)
        bui.stained_glass(c, rx, y - 90, 34, 78)
    elif k == 8:  # the rift's swirl under the abyss lord
        for r, a in ((110, 0.25), (80, 0.35), (50, 0.5)):
            flat_circle(c, bx, y - 20, r, 0.5)
            c.set_source_rgba(0.85, 0.15, 0.3, a)
            c.set_line_width(5)
            c.stroke()
    else:
        throne_hall(c, rnd, bx, row(by))


def throne_hall(c, rnd, x, y):
    """The top of the map: the ancestor's throne on a dais behind the last stage."""
    top = 0
    c.rectangle(0, top, MAP_W, y - 60)
    c.set_source(linear(0, top, 0, y - 60, [(0, (20, 2, 6)), (1, (60, 10, 16, 0))]))
    c.fill()
    for px in (150, 390):
        bui.pillar(c, px, 34, top + 20, y - 90, (90, 60, 66), 90 + px)
        royal_banner(c, rnd, px + (24 if px > 270 else -24), y - 140)
    c.save()
    c.translate(x, y - 150)
    polygon(c, [(-46, 60), (-46, -40), (-30, -80), (0, -120), (30, -80), (46, -40), (46, 60)])
    c.set_source(linear(-46, 0, 46, 0, [(0, (60, 10, 18)), (0.5, (130, 20, 34)), (1, (50, 6, 14))]))
    c.fill_preserve()
    c.set_source(gold(-46, -120, 46, 60))
    c.set_line_width(5)
    c.stroke()
    c.rectangle(-30, -30, 60, 70)
    c.set_source_rgba(*rgb((170, 20, 40)))
    c.fill()
    c.restore()
    for dx in (-100, 100):
        candelabra(c, rnd, x + dx, y - 70)
    bui.glow(c, x, y - 190, 90, (255, 60, 60), 0.35)


# --- Chapter gates and banners --------------------------------------------------------------------------

def chapter_banner(c, k):
    """A parchment ribbon with the chapter's number and name, beside the road near its first stage."""
    fx, fy = stage_pos(k * PER_CHAPTER + 1)
    x = 400 if fx < 270 else 140
    y = row(fy) - 10
    w, h = 220, 56
    c.save()
    c.translate(x - w / 2, y - h / 2)
    parchment(c, 0, 0, w, h, 10, 800 + k)
    gold_frame(c, 0, 0, w, h, 10, 4)
    text_path(c, f"第{NUMERALS[k]}章  {CHAPTERS[k]}", w / 2, h / 2, 24)
    c.set_source_rgba(*rgb(BROWN))
    c.fill()
    c.restore()


def chapter_gate(c, k, pts):
    """Two stone posts where the road crosses into chapter k."""
    y = row(boundary(k))
    xs = [p[0] for p in pts if abs(p[1] - y) < 4]
    x = min(pts, key=lambda p: abs(p[1] - y))[0] if not xs else xs[0]
    for dx in (-44, 44):
        shadow(c, x + dx, y + 6, 16)
        c.rectangle(x + dx - 8, y - 40, 16, 44)
        c.set_source(linear(x + dx - 8, 0, x + dx + 8, 0, [(0, (140, 130, 120)), (1, (60, 54, 50))]))
        c.fill()
        bui.flame(c, x + dx, y - 46, 0.8)


def vignette(c):
    for x0, x1 in ((0, 60), (MAP_W, MAP_W - 60)):
        c.rectangle(min(x0, x1), 0, 60, MAP_H)
        c.set_source(linear(x0, 0, x1, 0, [(0, (0, 0, 0, 130)), (1, (0, 0, 0, 0))]))
        c.fill()


def paint_map():
    s, c = surface(MAP_W, MAP_H)
    pts = road_points()
    samples = road_samples(pts)
    for k in range(len(CHAPTERS)):
        paint_ground(c, k, row(boundary(k + 1)), row(boundary(k)))
    draw_road(c, pts)
    for k in range(len(CHAPTERS)):
        rnd = random.Random(900 + k)
        top, bottom = row(boundary(k + 1)), row(boundary(k))
        if k in COLONNADES:
            colonnade(c, k, top, bottom, rnd)
        landmark(c, k, rnd, samples)
        scatter(c, k, top, bottom, samples, rnd)
        if k:
            chapter_gate(c, k, samples)
        chapter_banner(c, k)
    vignette(c)
    return s


# --- Clouds ------------------------------------------------------------------------------------------------

def cloud(w, h, seed):
    """A bank of night fog: an opaque core with billowing, moonlit edges."""
    s, c = surface(w, h)
    rnd = random.Random(seed)
    core = linear(0, 0, 0, h, [(0, (52, 46, 70, 0)), (16 / h, (52, 46, 70, 170)), (40 / h, (52, 46, 70, 252)),
                               (1 - 40 / h, (44, 40, 60, 252)), (1 - 16 / h, (44, 40, 60, 170)),
                               (1, (44, 40, 60, 0))])
    c.rectangle(0, 0, w, h)
    c.set_source(core)
    c.fill()
    for _ in range(int(w * h / 2600)):
        x, y = rnd.uniform(-30, w + 30), rnd.uniform(20, h - 20)
        edge = min(y, h - y)
        r = rnd.uniform(40, 90) * (0.6 if edge < 80 else 1)
        tone = rnd.uniform(0.8, 1.25)
        base = tuple(min(255, v * tone) for v in (74, 68, 98))
        c.set_source(radial(x, y, 0, r, [(0, base + (200,)), (0.6, base + (120,)), (1, base + (0,))],
                            fx=x - r * 0.3, fy=y - r * 0.35))
        c.arc(x, y, r, 0, 2 * math.pi)
        c.fill()
    for _ in range(int(w * h / 9000)):
        x, y = rnd.uniform(0, w), rnd.uniform(30, h - 30)
        r = rnd.uniform(30, 70)
        c.set_source(radial(x, y, 0, r, [(0, (170, 164, 200, 70)), (1, (170, 164, 200, 0))], fx=x - r * 0.4,
                            fy=y - r * 0.5))
        c.arc(x, y, r, 0, 2 * math.pi)
        c.fill()
    # Wind-drawn streaks across the bank, and a billowing, moonlit rim along both edges.
    for _ in range(int(h / 60)):
        x, y = rnd.uniform(0, w), rnd.uniform(60, h - 60)
        ground_light(c, x, y, rnd.uniform(120, 220), 0.12, (190, 184, 220), 60)
    for edge, inward in ((0, 1), (0, 2.2), (h, -1), (h, -2.2)):
        x = rnd.uniform(-40, 0)
        while x < w + 40:
            r = rnd.uniform(26, 72)
            y = edge + inward * r * 0.5 + rnd.uniform(-10, 10)
            c.set_source(radial(x, y, 0, r, [(0, (96, 90, 124, 250)), (0.7, (80, 74, 106, 235)),
                                             (1, (70, 64, 96, 0))], fx=x - r * 0.3, fy=y - r * 0.45))
            c.arc(x, y, r, 0, 2 * math.pi)
            c.fill()
            c.arc(x, y, r * 0.86, math.pi * 1.1, math.pi * 1.7)
            c.set_source_rgba(*rgb((210, 204, 236), 0.22))
            c.set_line_width(2)
            c.stroke()
            x += r * rnd.uniform(0.8, 1.3)
    return s


def cloud_plaque():
    w, h = 320, 118
    s, c = surface(w + 16, h + 16)
    paint_surface(c, soft_shape(w + 16, h + 16, lambda g: g.rectangle(8, 12, w, h), (0, 0, 0), 6, 0.7))
    parchment(c, 8, 8, w, h, 14, 880)
    gold_frame(c, 8, 8, w, h, 14, 5)
    return s


# --- Medallions, stars, markers, digits and the pointer --------------------------------------------------

def medallion(r, rim, core, glow_colour=None, lock=False, halo=False):
    size = int(2 * r + 24)
    s, c = surface(size, size)
    cx = cy = size / 2
    if glow_colour:
        bui.glow(c, cx, cy, r + 12, glow_colour, 1.0 if halo else 0.75)
    if halo:
        c.arc(cx, cy, r + 6, 0, 2 * math.pi)
        c.set_source_rgba(*rgb((255, 236, 170), 0.9))
        c.set_line_width(2.5)
        c.stroke()
    paint_surface(c, soft_shape(size, size, lambda g: g.arc(cx, cy + 3, r, 0, 2 * math.pi), (0, 0, 0), 3, 0.8))
    c.arc(cx, cy, r, 0, 2 * math.pi)
    c.set_source(rim)
    c.fill()
    inner = r * 0.8
    c.arc(cx, cy, inner, 0, 2 * math.pi)
    c.set_source(radial(cx, cy - inner * 0.35, 0, inner * 1.15,
                        [(0, tuple(min(255, v * 1.7) for v in core)), (0.55, core),
                         (1, tuple(v * 0.3 for v in core))]))
    c.fill()
    c.arc(cx, cy, inner, 0, 2 * math.pi)
    c.set_source_rgba(0.18, 0.08, 0.02, 1)
    c.set_line_width(1.5)
    c.stroke()
    for a in range(12):
        ang = a * math.pi / 6
        c.arc(cx + (r * 0.9) * math.cos(ang), cy + (r * 0.9) * math.sin(ang), r * 0.045, 0, 2 * math.pi)
    c.set_source_rgba(0.2, 0.1, 0.02, 0.55)
    c.fill()
    c.save()
    c.arc(cx, cy, inner, 0, 2 * math.pi)
    c.clip()
    c.arc(cx - inner * 0.25, cy - inner * 1.1, inner, 0, 2 * math.pi)
    c.set_source_rgba(1, 1, 1, 0.14)
    c.fill()
    c.restore()
    if lock:
        padlock(c, cx, cy - r * 0.88, r * 0.28)
    return s


def padlock(c, x, y, r):
    c.arc(x, y - r * 0.4, r * 0.6, math.pi, 0)
    c.set_source_rgba(*rgb((40, 36, 36)))
    c.set_line_width(r * 0.35)
    c.stroke()
    rounded_rect(c, x - r, y - r * 0.4, 2 * r, r * 1.5, r * 0.25)
    c.set_source(linear(0, y - r * 0.4, 0, y + r, [(0, (150, 140, 130)), (1, (70, 64, 60))]))
    c.fill()
    c.arc(x, y + r * 0.25, r * 0.2, 0, 2 * math.pi)
    c.set_source_rgba(*rgb((20, 16, 16)))
    c.fill()


def iron(r):
    return linear(0, 0, 2 * r, 2 * r, [(0, (150, 150, 156)), (0.5, (70, 70, 76)), (1, (110, 110, 116))])


def skull_crest(c, cx, cy, r, bone, horn, eye):
    """The boss crest: a horned skull on the medallion's upper half."""
    for side in (-1, 1):
        c.move_to(cx + side * r * 0.5, cy - r * 0.2)
        c.curve_to(cx + side * r * 1.2, cy - r * 0.4, cx + side * r * 1.25, cy - r * 1.1, cx + side * r * 0.9,
                   cy - r * 1.4)
        c.curve_to(cx + side * r * 0.95, cy - r * 0.95, cx + side * r * 0.75, cy - r * 0.7, cx + side * r * 0.35,
                   cy - r * 0.62)
        c.close_path()
        c.set_source(linear(cx, cy - r * 1.4, cx, cy, [(0, tuple(min(255, v * 1.5) for v in horn)), (1, horn)]))
        c.fill()
    c.arc(cx, cy - r * 0.35, r * 0.62, 0, 2 * math.pi)
    c.rectangle(cx - r * 0.36, cy - r * 0.1, r * 0.72, r * 0.42)
    c.set_source(radial(cx - r * 0.2, cy - r * 0.6, 0, r, [(0, tuple(min(255, v * 1.2) for v in bone)), (1, bone)]))
    c.fill()
    for side in (-1, 1):
        c.arc(cx + side * r * 0.26, cy - r * 0.38, r * 0.17, 0, 2 * math.pi)
        c.set_source_rgba(*rgb((20, 4, 4)))
        c.fill()
        bui.glow(c, cx + side * r * 0.26, cy - r * 0.38, r * 0.2, eye, 0.9)
    polygon(c, [(cx - r * 0.07, cy - r * 0.12), (cx + r * 0.07, cy - r * 0.12), (cx, cy - r * 0.24)])
    c.set_source_rgba(*rgb((20, 4, 4)))
    c.fill()


def boss_medallion(won=False, lock=False):
    r = BOSS_R
    if lock:
        s = medallion(r, iron(r), (58, 56, 62), lock=False)
    elif won:
        s = medallion(r, gold(0, 0, 2 * r, 2 * r), (150, 14, 30))
    else:
        s = medallion(r, gold(0, 0, 2 * r, 2 * r), (110, 10, 60), glow_colour=(255, 60, 60))
    c = cairo.Context(s)
    cx = cy = s.get_width() / 2
    bone = (120, 118, 122) if lock else (236, 222, 196) if not won else (255, 226, 150)
    horn = (70, 66, 70) if lock else (60, 20, 16) if not won else (160, 100, 30)
    eye = (90, 90, 110) if lock else (255, 40, 40)
    skull_crest(c, cx, cy + 4, r * 0.55, bone, horn, eye)
    if lock:
        padlock(c, cx, cy + r * 0.72, r * 0.2)
    return s


STAR = 32  # the star slots' size; the lit star is the results screen's, drawn down to it


def slot_star(size=STAR):
    """An empty slot shaped like the lit star at this size (its points reach 34 of its 84 pixels)."""
    s, c = surface(size, size)
    outer, inner = 34 / 84 * size, 15 / 84 * size
    pts = [((outer if i % 2 == 0 else inner) * math.sin(i * math.pi / 5) + size / 2,
            -(outer if i % 2 == 0 else inner) * math.cos(i * math.pi / 5) + size / 2 + 3 / 84 * size)
           for i in range(10)]
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    polygon(c, pts)
    c.set_source_rgba(*rgb((30, 14, 6)))
    c.set_line_width(3)
    c.stroke_preserve()
    c.set_source(linear(0, 0, 0, size, [(0, (90, 80, 76)), (1, (40, 34, 34))]))
    c.fill()
    return s


def marker(r):
    size = int(2 * r + 30)
    s, c = surface(size, size)
    cx = cy = size / 2
    c.save()
    c.translate(cx, cy + r * 0.55)
    c.scale(1, 0.42)
    c.set_source(radial(0, 0, 0, r * 1.25, [(0, (0, 0, 0, 200)), (0.7, (0, 0, 0, 120)), (1, (0, 0, 0, 0))]))
    c.arc(0, 0, r * 1.25, 0, 2 * math.pi)
    c.fill()
    c.restore()
    c.arc(cx, cy + 4, r + 5, 0, 2 * math.pi)
    c.set_source_rgba(*rgb((230, 190, 100), 0.35))
    c.set_line_width(2)
    c.stroke()
    return s


def digits():
    s, c = surface(DIGIT_W * 10, DIGIT_H)
    for d in range(10):
        x = DIGIT_W * d + DIGIT_W / 2
        fancy_text(c, DIGIT_W * 10, DIGIT_H, str(d), x, DIGIT_H / 2, 22,
                   linear(0, 2, 0, DIGIT_H - 2, [(0, (255, 250, 226)), (0.6, (255, 222, 150)), (1, (220, 160, 70))]),
                   outline=(40, 10, 4), outline_w=2.2, shadow=0.0, family=SERIF_FONT)
    return s


def pointer():
    w, h = 70, 46
    s, c = surface(w + 12, h + 12)
    c.translate(6, 6)
    pts = [(0, h * 0.32), (w * 0.52, h * 0.32), (w * 0.52, 0), (w, h / 2), (w * 0.52, h), (w * 0.52, h * 0.68),
           (0, h * 0.68)]
    paint_surface(c, soft_shape(w + 12, h + 12, lambda g: (g.translate(2, 4), polygon(g, pts)), (0, 0, 0), 3,
                                    0.7))
    bui.glow(c, w * 0.6, h / 2, 40, (255, 200, 90), 0.4)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    polygon(c, pts)
    c.set_source_rgba(*rgb((50, 16, 6)))
    c.set_line_width(4)
    c.stroke_preserve()
    c.set_source(gold(0, 0, w, h))
    c.fill()
    polygon(c, [(w * 0.58, h * 0.2), (w * 0.9, h / 2), (w * 0.58, h * 0.5)])
    c.set_source_rgba(1, 1, 0.9, 0.5)
    c.fill()
    c.arc(w * 0.28, h / 2, h * 0.13, 0, 2 * math.pi)
    c.set_source(radial(w * 0.27, h * 0.46, 0, h * 0.13, [(0, (255, 140, 140)), (1, (140, 0, 16))]))
    c.fill()
    return s


# --- The layout ------------------------------------------------------------------------------------------

def button_template(name, face, lock, r, number_y):
    size = 2 * r + 24
    star_y = size / 2 - r + 2
    stars = [widget("ImageView", f"star{k + 1}", size / 2 + dx, star_y + dy, STAR, STAR,
                    image="stage_star_slot.png", resType="frame", zOrder=2)
             for k, (dx, dy) in enumerate(((-24, 4), (0, -2), (24, 4)))]
    number = widget("TextAtlas", "number", size / 2, number_y, text="1", charMap="stage_number.png",
                    itemWidth=DIGIT_W, itemHeight=DIGIT_H, startChar="0", zOrder=1)
    return widget("Button", name, -200, 480, normal=face, disabled=lock, resType="frame", zOrder=1,
                  children=[number] + stars)


def cloud_widget(k, plaque):
    bottom = boundary(k) + 10
    top = boundary(k + 1) + 70 if k < len(CHAPTERS) - 1 else MAP_H
    image = f"stage_cloud{(k - 1) % 3 + 1}.png" if k < len(CHAPTERS) - 1 else "stage_cloud_top.png"
    h = top - bottom
    words = [text("chapter", plaque[0] / 2, 78, f"第{NUMERALS[k]}章  {CHAPTERS[k]}", 30, font="Arial"),
             text("unlock", plaque[0] / 2, 42, f"击败第{k * PER_CHAPTER}关首领后开启", 20)]
    sign = widget("ImageView", "plaque", MAP_W / 2, min(h / 2, 260), image="stage_plaque.png", resType="frame",
                  children=words)
    return widget("ImageView", f"cloud_{k}", MAP_W / 2, bottom + h / 2, image=image, resType="file",
                  zOrder=10 + k, children=[sign])


def layout(plaque):
    markers = []
    for i in range(STAGES):
        x, y = stage_pos(i)
        markers.append(widget("ImageView", f"stage{i + 1}", x, y,
                              image="stage_marker_boss.png" if is_boss(i) else "stage_marker.png", resType="frame"))
    location = widget("Panel", "stageLocation", 0, 0, MAP_W, MAP_H, anchorX=0, anchorY=0, bgOpacity=0, zOrder=1,
                      children=markers)
    clouds = [cloud_widget(k, plaque) for k in range(1, len(CHAPTERS))]
    bg = widget("ImageView", "bg", 0, 0, image="stage_map.jpg", resType="file", anchorX=0, anchorY=0, zOrder=0,
                children=[location] + clouds)
    normal = button_template("stageButton", "stageButton.png", "stageButton_lock.png", NORMAL_R, NORMAL_R + 14)
    boss = button_template("stageBoss", "stageBoss.png", "stageBoss_lock.png", BOSS_R, BOSS_R - 2)
    boss["y"] = 300
    write_layout("ui_chooseStage.json", ["chooseStage.plist", "jiesuan.plist"], [bg, normal, boss])


def main():
    sheet = Sheet(1024)
    r = NORMAL_R
    sheet.add("stageButton.png", medallion(r, gold(0, 0, 2 * r, 2 * r), (235, 90, 30), glow_colour=(255, 200, 90),
                                           halo=True))
    sheet.add("stageButton1.png", medallion(r, gold(0, 0, 2 * r, 2 * r), (120, 12, 26)))
    sheet.add("stageButton_lock.png", medallion(r, iron(r), (56, 54, 60), lock=True))
    sheet.add("stageBoss.png", boss_medallion())
    sheet.add("stageBoss_01.png", boss_medallion(won=True))
    sheet.add("stageBoss_lock.png", boss_medallion(lock=True))
    sheet.add("stage_star_slot.png", slot_star())
    sheet.add("stage_marker.png", marker(NORMAL_R))
    sheet.add("stage_marker_boss.png", marker(BOSS_R))
    plaque = cloud_plaque()
    sheet.add("stage_plaque.png", plaque)
    sheet.write_plist(os.path.join(UI, "chooseStage.plist"), "chooseStage.png")
    save(digits(), os.path.join(UI, "stage_number.png"))
    save(pointer(), os.path.join(IMAGE, "zhizhen.png"))
    for v in range(3):
        save(cloud(MAP_W, int(boundary(2) - boundary(1) + 60), 700 + v), os.path.join(UI, f"stage_cloud{v + 1}.png"))
    save(cloud(MAP_W, int(MAP_H - boundary(len(CHAPTERS) - 1) - 10), 710),
         os.path.join(UI, "stage_cloud_top.png"))
    layout((plaque.get_width(), plaque.get_height()))
    bui.write_jpeg(paint_map(), os.path.join(UI, "stage_map.jpg"))


if __name__ == "__main__":
    main()
