// Pictures of the battle board as a player sees it: dealt boards of each stage kind, blood drops, a
// cascade, every special gem standing and going off, the hint markers and the popups. Each picture is
// also checked where its gems or effects must be drawn, against the same board before (or without its
// gems), so a missing texture, a blank square or an effect drawn in the wrong place fails. With
// TOLVA_SHOTS_DIR set the pictures are kept: tools/board_shots.sh writes them to docs/board/.
#include "BoardFixture.h"
#include "OffscreenShot.h"
#include "TolvaScene/BattleView.h"

#include "effects/BombEffect.h"
#include "effects/ClearFiveDynamic.h"
#include "effects/ClearFiveStatic.h"
#include "effects/ClearTipsEffect.h"
#include "effects/CombCongratulations.h"
#include "effects/EffectFactory.h"
#include "effects/EffectType.h"
#include "effects/GameCombShow.h"
#include "effects/RemoveEffect.h"
#include "effects/SkillEffect_LZDoing.h"
#include "effects/SkillEffect_TouHuan.h"
#include "effects/TenClearEffect.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

struct Cell {
    int x, y;
};

// Every drawn node of type T at or under `root`.
template <class T> std::vector<eng::Node*> drawnOfType(eng::Node* root) {
    std::vector<eng::Node*> found;
    std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
        if (!n->isVisible())
            return;
        if (dynamic_cast<T*>(n))
            found.push_back(n);
        for (const auto& c : n->getChildren())
            walk(c.get());
    };
    walk(root);
    return found;
}

// How far apart two pictures are at a point: the largest colour distance (|dr| + |dg| + |db|) within
// `reach` points of it, sampled every 3 points.
int differs(const OffscreenShot& a, const OffscreenShot& b, eng::Vec2 p, int reach = 0) {
    int most = 0;
    for (int dx = -reach; dx <= reach; dx += 3)
        for (int dy = -reach; dy <= reach; dy += 3) {
            const eng::Color4B u = a.at(p.x + dx, p.y + dy), v = b.at(p.x + dx, p.y + dy);
            most = std::max(most, std::abs(u.r - v.r) + std::abs(u.g - v.g) + std::abs(u.b - v.b));
        }
    return most;
}

// The largest change just outside a gem's body, on the square 32 points from its cell's centre: a plain
// gem stays inside it, so only a special's look reaches there.
int haloChange(const OffscreenShot& a, const OffscreenShot& b, eng::Vec2 centre) {
    int most = 0;
    for (int t = -32; t <= 32; t += 4)
        for (const eng::Vec2 d : {eng::Vec2{-32, float(t)}, {32, float(t)}, {float(t), -32}, {float(t), 32}})
            most = std::max(most, differs(a, b, {centre.x + d.x, centre.y + d.y}));
    return most;
}

// The mean colour distance over a cell's picture: how much a gem's look changed.
int cellChange(const OffscreenShot& a, const OffscreenShot& b, eng::Vec2 centre) {
    int sum = 0, n = 0;
    for (int dx = -30; dx <= 30; dx += 6)
        for (int dy = -30; dy <= 30; dy += 6, ++n)
            sum += differs(a, b, {centre.x + dx, centre.y + dy});
    return sum / n;
}

class BoardShotsTest : public BoardFixture {
protected:
    void TearDown() override {
        board = nullptr;
        BoardFixture::TearDown();
    }
    // The battle of a stage with its deal landed.
    void enter(int stage) {
        board = start(stage);
        ASSERT_TRUE(board);
        seconds(2.5f);
    }
    void layPlain(const std::vector<std::string>& rows) {
        lay(board, rows);
        frames(2);
    }
    eng::Vec2 centre(Cell c) const { return drawnCentre(board, c.x, c.y); }
    // The board with every gem taken off: the tiles alone. Not kept.
    std::unique_ptr<OffscreenShot> emptyBoard() {
        board->clearBoard();
        frames(1);
        return std::make_unique<OffscreenShot>("board-empty", false);
    }
    // No cell is a blank square.
    void expectEveryCellDrawn(const OffscreenShot& shot, const OffscreenShot& empty) {
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 8; ++y)
                EXPECT_GT(differs(shot, empty, centre({x, y})), 90) << "cell " << x << "," << y << " is bare";
    }
    std::vector<Cell> cellsOfKind(int kind) const {
        std::vector<Cell> cells;
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 8; ++y)
                if (kindAt(board, x, y) == kind)
                    cells.push_back({x, y});
        return cells;
    }

    MainClearScene* board = nullptr;
};

TEST_F(BoardShotsTest, DealtBoardsOfEveryStageKind) {
    struct Case {
        const char* shot;
        int stage;
        int fixedKind; // the ice or item cells the deal must hold, or -1
    };
    const Case cases[] = {{"board_dealt", 1, -1}, {"board_ice", 20, kBallIce}, {"board_item", 30, kBallItem}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        enter(c.stage);
        const OffscreenShot shot(c.shot);
        ASSERT_TRUE(shot.ok());
        const std::vector<Cell> fixed = c.fixedKind < 0 ? std::vector<Cell>{} : cellsOfKind(c.fixedKind);
        EXPECT_EQ(fixed.empty(), c.fixedKind < 0);
        for (const Cell& f : fixed) {
            const eng::Color4B look = shot.at(centre(f).x, centre(f).y + 12);
            if (c.fixedKind == kBallIce) {
                EXPECT_GT(look.b, look.r + 20) << "the ice block reads as ice at " << f.x << "," << f.y;
            }
            if (c.fixedKind == kBallItem) {
                const eng::Sprite* icon = board->gemAt(f.x, f.y)->getItemIcon();
                ASSERT_TRUE(icon);
                const eng::Size size = icon->getContentSize();
                EXPECT_LE(std::max(size.width, size.height) * icon->getScale(), kCellSize)
                    << "the carried item fits its cell";
            }
        }
        const auto empty = emptyBoard();
        expectEveryCellDrawn(shot, *empty);
        eng::Director::instance().reset();
    }
}

// The blood-drop stage with drops planted where the monster's climb leaves them.
TEST_F(BoardShotsTest, BloodDropsOnTheBloodStage) {
    enter(11);
    const OffscreenShot before("board_blood-before", false);
    const std::vector<Cell> drops = {{1, 0}, {3, 0}, {5, 0}, {2, 1}, {4, 2}, {6, 1}};
    for (const Cell& d : drops)
        board->makeRandemSpecialDiamond({d.x, d.y}, kSpecialBlood);
    frames(2);
    const OffscreenShot shot("board_blood");
    for (const Cell& d : drops) {
        EXPECT_EQ(board->gemAt(d.x, d.y)->getDiamondSType(), kSpecialBlood);
        EXPECT_GT(cellChange(shot, before, centre(d)), 60) << "the drop shows at " << d.x << "," << d.y;
    }
    const auto empty = emptyBoard();
    expectEveryCellDrawn(shot, *empty);
}

TEST_F(BoardShotsTest, EverySpecialGemStanding) {
    enter(1);
    layPlain(std::vector<std::string>(8, "......."));
    const OffscreenShot before("specials-before", false);
    struct Look {
        Cell at;
        kBallSpecialType special;
    };
    const Look looks[] = {{{1, 5}, kSpecialBomb},  {{3, 5}, kSpecialRowLine}, {{5, 5}, kSpecialColumnLine},
                          {{1, 2}, kSpecialCross}, {{3, 2}, kSpecialColour},  {{5, 2}, kSpecialBombLine}};
    for (const Look& l : looks)
        board->gemAt(l.at.x, l.at.y)->setDiamondSType(true, l.special);
    seconds(0.8f);
    const OffscreenShot shot("specials_standing");
    for (const Look& l : looks) {
        SCOPED_TRACE(l.special);
        const DiamondNode* g = board->gemAt(l.at.x, l.at.y);
        EXPECT_TRUE(l.special == kSpecialColour ? g->getGlow() != nullptr : g->getLookEffect() != nullptr);
        EXPECT_GT(haloChange(shot, before, centre(l.at)), 200)
            << "the special reads apart from its plain gem";
    }
    EXPECT_LT(haloChange(shot, before, centre({3, 7})), 60) << "a plain gem keeps inside its cell";
}

// A swap that sets specials off, photographed `frames` frames after the first special went off. The
// effect that `effect` finds must be on the board (at least `count` of them), drawn at its hot point
// `hot` (in the effect's own space), and the clear must light the cells `lit`.
struct ClearCase {
    const char* shot;
    std::vector<std::string> rows;
    std::vector<std::pair<Cell, kBallSpecialType>> specials; // the first is dragged
    MOVEDIR dir;
    int frames;
    std::function<std::vector<eng::Node*>(eng::Node*)> effect;
    std::size_t count;
    eng::Vec2 hot;
    std::vector<Cell> lit;
};

TEST_F(BoardShotsTest, EverySpecialClearInFlight) {
    // A line gem or bomb at (2, 4) in a row of 4s that the drag of (3, 5) down completes.
    const std::vector<std::string> line = {".......", ".......", "...4...", ".44....",
                                           ".......", ".......", ".......", "......."};
    // Two specials at (3, 4) and (4, 4), the first dragged onto the second; or a special at (3, 4)
    // dragged onto the pattern's 0 (sixteen on the board) or onto a 1 (twelve).
    const std::vector<std::string> pair = {".......", ".......", ".......", "...45..",
                                           ".......", ".......", ".......", "......."};
    const std::vector<std::string> onZero = {".......", ".......", ".......", "...4...",
                                             ".......", ".......", ".......", "......."};
    const std::vector<std::string> onOne = {".......", ".......", ".......", "...41..",
                                            ".......", ".......", ".......", "......."};
    const eng::Vec2 bombHot{15, 1}, glowHot{48, 35};
    const ClearCase cases[] = {
        {"special_row",
         line,
         {{{3, 5}, kSpecialNone}, {{2, 4}, kSpecialRowLine}},
         kMoveDown,
         6,
         drawnOfType<SkillEffect_LZDoing>,
         1,
         {},
         {{5, 4}, {6, 4}}},
        {"special_column",
         line,
         {{{3, 5}, kSpecialNone}, {{2, 4}, kSpecialColumnLine}},
         kMoveDown,
         6,
         drawnOfType<SkillEffect_LZDoing>,
         1,
         {},
         {{2, 1}, {2, 7}}},
        {"special_bomb",
         line,
         {{{3, 5}, kSpecialNone}, {{2, 4}, kSpecialBomb}},
         kMoveDown,
         10,
         drawnOfType<BombEffect>,
         1,
         bombHot,
         {{1, 4}, {2, 5}}},
        {"special_colour",
         onZero,
         {{{3, 4}, kSpecialColour}},
         kMoveRight,
         54,
         drawnOfType<ClearFiveStatic>,
         8,
         glowHot,
         {}},
        {"special_cross",
         pair,
         {{{3, 4}, kSpecialRowLine}, {{4, 4}, kSpecialColumnLine}},
         kMoveRight,
         6,
         drawnOfType<TenClearEffect>,
         1,
         bombHot,
         {{1, 4}, {6, 4}, {4, 1}, {4, 7}}},
        {"special_bigbomb",
         pair,
         {{{3, 4}, kSpecialBomb}, {{4, 4}, kSpecialBomb}},
         kMoveRight,
         8,
         drawnOfType<BombEffect>,
         1,
         bombHot,
         {{3, 5}, {5, 3}}},
        {"special_bombline",
         pair,
         {{{3, 4}, kSpecialBomb}, {{4, 4}, kSpecialRowLine}},
         kMoveRight,
         6,
         drawnOfType<TenClearEffect>,
         6,
         bombHot,
         {{1, 3}, {6, 5}, {3, 1}, {5, 7}}},
        {"special_colourbomb",
         onOne,
         {{{3, 4}, kSpecialColour}, {{4, 4}, kSpecialBomb}},
         kMoveRight,
         30,
         drawnOfType<BombEffect>,
         1,
         bombHot,
         {}},
        {"special_colourline",
         onOne,
         {{{3, 4}, kSpecialColour}, {{4, 4}, kSpecialRowLine}},
         kMoveRight,
         8,
         drawnOfType<SkillEffect_LZDoing>,
         1,
         {},
         {}},
        {"special_allclear",
         pair,
         {{{3, 4}, kSpecialColour}, {{4, 4}, kSpecialColour}},
         kMoveRight,
         8,
         drawnOfType<RemoveEffect>,
         2,
         {},
         {}},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.shot);
        enter(1);
        const auto empty = emptyBoard();
        layPlain(c.rows);
        for (const auto& [cell, special] : c.specials)
            if (special != kSpecialNone)
                board->gemAt(cell.x, cell.y)->setDiamondSType(true, special);
        frames(2);
        const OffscreenShot before(std::string(c.shot) + "-before", false);
        // The gem that goes off first: the dragged one when it is special, else the special of the line.
        const Cell first =
            c.specials.front().second != kSpecialNone ? c.specials.front().first : c.specials.back().first;
        const eng::Ptr<DiamondNode> fired(board->gemAt(first.x, first.y));
        const Cell from = c.specials.front().first;
        drag(board, from.x, from.y, c.dir == kMoveRight ? 66 : 0, c.dir == kMoveDown ? -66 : 0);
        auto wentOff = [&] {
            return fired->getIsRemove() || board->gemAt(fired->getRow(), fired->getCol()) != fired.get();
        };
        for (int i = 0; i < 60 && !wentOff(); ++i)
            frames(1);
        ASSERT_TRUE(wentOff()) << "the special did not go off";
        frames(c.frames);
        const OffscreenShot shot(c.shot);
        const std::vector<eng::Node*> effects = c.effect(board->getBoardLayer());
        EXPECT_GE(effects.size(), c.count);
        std::vector<eng::Vec2> probes;
        for (eng::Node* e : effects)
            probes.push_back(e->convertToWorldSpace(c.hot));
        for (const Cell& l : c.lit)
            probes.push_back(centre(l));
        // The two swapped cells changed by the swap itself; elsewhere the clear drew something new.
        const eng::Vec2 a = centre(from),
                        b = centre({from.x + (c.dir == kMoveRight), from.y - (c.dir == kMoveDown)});
        auto swapped = [&](eng::Vec2 p) {
            return std::max(std::abs(p.x - a.x), std::abs(p.y - a.y)) < 33 ||
                   std::max(std::abs(p.x - b.x), std::abs(p.y - b.y)) < 33;
        };
        for (const eng::Vec2& p : probes) {
            if (!swapped(p)) {
                EXPECT_GT(differs(shot, before, p, 6), 100) << "nothing new drawn at " << p.x << "," << p.y;
            }
            EXPECT_GT(differs(shot, *empty, p, 6), 100) << "a bare tile at " << p.x << "," << p.y;
        }
        eng::Director::instance().reset();
    }
}

// A bomb clears a column of three; a gem falling into its hole lines up with two others, so the
// resolution goes on for a second pass.
TEST_F(BoardShotsTest, CascadeInFlight) {
    enter(1);
    const auto empty = emptyBoard();
    layPlain({".......", ".......", ".......", ".......", "..6....", "..4....", "...4...", "66.4..."});
    board->gemAt(3, 1)->setDiamondSType(true, kSpecialBomb);
    frames(2);
    const eng::Ptr<DiamondNode> bomb(board->gemAt(3, 1));
    drag(board, 2, 2, 66, 0);
    for (int i = 0; i < 60 && !bomb->getIsRemove(); ++i)
        frames(1);
    ASSERT_TRUE(bomb->getIsRemove());
    frames(15);
    const OffscreenShot shot("board_cascade");
    // Gems between cells, inside the board (the refill waits above it, where the board hides it).
    std::vector<eng::Vec2> falling;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 8; ++y)
            if (const DiamondNode* g = board->gemAt(x, y);
                g && std::abs(g->getPositionY() - DiamondNode::cellCentre(x, y).y) > 10 &&
                g->getPositionY() < DiamondNode::cellCentre(x, 7).y)
                falling.push_back(g->getParent()->convertToWorldSpace(g->getPosition()));
    EXPECT_GE(falling.size(), 3u) << "gems are on their way down";
    const std::vector<eng::Node*> blasts = drawnOfType<BombEffect>(board->getBoardLayer());
    ASSERT_EQ(blasts.size(), 1u);
    const eng::Vec2 blast = blasts.front()->convertToWorldSpace({15, 1});
    EXPECT_TRUE(settle(board));
    EXPECT_GE(BattleView(board).getMaxComb(), 2) << "the fall made a second line";
    for (const eng::Vec2& p : falling)
        EXPECT_GT(differs(shot, *empty, p), 90)
            << "a falling gem is drawn where it is, " << p.x << "," << p.y;
    EXPECT_GT(differs(shot, *empty, blast, 6), 120) << "the blast is drawn";
}

TEST_F(BoardShotsTest, HintMarkers) {
    enter(1);
    board->resumeMyGame(true);
    const OffscreenShot before("board_hint-before", false);
    seconds(10.5f);
    const OffscreenShot shot("board_hint");
    const std::vector<eng::Node*> markers = drawnOfType<ClearTipsEffect>(board->getBoardLayer());
    ASSERT_GE(markers.size(), 3u);
    EXPECT_EQ(markers.size(), BattleView(board).getTipsEffects().size());
    for (eng::Node* m : markers) {
        EXPECT_EQ(m->getParent(), board->getBoardLayer());
        // The gold brackets sit in the cell's corners, around the gem.
        const eng::Vec2 c = m->convertToWorldSpace({48, 35});
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                EXPECT_GT(differs(shot, before, {c.x + sx * 28, c.y + sy * 28}, 6), 120)
                    << "bracket " << sx << "," << sy << " of the hint at " << c.x << "," << c.y;
    }
}

// The combo popup with a number, the three praise banners and the recolouring skill's marker, on the
// board with its gems taken off.
TEST_F(BoardShotsTest, PopupsAndSkillMarker) {
    enter(1);
    const auto empty = emptyBoard();
    eng::Node* layer = board->getBoardLayer();
    const float middle = DiamondNode::cellCentre(3, 0).x;
    std::vector<eng::Ptr<eng::Node>> shown;
    shown.push_back(GameCombShow::createCombShow(12));
    shown.back()->setPosition(middle - 60, 470);
    for (int level = 0; level < 3; ++level) {
        shown.push_back(CombCongratulations::createCombShow(level));
        shown.back()->setPosition(middle, 360 - 110 * level);
    }
    shown.push_back(EffectFactory::getInstance()->getEffectWithType(kEffectTouHuan, -1, -1));
    ASSERT_TRUE(shown.back());
    shown.back()->setPosition(DiamondNode::cellCentre(6, 0));
    for (const auto& n : shown)
        layer->addChild(n.get(), 1000);
    seconds(0.25f);
    const OffscreenShot shot("effects_popups");
    const eng::Vec2 combo = layer->convertToWorldSpace({middle - 60, 470});
    EXPECT_GT(differs(shot, *empty, {combo.x + 40, combo.y}, 9), 200) << "the combo word";
    EXPECT_GT(differs(shot, *empty, {combo.x + 135, combo.y}, 9), 200) << "the combo number";
    for (int level = 0; level < 3; ++level) {
        const eng::Vec2 p = layer->convertToWorldSpace({middle, 360.0f - 110 * level});
        EXPECT_GT(differs(shot, *empty, p, 9), 200) << "the praise of level " << level;
    }
    const eng::Vec2 marker = drawnCentre(board, 6, 0);
    EXPECT_GT(differs(shot, *empty, {marker.x + 40, marker.y}, 6), 120) << "the skill marker's ring";
}

} // namespace
