#include "AppDelegate.h"

#include "TolvaData/CGameData.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaScene/LogoScene.h"
#include "TolvaTools/CSingleton.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"

namespace {
void commitProgress() {
    CGameData::getInstance()->flushToUserDefaultImpl();
    eng::UserDefault::instance().checkpoint();
}
} // namespace

void AppDelegate::installView() {
    eng::Director& director = eng::Director::instance();
    if (!director.getView())
        director.setView(eng::View::create(kWindowTitle, {kDesignWidth, kDesignHeight}));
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
    commitProgress();
    eng::Director::instance().stopAnimation();
    eng::AudioEngine::instance().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
    // Through the music switch: music the player turned off stays off.
    CSingleton<CMusicInfo>::getInstance()->resumeBackGroundMusic();
}

AppDelegate::~AppDelegate() {
    commitProgress();
}
