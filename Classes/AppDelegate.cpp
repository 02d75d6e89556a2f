/*
 * Ties the engine's notifications to the game's start, pause and end. Models stage progress in
 * CGameData, and commitProgress writes it to the settings store when the app goes to the
 * background, exits or is destroyed. The flag m_savedAtExit links the last two, so that the
 * destructor does not repeat an exit save.
 */
#include "AppDelegate.h"

#include "TolvaData/CGameData.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaManager/SaveNotice.h"
#include "TolvaScene/LogoScene.h"
#include "TolvaTools/CSingleton.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"

namespace {
// The answer is that of the commit; the checkpoint runs after a failed commit too.
bool commitProgress() {
    const bool saved = CGameData::getInstance()->flushToUserDefaultImpl();
    eng::UserDefault::instance().checkpoint();
    return saved;
}
} // namespace

void AppDelegate::installView() {
    eng::Director& director = eng::Director::instance();
    if (!director.getView())
        director.setView(eng::View::create(kWindowTitle, {kDesignWidth, kDesignHeight}));
    // Runs for a view that was already there as well, so both cases end up with the same design
    // size.
    director.getView()->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::ExactFit);
}

bool AppDelegate::applicationDidFinishLaunching() {
    installView();
    eng::Director& director = eng::Director::instance();
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    auto scene = LogoScene::createScene();
    if (!scene)
        return false;
    director.runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    SaveNotice::afterCommit(commitProgress());
    SaveNotice::showPending();
    eng::Director::instance().stopAnimation();
    eng::AudioEngine::instance().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
    // Through the music switch: music the player turned off stays off.
    CSingleton<CMusicInfo>::getInstance()->resumeBackGroundMusic();
}

bool AppDelegate::saveAtExit(std::string& reason) {
    // Set before the attempts, so the destructor does not try again even when both fail.
    m_savedAtExit = true;
    // Once more after a failure: a lock held for a moment by another program is let go by then.
    if (commitProgress() || commitProgress())
        return true;
    reason = eng::UserDefault::instance().saveProblem();
    return false;
}

std::string AppDelegate::applicationWillExit() {
    std::string reason;
    if (saveAtExit(reason))
        return {};
    return std::string(SaveNotice::kExitText) + reason;
}

AppDelegate::~AppDelegate() {
    if (!m_savedAtExit)
        commitProgress();
}
