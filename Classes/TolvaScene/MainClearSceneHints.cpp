// The idle hint: a search for one move that makes a line or sets specials off, shown after ten idle
// seconds; a board with no such move is swept and dealt again.
#include "TolvaData/CMusicInfo.h"
#include "TolvaScene/BoardCheck.h"
#include "TolvaScene/MainClearScene.h"
#include "effects/EffectType.h"
#include "engine/action/DelayTime.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Sequence.h"

namespace {
constexpr int kTipsSeconds = 10;
// Up until the next deal's own search, so that a second deal without a move shows a fresh banner.
constexpr float kRedealBannerSeconds = MainClearScene::kDealLandedDelay;
} // namespace

void MainClearScene::startTipsUpdate() {
    // Resumed in the middle of a resolution (a colour clear pauses and resumes the battle): the holes
    // are about to be refilled, and the search runs when the resolution ends. Sweeping the board now
    // would take away the gems whose falls keep an ice stage's resolution going.
    if (boardAwaitsRefill(*this))
        return;
    getGameTipsVect();
    if (!m_tipsMap.empty()) {
        unschedule("updateGame");
        m_idleTicks = 0;
        schedule([this](float dt) { updateGame(dt); }, 1.0f, "updateGame");
        return;
    }
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y) {
            GemPtr g = m_diamondGrid[x][y];
            if (!g || g->getIsSpecail() || g->getIsRemove())
                continue;
            g->diamondRemove(false);
            m_diamondGrid[x][y].reset();
        }
    showRedealBanner();
    reloadDiamond();
    // The new deal may hold no move either.
    searchLandedDeal();
}

// Tells the player why the gems vanish while the new deal falls in.
void MainClearScene::showRedealBanner() {
    for (int tag : {kRedealWordTag, kRedealBgTag})
        if (eng::Node* n = getChildByTag(tag))
            n->removeFromParent();
    showBanner("word_cxfp.png", kRedealWordTag, kRedealBgTag);
    for (int tag : {kRedealWordTag, kRedealBgTag})
        if (eng::Node* n = getChildByTag(tag))
            n->runAction(eng::Sequence::create(
                {eng::DelayTime::create(kRedealBannerSeconds), eng::RemoveSelf::create()}));
    playSound(kSoundRedeal);
}

void MainClearScene::searchLandedDeal() {
    scheduleOnce(
        [this](float) {
            // A move made meanwhile ends with a search of its own.
            if (m_combNum == 0 && m_canSwap && !m_colorClearLock && !m_skillBusy &&
                !isScheduled("updateChangeDiamond"))
                startTipsUpdate();
        },
        kDealLandedDelay, "dealLanded");
}

void MainClearScene::updateGame(float) {
    if (m_tipsShown)
        return;
    if (m_idleTicks++ != kTipsSeconds - 1)
        return;
    if (!m_tipsMap.empty())
        for (const GemPtr& g : m_tipsMap.begin()->second)
            if (auto marker = addBoardEffect(kEffectClearTips,
                                             {kCellSize * g->getRow(), kCellSize * g->getCol()}, 999, 0))
                m_tipsEffects.push_back(marker);
    m_idleTicks = 0;
    m_tipsShown = true;
    unschedule("updateGame");
}

void MainClearScene::clearTips() {
    m_idleTicks = 0;
    m_tipsShown = false;
    for (const auto& marker : m_tipsEffects)
        marker->removeFromParent();
    m_tipsEffects.clear();
    for (const auto& [kind, gems] : m_tipsMap)
        for (const GemPtr& g : gems)
            g->setDiaMoveFlag(kMoveNone, false);
    m_tipsMap.clear();
}

void MainClearScene::getGameTipsVect() {
    m_tipsMap.clear();
    if (markDiamond(1))
        for (int x = 0; x < kWidth; ++x)
            for (int y = 0; y < kHeight; ++y) {
                DiamondNode* g = m_diamondGrid[x][y].get();
                if (g && g->getRemoveFlag() && (g->getRowRight() > 0 || g->getLineRight() > 0) &&
                    addTipsVect(g))
                    return;
            }
    // No pair has a move: the board may still hold a gap to fill or specials to swap.
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y)
            if (DiamondNode* g = m_diamondGrid[x][y].get(); g && addGapTips(g))
                return;
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y)
            if (DiamondNode* g = m_diamondGrid[x][y].get(); g && addSpecialSwapTips(g))
                return;
}

// Two gems of p's kind with one cell between them, to its right or above it, and a third moving into the
// gap from the side. With no pair move on the board the line is always one of three.
bool MainClearScene::addGapTips(DiamondNode* p) {
    if (!p->getRemoveFlag())
        return false;
    const int x = p->getRow(), y = p->getCol();
    const KBallType k = p->getType();
    auto fill = [&](int fx, int fy, int tx, int ty, MOVEDIR dir) {
        const DiamondNode* t = gemAt(tx, ty);
        if (!t || t->getType() == kBallIce || !sameKind(fx, fy, k))
            return false;
        const int mx = tx - static_cast<int>(dirOffset(dir).x), my = ty - static_cast<int>(dirOffset(dir).y);
        if (!sameKind(mx, my, k))
            return false;
        DiamondNode* mover = gemAt(mx, my);
        mover->setDiaMoveFlag(dir, true);
        storeTips(0, {p, gemAt(fx, fy), mover});
        return true;
    };
    return fill(x + 2, y, x + 1, y, kMoveUp) || fill(x + 2, y, x + 1, y, kMoveDown) ||
           fill(x, y + 2, x, y + 1, kMoveRight) || fill(x, y + 2, x, y + 1, kMoveLeft);
}

// A colour gem swapped with any movable gem of another kind, or two specials that combine, set off a
// clear without a line.
bool MainClearScene::addSpecialSwapTips(DiamondNode* p) {
    const kBallSpecialType s = p->getDiamondSType();
    if (s != kSpecialColour && !specialsCombine(s))
        return false;
    for (MOVEDIR dir : {kMoveUp, kMoveLeft, kMoveRight, kMoveDown}) {
        DiamondNode* partner = gemAt(p->getRow() + static_cast<int>(dirOffset(dir).x),
                                     p->getCol() + static_cast<int>(dirOffset(dir).y));
        if (!partner || !partner->getDiamCanMove())
            continue;
        const kBallSpecialType ps = partner->getDiamondSType();
        const bool bothSpecial = s != kSpecialNone && ps != kSpecialNone;
        if (partner->getType() == p->getType() && !bothSpecial)
            continue;
        if (s == kSpecialColour || ps == kSpecialColour || specialsCombine(ps)) {
            p->setDiaMoveFlag(dir, true);
            storeTips(0, {partner, p});
            return true;
        }
    }
    return false;
}

void MainClearScene::storeTips(int kind, GemList list) {
    m_tipsMap[kind] = std::move(list);
}

// A mover from beside the target (ax, ay) moving onto it; (sideX, sideY) points from the target away
// from the mover, along (pair to target) is found from the list's first two gems.
bool MainClearScene::tipsFromSide(const GemList& base, int tx, int ty, int ax, int ay, int sideX, int sideY,
                                  KBallType k) {
    if (!sameKind(ax, ay, k))
        return false;
    const int alongX = tx - base[1]->getRow() > 0 ? 1 : tx - base[1]->getRow() < 0 ? -1 : 0;
    const int alongY = ty - base[1]->getCol() > 0 ? 1 : ty - base[1]->getCol() < 0 ? -1 : 0;
    GemList list = base;
    DiamondNode* mover = gemAt(ax, ay);
    mover->setDiaMoveFlag(static_cast<MOVEDIR>(sideX > 0   ? kMoveRight
                                               : sideX < 0 ? kMoveLeft
                                               : sideY > 0 ? kMoveUp
                                                           : kMoveDown),
                          true);
    list.push_back(mover);
    auto addPair = [&](int x1, int y1, int x2, int y2) {
        if (!sameKind(x1, y1, k) || !sameKind(x2, y2, k))
            return false;
        list.push_back(gemAt(x1, y1));
        list.push_back(gemAt(x2, y2));
        return true;
    };
    int kind = 0;
    if (addPair(tx + alongX, ty + alongY, tx + 2 * alongX, ty + 2 * alongY))
        kind = 2;
    else if (addPair(tx + sideX, ty + sideY, tx + 2 * sideX, ty + 2 * sideY))
        kind = 3;
    else if (sameKind(tx + alongX, ty + alongY, k)) {
        list.push_back(gemAt(tx + alongX, ty + alongY));
        kind = 1;
    }
    storeTips(kind, std::move(list));
    return true;
}

// A mover from beyond the target along the pair's line: the cells across the target decide the kind.
bool MainClearScene::tipsFromBeyond(const GemList& base, int tx, int ty, bool vertical, KBallType k) {
    const int stepX = tx > base[1]->getRow() ? 1 : tx < base[1]->getRow() ? -1 : 0;
    const int stepY = ty > base[1]->getCol() ? 1 : ty < base[1]->getCol() ? -1 : 0;
    const int mx = tx + stepX, my = ty + stepY;
    if (!sameKind(mx, my, k))
        return false;
    GemList list = base;
    DiamondNode* mover = gemAt(mx, my);
    const MOVEDIR dir = mx > tx ? kMoveLeft : mx < tx ? kMoveRight : my > ty ? kMoveDown : kMoveUp;
    mover->setDiaMoveFlag(dir, true);
    list.push_back(mover);
    // Across the target: +x/-x for a vertical pair (larger x first), -y/+y for a horizontal one.
    const int ax = vertical ? 1 : 0, ay = vertical ? 0 : -1;
    auto both = [&](int s) {
        return sameKind(tx + s * ax, ty + s * ay, k) && sameKind(tx + 2 * s * ax, ty + 2 * s * ay, k);
    };
    auto add = [&](int s) {
        list.push_back(gemAt(tx + s * ax, ty + s * ay));
        list.push_back(gemAt(tx + 2 * s * ax, ty + 2 * s * ay));
    };
    int kind = 0;
    if (both(1) && both(-1)) {
        add(1);
        add(-1);
        kind = vertical ? 3 : 2;
    } else if (both(1)) {
        add(1);
        kind = 3;
    } else if (both(-1)) {
        add(-1);
        kind = 3;
    }
    storeTips(kind, std::move(list));
    return true;
}

bool MainClearScene::addTipsVect(DiamondNode* p) {
    const int x = p->getRow(), y = p->getCol();
    const KBallType k = p->getType();
    auto target = [&](int tx, int ty) {
        const DiamondNode* t = gemAt(tx, ty);
        return t && t->getType() != kBallIce;
    };
    // Tries the three movers of one pair direction: two from the sides, one from beyond.
    auto tryPair = [&](int nx, int ny, int tx, int ty, bool vertical) {
        if (!sameKind(nx, ny, k) || !target(tx, ty))
            return false;
        const GemList base{p, gemAt(nx, ny)};
        if (vertical)
            return tipsFromSide(base, tx, ty, tx - 1, ty, 1, 0, k) ||
                   tipsFromSide(base, tx, ty, tx + 1, ty, -1, 0, k) || tipsFromBeyond(base, tx, ty, true, k);
        return tipsFromSide(base, tx, ty, tx, ty - 1, 0, 1, k) ||
               tipsFromSide(base, tx, ty, tx, ty + 1, 0, -1, k) || tipsFromBeyond(base, tx, ty, false, k);
    };
    if (p->getRowRight() >= 1 &&
        ((y >= 2 && tryPair(x, y - 1, x, y - 2, true)) || (y <= 5 && tryPair(x, y + 1, x, y + 2, true))))
        return true;
    if (p->getLineRight() < 1)
        return false;
    if (x >= 2 && sameKind(x - 1, y, k))
        if (tryPair(x - 1, y, x - 2, y, false))
            return true;
    return x <= 4 && tryPair(x + 1, y, x + 2, y, false);
}

void MainClearScene::reloadDiamond() {
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y) {
            if (m_diamondGrid[x][y])
                continue;
            int colour = drawColour();
            for (int tries = 1; tries < kMaxDrawsPerCell && checkBox(x, y, static_cast<KBallType>(colour));
                 ++tries)
                colour = drawColour();
            addDealtGem(x, y, static_cast<KBallType>(colour), -1, 0);
        }
}
