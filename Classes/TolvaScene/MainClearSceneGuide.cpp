// Where the battle meets the tutorial: the guided moves of the first stage, and the steps shown over the
// battle (each a guide layer with tag 1000).
#include "TolvaData/CPlayerGuideInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CSingleton.h"
#include "layers/PlayerGuideLayer.h"

namespace {
constexpr int kFirstGuidedStep = 5;
constexpr int kSkillGuideStep = 12;
constexpr int kRecolourGuideIndex = 24;

CPlayerGuideInfo* guide() {
    return CSingleton<CPlayerGuideInfo>::getInstance();
}
} // namespace

// The first stage guides its moves until the player has won it once; a returning player plays it
// freely.
bool MainClearScene::guidedFirstStage() const {
    return m_stageInfo && m_stageInfo->id == 0 && CSingleton<CStageInfo>::getInstance()->getCurrnetStage() == 0;
}

MoveLimit MainClearScene::stageMoveLimit() const {
    return guidedFirstStage() ? MoveLimit{false, kMoveLeft} : MoveLimit{true, kMoveNone};
}

void MainClearScene::showGuideStep(int step, eng::Node* parent) {
    if (!parent)
        return;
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
    m_touchedBoard = false;
    CPlayerGuideInfo* g = guide();
    auto next = [&](int off, MoveLimit limit, int on) {
        g->setGuideOn(off, false);
        removeGuideStep();
        m_moveLimit = limit;
        if (on >= 0) {
            g->setGuideOn(on, true);
            showGuideStep(on, m_uiRoot);
        }
    };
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
    if (guide()->getGuideOn(kSkillGuideStep))
        removeGuideStep();
}

void MainClearScene::recolourGuide() {
    if (guide()->getGuideIndex() != kRecolourGuideIndex)
        return;
    m_gameOver = false;
    const _PlayerGuideInfo* r = guide()->getInfoById(kRecolourGuideIndex);
    if (!r || r->nextIndex < 0)
        return;
    guide()->setGuideIndex(r->nextIndex);
    showGuideStep(r->nextIndex, getParent());
}
