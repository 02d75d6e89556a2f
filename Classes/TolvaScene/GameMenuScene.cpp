#include "TolvaScene/GameMenuScene.h"

#include "TolvaScene/SceneFactory.h"
#include "engine/director/Director.h"
#include "engine/sprite/Sprite.h"

eng::Ptr<eng::Scene> GameMenuScene::createScene() {
    return createSceneWith<GameMenuScene>();
}

bool GameMenuScene::init() {
    // A missing picture is reported by the sprite; the menu still works without it.
    auto background = eng::Sprite::create(kBackground);
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    background->setContentSize(eng::Director::instance().getWinSize());
    background->setName("menu_bg");
    addChild(background.get());
    return true;
}
