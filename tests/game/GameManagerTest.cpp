// Loading runs end to end on virtual time: the menu run applies a won battle's results in key order,
// commits, clears the pause flag and leaves the loading animation behind.

#include "FreshStoreTest.h"
#include "TolvaData/CItemInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaManager/GameManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"

namespace {

class GameManagerTest : public FreshStoreTest {
protected:
    void SetUp() override {
        FreshStoreTest::SetUp();
        eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);
        eng::AudioEngine::instance().setBackend(std::make_unique<eng::SilentAudioBackend>());
        m_oldSink = eng::setLogSink([](const std::string&) {});
        // The tables are read once per process: a second read would add their rows again.
        if (CSingleton<CStageInfo>::getInstance()->getStageInfo().empty()) {
            CGameData* data = CGameData::getInstance();
            data->loadPlayerInfo();
            data->loadItemInfo();
            data->loadStageInfo();
        }
        eng::Director::instance().reset();
        m_screen = eng::Layer::create();
        auto scene = eng::Scene::create();
        scene->addChild(m_screen.get());
        eng::Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::setLogSink(m_oldSink);
        FreshStoreTest::TearDown();
    }
    // Follows the calling protocol every screen uses, then runs frames until the scene changes.
    int runLoading(GAMESRATE target, float seconds) {
        GameManager* manager = GameManager::getInstance();
        manager->startUpdate();
        manager->startLoading(target, m_screen.get(), seconds);
        m_screen->addChild(manager);
        EXPECT_NE(m_screen->getChildByTag(GameManager::kLoadingTag), nullptr) << "the loading animation shows";
        eng::Scene* before = eng::Director::instance().getRunningScene();
        int frames = 0;
        while (eng::Director::instance().getRunningScene() == before && frames < 600) {
            eng::Director::instance().mainLoop();
            ++frames;
        }
        return frames;
    }
    eng::Ptr<eng::Layer> m_screen;
    eng::LogSink m_oldSink;
};

TEST_F(GameManagerTest, TheMenuRunAppliesAWonBattleAndMovesTheSelectionOn) {
    CItemInfo* items = CSingleton<CItemInfo>::getInstance();
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
    const int soulsBefore = items->getItemCount(0);
    const int expBefore = hero->getPlayerExp();
    stages->setClickStage(3);
    hero->setWinGame(true);
    CLayerManager::getInstance()->setPauseLayerOpen(true);

    GameManager* manager = GameManager::getInstance();
    manager->saveGameData("star", 1);
    manager->saveGameData("0", 2);
    manager->saveGameData("Exp", 50);
    manager->saveGameData("Exp", 60); // a key saved again keeps its last value
    const int frames = runLoading(kStateMainMenu, 0.8f);

    EXPECT_EQ(eng::Director::instance().getRunningScene()->getChildren().front()->describe(), "GameMenuScene");
    EXPECT_GE(frames, 48) << "0.8 s spread over the tasks";
    EXPECT_LT(frames, 120);
    EXPECT_EQ(items->getItemCount(0), soulsBefore + 2);
    EXPECT_EQ(hero->getPlayerExp(), expBefore + 60);
    EXPECT_EQ(stages->getStageStar(3), 1) << "the star belongs to the stage played";
    EXPECT_EQ(stages->getClickStage(), 4);
    EXPECT_TRUE(manager->getPendingResults().empty());
    EXPECT_FALSE(CLayerManager::getInstance()->getPauseLayerOpen());
    EXPECT_FALSE(manager->isLoading());
    EXPECT_EQ(store().getIntegerForKey("StageStar3", -1), 1) << "the run ends with a commit";
    hero->setWinGame(false);
}

TEST_F(GameManagerTest, ASecondRequestDuringARunIsIgnored) {
    GameManager* manager = GameManager::getInstance();
    manager->startUpdate();
    manager->startLoading(kStateMainMenu, m_screen.get(), 0.8f);
    m_screen->addChild(manager);
    manager->startLoading(kStateFirstEntry, m_screen.get(), 0.1f);
    EXPECT_EQ(manager->getTargetState(), kStateMainMenu);
    for (int i = 0; i < 200 && manager->isLoading(); ++i)
        eng::Director::instance().mainLoop();
    EXPECT_FALSE(manager->isLoading());
}

// The screen that asked may leave the scene before the run ends; the run still takes its animation off
// that screen at the end (under the address sanitizer a freed screen would show here).
TEST_F(GameManagerTest, ARunOutlivesTheScreenThatAskedForIt) {
    GameManager* manager = GameManager::getInstance();
    manager->startUpdate();
    eng::Ptr<eng::Layer> asked = eng::Layer::create();
    m_screen->addChild(asked.get());
    m_screen->addChild(manager);
    manager->startLoading(kStateMainMenu, asked.get(), 0.3f);
    eng::Director::instance().mainLoop();
    asked->removeFromParent();
    asked = nullptr;
    for (int i = 0; i < 200 && manager->isLoading(); ++i)
        eng::Director::instance().mainLoop();
    EXPECT_FALSE(manager->isLoading());
    const eng::Scene* now = eng::Director::instance().getRunningScene();
    EXPECT_EQ(now->getChildren().front()->describe(), "GameMenuScene");
}

} // namespace
