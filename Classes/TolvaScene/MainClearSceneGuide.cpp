// Where the battle meets the tutorial: the guided moves of the first stage, and the steps shown over the
// battle (each a guide layer with tag 1000).
#include "TolvaData/CPlayerGuideInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CSingleton.h"
#include "engine/base/Log.h"
#include "layers/PlayerGuideLayer.h"

namespace {
// Holds the first stage to one swipe direction at a time and shows the guide layer that goes with
// it. updateGuide puts up step 5, firstStageGuide moves on through 6, 7 and sometimes 8, and the
// allowed direction goes from left to down to right to free. CPlayerGuideInfo keeps the on flag of
// each step, while the visible layer hangs under a parent node with kGuideTag. releaseStuckGuide
// ends the lock when the board no longer offers the guided move.
constexpr int kFirstGuidedStep = 5;
constexpr int kSkillGuideStep = 12;
constexpr int kRecolourGuideIndex = 24;
constexpr int kLastGuidedStep = 8;

CPlayerGuideInfo* guide() {
    return CSingleton<CPlayerGuideInfo>::getInstance();
}
} // namespace

// The first stage guides its moves until the player has won it once; a returning player plays it
// freely.
bool MainClearScene::guidedFirstStage() const {
    return m_stageInfo && m_stageInfo->id == 0 &&
           CSingleton<CStageInfo>::getInstance()->getCurrnetStage() == 0;
}

MoveLimit MainClearScene::stageMoveLimit() const {
    return guidedFirstStage() ? MoveLimit{false, kMoveLeft} : MoveLimit{true, kMoveNone};
}

void MainClearScene::showGuideStep(int step, eng::Node* parent) {
    if (!parent)
        return;
    // Takes away the layer already shown, so a parent holds one step at a time.
    parent->removeChildByTag(kGuideTag);
    eng::Ptr<PlayerGuideLayer> layer = PlayerGuideLayer::create();
    layer->showLayer(step);
    parent->addChild(layer.get(), kGuideDepth, kGuideTag);
}

void MainClearScene::removeGuideStep() {
    if (m_uiRoot)
        m_uiRoot->removeChildByTag(kGuideTag);
}

void MainClearScene::updateGuide(float) {
    if (!guidedFirstStage())
        return;
    guide()->setGuideOn(kFirstGuidedStep, true);
    showGuideStep(kFirstGuidedStep, m_uiRoot);
}

// Each damage after a touch moves the tutorial on one step and frees the next direction, until the
// player moves freely.
void MainClearScene::firstStageGuide() {
    if (!m_stageInfo || m_stageInfo->id != 0 || !m_touchedBoard)
        return;
    // Used up here, so several damages after one touch advance a single step.
    m_touchedBoard = false;
    CPlayerGuideInfo* g = guide();
    // Closes step off, sets the new limit and opens step on; -1 for on means no step follows.
    auto next = [&](int off, MoveLimit limit, int on) {
        g->setGuideOn(off, false);
        removeGuideStep();
        m_moveLimit = limit;
        if (on >= 0) {
            g->setGuideOn(on, true);
            showGuideStep(on, m_uiRoot);
        }
    };
    // The branches must exclude each other: next switches on the following flag, so separate tests
    // would run through several steps in one call.
    if (g->getGuideOn(5))
        next(5, {false, kMoveDown}, 6);
    else if (g->getGuideOn(6))
        next(6, {false, kMoveRight}, 7);
    else if (g->getGuideOn(7))
        m_maxComb < 1 ? next(7, {false, kMoveRight}, 8) : next(7, {true, kMoveNone}, -1);
    else if (g->getGuideOn(8))
        next(8, {true, kMoveNone}, -1);
}

void MainClearScene::removeSkillGuide() {
    // Tested first so that the layer of another step is left alone.
    if (guide()->getGuideOn(kSkillGuideStep))
        removeGuideStep();
}

void MainClearScene::recolourGuide() {
    if (guide()->getGuideIndex() != kRecolourGuideIndex)
        return;
    m_gameOver = false;
    const _PlayerGuideInfo* r = guide()->getInfoById(kRecolourGuideIndex);
    // A negative nextIndex marks the end of the chain.
    if (!r || r->nextIndex < 0)
        return;
    guide()->setGuideIndex(r->nextIndex);
    showGuideStep(r->nextIndex, getParent());
}

// Three of kind in a row or column through (x, y) if it held kind, the cell (skipX, skipY) not counted.
bool MainClearScene::makesLine(int x, int y, KBallType kind, int skipX, int skipY) const {
    const auto same = [&](int cx, int cy) {
        // The cell the gem leaves must not count. Moving from (2,3) to (3,3) with a like gem at
        // (4,3) gives a run of 2; counting the old cell would make it 3.
        const DiamondNode* g = gemAt(cx, cy);
        return !(cx == skipX && cy == skipY) && g && !g->getIsRemove() && g->getType() == kind;
    };
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
        int run = 1;
        for (int k = 1; same(x + k * dx, y + k * dy); ++k)
            ++run;
        for (int k = 1; same(x - k * dx, y - k * dy); ++k)
            ++run;
        if (run >= 3)
            return true;
    }
    return false;
}

// Tries each swap in direction dir that starts inside spot. It is enough that either gem makes a
// line in its new cell, or that one of the two is special.
bool MainClearScene::guidedMoveLeft(const eng::Rect& spot, MOVEDIR dir) const {
    const eng::Vec2 d = dirOffset(dir);
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y) {
            const int tx = x + static_cast<int>(d.x), ty = y + static_cast<int>(d.y);
            const DiamondNode* a = gemAt(x, y);
            const DiamondNode* b = gemAt(tx, ty);
            if (!a || !b || !a->getDiamCanMove() || !b->getDiamCanMove() ||
                !spot.containsPoint(m_boardLayer->convertToWorldSpace(DiamondNode::cellCentre(x, y))))
                continue;
            if (a->getIsSpecail() || b->getIsSpecail() || makesLine(tx, ty, a->getType(), x, y) ||
                makesLine(x, y, b->getType(), tx, ty))
                return true;
        }
    return false;
}

void MainClearScene::releaseStuckGuide() {
    if (!m_stageInfo || m_stageInfo->id != 0 || m_moveLimit.free || !m_uiRoot)
        return;
    // With no layer under the tag the cast gives null and the lock stays as it is.
    const auto* layer = dynamic_cast<const PlayerGuideLayer*>(m_uiRoot->getChildByTag(kGuideTag));
    if (!layer || layer->getStep() < kFirstGuidedStep || layer->getStep() > kLastGuidedStep ||
        guidedMoveLeft(layer->getSpot(), m_moveLimit.dir))
        return;
    eng::log("guide step %d: no guided move left on the board, the board is free", layer->getStep());
    // The step is read before the layer is removed, as removal may destroy it.
    guide()->setGuideOn(layer->getStep(), false);
    removeGuideStep();
    m_moveLimit = {true, kMoveNone};
}
