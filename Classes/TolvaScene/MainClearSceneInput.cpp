// Touches on the board become swaps of two neighbours; a swap is checked 0.15 s later and either
// resolved or swapped back. The resolution step runs again after every settled fall.
#include "TolvaData/CSkillInfo.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CSingleton.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Logged when a touch lands on a cell that holds no gem.
constexpr const char* kMissingGem = "*****额是华丽丽的分割线*****宝石在使用中或者不存在，不能操作*******";
// Logged when a gem that cannot move is touched or is the target of a swap.
constexpr const char* kFixedGem = "*****额是华丽丽的分割线*****点击的是不可移动的块儿*******";

// True only for cells that share a side: diagonal cells add up to 2 and a gem compared with itself
// to 0. Throughout this file getRow() is the horizontal index x and getCol() the vertical index y.
bool neighbours(const DiamondNode* a, const DiamondNode* b) {
    const int dx = std::abs(a->getRow() - b->getRow()), dy = std::abs(a->getCol() - b->getCol());
    return dx + dy == 1;
}

// The flag and the visible marker are changed together so that they cannot disagree.
void select(DiamondNode* g, bool on) {
    g->setClickFlag(on);
    g->setClickIconVisibal(on);
}
} // namespace

// Starts one of two gestures: a drag, finished by onLogicTouchMoved(), or the second tap of a
// pair, finished by onLogicTouchEnded(). The start point is kept relative to the board's corner
// and divided by the 66-point cell, so x = 150 means column 2.
void MainClearScene::onLogicTouchBegin(eng::Vec2 point) {
    clearTips();
    m_touchStartX = static_cast<int>(point.x - m_boardOrigin.x);
    m_touchStartY = static_cast<int>(point.y - m_boardOrigin.y);
    const int x = m_touchStartX / 66, y = m_touchStartY / 66;
    DiamondNode* touched = gemAt(x, y);
    if (!touched) {
        eng::log("%s", kMissingGem);
        return;
    }
    if (!touched->getDiamCanMove()) {
        eng::log("%s", kFixedGem);
        return;
    }
    // While this skill is on, a touch recolours a gem. Returning before m_touchActive is set keeps
    // the same touch from becoming a swap as well.
    if (CSingleton<CSkillInfo>::getInstance()->getSkillOn_3()) {
        recolourTouch(touched);
        m_touchedBoard = true;
        return;
    }
    m_lastSelectDiamond = m_selectDiamond;
    m_selectDiamond = touched;
    m_touchActive = true;
    // The earlier gem loses its mark. A neighbour is not marked, as lifting the finger will swap
    // the two; a distant gem, or the same one tapped again, becomes the new marked choice.
    if (m_lastSelectDiamond && m_selectDiamond) {
        select(m_lastSelectDiamond.get(), false);
        if (!neighbours(m_lastSelectDiamond.get(), touched))
            select(touched, true);
    } else {
        select(touched, true);
    }
    m_touchedBoard = true;
}

// A negative count is raised to 0 before the cast, since it would otherwise wrap to a huge
// unsigned number. With 0, recolourTouch() accepts no cell.
std::size_t MainClearScene::recolourCount() const {
    const _SkillInfo* skill = CSingleton<CSkillInfo>::getInstance()->getChosenSkill();
    return skill ? static_cast<std::size_t>(std::max(0, skill->recolourCount)) : 0;
}

// Each touch gives an ordinary gem another colour. Up to the skill's count of different cells can
// be used; with a count of 3 a fourth cell is refused, but the three already listed can still be
// touched again.
void MainClearScene::recolourTouch(DiamondNode* gem) {
    if (!m_skillArmed)
        return;
    stopAllActions();
    if (gem->getIsSpecail())
        return;
    const std::size_t wanted = recolourCount();
    const int cell = getDiamondNumByPos(gem->getRow(), gem->getCol());
    const bool listed = std::find(m_skillCells.begin(), m_skillCells.end(), cell) != m_skillCells.end();
    if (!listed && m_skillCells.size() >= wanted)
        return;
    if (!listed) {
        gem->setMyZorder(300);
        m_skillCells.push_back(cell);
    } else if (m_skillCells.size() >= wanted) {
        // Changing a listed gem after the count is reached starts m_skillDoneTick over.
        m_skillDoneTick = 0;
    }
    if (m_skillMarker)
        m_skillMarker->setPosition(gem->getPositionX() + 33 - 8, gem->getPositionY() + 33 + 8);
    // Starts from the gem's present colour. Without exclusions it steps to the next one and wraps
    // round: with 5 colours, 4 becomes 0. If entry 0 of m_randTable lists exclusions,
    // getDimdType() settles the colour instead.
    m_recolorIndex = gem->getType();
    const auto excluded = m_randTable.find(0);
    if (excluded != m_randTable.end() && !excluded->second.empty())
        getDimdType();
    else if (++m_recolorIndex >= m_colorCount)
        m_recolorIndex = 0;
    gem->changeDiamond(static_cast<KBallType>(m_recolorIndex));
    if (m_skillCells.size() >= wanted)
        m_skillDone = true;
}

// Turns a drag into a swap once it passes 33 points, half a cell, on either axis. The distances
// here have lost their sign, so doMoveCard() gets the point too.
void MainClearScene::onLogicTouchMoved(eng::Vec2 point) {
    if (!m_touchActive || !m_selectDiamond)
        return;
    select(m_selectDiamond.get(), true);
    const int dx = static_cast<int>(std::abs(point.x - m_boardOrigin.x - m_touchStartX));
    const int dy = static_cast<int>(std::abs(point.y - m_boardOrigin.y - m_touchStartY));
    if (dx > 33 || dy > 33) {
        doMoveCard({static_cast<float>(dx), static_cast<float>(dy)}, point);
        // Cleared after the call, because doMoveCard() refuses to run without it. From then on the
        // touch can neither swap again nor count as a tap when it ends.
        m_touchActive = false;
    }
}

// The offset decides the axis and the point decides the direction along it. An offset of 40 by 10
// with the point left of the start gives kMoveLeft; equal distances count as vertical. The gem
// moved is the one where the touch began.
void MainClearScene::doMoveCard(eng::Vec2 offset, eng::Vec2 point) {
    if (!m_touchActive)
        return;
    const int x = m_touchStartX / 66, y = m_touchStartY / 66;
    if (!inBoard(x, y))
        return;
    if (!m_selectDiamond && m_diamondGrid[x][y])
        m_selectDiamond = m_diamondGrid[x][y];
    MOVEDIR dir;
    if (offset.x > offset.y)
        dir = point.x - m_boardOrigin.x > m_touchStartX ? kMoveRight : kMoveLeft;
    else
        dir = point.y - m_boardOrigin.y > m_touchStartY ? kMoveUp : kMoveDown;
    moveCard(dir, x, y);
}

// Completes the two-tap swap. The direction leads from the newly touched gem to the earlier one: a
// new gem at (2, 3) and an earlier one at (3, 3) give kMoveRight. Gems that are not neighbours
// give no move, and the new one simply stays selected.
void MainClearScene::onLogicTouchEnded(eng::Vec2) {
    if (!m_touchActive)
        return;
    if (m_lastSelectDiamond && m_selectDiamond) {
        const DiamondNode* s = m_selectDiamond.get();
        const DiamondNode* l = m_lastSelectDiamond.get();
        MOVEDIR dir = kMoveNone;
        if (s->getCol() == l->getCol() && s->getRow() + 1 == l->getRow())
            dir = kMoveRight;
        else if (s->getCol() == l->getCol() && s->getRow() == l->getRow() + 1)
            dir = kMoveLeft;
        else if (s->getRow() == l->getRow() && s->getCol() + 1 == l->getCol())
            dir = kMoveUp;
        else if (s->getRow() == l->getRow() && s->getCol() == l->getCol() + 1)
            dir = kMoveDown;
        if (dir != kMoveNone)
            moveCard(dir, m_touchStartX / 66, m_touchStartY / 66);
        m_lastSelectDiamond = nullptr;
    }
    m_touchActive = false;
}

// Swaps the gems at once and leaves the verdict to changeBack() after the delay. m_canSwap blocks
// further swaps meanwhile, so each branch that gives up has to set it again. When m_moveLimit is
// not free, only its one direction is accepted.
void MainClearScene::moveCard(MOVEDIR dir, int x, int y) {
    // No move is left while the last one's answer waits for the board.
    if (!m_canSwap || (!m_moveLimit.free && dir != m_moveLimit.dir) || lastMoveAnswerPending())
        return;
    m_canSwap = false;
    const eng::Vec2 d = dirOffset(dir);
    const int tx = x + static_cast<int>(d.x), ty = y + static_cast<int>(d.y);
    if (!inBoard(tx, ty)) {
        m_canSwap = true;
        m_swapDiamond = nullptr;
    } else if (!m_diamondGrid[tx][ty]) {
        m_canSwap = true;
        m_swapDiamond = nullptr;
        return;
    } else if (!m_diamondGrid[tx][ty]->getDiamCanMove()) {
        m_canSwap = true;
        eng::log("%s", kFixedGem);
        return;
    } else {
        m_swapDiamond = m_diamondGrid[tx][ty];
    }
    m_swapInfo = {x, y, dir};
    // Both gems are remembered before changeDiamond() exchanges the cells. changeBack() compares
    // them with the cells later to see whether the swap is still in place.
    m_swapMoved = m_diamondGrid[x][y];
    m_swapPartner = m_swapDiamond;
    changeDiamond(dir, x, y, true);
    // The cells are already exchanged, so the gem at (x, y) is now the partner. The answer is
    // stored for the case where a cascade moves these gems before the check.
    m_swapMadeLine = checkMoveNowCanDo(gemAt(x, y), dir);
    scheduleOnce([this](float dt) { updateChangeDiamond(dt); }, kSwapCheckDelay, "updateChangeDiamond");
}

// The exchange is its own inverse: a second call with the same arguments puts both gems back,
// which is how changeBack() undoes a failed swap. The two local pointers keep the gems held while
// the grid cells are overwritten. If either cell is off the board or empty, only the sound plays.
void MainClearScene::changeDiamond(MOVEDIR dir, int x, int y, bool click) {
    const eng::Vec2 d = dirOffset(dir);
    const int tx = x + static_cast<int>(d.x), ty = y + static_cast<int>(d.y);
    if (inBoard(x, y) && inBoard(tx, ty) && m_diamondGrid[x][y] && m_diamondGrid[tx][ty]) {
        GemPtr a = m_diamondGrid[x][y], b = m_diamondGrid[tx][ty];
        a->diamondMove(tx, ty);
        b->diamondMove(x, y);
        b->setClickFlag(click);
        m_diamondGrid[x][y] = b;
        m_diamondGrid[tx][ty] = a;
    }
    playSound(35);
}

void MainClearScene::updateChangeDiamond(float) {
    changeBack(m_swapInfo);
}

// Expects the swap to be made already, with node in the starting cell and its partner one step
// along dir. It accepts a line of three through either gem, a colour special, or two specials that
// combine.
bool MainClearScene::checkMoveNowCanDo(DiamondNode* node, MOVEDIR dir) const {
    if (!m_selectDiamond || !m_swapDiamond || !node)
        return false;
    const eng::Vec2 d = dirOffset(dir);
    const int x = node->getRow(), y = node->getCol();
    const int px = x + static_cast<int>(d.x), py = y + static_cast<int>(d.y);
    DiamondNode* partner = gemAt(px, py);
    if (!partner)
        return false;
    // Exchanging two gems of the same kind leaves the colours on the board unchanged, so no new
    // line can come of it. Two specials go on to the combination test below.
    if (node->getType() == partner->getType() &&
        (node->getDiamondSType() == kSpecialNone || partner->getDiamondSType() == kSpecialNone))
        return false;
    auto pair = [&](KBallType k, int x1, int y1, int x2, int y2) {
        return sameKind(x1, y1, k) && sameKind(x2, y2, k);
    };
    // Windows through each gem in its new cell that leave out the other swapped gem.
    auto lines = [&](const DiamondNode* g, bool vertical, int away) {
        const int gx = g->getRow(), gy = g->getCol();
        const KBallType k = g->getType();
        if (vertical) {
            // The two cells beyond the gem on the side away from its partner. They are not
            // range-checked here, so sameKind() has to cope with cells off the board.
            if (pair(k, gx, gy + away, gx, gy + 2 * away))
                return true;
            // Three ways to lie in a row of three across: as its left end, its right end or its
            // middle. The limits fit columns 0 to 6: at gx = 4 the right-hand pair is 5 and 6.
            return (gx < 5 && pair(k, gx + 1, gy, gx + 2, gy)) ||
                   (gx > 1 && pair(k, gx - 2, gy, gx - 1, gy)) ||
                   (gx >= 1 && gx <= 5 && pair(k, gx - 1, gy, gx + 1, gy));
        }
        if (pair(k, gx + away, gy, gx + 2 * away, gy))
            return true;
        // The same three positions for an upright line, with limits that fit cells 0 to 7.
        return (gy <= 5 && pair(k, gx, gy + 1, gx, gy + 2)) || (gy >= 2 && pair(k, gx, gy - 2, gx, gy - 1)) ||
               (gy >= 1 && gy <= 6 && pair(k, gx, gy - 1, gx, gy + 1));
    };
    // For kMoveUp from (2, 3) the partner is at (2, 4), so node looks down at (2, 2) and (2, 1)
    // while the partner looks up at (2, 5) and (2, 6).
    const bool vertical = dir == kMoveUp || dir == kMoveDown;
    // "away" points from each gem away from its partner.
    const int nodeAway = vertical ? -static_cast<int>(d.y) : -static_cast<int>(d.x);
    if (lines(node, vertical, nodeAway) || lines(partner, vertical, -nodeAway))
        return true;
    // A colour special needs no line and no special partner; other specials count only when both
    // can combine.
    const kBallSpecialType a = node->getDiamondSType(), b = partner->getDiamondSType();
    if (a == kSpecialColour || b == kSpecialColour)
        return true;
    return specialsCombine(a) && specialsCombine(b);
}

void MainClearScene::changeBack(TempDiamondInfo info) {
    DiamondNode* node = gemAt(info.x, info.y);
    const eng::Vec2 d = dirOffset(info.dir);
    const DiamondNode* target = gemAt(info.x + static_cast<int>(d.x), info.y + static_cast<int>(d.y));
    // A swap made while a cascade runs can have its gems cleared by the cascade's next pass, or moved on by
    // its fall, before this check. Then the cells hold other gems: the swap counts only when it made a line
    // where it landed (the cascade resolves it), and otherwise spends nothing, as there is nothing to swap
    // back.
    const bool movedOn = m_swapMoved && m_swapPartner &&
                         (node != m_swapPartner.get() || target != m_swapMoved.get() ||
                          m_swapMoved->getIsRemove() || m_swapPartner->getIsRemove());
    // Dropped once compared, so that the scene does not hold on to gems that have left the board.
    m_swapMoved = m_swapPartner = nullptr;
    const bool valid = movedOn ? m_swapMadeLine : checkMoveNowCanDo(node, info.dir);
    if (valid) {
        m_swapMatched = true;
        if (!movedOn)
            removeCard(node, info.dir);
        // Only a valid swap costs a move, makes the monster's attack due and counts towards the
        // shield. A failed one is free.
        m_canSwap = true;
        ++m_stepCount;
        m_monsterAtkDue = true;
        if (m_shieldOn)
            ++m_shieldMoves;
    } else {
        m_swapMatched = false;
        m_canSwap = true;
        // Forgetting the selection makes the next tap a first tap and not the second half of the
        // failed pair.
        m_selectDiamond = nullptr;
        if (!movedOn)
            changeDiamond(info.dir, info.x, info.y, false);
    }
}

// One pass of the cascade. If getEmptyVect() finds something, the combo grows, the groups are
// cleared and the damage is dealt, and it returns true; otherwise the chain is over and the board
// is declared stable.
bool MainClearScene::removeCard(DiamondNode* node, MOVEDIR dir) {
    m_skillDoneTick = 0;
    m_roundHurt = 0;
    m_canSwap = true;
    const bool found = getEmptyVect(node, dir);
    if (found) {
        ++m_combNum;
        m_maxComb = std::max(m_maxComb, m_combNum);
        m_boardStable = false;
        playSound(18, m_combNum);
        clearNum_ordinary();
        for (int k = 0; k < 8; ++k) {
            if (m_clearGroups[k].empty())
                continue;
            // The combo number and the damage are worked out while the group is still there,
            // before clearCard().
            showCombNum(m_clearGroups[k], m_combNum);
            m_roundHurt = calculateHurt(m_combNum);
            clearCard();
            if (m_gameModel == 1)
                bloodDiamondUp();
        }
        const std::map<int, int> counts = RecordClearDiamondNum();
        m_iceRoundNum = 0;
        playerHurtCount(m_roundHurt, m_combNum, counts);
        return true;
    }
    // Must run before m_combNum is reset below. Chains of 4 to 6 get praise 0, 7 to 10 praise 1
    // and longer ones praise 2.
    if (m_combNum >= 4)
        showCombPraise(m_combNum <= 6 ? 0 : m_combNum <= 10 ? 1 : 2);
    startTipsUpdate();
    m_combNum = 0;
    m_boardStable = true;
    releaseStuckGuide();
    return false;
}
