#!/usr/bin/python3
"""Writes the eleven configuration tables under Resources/Info/ from the design data below.

Deterministic: the same script always writes the same bytes. Run from anywhere:
    /usr/bin/python3 tools/make_tables.py [Resources]
The design overview (stage curve, archetypes, economy) is docs/content.md.
"""

import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "Resources"), "Info")

# ---------------------------------------------------------------------------------------------
# Fixed numbers of the game
# ---------------------------------------------------------------------------------------------

BLOOD = 2                    # vampire blood, the currency
REVIVE_HALF, REVIVE_FULL = 10, 11
FEWER_COLOURS = (18, 19, 20)  # one, two, three colours fewer
SOUL, MOON = 0, 1            # fuels of the item-gated talents
CARRIED = (21, 22, 23, 24)   # items brought down to the bottom row in item stages
KEY_BLOOD_DROP, KEY_ICE = 1008, 1009
STAGES = 100
CHAPTER = 10

GEM_NAMES = ["红心石", "琥珀石", "星辰石", "翡翠石", "蓝泪石", "紫晶石", "月光钻"]

# ---------------------------------------------------------------------------------------------
# Hero level curve
# ---------------------------------------------------------------------------------------------

LEVELS = 50


def hero_hp(level):
    return int(round(1000 * 1.04 ** (level - 1), -1))


def hero_atk(level):
    return int(round(60 * 1.045 ** (level - 1)))


def exp_to_next(level):
    return int(round(60 * 1.075 ** (level - 1) + 25 * (level - 1), -1))


# ---------------------------------------------------------------------------------------------
# Chapters: theme, background, monsters (name, portrait, skeleton species) and the stage plan
# ---------------------------------------------------------------------------------------------

# Skeleton species: one cut-out animation each, shared by the monsters of that kind.
SPECIES = ["bat", "ghoul", "zombie", "werewolf", "spider", "skeleton", "wraith", "hag", "gargoyle",
           "bloodknight", "banshee", "cultist", "lich", "demon", "vampire", "ancestor"]

# Archetypes:
#   TUT guided first stage   K kill on the monster's clock   M kill within a move limit
#   C/C2/C3 collect one/two/three gem colours within a move limit
#   B  collect blood drops (blood-drop stage)   BK kill while blood drops climb
#   I  break every ice block   IK kill on a board with ice   IC break ice and collect a colour
#   T  bring carried items down to the bottom row
#   X  boss on the clock   XB boss with blood drops   XI boss on an icy board   XM boss within a move limit
CHAPTERS = [
    dict(name="迷雾村庄", bg="bg_village", colours=5,
         monsters=[("迷雾蝙蝠", "m_mist_bat", "bat"), ("腐烂食尸鬼", "m_rot_ghoul", "ghoul"),
                   ("饥饿僵尸", "m_hungry_zombie", "zombie")],
         boss=("村口狼人", "m_village_wolf", "werewolf"),
         plan="TUT K K K K M C C2 M X"),
    dict(name="幽暗森林", bg="bg_forest", colours=5,
         monsters=[("林间巨蛛", "m_wood_spider", "spider"), ("嗜血蝙蝠", "m_blood_bat", "bat"),
                   ("森林狼人", "m_forest_wolf", "werewolf")],
         boss=("蛛后阿拉克", "m_spider_queen", "spider"),
         plan="K B M C2 BK C3 B M C2 X"),
    dict(name="亡者墓园", bg="bg_graveyard", colours=5,
         monsters=[("骷髅战士", "m_skel_warrior", "skeleton"), ("墓园怨灵", "m_grave_wraith", "wraith"),
                   ("掘墓食尸鬼", "m_grave_ghoul", "ghoul")],
         boss=("骷髅领主", "m_skel_lord", "skeleton"),
         plan="I K I C2 B IK M I C3 X"),
    dict(name="腐朽沼泽", bg="bg_marsh", colours=6,
         monsters=[("沼泽巫婆", "m_marsh_hag", "hag"), ("泥沼僵尸", "m_mud_zombie", "zombie"),
                   ("毒沼巨蛛", "m_venom_spider", "spider")],
         boss=("腐沼女巫莫尔加", "m_morga", "hag"),
         plan="T M T C2 I B T IC M X"),
    dict(name="古堡外城", bg="bg_castle_gate", colours=6,
         monsters=[("城墙石像鬼", "m_wall_gargoyle", "gargoyle"), ("血骑士", "m_blood_knight", "bloodknight"),
                   ("哭嚎女妖", "m_wail_banshee", "banshee")],
         boss=("血月伯爵", "m_blood_count", "vampire"),
         plan="K C3 T B I M BK IK C2 X"),
    dict(name="地下墓穴", bg="bg_catacomb", colours=6,
         monsters=[("墓穴骷髅", "m_crypt_skel", "skeleton"), ("血教徒", "m_blood_cultist", "cultist"),
                   ("穴居怨灵", "m_cave_wraith", "wraith")],
         boss=("血教大祭司", "m_high_priest", "cultist"),
         plan="M C2 I T B C3 IK BK M XB"),
    dict(name="冰封尖塔", bg="bg_spire", colours=6,
         monsters=[("冰霜巫妖", "m_frost_lich", "lich"), ("寒冰石像鬼", "m_ice_gargoyle", "gargoyle"),
                   ("冰魂女妖", "m_ice_banshee", "banshee")],
         boss=("永冻巫妖王", "m_lich_king", "lich"),
         plan="I IC M I T C3 B I IK XI"),
    dict(name="血色教堂", bg="bg_cathedral", colours=7,
         monsters=[("堕落修士", "m_fallen_monk", "cultist"), ("圣堂血骑士", "m_temple_knight", "bloodknight"),
                   ("嗜血石像鬼", "m_thirst_gargoyle", "gargoyle")],
         boss=("猩红公爵", "m_crimson_duke", "vampire"),
         plan="BK B C3 M T B I C2 BK XM"),
    dict(name="深渊裂隙", bg="bg_abyss", colours=7,
         monsters=[("深渊恶魔", "m_abyss_demon", "demon"), ("虚空女妖", "m_void_banshee", "banshee"),
                   ("深渊巨蛛", "m_abyss_spider", "spider")],
         boss=("深渊领主", "m_abyss_lord", "demon"),
         plan="M T IC C3 B I T BK M XB"),
    dict(name="永夜王座", bg="bg_throne", colours=7,
         monsters=[("吸血鬼亲王", "m_vampire_prince", "vampire"), ("永夜骑士", "m_night_knight", "bloodknight"),
                   ("梦魇恶魔", "m_nightmare", "demon")],
         boss=("吸血鬼始祖", "m_ancestor", "ancestor"),
         plan="C3 I T B M IC BK T C3 X"),
]

BOSS_KINDS = {"X", "XB", "XI", "XM"}
GREAT_BOSSES = {49, 99}       # the map shows them with the great-boss button (map kind 2)

# Ice layouts by name: cell numbers x + 7y + 1, never in the top row, never a full row.


def cells(*xy):
    return [x + 7 * y + 1 for x, y in xy]


ICE_LAYOUTS = {
    "双柱": cells((1, 1), (1, 2), (1, 3), (5, 1), (5, 2), (5, 3)),
    "横梁": cells(*[(x, 2) for x in range(1, 6)]),
    "菱形": cells((3, 1), (2, 2), (4, 2), (1, 3), (5, 3), (2, 4), (4, 4), (3, 5)),
    "十字": cells(*([(3, y) for y in range(1, 6)] + [(x, 3) for x in (1, 2, 4, 5)])),
    "底座": cells(*[(x, y) for y in (0, 1) for x in (0, 1, 2, 4, 5, 6)]),
    "方框": cells(*([(x, y) for x in range(1, 6) for y in (1, 4)] + [(x, y) for x in (1, 5) for y in (2, 3)])),
    "棋盘": cells(*[(x, y) for y in range(0, 4) for x in range(7) if (x + y) % 2 == 0 and x != 3]),
    "双环": cells(*([(x, y) for x in (0, 1, 2) for y in (1, 3)] + [(1, 2)]
                  + [(x, y) for x in (4, 5, 6) for y in (1, 3)] + [(5, 2)])),
}
# Ice layouts in the order the ice stages meet them (they grow in count).
ICE_ORDER = ["横梁", "双柱", "菱形", "十字", "底座", "棋盘", "方框", "双环"]

# ---------------------------------------------------------------------------------------------
# Stage curves
# ---------------------------------------------------------------------------------------------


def ramp(s):
    return s / (STAGES - 1)


def nominal_moves(s):
    """Moves a player at the expected level needs to kill the stage's monster."""
    return 8 + 12 * ramp(s)


def exp_reward(s):
    return int(round(20 + 2.2 * s + 0.012 * s * s))


def blood_reward(s):
    return 12 + s // 4


def expected_levels():
    """Level of a player who clears every stage once with two stars, entering each stage."""
    level, exp, out = 1, 0, []
    for s in range(STAGES):
        out.append(level)
        exp += int(exp_reward(s) * 1.3)
        while level < LEVELS and exp >= exp_to_next(level):
            exp -= exp_to_next(level)
            level += 1
    return out


EXPECTED = expected_levels()


BOSS_HP, BOSS_ATK, BOSS_FASTER = 1.4, 1.1, 4
SECONDS_PER_MOVE = 3.5


def monster_atk_time(s, boss):
    """Attack interval in ticks of 0.1 s."""
    return int(round(50 - 15 * ramp(s))) - (BOSS_FASTER if boss else 0)


# Damage per move in base attacks grows with the skills the hero holds: energy comes from stage 4, the
# board-wide clear opens after stage 33 (a cast hits with every gem on the board), the multi-slash after 66.
# A cast is counted at a third of its ideal rate: players charge, aim and sometimes pick another skill.
SKILL_ERAS = [(0, 1.0), (3, 1.5), (33, 4.5), (66, 5.0)]
# Gems cleared per move grow the same way: the board-wide clear takes 56 gems at once.
GEM_ERAS = [(0, 1.0), (33, 1.6), (66, 1.7)]


def era(table, s):
    return [factor for first, factor in table if s >= first][-1]


def monster_hp(s, boss):
    hp = hero_atk(EXPECTED[s]) * 1.5 * nominal_moves(s) * era(SKILL_ERAS, s) * (BOSS_HP if boss else 1.0)
    return int(round(hp, -1))


def monster_atk(s, boss):
    """The hero at the expected level outlives a fight of the nominal length by a margin that shrinks
    from 3.2 to 1.8 along the map; bosses fight longer, faster and harder."""
    attacks = nominal_moves(s) * SECONDS_PER_MOVE / (monster_atk_time(s, False) / 10)
    margin = 3.2 - 1.4 * ramp(s)
    atk = hero_hp(EXPECTED[s]) / (attacks * margin)
    return max(1, int(round(atk * (BOSS_ATK if boss else 1.0))))


# ---------------------------------------------------------------------------------------------
# Tables
# ---------------------------------------------------------------------------------------------


def write(name, header, rows):
    os.makedirs(OUT, exist_ok=True)
    lines = [",".join(header)]
    for i, row in enumerate(rows):
        assert row[0] == i, f"{name}: row {i} has id {row[0]}"
        texts = [str(c) for c in row]
        for c in texts:
            assert "," not in c and "\n" not in c and "\r" not in c, f"{name}: bad cell {c!r}"
        assert len(texts) == len(header), f"{name}: row {i} has {len(texts)} of {len(header)} cells"
        lines.append(",".join(texts))
    with open(os.path.join(OUT, name), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def pairs(items):
    return "|".join(":".join(str(v) for v in p) for p in items)


def bars(values):
    return "|".join(str(v) for v in values)


# --- items -----------------------------------------------------------------------------------

# id, name, text, itemType, params, icon, flavour, showOrder, grade
ITEMS = [
    (0, "魂晶", "凝结着亡魂之力的晶石，用来维持「盾击」与「连击狂潮」天赋。", 0, [(0,)], "item_soul",
     "它在暗处微微发烫。", -1, 0),
    (1, "月光石", "吸收了百年月光的宝石，用来维持「能量溢出」天赋。", 0, [(0,)], "item_moonstone",
     "只在血月之夜出现。", -1, 0),
    (2, "吸血鬼之血", "猎人们通用的货币，可在商城购买道具、升级技能和恢复体力。", 0, [(0,)], "item_blood",
     "每一滴都来自被击倒的夜行者。", -1, 0),
    (3, "经验卷轴", "通关后额外获得60点经验。", 1, [(0, 60)], "item_exp1", "老猎人的笔记。", 10, 1),
    (4, "智慧古卷", "通关后额外获得180点经验。", 1, [(0, 180)], "item_exp2", "修道院珍藏的古卷。", 11, 2),
    (5, "先知手札", "通关后额外获得450点经验。", 1, [(0, 450)], "item_exp3", "记录着吸血鬼的弱点。", 12, 3),
    (6, "守护符", "本关倒下时自动复活一次：恢复一半生命，剩余步数恢复一半。", 2, [(50, 200)], "item_amulet",
     "母亲亲手编织的护身符。", 20, 1),
    (7, "不死鸟之羽", "本关倒下时自动复活一次：生命全满，步数全部恢复。", 2, [(100, 100)], "item_feather",
     "燃烧的羽毛永不熄灭。", 21, 2),
    (8, "血色棱镜", "本关随机一种宝石出现得更频繁。", 8, [(7, 3)], "item_prism_rand1", "折射出血色的光。", 30, 1),
    (9, "星辉棱镜", "本关随机一种宝石大量出现。", 8, [(7, 5)], "item_prism_rand2", "折射出星辰的光。", 31, 2),
    (10, "复活药水", "战斗失败时使用：恢复一半生命和一半步数，继续战斗。", 3, [(50, 50)], "item_revive_half",
     "苦涩但有效。", -1, 1),
    (11, "圣血复活", "战斗失败时使用：生命和步数全部恢复，继续战斗。", 3, [(100, 100)], "item_revive_full",
     "圣徒留下的最后一滴血。", -1, 2),
] + [
    (12 + c, GEM_NAMES[c][:-1] + "棱镜", f"本关{GEM_NAMES[c]}出现得更频繁，适合收集{GEM_NAMES[c]}。", 8,
     [(c, 4)], f"item_prism_{c}", "只映照一种颜色。", 32 + c, 1)
    for c in range(6)
] + [
    (18, "减色药剂", "本关宝石颜色减少一种，更容易连成一线。", 7, [(1, 1)], "item_less1", "淡淡的灰色药水。", 0, 1),
    (19, "强效减色药剂", "本关宝石颜色减少两种，连消更加容易。", 7, [(2, 2)], "item_less2", "浓稠的灰色药水。", 1, 2),
    (20, "至纯减色药剂", "本关宝石颜色减少三种，棋盘几乎只剩同色。", 7, [(3, 3)], "item_less3", "几乎透明的药水。",
     2, 3),
    (21, "银十字架", "村民托付的银十字架，把它运到棋盘底部。", 9, [(0,)], "item_cross", "被祝福过的白银。", -1, 0),
    (22, "圣水瓶", "教堂的圣水，把它运到棋盘底部。", 9, [(0,)], "item_holywater", "瓶身刻着祷文。", -1, 0),
    (23, "古老圣杯", "封印吸血鬼的圣杯，把它运到棋盘底部。", 9, [(0,)], "item_grail", "杯底有干涸的血迹。", -1, 0),
    (24, "破晓之钥", "打开永夜之门的钥匙，把它运到棋盘底部。", 9, [(0,)], "item_dawnkey", "握着它能感到暖意。", -1,
     0),
]


def item_rows():
    return [(i, name, text, kind, pairs(params), 0, 0, icon, flavour, order, grade)
            for i, name, text, kind, params, icon, flavour, order, grade in ITEMS]


ITEM_NAME = {row[0]: row[1] for row in ITEMS}

# --- hero levels -----------------------------------------------------------------------------


def player_rows():
    return [(lv - 1, lv, hero_hp(lv), hero_atk(lv), exp_to_next(lv)) for lv in range(1, LEVELS + 1)]


# --- stages and monsters ---------------------------------------------------------------------


def stage_plan():
    plan = []
    for chapter in CHAPTERS:
        kinds = chapter["plan"].split()
        assert len(kinds) == CHAPTER
        plan.extend(kinds)
    return plan


PLAN = stage_plan()


def colour_count(s, kind):
    if kind == "TUT":
        return 6      # the guided deal keeps three colours for itself and needs three more
    n = CHAPTERS[s // CHAPTER]["colours"]
    if kind in BOSS_KINDS:
        n = min(7, n + 1)
    if s in (8, 9):
        n = max(n, 6)  # the end of the first chapter gets the players used to a sixth colour
    return n


class Stage:
    def __init__(self, s):
        self.s = s
        self.kind = PLAN[s]
        self.chapter = s // CHAPTER
        self.boss = self.kind in BOSS_KINDS
        self.colours = colour_count(s, self.kind)
        self.mode = 0
        self.goals = []
        self.ice = []
        self.limit = -1
        self.desc = ""


def gem_goal_count(s, limit, colours, goals):
    """What a fair player clears of one colour in `limit` moves, shared over `goals` colours."""
    per_move = 5.0 / colours
    share = {1: 0.62, 2: 0.55, 3: 0.5}[goals] + 0.1 * ramp(s)
    return max(6, int(round(limit * per_move * share * era(GEM_ERAS, s))))


def colour_goal_keys(s, count, colours):
    first = (s * 3) % colours
    return [1000 + (first + 2 * k) % colours for k in range(count)]


ICE_KINDS = {"I", "IK", "IC", "XI"}
ICE_STAGES = [s for s, k in enumerate(PLAN) if k in ICE_KINDS]


def ice_layout(s):
    """The ice stages walk through the layouts from the lightest to the heaviest."""
    layout = ICE_ORDER[ICE_STAGES.index(s) * len(ICE_ORDER) // len(ICE_STAGES)]
    return layout, sorted(ICE_LAYOUTS[layout])


def carried_for(s):
    """Village relics first, the castle's artefacts from stage 51; two kinds at once from stages 41 and 71."""
    relics = CARRIED[:2] if s < 50 else CARRIED[2:]
    return relics if s >= 70 or 40 <= s < 50 else relics[:1]


# The first stage of each new rule says how the rule works.
FIRST_MEETING = {5: "这一关有步数限制：", 6: "收集关卡：", 11: "血滴会从底部往上爬：", 20: "在寒冰旁消除宝石就能击碎它：",
                 30: "消除宝物下方的宝石让它落下："}


def build_stage(s):
    st = Stage(s)
    k = st.kind
    name = monster_name(s)
    moves = nominal_moves(s)
    slack = 1.8 - 0.45 * ramp(s)

    def move_limit(extra=0.0):
        return int(math.ceil(moves * slack + extra))

    if k == "TUT":
        st.desc = f"跟着指引滑动宝石，击败{name}！"
    elif k in ("K", "X"):
        st.desc = f"击败{name}！" if k == "K" else f"首领来袭：击败{name}！"
    elif k in ("M", "XM"):
        st.limit = move_limit(4 if k == "XM" else 0)
        st.desc = f"在{st.limit}步内击败{name}！"
    elif k in ("C", "C2", "C3"):
        n = {"C": 1, "C2": 2, "C3": 3}[k]
        st.limit = move_limit(4 + 2 * n)
        keys = colour_goal_keys(s, n, st.colours)
        count = gem_goal_count(s, st.limit, st.colours, n)
        st.goals = [(key, count) for key in keys]
        st.desc = f"在{st.limit}步内收集" + "、".join(f"{count}个{GEM_NAMES[key - 1000]}" for key in keys) + "！"
    elif k == "B":
        st.mode = 1
        st.limit = move_limit(6)
        count = max(4, int(round(st.limit * (0.3 + 0.1 * ramp(s)) * era(GEM_ERAS, s))))
        st.goals = [(KEY_BLOOD_DROP, count)]
        st.desc = f"在{st.limit}步内消除{count}颗血滴，别让血滴爬到顶端！"
    elif k in ("BK", "XB"):
        st.mode = 1
        st.desc = f"击败{name}，别让血滴爬到顶端！"
    elif k in ("I", "IC"):
        st.mode = 3
        layout, st.ice = ice_layout(s)
        st.limit = move_limit(len(st.ice) * 0.9 + (6 if k == "IC" else 2))
        st.goals = [(KEY_ICE, len(st.ice))]
        if k == "IC":
            key = colour_goal_keys(s, 1, st.colours)[0]
            count = gem_goal_count(s, st.limit, st.colours, 2)
            st.goals.append((key, count))
            st.desc = f"{st.limit}步内击碎{len(st.ice)}块寒冰并收集{count}个{GEM_NAMES[key - 1000]}！"
        else:
            st.desc = f"在{st.limit}步内击碎全部{len(st.ice)}块寒冰（{layout}）！"
    elif k in ("IK", "XI"):
        st.mode = 3
        layout, st.ice = ice_layout(s)
        st.desc = f"冰封的战场：击败{name}！"
    elif k == "T":
        st.mode = 2
        items = carried_for(s)
        per = max(2, int(round(2 + 2 * ramp(s))))
        st.goals = [(item, per) for item in items]
        total = per * len(items)
        st.limit = move_limit(total * (2.5 + ramp(s)))
        st.desc = f"在{st.limit}步内把" + "、".join(f"{per}个{ITEM_NAME[i]}" for i in items) + "运到棋盘底部！"
    else:
        raise ValueError(k)
    st.desc = FIRST_MEETING.get(s, "") + st.desc
    return st


def monster_name(s):
    chapter = CHAPTERS[s // CHAPTER]
    if PLAN[s] in BOSS_KINDS:
        return chapter["boss"][0]
    return chapter["monsters"][(s % CHAPTER) % 3][0]


STAGE_LIST = [build_stage(s) for s in range(STAGES)]


def monster_rows():
    rows = []
    for st in STAGE_LIST:
        chapter = CHAPTERS[st.chapter]
        name, icon, species = chapter["boss"] if st.boss else chapter["monsters"][(st.s % CHAPTER) % 3]
        hp = 480 if st.kind == "TUT" else monster_hp(st.s, st.boss)
        rows.append((st.s, name, st.chapter + 1, hp, monster_atk(st.s, st.boss), 0, 0, 0, 0,
                     SPECIES.index(species), icon, monster_atk_time(st.s, st.boss)))
    # Later monsters never hit softer than earlier ones of their class.
    for boss in (False, True):
        best_hp = best_atk = 0
        for row, st in zip(rows, STAGE_LIST):
            if st.boss != boss:
                continue
            row_list = list(row)
            best_hp, best_atk = max(best_hp, row_list[3]), max(best_atk, row_list[4])
            row_list[3], row_list[4] = best_hp, best_atk
            rows[st.s] = tuple(row_list)
    return rows


MONSTERS = monster_rows()


def monster_path_rows():
    return [(i, f"Res/Spine/{sp}/skeleton.json", f"Res/Spine/{sp}/{sp}.atlas") for i, sp in enumerate(SPECIES)]


def score_reach(st):
    """The score a fair win reaches, before the fit below: the monster's health or the goals' worth, plus
    the bonus of the seconds fought (timed stages) or of the moves left (move stages)."""
    hp = MONSTERS[st.s][3]
    if st.limit < 0:
        # Timed stages add ten points per second of battle.
        seconds = nominal_moves(st.s) * SECONDS_PER_MOVE * (BOSS_HP if st.boss else 1.0)
        return hp + int(seconds * 9)
    # Move stages add a hundred points per move left over.
    used = nominal_moves(st.s) if not st.goals else 0.75 * st.limit
    spare = max(2, st.limit - int(math.ceil(used)))
    base = hp
    for key, count in st.goals:
        if key in (KEY_BLOOD_DROP, KEY_ICE, 23, 24):
            base += 100 * count
    return base + 70 * spare


# Star thresholds as multiples of the reach, fitted to the bot's campaign (docs/stage_report.md, a new hero
# with first-level skills): the first lies below most wins, the second at the best quarter of them. Skills
# and spare moves lift early scores far above the reach; late limits are tight and leave less to spare.
#             first star line (start, end)   second (start, end)
STAR_FIT = {"timed": ((0.95, 0.95), (1.35, 1.3)),
            "kill": ((1.35, 1.0), (1.65, 1.2)),
            "goals": ((1.3, 0.98), (1.75, 1.08))}


def score_grades(st):
    """Two rising thresholds: one star below the first, three above the second."""
    kind = "timed" if st.limit < 0 else "goals" if st.goals else "kill"
    (a0, a1), (b0, b1) = STAR_FIT[kind]
    reach, r = score_reach(st), ramp(st.s)
    first = int(round(reach * (a0 + (a1 - a0) * r), -1))
    second = int(round(reach * (b0 + (b1 - b0) * r), -1))
    return first, max(second, first + 10)


# Three-star bonus items, in turn: small helpers first, then the fuels of the talent tree.
STAR_BONUS = [(BLOOD, 5, 15), (FEWER_COLOURS[0], 1, 1), (3, 1, 2), (REVIVE_HALF, 1, 1), (8, 1, 1), (6, 1, 1)]


def stage_rows():
    rows = []
    for st in STAGE_LIST:
        s = st.s
        blood = blood_reward(s) * (2 if st.boss else 1)
        rewards = [(BLOOD, blood), (BLOOD, blood * 3 // 2), (BLOOD, blood * 2)]
        if s == 9:
            # The first boss hands out the colour potion that the next preparation screen teaches.
            rewards = [(FEWER_COLOURS[0], 2), (FEWER_COLOURS[0], 2), (FEWER_COLOURS[0], 3)]
        if st.boss:
            fuel = SOUL if st.chapter < 6 else MOON
            star = (fuel, 1, 2)
        else:
            star = STAR_BONUS[s % len(STAR_BONUS)]
        e = exp_reward(s) * (2 if st.boss else 1)
        exp = [e, int(e * 1.3), int(e * 1.6)]
        t0, t1 = score_grades(st)
        goals = pairs(st.goals) if st.goals else "-1:0"
        map_kind = 2 if s in GREAT_BOSSES else (1 if st.boss else 0)
        rows.append((s, st.desc, st.chapter + 1, st.mode, goals, bars(st.ice) if st.ice else "0", s,
                     st.limit, "0:0", pairs(rewards), f"{star[0]}|{star[1]}:{star[2]}", bars(exp), 0, map_kind,
                     bars([t0, t1]), EXPECTED[s] + 6, st.colours, f"{BLOOD}:20", CHAPTERS[st.chapter]["bg"], 0))
    return rows


# --- chapter chests (kept with the saved progress; the map's reward panel is not shown) ----------


def reward_rows():
    return [(c, (c + 1) * 10, pairs([(BLOOD, 100 + 50 * c), (FEWER_COLOURS[0 if c < 5 else 1], 1),
                                             (SOUL if c < 6 else MOON, 1)]))
            for c in range(len(CHAPTERS))]


# --- skills ----------------------------------------------------------------------------------

# Slot 1 (rows 0-9): the board-wide clear; slot 2 (rows 10-19): the multi-slash; slot 0 (rows 20-24):
# the recolouring. A slot's top level is the row whose id + 1 is a multiple of 10 (slots 1, 2) or 5.


def skill_rows():
    rows = []
    for lv in range(1, 11):
        power = int(round(600 * 1.28 ** (lv - 1), -1))
        cost = 100 - 2 * (lv - 1)
        rows.append((lv - 1, "血月降临", f"召唤血月清空整个棋盘，每颗宝石都会造成伤害，并额外造成{power}点伤害。",
                     "清场", lv, power, 5, cost, BLOOD, 0 if lv == 10 else 80 * lv, "skill_s_bloodmoon", 0, 0, 0,
                     "skill_bloodmoon", 0))
    for lv in range(1, 11):
        amount = 3 + lv // 2 if lv < 10 else 8
        power = int(round(250 * 1.22 ** (lv - 1), -1))
        cost = 100 - 2 * (lv - 1)
        rows.append((9 + lv, "影刃乱舞", f"将{amount}颗宝石化为直线消除宝石并逐一引爆，每次引爆额外造成{power}点伤害。",
                     "乱舞", lv, power, amount, cost, BLOOD, 0 if lv == 10 else 100 * lv, "skill_s_shadowblade", 0, 0,
                     0, "skill_shadowblade", 0))
    for lv in range(1, 6):
        picks = lv + 1
        cost = 100 - 5 * (lv - 1)
        rows.append((19 + lv, "血色转化", f"点选{picks}颗宝石改变它们的颜色，击杀关卡中之后的下一次攻击造成三倍伤害。",
                     "变色", lv, 0, 0, cost, BLOOD, 0 if lv == 5 else 60 * 2 ** (lv - 1), "skill_s_transmute", 0, 0,
                     picks, "skill_transmute", 0))
    rows.sort(key=lambda r: r[0])
    return rows


# --- talents ---------------------------------------------------------------------------------

NO_ITEM = "-1:0"

# id, name, desc, effect1..3, stars, item need, layout tier (0 = sealed, shown greyed)
TALENTS = [
    (0, "连击精通", "连击第3段起，每多一段攻击提升10%。", 10, 0, 0, 3, NO_ITEM, 1),
    (1, "连击狂潮", "连击超过10段后，每多一段攻击提升20%。点亮时消耗1个魂晶。", 20, 0, 0, 60, f"{SOUL}:1", 4),
    (2, "连锁不断", "特殊宝石爆炸不再打断连击。", 0, 0, 0, 90, NO_ITEM, 5),
    (3, "丰收", "通关奖励提升50%。", 50, 0, 0, 30, NO_ITEM, 3),
    (4, "血之力量", "基础攻击额外增加生命上限的3%。", 3, 0, 0, 120, NO_ITEM, 6),
    (5, "勇猛", "战斗开始后的前5步攻击提升30%。", 30, 5, 0, 15, NO_ITEM, 2),
    (6, "血契", "尚未觉醒的天赋。", 0, 0, 0, -1, NO_ITEM, 0),
    (7, "终结连击", "击败怪物后，场上的特殊宝石和剩余步数化为额外攻击。", 0, 0, 0, 45, NO_ITEM, 3),
    (8, "血祭", "每损失10%生命攻击提升10%，最多叠加5层。", 10, 0, 5, 75, NO_ITEM, 4),
    (9, "背水一战", "击杀关卡中生命低于30%时，攻击造成双倍伤害。", 30, 200, 0, 100, NO_ITEM, 5),
    (10, "坚忍", "战斗开始后的前5步免疫怪物攻击。", 200, 5, 0, 140, NO_ITEM, 6),
    (11, "夜行", "尚未觉醒的天赋。", 0, 0, 0, -1, NO_ITEM, 0),
    (12, "猎魔", "尚未觉醒的天赋。", 0, 0, 0, -1, NO_ITEM, 0),
    (13, "守护之盾", "生命低于40%时，展开护盾抵挡接下来3步的攻击。", 40, 3, 0, 160, NO_ITEM, 7),
    (14, "盾击", "护盾消散时对怪物造成3倍基础攻击的伤害。点亮时消耗1个魂晶。", 300, 0, 0, 180, f"{SOUL}:1", 8),
    (15, "蓄能", "战斗开始时拥有30点能量。", 30, 0, 0, 20, NO_ITEM, 2),
    (16, "能量扩容", "能量上限增加10点。", 10, 0, 0, 110, NO_ITEM, 6),
    (17, "满能之怒", "能量达到80%以上时，攻击提升20%。", 80, 20, 0, 130, NO_ITEM, 7),
    (18, "节能", "技能消耗的能量减少15%。", 15, 0, 0, 150, NO_ITEM, 7),
    (19, "能量溢出", "每场战斗能量首次达到80%时，下一次攻击提升50%。点亮时消耗1个月光石。", 80, 51, 0, 200, f"{MOON}:1", 8),
]

TALENT_ART = ["combo", "combo_storm", "chain", "harvest", "blood_power", "brave", "blood_pact", "finisher",
              "sacrifice", "last_stand", "endure", "night_walk", "hunter", "shield", "shield_bash", "charge",
              "capacity", "full_fury", "thrift", "overflow"]


def talent_rows():
    rows = []
    for t, name, desc, e1, e2, e3, stars, need, tier in TALENTS:
        art = TALENT_ART[t]
        # Talent 15's start energy is also kept in value1, which some readers take it from.
        rows.append((t, name, desc, e1 if t == 15 else tier, 0, e1, e2, e3, stars, need, f"talent_{art}",
                     f"tname_{art}", tier))
    return rows


# --- shop ------------------------------------------------------------------------------------

# Rows 0-3 are the currency packs of the platform store (page 0, never listed by the in-game shop);
# they trade at par so that no page can turn blood into more blood.
SHOP = [
    (0, "一小瓶吸血鬼之血", 0, "60个吸血鬼之血。", "shop_blood1", [(BLOOD, 60)], 600, 60),
    (1, "一瓶吸血鬼之血", 0, "130个吸血鬼之血。", "shop_blood2", [(BLOOD, 130)], 1200, 130),
    (2, "一壶吸血鬼之血", 0, "350个吸血鬼之血。", "shop_blood3", [(BLOOD, 350)], 3000, 350),
    (3, "一桶吸血鬼之血", 0, "800个吸血鬼之血。", "shop_blood4", [(BLOOD, 800)], 6800, 800),
    (4, "体力药剂", 1, "立即恢复1点体力。", "shop_stamina1", [(-1, 1)], 0, 20),
    (5, "体力大礼包", 1, "立即恢复10点体力。", "shop_stamina10", [(-1, 10)], 0, 150),
    (6, "复活药水", 1, "战斗失败时恢复一半生命和步数。", "item_revive_half", [(REVIVE_HALF, 1)], 0, 60),
    (7, "圣血复活", 1, "战斗失败时生命和步数全部恢复。", "item_revive_full", [(REVIVE_FULL, 1)], 0, 120),
    (8, "减色药剂", 1, "本关宝石颜色减少一种。", "item_less1", [(18, 1)], 0, 40),
    (9, "强效减色药剂", 1, "本关宝石颜色减少两种。", "item_less2", [(19, 1)], 0, 90),
    (10, "至纯减色药剂", 1, "本关宝石颜色减少三种。", "item_less3", [(20, 1)], 0, 160),
    (11, "经验卷轴", 1, "通关后额外获得60点经验。", "item_exp1", [(3, 1)], 0, 30),
    (12, "智慧古卷", 1, "通关后额外获得180点经验。", "item_exp2", [(4, 1)], 0, 80),
    (13, "先知手札", 1, "通关后额外获得450点经验。", "item_exp3", [(5, 1)], 0, 180),
    (14, "守护符", 1, "倒下时自动复活一次，恢复一半。", "item_amulet", [(6, 1)], 0, 70),
    (15, "不死鸟之羽", 1, "倒下时自动复活一次，全部恢复。", "item_feather", [(7, 1)], 0, 150),
    (16, "血色棱镜", 1, "随机一种宝石出现得更频繁。", "item_prism_rand1", [(8, 1)], 0, 50),
    (17, "星辉棱镜", 1, "随机一种宝石大量出现。", "item_prism_rand2", [(9, 1)], 0, 100),
    (18, "六色棱镜礼盒", 1, "六种单色棱镜各一个。", "shop_prism_box", [(12 + c, 1) for c in range(6)], 0, 180),
    (19, "魂晶", 1, "维持「盾击」与「连击狂潮」天赋。", "item_soul", [(SOUL, 1)], 0, 40),
    (20, "月光石", 1, "维持「能量溢出」天赋。", "item_moonstone", [(MOON, 1)], 0, 60),
    (21, "猎人补给包", 1, "减色药剂2个、经验卷轴2个、复活药水1个。", "shop_hunter_pack",
     [(18, 2), (3, 2), (REVIVE_HALF, 1)], 0, 150),
]


def shop_rows():
    return [(i, name, tab, text, "", icon, pairs(contents), value1, price)
            for i, name, tab, text, icon, contents, value1, price in SHOP]


# --- music -----------------------------------------------------------------------------------

# Row = MusicId. Rows 1, 16 and 18 are name stems: the audio manager appends 1-3, 16 and 18-24.
MUSIC = [
    "bgm_menu", "bgm_battle", "bgm_story", "bgm_map", "sfx_win", "sfx_lose", "sfx_click", "sfx_panel",
    "sfx_levelup", "sfx_skillup", "sfx_useitem", "sfx_heal", "sfx_slash", "sfx_hit", "sfx_monhit", "sfx_skill",
    "sfx_land", "sfx_warn", "sfx_combo", "sfx_combo19", "sfx_combo20", "sfx_combo21", "sfx_combo22",
    "sfx_combo23", "sfx_combo24", "sfx_allclear", "sfx_mkline", "sfx_line", "sfx_mkbomb", "sfx_mkcolor",
    "sfx_mkcross", "sfx_bomb", "sfx_color", "sfx_bombline", "sfx_recolor", "sfx_swap",
]


def music_rows():
    return list(enumerate(MUSIC))


# --- tutorial --------------------------------------------------------------------------------

# The battle board's lower-left corner on screen (the layout's "fightArea"); cell (x, y) is drawn at
# (66x + 48, 66y + 34) inside it and touched in [66x, 66x + 66) x [66y, 66y + 66).
BOARD_X, BOARD_Y = 24, 40


def board_spot(x0, y0, x1, y1):
    """Centre and size of a spot over two neighbouring cells, covering where they are drawn and touched."""
    lo_x = BOARD_X + 66 * min(x0, x1)
    hi_x = BOARD_X + 66 * max(x0, x1) + 81
    lo_y = BOARD_Y + 66 * min(y0, y1)
    hi_y = BOARD_Y + 66 * max(y0, y1) + 67
    return (lo_x + hi_x) // 2, (lo_y + hi_y) // 2, hi_x - lo_x, hi_y - lo_y


HERO, MOTHER = 1, 2
CIRCLE, RECT, CIRCLE_TOUCH, RECT_TOUCH, NO_SPOT = 0, 1, 2, 3, 4


def guide_rows():
    step5, step6, step7 = board_spot(2, 0, 1, 0), board_spot(5, 7, 5, 6), board_spot(5, 2, 6, 2)
    # id, next, kind, portrait, side, text, x, y, diameter, w, h, shape, shield
    g = [
        (0, 1, 0, MOTHER, 0, "莎雅，吸血鬼的爪牙已经包围了村庄。点一下第一关，开始你的狩猎吧！", 130, 200, 140, 0, 0,
         CIRCLE_TOUCH, -1),
        (1, 18, 0, MOTHER, 0, "这里是出战准备。上面是本关的目标，下面可以选择技能。点一下继续。", 270, 600, 0, 0, 0,
         NO_SPOT, -1),
        (2, 3, 0, MOTHER, 0, "你得到了减色药剂！战前使用它，棋盘上的宝石会少一种颜色，更容易连成一线。点一下它试试。",
         270, 330, 120, 0, 0, CIRCLE_TOUCH, -1),
        (3, -1, 0, MOTHER, 0, "点「是」就会消耗一个道具并在本关生效。同一类道具每关只能使用一个。", 270, 420, 0, 0, 0,
         NO_SPOT, -1),
        (4, -1, 0, MOTHER, 0, "吸血鬼之血是猎人们的货币。通关可以获得，也能在商城里换取道具和体力。", 270, 480, 0, 0, 0,
         NO_SPOT, -1),
        (5, 6, 0, HERO, 0, "按住这颗宝石向左滑动，让三颗相同的宝石连成一线！", *step5[:2], 0, *step5[2:], RECT, 0),
        (6, 7, 0, HERO, 1, "干得好！这次向下滑动，四颗连成一线会留下一颗直线消除宝石。", *step6[:2], 0, *step6[2:], RECT,
         0),
        (7, 8, 0, HERO, 0, "向右滑动，五颗连成一线会变成彩钻，它能消灭场上所有同色宝石！", *step7[:2], 0, *step7[2:],
         RECT, 0),
        (8, -1, 0, HERO, 0, "再向右滑动一次试试，连消越多伤害越高！", *step7[:2], 0, *step7[2:], RECT, 0),
        (9, -1, 3, 0, 0, "你已通过第33关！新技能「血月降临」已解锁，快去技能界面看看吧。", 270, 480, 0, 0, 0, NO_SPOT, -1),
        (10, -1, 3, 0, 0, "你已通过第66关！新技能「影刃乱舞」已解锁，快去技能界面看看吧。", 270, 480, 0, 0, 0, NO_SPOT,
         -1),
        (11, -1, 0, MOTHER, 0, "每颗星星都是你的荣耀。在天赋界面用星星点亮天赋，让自己变得更强。", 270, 480, 0, 0, 0,
         NO_SPOT, -1),
        (12, -1, 0, HERO, 1, "能量已经蓄满！点击技能按钮，释放你的技能。", 70, 880, 120, 0, 0, CIRCLE_TOUCH, -1),
        (13, -1, 0, MOTHER, 0, "战斗要消耗体力，获胜后会返还。体力每10分钟恢复1点，最多10点。", 270, 480, 0, 0, 0,
         NO_SPOT, -1),
        (14, 15, 0, MOTHER, 0, "小心！怪物会在棋盘底部放出血滴，血滴每一步都会向上爬。", 270, 480, 0, 0, 0, NO_SPOT, -1),
        (15, -1, 0, HERO, 1, "只要让血滴爬到顶端就会失败。消除血滴所在的一行就能除掉它！", 270, 480, 0, 0, 0, NO_SPOT,
         -1),
        (16, -1, 0, MOTHER, 0, "寒冰会冻住格子。在寒冰旁边消除宝石就能把它击碎。", 270, 480, 0, 0, 0, NO_SPOT, -1),
        (17, -1, 0, MOTHER, 0, "把宝物一路移到棋盘最底下，它就会被收走。消除宝物下方的宝石能让它落下。", 270, 480, 0, 0,
         0, NO_SPOT, -1),
        (18, -1, 0, HERO, 1, "一切就绪，点击「出发」进入战斗！", 270, 120, 150, 0, 0, CIRCLE_TOUCH, -1),
        (19, -1, 0, MOTHER, 0, "战斗失败也别灰心，复活药水能让你立刻回到战斗。", 270, 480, 0, 0, 0, NO_SPOT, -1),
        (20, -1, 0, MOTHER, 0, "首领的生命远比普通怪物多，记得带上道具再去挑战。", 270, 480, 0, 0, 0, NO_SPOT, -1),
        (21, -1, 0, MOTHER, 0, "三星通关有额外奖励，再次挑战已通过的关卡也能获得奖励。", 270, 480, 0, 0, 0, NO_SPOT, -1),
        (22, -1, 0, MOTHER, 0, "技能可以用吸血鬼之血升级，等级越高威力越大、消耗越少。", 270, 480, 0, 0, 0, NO_SPOT, -1),
        (23, -1, 0, MOTHER, 0, "生命过低时出战很危险，可以用100个吸血鬼之血回满生命。", 270, 480, 0, 0, 0, NO_SPOT, -1),
        (24, 25, 0, HERO, 1, "点击想要改变颜色的宝石，它会变成另一种颜色。", 270, 300, 0, 0, 0, NO_SPOT, -1),
        (25, -1, 0, HERO, 1, "变色完成！接下来的一次攻击将造成三倍伤害。", 270, 480, 0, 0, 0, NO_SPOT, -1),
    ]
    return g


# ---------------------------------------------------------------------------------------------

def main():
    write("ItemInfo.csv", ["id", "name", "text", "itemType", "params", "value1", "value2", "icon", "text2",
                           "showOrder", "grade"], item_rows())
    write("PlayerInfo.csv", ["id", "level", "maxHP", "baseAtk", "expToNext"], player_rows())
    write("MonsterInfo.csv", ["id", "name", "value1", "hp", "atk", "value2", "value3", "value4", "value5",
                              "pathId", "icon", "atkTime"], MONSTERS)
    write("MonsterPathInfo.csv", ["id", "skeletonFile", "atlasFile"], monster_path_rows())
    write("MusicInfo.csv", ["id", "file"], music_rows())
    write("PlayerGuideInfo.csv", ["id", "nextIndex", "guideKind", "portrait", "side", "text", "focusX", "focusY",
                                  "diameter", "width", "height", "shape", "shield"], guide_rows())
    write("StageInfo.csv", ["id", "desc", "value1", "mode", "goals", "iceCells", "monsterId", "stepLimit", "list2",
                            "rewards", "starReward", "expByStar", "value2", "mapKind", "scoreGrade", "expMaxLevel",
                            "gemKinds", "shareReward", "background", "value3"], stage_rows())
    write("rewardInfo.csv", ["id", "value1", "items"], reward_rows())
    write("SkillInfo.csv", ["id", "name", "desc", "text2", "level", "power", "amount", "energyCost", "upgradeItem",
                            "upgradeCost", "smallIcon", "value1", "value2", "recolourCount", "icon", "value3"],
          skill_rows())
    write("TalentTreeInfo.csv", ["id", "name", "desc", "value1", "value2", "effect1", "effect2", "effect3",
                                 "starNeed", "itemNeed", "image", "icon", "layout"], talent_rows())
    write("ShopInfo.csv", ["id", "name", "tab", "text", "text2", "icon", "contents", "value1", "price"],
          shop_rows())


if __name__ == "__main__":
    main()
