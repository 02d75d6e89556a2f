// Pictures of the menu as players meet it: on the first start, a few stages in, at stage 40 with the
// first clouds gone and stars won, and the preparation screen of a stage with items. Each picture is
// checked for what it must show; `bash tools/shots.sh 'MenuShotsTest.*' docs` keeps them.

#include "MenuFixture.h"
#include "OffscreenShot.h"
#include "layers/StageLayer.h"

namespace {

class MenuShotsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Back at the menu the moment it was left: no stamina grows while away.
        fixClock("2026-04-05 10:00");
        saveClock({0, 10, 5, 3, 0});
    }
    // Progress up to `current`, every won stage with a star grade that varies along the road.
    GameMenuScene* menuAt(int current) {
        CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
        std::vector<int> was;
        for (int i = 0; i < StageLayer::kStageCount; ++i)
            was.push_back(stages->getStageStar(i));
        m_restore.push_back([stages, was] {
            for (int i = 0; i < static_cast<int>(was.size()); ++i)
                stages->setStageStar(i, was[i]);
        });
        for (int i = 0; i < StageLayer::kStageCount; ++i)
            stages->setStageStar(i, i < current ? (i * 5 + 2) % 3 : -1);
        tweakStage(current, current);
        GameMenuScene* menu = buildMenu();
        frames(30);
        return menu;
    }
    static nlohmann::json map() {
        auto* layer =
            dynamic_cast<StageLayer*>(GameMenuScene::running()->getChildByTag(GameMenuScene::kStageLayerTag));
        return layer ? layer->reportState() : nlohmann::json::object();
    }
    // How many of a row of points across the picture are lit, not the black behind an empty screen.
    static int litAcross(const OffscreenShot& shot, float y) {
        int lit = 0;
        for (float x = 20; x < 540; x += 40)
            lit += shot.brightness(x, y) > 60;
        return lit;
    }
};

TEST_F(MenuShotsTest, TheMenuOnTheFirstStart) {
    hero()->setPlayerTili(10);
    own(kBlood, 0);
    ASSERT_TRUE(menuAt(0));
    OffscreenShot shot("menu_first_start");
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(map()["cloudsLeft"], "123456789");
    EXPECT_EQ(map()["locked"], 99);
    EXPECT_GE(litAcross(shot, 480), 10) << "the map fills the window under the frame";
}

TEST_F(MenuShotsTest, TheMenuAFewStagesIn) {
    hero()->setPlayerTili(7);
    own(kBlood, 110);
    ASSERT_TRUE(menuAt(4));
    OffscreenShot shot("menu_stage5");
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(state()["tili"], "7");
    EXPECT_EQ(state()["jinbi"], "110");
    EXPECT_EQ(map()["won"], 4);
    EXPECT_GE(litAcross(shot, 480), 10);
}

TEST_F(MenuShotsTest, TheMenuAtStageFortyWithCloudsGoneAndStarsWon) {
    hero()->setPlayerTili(10);
    own(kBlood, 620);
    ASSERT_TRUE(menuAt(39));
    OffscreenShot shot("menu_stage40");
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(map()["cloudsLeft"], "456789") << "chapters 2 to 4 open";
    EXPECT_EQ(map()["won"], 39);
    EXPECT_EQ(state()["max"], "最高已闯至第40关");
    EXPECT_GE(litAcross(shot, 480), 10);
}

TEST_F(MenuShotsTest, ThePreparationScreenOfAStageWithItems) {
    hero()->setPlayerTili(10);
    own(kBlood, 300);
    for (int item : {3, 5, 12, 18})
        own(item, 2);
    ASSERT_TRUE(menuAt(15));
    auto* layer =
        dynamic_cast<StageLayer*>(GameMenuScene::running()->getChildByTag(GameMenuScene::kStageLayerTag));
    ASSERT_TRUE(layer);
    press(layer->getStageButton(15));
    frames(10);
    ASSERT_EQ(state()["readyShown"], true);
    OffscreenShot shot("menu_prepare_items");
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(state()["now"], "你当前在第16关努力");
    EXPECT_GE(litAcross(shot, 300), 10) << "the panel over the map";
}

} // namespace
