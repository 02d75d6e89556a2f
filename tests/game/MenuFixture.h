#pragma once
// The main menu running headless on virtual time over the real tables and assets, with a fixed wall
// clock, a recording audio backend and fresh screen flags; the hero's stamina and vampire blood are set
// by each test.

#include "BoardFixture.h"
#include "ScreenProbe.h"
#include "TolvaData/CPlayerGuideInfo.h"
#include "TolvaData/SettingsKeys.h"
#include "TolvaScene/GameMenuScene.h"
#include "engine/base/Clock.h"
#include "engine/scene/NodeQuery.h"
#include "engine/ui/WidgetLookup.h"
#include "platform/AndroidCallBack.h"

#include <algorithm>

class MenuFixture : public BoardFixture {
protected:
    static constexpr int kBlood = 2;

    void SetUp() override {
        BoardFixture::SetUp();
        finishTutorial();
        m_audio = useSilentAudioAndMusic();
        resetTalents();
        AndroidCallBack::getInstance()->setCanPrompt(true);
        tweakStage(0, 0);
        // Both skill news already read, so no message box covers the frame.
        guides()->setGuideOn(GameMenuScene::kSecondSkillGuide, true);
        guides()->setGuideOn(GameMenuScene::kThirdSkillGuide, true);
    }
    void TearDown() override {
        eng::Director::instance().reset(); // the menu's teardown runs while the store is open
        eng::Clock::instance().useRealWallClock();
        CLayerManager::getInstance()->reset();
        AndroidCallBack::getInstance()->setCanPrompt(true);
        BoardFixture::TearDown();
    }

    static CPlayerGuideInfo* guides() { return CSingleton<CPlayerGuideInfo>::getInstance(); }
    static CPlayerInfo* hero() { return CSingleton<CPlayerInfo>::getInstance(); }
    static CItemInfo* items() { return CSingleton<CItemInfo>::getInstance(); }
    static void own(int item, int count) { items()->addItemCount(item, count - items()->getItemCount(item)); }

    // The current (highest open) and the chosen stage index, put back after the test.
    void tweakStage(int current, int chosen) {
        CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
        m_restore.push_back([stages, was = stages->getCurrnetStage(), click = stages->getClickStage()] {
            stages->setCurrnetStage(was);
            stages->setClickStage(click);
        });
        stages->setCurrnetStage(current);
        stages->setClickStage(chosen);
    }

    static void fixClock(const std::string& when) { ASSERT_TRUE(eng::Clock::instance().fixWallClock(when)); }

    // The clock as the menu saved it last time, committed as a run before this one left it.
    void saveClock(const _DATETILI& clock) {
        CGameData* data = CGameData::getInstance();
        data->putData(SettingsKeys::kTiLiMinute, clock.minute);
        data->putData(SettingsKeys::kTiLiHour, clock.hour);
        data->putData(SettingsKeys::kTiLiDay, clock.day);
        data->putData(SettingsKeys::kTiLiMonth, clock.month);
        data->putData(SettingsKeys::kTiLiNum, clock.tiliNum);
        restart();
    }

    // As the loading run before a menu does: a fresh layout cache, then the scene.
    GameMenuScene* buildMenu() {
        UiLayoutCache::getInstance()->clearAll();
        auto scene = GameMenuScene::createScene();
        if (!scene)
            return nullptr;
        eng::Director::instance().runWithScene(scene);
        frames(1);
        return GameMenuScene::running();
    }

    static nlohmann::json state() {
        const GameMenuScene* menu = GameMenuScene::running();
        return menu ? menu->reportState() : nlohmann::json::object();
    }

    static eng::ui::Widget* widget(const char* name) {
        GameMenuScene* menu = GameMenuScene::running();
        for (const auto& child : menu ? menu->getChildren() : std::vector<eng::Ptr<eng::Node>>{})
            if (auto* root = dynamic_cast<eng::ui::Widget*>(child.get()))
                if (eng::ui::Widget* found = eng::ui::seekWidgetByName(root, name))
                    return found;
        ADD_FAILURE() << "no widget " << name;
        return nullptr;
    }

    static void press(eng::Node* node) { pressCentre(node); }
    static void backKey() {
        eng::EventDispatcher::instance().keyPressed(eng::KeyCode::Back);
        eng::EventDispatcher::instance().keyReleased(eng::KeyCode::Back);
        frames(1);
    }

    int played(MusicId id) const {
        const std::string path = CSingleton<CMusicInfo>::getInstance()->getRealUrlWithId(id, -1);
        return static_cast<int>(
            std::count_if(m_audio->requests().begin(), m_audio->requests().end(),
                          [&](const std::string& line) { return line.find(path) != std::string::npos; }));
    }

    eng::SilentAudioBackend* m_audio = nullptr;
};
