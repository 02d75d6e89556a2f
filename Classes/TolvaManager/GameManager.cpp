/*
 * Drives a loading run from the request to the change of scene. startLoading() builds the queue
 * and starts it; from then on update() makes one event pass per frame, in which the task handler
 * runs a step and calls done(), so that the queue requests the next one. The last progress report
 * dispatches the completion event, whose handler switches to the scene of m_targetState, clears
 * the old screen and frees the queue. The passes depend on startUpdate() having scheduled
 * update().
 */
#include "TolvaManager/GameManager.h"

#include <chrono>

#include "TolvaData/CGameData.h"
#include "TolvaData/SavedValue.h"
#include "TolvaData/SettingsKeys.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaManager/LoadingEventType.h"
#include "TolvaManager/LoadingTaskEventData.h"
#include "TolvaManager/SaveNotice.h"
#include "TolvaScene/DialogShowSeene.h"
#include "TolvaScene/GameMenuScene.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/SpineHelper.h"
#include "TolvaTools/UiLayoutCache.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

GameManager* GameManager::getInstance() {
    // Kept for the whole run; the node is never freed while the app runs.
    static eng::Ptr<GameManager> instance(new GameManager);
    return instance.get();
}

GameManager::GameManager() {
    openEventCenter();
    // The lambda goes through m_eventCenter at each call, so it keeps working after
    // openEventCenter() has put a new center in place.
    LoadingTask::setDispatcher([this](const marzenevents::Event& e) { dispatchEvent(e); });
}

void GameManager::openEventCenter() {
    using marzenevents::Event;
    m_eventCenter = std::make_unique<marzenevents::EventCenter>();
    // Mode 4 keeps every pending task event, while mode 1 below keeps a single completion event,
    // so a run is closed once.
    m_eventCenter->registerEventType(
        {kEventLoadingTask, 4}, [this](const Event& e) { eventHandlerLoadingTask(e); }, 0);
    m_eventCenter->registerEventType(
        {kEventLoadingComplete, 1}, [this](const Event& e) { eventHandlerLoadingTaskComplet(e); }, 0);
}

// Not to be called from an event callback: replacing the center would destroy it in the middle of
// its own pass.
void GameManager::abandonLoading() {
    if (!m_loadingQueue)
        return;
    if (m_loadingNode)
        m_loadingNode->removeChildByTag(kLoadingTag);
    m_loadingNode = nullptr;
    openEventCenter(); // its pending events point at the tasks freed below
    m_loadingQueue->dispose();
    m_loadingQueue.reset();
}

void GameManager::startUpdate() {
    scheduleUpdate();
}

void GameManager::update(float) {
    m_eventCenter->handleEvents();
}

void GameManager::dispatchEvent(const marzenevents::Event& event) {
    m_eventCenter->dispatchEvent(event);
}

// A second value for the same key replaces the first; values are not summed here.
void GameManager::saveGameData(const std::string& key, int value) {
    m_pendingResults[key] = value;
}

void GameManager::startLoading(GAMESRATE target, eng::Node* owner, float seconds) {
    // A second request while a run is going would free the tasks its pending events point at.
    if (m_loadingQueue) {
        eng::log("a loading run is already going; the request for state %d is ignored", target);
        return;
    }
    if (!owner)
        return;
    UiLayoutCache::getInstance()->clearAll();
    m_workSeconds = 0;
    m_startedAt = eng::Clock::instance().now();
    m_loadingNode = owner;
    m_targetState = target;
    m_loadingQueue = createLoadingQuene(target, true, seconds);
    // The listener has to be in place before start(), because an empty queue reports 0 of 0 from
    // inside that call.
    m_loadingQueue->addTaskEventListener([this](int done, int total) { loadingProcessing(done, total); });
    m_loadingQueue->start();

    CGameTools* tools = CGameTools::getInstance();
    auto loading =
        eng::SkeletonAnimation::createWithFile(tools->getResRealUrl(kRealUrlSpine, "loading/skeleton.json"),
                                               tools->getResRealUrl(kRealUrlSpine, "loading/loading.atlas"));
    // The animation is optional: without it the run goes on and ends in the same way.
    if (loading) {
        loading->setPosition(eng::Director::instance().getWinCenter());
        loading->setAnimation(0, "action1", true);
        loading->setName("loading");
        owner->addChild(loading.get(), kLoadingDepth, kLoadingTag);
    }
}

// This is called from inside the queue's taskDone(), which still uses the queue afterwards. Ending
// the run through an event puts off freeing the queue to the next pass. With 18 tasks, 17 of 18
// does nothing and 18 of 18 dispatches.
void GameManager::loadingProcessing(int done, int total) {
    if (done >= total)
        dispatchEvent(marzenevents::Event(kEventLoadingComplete, nullptr, -1.0f));
}

void GameManager::eventHandlerLoadingTask(const marzenevents::Event& event) {
    auto* data = dynamic_cast<LoadingTaskEventData*>(event.data.get());
    if (!data || !data->getTask())
        return;
    LoadingTask* task = data->getTask();
    const auto began = std::chrono::steady_clock::now();
    if (!task->doTask())
        ENG_FAIL("loading task failed!");
    // Only the step itself is timed, so the log can set the work done against the whole length of
    // the run, waiting included.
    m_workSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    task->done();
}

void GameManager::eventHandlerLoadingTaskComplet(const marzenevents::Event&) {
    eng::Ptr<GameManager> keep(this); // leaving the owner below detaches this node
    eng::log("loading run to state %d: %d tasks, %.1f ms of work over %.2f s", m_targetState,
             m_loadingQueue ? m_loadingQueue->getTotal() : 0, m_workSeconds * 1000,
             eng::Clock::instance().now() - m_startedAt);
    // The local pointer holds the old screen through the change of scene, since its children are
    // still removed further down.
    const eng::Ptr<eng::Node> owner = std::move(m_loadingNode);
    if (owner)
        owner->removeChildByTag(kLoadingTag);
    eng::Director& director = eng::Director::instance();
    switch (m_targetState) {
    case kStateMainMenu:
        CLayerManager::getInstance()->setPauseLayerOpen(false);
        if (auto menu = GameMenuScene::createScene())
            director.replaceScene(menu);
        break;
    // The story dialog comes up on first entry until the saved flag says that it has been seen.
    case kStateFirstEntry: {
        const bool storySeen =
            SavedValue::readBool(SettingsKeys::kIsHavePlot, SettingsKeys::kIsHavePlotDefault);
        if (auto next = storySeen ? GameMenuScene::createScene() : DialogShowSeene::createScene())
            director.replaceScene(next);
        break;
    }
    case kStateBattle:
        if (auto battle = MainClearScene::createScene())
            director.replaceScene(battle);
        break;
    default:
        break;
    }
    SaveNotice::showPending();
    if (owner)
        owner->removeAllChildren();
    if (m_loadingQueue)
        m_loadingQueue->dispose();
    // Until here isLoading() is true, so a loading request made while the next scene is being
    // created is ignored.
    m_loadingQueue.reset();
    SpineHelper::autoClear();
}
