// Special gems going off: the dispatch with the swapped pair's combinations, the area clears with their
// chain reactions, the timed colour sequences, the whole-board clear and the breaking of ice.
#include "TolvaData/CTalentTreeInfo.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "effects/EffectType.h"

#include <algorithm>

namespace {

bool lineKind(kBallSpecialType s) {
    return s == kSpecialRowLine || s == kSpecialColumnLine;
}
} // namespace

// Sets off one special gem of kind s. With a swapped pair still recorded, the two kinds pick a
// combined clear; otherwise the gem goes off alone. A chain comes back here through areaWalk, so
// calls nest. Afterwards the members of the given match group and whatever is left in the gem's
// own cell are removed too.
void MainClearScene::clearDiamondSpecial(int group, DiamondNode* gem, kBallSpecialType s) {
    if (!gem)
        return;
    // The clears below can take the gem out of the grid. This reference keeps it allocated for the
    // getRow and getCol calls at the end.
    const GemPtr keep(gem);
    m_roundHurt += calculateHurtSpecial(s);
    DiamondNode* p = m_selectDiamond.get();
    DiamondNode* q = m_swapDiamond.get();
    const bool pair = p && q;
    // The kinds are read once, before the branches below rewrite them through setDiamondSType.
    const kBallSpecialType ps = pair ? p->getDiamondSType() : kSpecialNone;
    const kBallSpecialType qs = pair ? q->getDiamondSType() : kSpecialNone;
    auto randomColour = [this] {
        m_clearColor =
            CGameTools::getInstance()->getMyRandem(0, m_colorCount, m_emptyRandTable, kRandemPlain);
    };
    auto plainOrBlood = [](kBallSpecialType t) { return t == kSpecialNone || t == kSpecialBlood; };
    switch (s) {
    case kSpecialBomb:
        if (pair && ps == kSpecialBomb && qs == kSpecialBomb) {
            // The merged kind is not one that areaWalk chains, and the partner turns plain. Both
            // are therefore simply removed when the blast reaches them, instead of each going off
            // again as a bomb.
            p->setDiamondSType(true, kSpecialBigBomb);
            q->setDiamondSType(false, kSpecialNone);
            clearByBigBomb(gem);
        } else if (pair && ps == kSpecialBomb && lineKind(qs)) {
            p->setDiamondSType(true, kSpecialBombLine);
            q->setDiamondSType(false, kSpecialNone);
            clearByBombLine(gem);
        } else if (pair && ps == kSpecialBomb && qs == kSpecialColour) {
            p->setDiamondSType(false, kSpecialNone);
            q->setDiamondSType(true, kSpecialColourBomb);
            // The bomb still has its own colour, while the colour gem is colourless, so the bomb
            // supplies the colour to clear.
            m_clearColor = p->getType();
            clearByColorBomb(q);
        } else {
            clearByBomb(gem);
        }
        break;
    case kSpecialCross:
        clearByTen(gem);
        break;
    case kSpecialColour:
        if (pair && ps == kSpecialColour && qs == kSpecialColour) {
            // Two colour gems sweep the whole board, so no clear colour is chosen here.
            p->setDiamondSType(true, kSpecialAllClear);
            clearByAll(gem);
        } else if (pair && p->getIsSpecail() && ps == kSpecialColour && plainOrBlood(qs)) {
            // With a plain gem or a blood drop as partner, the partner's colour is the one
            // cleared. The mirrored branch below handles the colour gem being the other half of
            // the pair.
            m_clearColor = q->getType();
            clearByColor(p);
        } else if (pair && q->getIsSpecail() && qs == kSpecialColour && plainOrBlood(ps)) {
            m_clearColor = p->getType();
            clearByColor(q);
        } else if (pair && ps == kSpecialColour && qs == kSpecialBomb) {
            p->setDiamondSType(true, kSpecialColourBomb);
            m_clearColor = q->getType();
            clearByColorBomb(gem);
        } else if (pair && ps == kSpecialColour && lineKind(qs)) {
            p->setDiamondSType(true, kSpecialColourLine);
            m_clearColor = q->getType();
            clearByColorLine(gem);
        } else {
            // No fitting partner, for example when a chain reaches the gem: the colour is drawn at
            // random.
            randomColour();
            clearByColor(gem);
        }
        break;
    case kSpecialRowLine:
    case kSpecialColumnLine:
        // Any two line gems make a cross, so two row lines also clear a row and a column.
        if (pair && ps == s && lineKind(qs)) {
            p->setDiamondSType(true, kSpecialCross);
            q->setDiamondSType(false, kSpecialNone);
            clearByTen(gem);
        } else if (pair && ps == s && qs == kSpecialBomb) {
            p->setDiamondSType(true, kSpecialBombLine);
            q->setDiamondSType(false, kSpecialNone);
            clearByBombLine(gem);
        } else if (pair && ps == s && qs == kSpecialColour) {
            p->setDiamondSType(false, kSpecialColourLine);
            m_clearColor = p->getType();
            clearByColorLine(q);
        } else if (s == kSpecialRowLine) {
            clearByRow(gem);
        } else {
            clearByCol(gem);
        }
        break;
    // From here on the gem already carries a combined kind, so the pair is not looked at.
    case kSpecialAllClear:
        clearByAll(gem);
        break;
    case kSpecialBigBomb:
        clearByBigBomb(gem);
        break;
    case kSpecialColourBomb:
        clearByColorBomb(gem);
        break;
    case kSpecialBombLine:
        clearByBombLine(gem);
        break;
    case kSpecialColourLine:
        clearByColorLine(gem);
        break;
    default:
        break;
    }
    // An index outside 0 to 7, such as -1, means there is no group to remove. The list is copied,
    // so it holds its own references while gems are being removed.
    if (group >= 0 && group < 8) {
        const GemList members = m_clearGroups[group];
        for (const GemPtr& g : members)
            if (gemAt(g->getRow(), g->getCol()) && !g->getIsRemove())
                removeCardDo(g.get(), false, true);
    }
    // The cell is looked up again, because the clear may have emptied it. A gem already flagged as
    // removed is skipped, and so is a bomb.
    if (DiamondNode* there = gemAt(gem->getRow(), gem->getCol());
        there && !there->getIsRemove() && there->getDiamondSType() != kSpecialBomb)
        removeCardDo(there, false, true);
    // The pair counts for one combination only. A special going off after this is treated as a
    // lone gem.
    m_selectDiamond = nullptr;
    m_swapDiamond = nullptr;
}

// Handles one cell of a clear: a chainable special goes off, any other gem is removed. An empty
// cell or a gem flagged as removed sets nothing off, which is what ends a chain. Callers must
// therefore remove their own gem before they walk its surroundings, or two neighbouring bombs
// would keep triggering each other.
void MainClearScene::areaWalk(int x, int y, bool colourChains, bool crossChains, bool newColour) {
    DiamondNode* g = gemAt(x, y);
    if (!g)
        return;
    if (g->getIsRemove()) {
        removeCardDo(g, false, true);
        return;
    }
    const kBallSpecialType s = g->getDiamondSType();
    // The combined kinds are missing here on purpose of the merge: they are removed like plain
    // gems. A cross or a colour gem chains only if the caller asks for it.
    const bool chained = (s == kSpecialBomb || lineKind(s) || (crossChains && s == kSpecialCross)) ||
                         (colourChains && s == kSpecialColour);
    if (g->getIsSpecail() && chained) {
        if (s == kSpecialColour && newColour)
            m_clearColor =
                CGameTools::getInstance()->getMyRandem(0, m_colorCount, m_emptyRandTable, kRandemPlain);
        // Group 0 goes along, so members of that group still standing are removed with the chained
        // gem.
        clearDiamondSpecial(0, g, s);
    } else {
        removeCardDo(g, false, true);
    }
}

// Puts the combo count back to 1 unless talent 2 is on. The row and column clears do not call this
// themselves.
void MainClearScene::comboReset() {
    if (!CSingleton<CTalentTreeInfo>::getInstance()->getTalentOn(static_cast<_TalentID>(2)))
        m_combNum = 1;
}

// Nudges the gems just above a blast. With topY 4, row 5 hops up and back; with topY 7 there is no
// row above and nothing happens.
void MainClearScene::rebound(int x0, int x1, int topY) {
    if (topY >= kHeight - 1)
        return;
    for (int x = x0; x <= x1; ++x)
        if (DiamondNode* g = gemAt(x, topY + 1))
            g->diamondRebound(kMoveUp);
}

void MainClearScene::clearByBomb(DiamondNode* gem) {
    if (!gem)
        return;
    const int x0 = gem->getRow(), y0 = gem->getCol();
    // The three by three area is cut at the board's edges: a bomb at (0, 7) covers x 0 to 1 and y
    // 6 to 7.
    explodeArea(gem, std::max(0, x0 - 1), std::min(6, x0 + 1), std::max(0, y0 - 1), std::min(7, y0 + 1),
                0.15f);
}

// Shared by the bomb and the big bomb; the bounds are inclusive and must already lie on the board.
// The centre gem is removed first, so a chain coming back to it cannot set it off again.
void MainClearScene::explodeArea(DiamondNode* gem, int xa, int xb, int ya, int yb, float fallDelay) {
    const int x0 = gem->getRow(), y0 = gem->getCol();
    removeCardDo(gem, false, true);
    for (int x = xa; x <= xb; ++x)
        for (int y = ya; y <= yb; ++y)
            areaWalk(x, y, true, true, true);
    // The blast is drawn three cells across, its centre 15 points right of the cell offset; the big
    // bomb's wider area gets a wider blast about the same centre.
    const float scale = std::max(1.0f, (std::max(xb - xa, yb - ya) + 1) / 3.0f);
    // The offset grows with the scale to hold the centre still. For cell (0, 0) the centre is (48,
    // 34): a scale of 1 places the effect at (33, 33), and a five-cell area, scale 5/3, at about
    // (23, 32.3).
    const eng::Vec2 centre{kCellSize * x0 + 48, kCellSize * y0 + 34};
    if (auto blast = addBoardEffect(kEffectBomb, {centre.x - 15 * scale, centre.y - scale}, 999, 0))
        blast->setScale(scale);
    playSound(31);
    comboReset();
    rebound(xa, xb, yb);
    // The bomb waits 0.15 seconds before the fall and the big bomb 0.6. The cross and line clears
    // schedule no fall of their own.
    scheduleFall(fallDelay);
}

// Clears the gem's whole row, then its whole column. The crossing cell is walked twice, which is
// harmless because the gem has been removed beforehand.
void MainClearScene::clearByTen(DiamondNode* gem) {
    if (!gem)
        return;
    const int x0 = gem->getRow(), y0 = gem->getCol();
    removeCardDo(gem, false, true);
    for (int x = 0; x < kWidth; ++x)
        areaWalk(x, y0, true, true, true);
    for (int y = 0; y < kHeight; ++y)
        areaWalk(x0, y, true, true, false);
    addBoardEffect(kEffectTenClear, {kCellSize * x0 + 33, kCellSize * y0 + 33}, 999, 0, x0, y0);
    playSound(33);
    comboReset();
}

void MainClearScene::clearByRow(DiamondNode* gem) {
    clearLine(gem, true);
}

void MainClearScene::clearByCol(DiamondNode* gem) {
    clearLine(gem, false);
}

// One loop serves both directions: a row runs over x at a fixed y, a column over y at a fixed x.
// Only the row turns the effect, by 90 degrees.
void MainClearScene::clearLine(DiamondNode* gem, bool row) {
    if (!gem)
        return;
    const int x0 = gem->getRow(), y0 = gem->getCol();
    removeCardDo(gem, false, true);
    for (int i = 0; i < (row ? kWidth : kHeight); ++i)
        areaWalk(row ? i : x0, row ? y0 : i, true, true, true);
    const eng::Vec2 at = row ? eng::Vec2{kCellSize * x0 + 41, kCellSize * y0 + 33}
                             : eng::Vec2{kCellSize * x0 + 48, kCellSize * y0 + 28};
    if (auto effect = addBoardEffect(kEffectLineClear, at, 999, row ? 90.0f : 0.0f))
        effect->setAnchorPoint({0.5f, 0.5f});
    playSound(27);
}

void MainClearScene::clearByBigBomb(DiamondNode* gem) {
    if (!gem)
        return;
    const int x0 = gem->getRow(), y0 = gem->getCol();
    // Two cells out, except that a gem in the third row or column reaches only the second.
    auto from = [](int v) { return v < 2 ? 0 : v == 2 ? 1 : v - 2; };
    // A gem at (3, 4) covers x 1 to 5 and y 2 to 6; one at (2, 0) covers x 1 to 4 and y 0 to 2.
    explodeArea(gem, from(x0), std::min(6, x0 + 2), from(y0), std::min(7, y0 + 2), 0.6f);
}

// Clears up to three full rows and three full columns around the gem, fewer at an edge: at (0, 0)
// it is two of each. Crosses in the way are removed without going off, while bombs, lines and
// colour gems still chain.
void MainClearScene::clearByBombLine(DiamondNode* gem) {
    if (!gem)
        return;
    const int x0 = gem->getRow(), y0 = gem->getCol();
    removeCardDo(gem, false, true);
    for (int y = std::max(0, y0 - 1); y <= std::min(7, y0 + 1); ++y) {
        for (int x = 0; x < kWidth; ++x)
            areaWalk(x, y, true, false, true);
        addBoardEffect(kEffectTenClear, {kCellSize * x0 + 33, kCellSize * y + 33}, 999, 0, x0, y);
    }
    for (int x = std::max(0, x0 - 1); x <= std::min(6, x0 + 1); ++x) {
        for (int y = 0; y < kHeight; ++y)
            areaWalk(x, y, true, false, true);
        addBoardEffect(kEffectTenClear, {kCellSize * x + 33, kCellSize * y0 + 33}, 999, 0, x, y0);
    }
    playSound(33);
    comboReset();
}

// Has two uses. Given an ice block it only counts it, and the caller must remove it, as clearByAll
// does. Given any other gem it breaks and counts the ice in the four cells beside it; diagonal
// cells are left alone.
void MainClearScene::clearIce(DiamondNode* gem) {
    if (!gem || !inBoard(gem->getRow(), gem->getCol()))
        return;
    if (gem->getType() == kBallIce) {
        ++m_iceRoundNum;
        ++m_iceTotalNum;
        return;
    }
    const int x = gem->getRow(), y = gem->getCol();
    const int around[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& c : around) {
        DiamondNode* n = gemAt(c[0], c[1]);
        // Ice already flagged as removed is skipped, so a block touched by two cleared gems is not
        // counted twice. Cells beyond the edge rely on gemAt giving null.
        if (!n || n->getIsRemove() || n->getType() != kBallIce)
            continue;
        ++m_iceRoundNum;
        ++m_iceTotalNum;
        removeCardDo(n, false, false);
    }
}

void MainClearScene::makeRandemSpecialDiamond(DiamondPos pos, kBallSpecialType s) {
    DiamondNode* g = gemAt(pos.x, pos.y);
    // An existing special is left as it is, so a gem's earlier kind is not overwritten.
    if (g && !g->getIsSpecail())
        g->setDiamondSType(true, s);
}

void MainClearScene::clearByAll(DiamondNode* gem) {
    if (!gem)
        return;
    m_boardSweeping = true;
    setMyTouchEnabled(false);
    for (int y = kHeight - 1; y >= 0; --y)
        for (int x = 0; x < kWidth; ++x) {
            // A counted copy, since the grid's own reference is dropped before the loop body ends.
            GemPtr g = m_diamondGrid[x][y];
            if (!g)
                continue;
            clearNum_special(g.get());
            // Swept ice is broken ice: the goal of an ice stage counts it.
            if (g->getType() == kBallIce)
                clearIce(g.get());
            // The node plays its delayed burst while its grid slot and logic cell are freed at
            // once. The last burst starts 2.75 seconds in, just before the refill scheduled below
            // at 2.9.
            g->clearAllRemove(x, y);
            m_diamondGrid[x][y].reset();
            setLogicMap(x, y, 0);
        }
    // This assigns and does not add, so it replaces the damage clearDiamondSpecial had gathered
    // for the round.
    m_roundHurt = calculateHurtSpecial(kSpecialColour) + calculateHurt(m_combNum);
    playerHurtCount(m_roundHurt, m_combNum, RecordClearDiamondNum());
    setMyTouchEnabled(true);
    m_fallEnabled = true;
    // The skill's end and the refill are one gravity pass: two passes at once would refill twice.
    scheduleAfter(2.9f, [this] { updateSkill1(0); });
}
