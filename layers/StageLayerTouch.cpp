// Dragging the map, tapping its stage buttons, and the return check after a battle.
#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CPlayerGuideInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaScene/GameMenuScene.h"
#include "TolvaTools/CSingleton.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "layers/PromptBoxLayer.h"
#include "layers/ReadyGameLayer.h"
#include "layers/StageLayer.h"

namespace {

constexpr float kPressedScale = 1.05f;

CStageInfo* stages() {
    return CSingleton<CStageInfo>::getInstance();
}

CPlayerGuideInfo* guide() {
    return CSingleton<CPlayerGuideInfo>::getInstance();
}

} // namespace

// The integer division rounds down to the ten. With current at 23 the next multiple is 30, so
// locked stages up to 34 prompt and 35 onward stay silent.
bool StageLayer::promptsWhenLocked(int stage, int current) {
    return stage > current && stage - (current / 10 * 10 + 10) <= kPromptReach;
}

// Holds the map over the window. In a window 720 wide, a map 1500 wide may sit from x -780 to 0;
// downward it may go kTopMargin further, as the top bar hides that strip. The upper limit is
// applied last, so a map smaller than the window rests at 0.
void StageLayer::setBGPosition() {
    if (!m_bg)
        return;
    const eng::Size win = eng::Director::instance().getWinSize();
    const eng::Size map = m_bg->getContentSize();
    eng::Vec2 at = m_bg->getPosition();
    if (at.x < win.width - map.width)
        at.x = win.width - map.width;
    if (at.x > 0)
        at.x = 0;
    if (at.y < win.height - map.height - kTopMargin)
        at.y = win.height - map.height - kTopMargin;
    if (at.y > 0)
        at.y = 0;
    m_bg->setPosition(at);
}

void StageLayer::listenToTouches() {
    auto listener = eng::TouchAllAtOnceListener::create();
    listener->onTouchesBegan = [this](const std::vector<eng::Touch*>& touches) { onTouchesBegan(touches); };
    listener->onTouchesMoved = [this](const std::vector<eng::Touch*>& touches) {
        if (m_touchCount == 1)
            moveOneTouch(touches);
    };
    // A cancelled touch (scene change, app to the background) never ends; counting it on would keep
    // the next drag from moving the map.
    listener->onTouchesEnded = [this](const std::vector<eng::Touch*>&) { m_touchCount = 0; };
    listener->onTouchesCancelled = [this](const std::vector<eng::Touch*>&) { m_touchCount = 0; };
    addEventListener(listener);
}

void StageLayer::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    if (touches.empty())
        return;
    // Finger and map positions are noted together, because moveOneTouch() works out each new
    // position from this pair.
    m_touchStart = touches.front()->getLocation();
    m_bgStart = m_bg ? m_bg->getPosition() : eng::Vec2{};
    m_dragged = false;
    const int count = static_cast<int>(touches.size());
    // Fingers may land in one event or one after another: two or more at once set the count, a
    // single one adds to it. Either way two fingers give 2, and the map does not follow them.
    m_touchCount = count >= 2 ? count : m_touchCount + 1;
}

void StageLayer::moveOneTouch(const std::vector<eng::Touch*>& touches) {
    // The tutorial's first step points at stage 1 and keeps the map still under it.
    if (!m_bg || touches.empty() || guide()->getGuideIndex() == 0)
        return;
    const eng::Vec2 moved = touches.front()->getLocation() - m_touchStart;
    // Once set it stays set until the next touch begins, so a finger that returns to its start
    // still counts as dragging. The map follows shorter moves too; the slop only decides whether
    // lifting is still a tap.
    m_dragged = m_dragged || moved.length() > kTapSlop;
    // Measured from the start of the touch and not added step by step, so a finger that overshoots
    // an edge picks the map up at the same spot on its way back.
    m_bg->setPosition(m_bgStart + moved);
    setBGPosition();
}

void StageLayer::ClickButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    switch (type) {
    case eng::ui::TouchEventType::BEGAN:
        sender->setScale(kPressedScale);
        break;
    case eng::ui::TouchEventType::MOVED:
    case eng::ui::TouchEventType::CANCELED:
        sender->setScale(1.0f);
        break;
    case eng::ui::TouchEventType::ENDED:
        sender->setScale(1.0f);
        // The flag of this touch is still valid here, since it is cleared only when the next touch
        // begins.
        if (m_dragged)
            break;
        CSingleton<CMusicInfo>::getInstance()->playEngine(kSoundButton, -1);
        onStageChosen(sender->getUserData());
        break;
    }
}

void StageLayer::onStageChosen(int stage) {
    // Recorded before the lock is tested, so a tap on a locked stage changes the chosen stage as
    // well.
    stages()->setClickStage(stage);
    // The first tap on a stage ends this tutorial step, locked or not, and moving to index 1 also
    // frees the map for dragging.
    if (guide()->getGuideIndex() == 0) {
        guide()->setGuideIndex(1);
        if (GameMenuScene* m = menu(); m && m->getChildByTag(GameMenuScene::kGuideTag))
            m->removeChildByTag(GameMenuScene::kGuideTag);
    }
    const int current = stages()->getCurrnetStage();
    if (stage > current) {
        if (promptsWhenLocked(stage, current))
            PromptBoxLayer::showGuarded(this, kLockedPrompt, 0, kPromptDepth);
        return;
    }
    openPreparation(true);
}

// Takes no stage: the choice must already stand in CStageInfo. Nothing happens without a menu as
// parent or while the open flag is up.
void StageLayer::openPreparation(bool raiseRefresh) {
    CLayerManager* layers = CLayerManager::getInstance();
    GameMenuScene* m = menu();
    if (!m || layers->getReadyGameLayerOpen())
        return;
    auto* prepare = dynamic_cast<ReadyGameLayer*>(m->getChildByTag(GameMenuScene::kReadyGameLayerTag));
    // Without the screen the open flag would stay up with nothing to close it, and no stage could
    // be opened again.
    if (!prepare) {
        ENG_FAIL("the menu has no preparation screen");
        return;
    }
    layers->setReadyGameLayerOpen(true);
    m->setButtonShow(0);
    prepare->setVisible(true);
    prepare->upDateUI();
    if (raiseRefresh)
        layers->setMainSceneUpdate(true);
}

// A value of 2 first moves the choice to the current stage and then opens the screen; 1 opens it
// with the choice as it stands. Other values open nothing.
void StageLayer::gameOverUpdate(float) {
    switch (stages()->getNewStageOpen()) {
    case 2:
        stages()->setClickStage(stages()->getCurrnetStage());
        [[fallthrough]];
    case 1:
        openPreparation(false);
        break;
    default:
        break;
    }
}

// Null while the layer has no parent or hangs under another kind of node; callers test for it.
GameMenuScene* StageLayer::menu() const {
    return dynamic_cast<GameMenuScene*>(getParent());
}
