#include "TolvaScene/GameMenuScene.h"

#include "TolvaScene/SceneFactory.h"
#include "engine/director/Director.h"
#include "engine/sprite/Sprite.h"

eng::Ptr<eng::Scene> GameMenuScene::createScene() {
    return createSceneWith<GameMenuScene>();
}

GameMenuScene* GameMenuScene::running() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene)
        return nullptr;
    for (const eng::Ptr<eng::Node>& child : scene->getChildren())
        if (auto* menu = dynamic_cast<GameMenuScene*>(child.get()))
            return menu;
    return nullptr;
}

bool GameMenuScene::init() {
    auto background = eng::Sprite::create("Image/menu_bg.png");
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    background->setContentSize(eng::Director::instance().getWinSize());
    addChild(background.get());
    return true;
}

void GameMenuScene::initGameLayer() {}
void GameMenuScene::setButtonShow(int) {}
void GameMenuScene::setInfoShow(bool) {}
void GameMenuScene::setMenuButton() {}
void GameMenuScene::ClickButtonBack(eng::ui::Widget*, eng::ui::TouchEventType) {}
void GameMenuScene::updateTiLiTime(float) {}
_DATETILI GameMenuScene::loadDateTili() const { return {}; }
void GameMenuScene::saveDateTili(const _DATETILI&) {}
void GameMenuScene::setTalentOn() {}
nlohmann::json GameMenuScene::reportState() const { return nlohmann::json::object(); }
