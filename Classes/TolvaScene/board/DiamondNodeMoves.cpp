/*
 * Runs a gem's moves as timed actions: swapping, rebounding, falling and leaving the board. Most
 * moves first stop the running ones, and those that change the cell store it at once, so the rules
 * see the new cell while the picture is still on its way. Removal ends in leaveBoard, which
 * detaches the node and can tell the listener.
 */
#include "TolvaScene/board/DiamondNode.h"

#include "TolvaData/CMusicInfo.h"
#include "effects/EffectType.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseBounceOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"

#include <vector>

namespace {
constexpr float kSwapSeconds = 0.2f;
constexpr float kSwapBackSeconds = 0.15f;
constexpr float kPulseSeconds = 0.075f;
constexpr float kReboundSeconds = 0.2f;
constexpr float kReboundDistance = 20;
constexpr float kFallSeconds = 0.5f;
constexpr float kFallRowDelay = 0.1f;
constexpr float kSerpentineStep = 0.02f;
constexpr float kRemoveSeconds = 0.1f;
constexpr float kRemoveScale = 1.5f;
constexpr float kSweepStep = 0.05f;
constexpr float kSweepBurstSeconds = 0.5f;
constexpr int kRemoveZOrder = 20;

eng::Ptr<eng::FiniteTimeAction> bounceTo(float seconds, eng::Vec2 to) {
    return eng::EaseBounceOut::create(eng::MoveTo::create(seconds, to));
}
} // namespace

// Once removal has started its action must survive, because leaveBoard runs at the end of it.
void DiamondNode::stopMoves() {
    if (!m_isRemove)
        stopAllActions();
}

void DiamondNode::diamondMoveDownInfoSet(int x, int y) {
    if (m_clickIcon)
        m_clickIcon->setVisible(false);
    m_row = x;
    m_col = y;
    // The number follows the cell: (2, 3) gives 2 + 21 + 1 = 24.
    m_id = cellNumber(x, y);
}

void DiamondNode::diamondMove(int x, int y) {
    stopMoves();
    diamondMoveDownInfoSet(x, y);
    // The selected gem swells while its partner shrinks, and both return to full size.
    const float pulse = m_clickFlag ? 1.2f : 0.8f;
    auto move = eng::Spawn::create({bounceTo(kSwapSeconds, cellCentre(x, y)),
                                    eng::Sequence::create({eng::ScaleTo::create(kPulseSeconds, pulse),
                                                           eng::ScaleTo::create(kPulseSeconds, 1.0f)})});
    move->setTag(kMoveActionTag);
    runAction(move);
}

// Moves only the picture: row, column and id stay as they are, so the caller must have them right
// already.
void DiamondNode::diamondMoveOnle(int x, int y) {
    stopMoves();
    if (m_clickIcon)
        m_clickIcon->setVisible(false);
    auto move = bounceTo(kSwapBackSeconds, cellCentre(x, y));
    move->setTag(kMoveBackActionTag);
    runAction(move);
}

void DiamondNode::diamondRebound(MOVEDIR dir) {
    eng::Vec2 offset;
    switch (dir) {
    case kMoveUp:
        offset = {0, kReboundDistance};
        break;
    case kMoveLeft:
        offset = {-kReboundDistance, 0};
        break;
    case kMoveRight:
        offset = {kReboundDistance, 0};
        break;
    case kMoveDown:
        offset = {0, -kReboundDistance};
        break;
    default:
        return;
    }
    stopMoves();
    // The second step undoes the first, so the gem ends where it began and its cell is unchanged.
    runAction(eng::Sequence::create({eng::MoveBy::create(kReboundSeconds, offset),
                                     eng::MoveBy::create(kReboundSeconds, {-offset.x, -offset.y})}));
}

void DiamondNode::diamondMoveDown(int x, int y, int delayIndex) {
    stopMoves();
    diamondMoveDownInfoSet(x, y);
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kFallRowDelay * delayIndex), bounceTo(kFallSeconds, cellCentre(x, y))}));
}

void DiamondNode::diamondMoveDown(eng::Ptr<eng::FiniteTimeAction> sequence, int fromX, int fromY, int toX,
                                  int toY) {
    stopMoves();
    // The new cell comes from setLogicPos, which must be called first. The from and to arguments
    // only go to the listener, and both updates happen even when there is no sequence to run.
    m_row = m_logicRow;
    m_col = m_logicCol;
    m_id = cellNumber(m_logicRow, m_logicCol);
    if (sequence)
        runAction(sequence);
    if (m_parent)
        m_parent->changeDiamondMapPos(fromX, fromY, toX, toY);
}

void DiamondNode::initDownType(int delayIndex) {
    // Type -1 takes its delay from delayIndex; the other types work it out from the cell.
    if (m_downType == -1)
        diamondMoveDown(m_row, m_col, delayIndex);
    else
        initDiamondDown(m_row, m_col);
}

void DiamondNode::initDiamondDown(int x, int y) {
    stopMoves();
    diamondMoveDownInfoSet(x, y);
    // Lower rows start first: row 3 waits 0.3 seconds.
    float delay = kFallRowDelay * y;
    bool lands = true;
    eng::Ptr<eng::FiniteTimeAction> move = bounceTo(kFallSeconds, cellCentre(x, y));
    if (m_downType == 0) {
        // The whole row falls together, so only its last column plays the landing sound.
        lands = x == 6;
    } else if (m_downType == 1) {
        // Odd rows fill from the right, even rows from the left; the row's last gem sounds its landing.
        const bool odd = y % 2 == 1;
        // In row 1 the gem at x 6 waits 0.1 + 0.02 = 0.12 seconds and the one at x 0 waits 0.24,
        // so x 0 lands last.
        delay += kSerpentineStep * (odd ? 7 - x : x);
        lands = odd ? x == 0 : x == 6;
    } else {
        // Any other type falls without a bounce, and each gem sounds its own landing.
        move = eng::MoveTo::create(kFallSeconds, cellCentre(x, y));
    }
    std::vector<eng::Ptr<eng::FiniteTimeAction>> steps{eng::DelayTime::create(delay), move};
    if (lands)
        steps.push_back(eng::CallFunc::create([this] { playSound(kSoundGemsLand); }));
    runAction(eng::Sequence::create(std::move(steps)));
}

void DiamondNode::leaveBoard(bool notify) {
    setVisible(false);
    // Leaving the parent may drop the last reference, and the listener still needs the gem
    // afterwards.
    eng::Ptr<DiamondNode> keep(this);
    removeFromParent();
    if (notify && m_parent)
        m_parent->onDiamondRemoved(this);
}

// Neither flags the gem as removed nor frees its logic cell; clearByAll frees the cell itself.
void DiamondNode::clearAllRemove(int x, int y) {
    stopMoves();
    // The sweep runs down the board from the top row, back and forth.
    const float along = y % 2 == 1 ? x : 6 - x;
    // The top row starts at 0 for x 0 and ends at 0.3 for x 6. The next row begins at x 6 with
    // 0.35, and the last gem, at (0, 0), waits 2.45 + 0.3 = 2.75 seconds.
    const float delay = kSweepStep * (49 - 7 * y) + kSweepStep * along;
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay),
         eng::CallFunc::create([this] { addGemEffect(kEffectRemove, -1, kRemoveZOrder, 0); }),
         eng::DelayTime::create(kSweepBurstSeconds), eng::CallFunc::create([this] { leaveBoard(true); })}));
}

void DiamondNode::diamondRemove(bool notify) {
    // Stops everything, even an earlier removal, so a second call restarts the removal instead of
    // running two. The flag set next then shields the new action from stopMoves, and the logic
    // cell is freed before the gem has faded from view.
    stopAllActions();
    m_isRemove = true;
    outLogicPos(m_row, m_col);
    runAction(eng::Sequence::create({eng::ScaleTo::create(kRemoveSeconds, kRemoveScale),
                                     eng::CallFunc::create([this, notify] { leaveBoard(notify); })}));
}
