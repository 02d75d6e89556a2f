/*
 * Shows one picture and, after kShowSeconds, replaces the running scene with the title screen.
 */
#include "TolvaScene/LogoScene.h"

#include "TolvaScene/GameStartScene.h"
#include "TolvaScene/SceneFactory.h"
#include "engine/director/Director.h"
#include "engine/sprite/Sprite.h"

eng::Ptr<eng::Scene> LogoScene::createScene() {
    return createSceneWith<LogoScene>();
}

bool LogoScene::init() {
    auto logo = eng::Sprite::create("Image/logo.png");
    // With the anchor in the lower left corner, position (0, 0) lines that corner up with the
    // layer's origin.
    logo->setAnchorPoint({0, 0});
    logo->setPosition(0, 0);
    logo->setContentSize({540, 960});
    logo->setName("logo");
    addChild(logo.get());
    scheduleOnce([this](float dt) { Loading(dt); }, kShowSeconds, "Loading");
    return true;
}

void LogoScene::Loading(float) {
    if (auto next = GameStartScene::createScene())
        eng::Director::instance().replaceScene(next);
}
