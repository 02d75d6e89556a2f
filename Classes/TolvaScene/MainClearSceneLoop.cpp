// The battle's per-frame step, the pause button and the back key, and the restart from the results.
#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "layers/PauseLayer.h"

namespace {
constexpr float kPressedScale = 1.05f;
} // namespace

void MainClearScene::update(float) {
    if (m_resumePending && !CGameTools::getInstance()->getGamePause()) {
        m_resumePending = false;
        resumeMyGame(false);
    }
    CPlayerInfo* player = CSingleton<CPlayerInfo>::getInstance();
    if (player->getRestartGame()) {
        player->setRestartGame(false);
        restartGame();
    }
}

void MainClearScene::ClickButtonBackmjc(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    clearTips();
    switch (type) {
    case eng::ui::TouchEventType::BEGAN:
        sender->setScale(kPressedScale);
        return;
    case eng::ui::TouchEventType::MOVED:
    case eng::ui::TouchEventType::CANCELED:
        sender->setScale(1.0f);
        return;
    case eng::ui::TouchEventType::ENDED:
        break;
    }
    playSound(kSoundButton);
    sender->setScale(1.0f);
    if (sender->getUserData() == kHudPause)
        openPause();
}

void MainClearScene::onKeyReleased(eng::KeyCode code) {
    if (code != eng::KeyCode::Back)
        return;
    if (eng::Node* dialog = getChildByTag(kDialogTag)) {
        dialog->removeFromParent();
        return;
    }
    openPause();
}

void MainClearScene::openPause() {
    CLayerManager* layers = CLayerManager::getInstance();
    if (layers->getPauseLayerOpen())
        return;
    layers->setPauseLayerOpen(true);
    playSound(kSoundPanel);
    CGameTools::getInstance()->setGamePause(true);
    m_resumePending = true;
    pauseMyGame();
    eng::Ptr<PauseLayer> pause = PauseLayer::create();
    pause->showLayer(PauseLayer::kInBattle);
    addChild(pause.get(), kPauseDepth);
}

void MainClearScene::restartGame() {
    // The board is dealt anew below, so the old one is not refilled first.
    resumeMyGame(true);
    m_combNum = 0;
    m_clearTotals.clear();
    m_stepCount = 0;
    clearBoard();
    initUIData();
    dealBoard();
    clearTips();
    m_iceTotalNum = 0;
}
