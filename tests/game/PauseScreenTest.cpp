// Pausing the battle with the HUD button or the back key, the pause panel's buttons in both of its
// modes, and the restart the results screen asks for, all through real touches on virtual time.

#include "BoardFixture.h"
#include "ScreenProbe.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaScene/BattleView.h"
#include "engine/input/EventListener.h"
#include "engine/scene/NodeQuery.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetLookup.h"
#include "layers/AboutLayer.h"
#include "layers/PauseLayer.h"

#include <gtest/gtest.h>

namespace {

// Puts a battle board under test with silent audio. The pause flag and the layer manager's open
// flags live in singletons that outlast a test, so both are cleared before and after each one; a
// pause left over would freeze the next board.
class PauseScreenTest : public PlainBoardFixture {
protected:
    void SetUp() override {
        PlainBoardFixture::SetUp();
        useSilentAudioAndMusic();
        CLayerManager::getInstance()->reset();
        CGameTools::getInstance()->setGamePause(false);
    }
    void TearDown() override {
        CLayerManager::getInstance()->reset();
        CGameTools::getInstance()->setGamePause(false);
        PlainBoardFixture::TearDown();
    }

    static void backKey() {
        // The key goes straight to the dispatcher, and one frame is run so that the board can act
        // on it before the caller checks.
        eng::EventDispatcher::instance().keyReleased(eng::KeyCode::Back);
        frames(1);
    }
    static void press(eng::Node* button) { pressCentre(button); }
    std::vector<PauseLayer*> panels() const { return childrenOfKind<PauseLayer>(board); }
    // Finds a button in one of the panel's two modes. The layout root is the first child that is a
    // widget; the search then narrows to the mode's own part, so a name found there cannot belong
    // to the other mode. A step that finds nothing makes the result null.
    static eng::ui::Widget* button(PauseLayer* panel, const char* variant, const char* name) {
        eng::ui::Widget* root = nullptr;
        for (const auto& child : panel->getChildren())
            if ((root = dynamic_cast<eng::ui::Widget*>(child.get())))
                break;
        eng::ui::Widget* shown = root ? eng::ui::seekWidgetByName(root, variant) : nullptr;
        return shown ? eng::ui::seekWidgetByName(shown, name) : nullptr;
    }
    static bool paused() { return CGameTools::getInstance()->getGamePause(); }
};

TEST_F(PauseScreenTest, TheBackKeyPausesOnceAndContinueResumesWithinAFrame) {
    backKey();
    ASSERT_EQ(panels().size(), 1u);
    // A pause is held in several places at once: the panel on the board, the global pause flag,
    // the manager's open flag and the board's touch switch. Continuing has to undo each of them.
    EXPECT_EQ(panels()[0]->getLocalZOrder(), MainClearScene::kPauseDepth);
    EXPECT_TRUE(paused());
    EXPECT_TRUE(CLayerManager::getInstance()->getPauseLayerOpen());
    EXPECT_FALSE(board->getMyTouchEnabled());
    backKey();
    EXPECT_EQ(panels().size(), 1u) << "a second pause request is ignored";

    press(button(panels()[0], "inFighting", "countinue"));
    EXPECT_FALSE(paused());
    EXPECT_TRUE(board->getMyTouchEnabled()) << "the board is back within one frame";
    EXPECT_EQ(panels().size(), 1u) << "the panel goes 0.1 s later";
    // 0.15 s leaves a margin of a few frames over the panel's 0.1 s delay.
    seconds(0.15f);
    EXPECT_TRUE(panels().empty());
    EXPECT_FALSE(CLayerManager::getInstance()->getPauseLayerOpen());
}

TEST_F(PauseScreenTest, TheHudButtonPausesAndContinuingRefillsHoles) {
    seconds(1.5f); // the deal lands
    eng::Node* hud = eng::findNodeByName(board, "pause");
    press(hud);
    ASSERT_EQ(panels().size(), 1u);
    // The first string is the top row, y = 7. Blanks are holes: columns 0 to 2 there and columns 0
    // and 1 in the row below.
    lay(board, {"   ....", "  .....", ".......", ".......", ".......", ".......", ".......", "......."});
    frames(30);
    EXPECT_EQ(board->gemAt(0, 7), nullptr) << "no gem falls while paused";
    press(button(panels()[0], "inFighting", "countinue"));
    ASSERT_TRUE(settle(board));
    expectSettled(board);
}

TEST_F(PauseScreenTest, TheBackKeyClosesAnOpenDialogInsteadOfPausing) {
    auto dialog = eng::Layer::create();
    // The dialog is a bare layer, so the tag alone marks it as a dialog for the back key.
    board->addChild(dialog.get(), 2000, MainClearScene::kDialogTag);
    backKey();
    EXPECT_EQ(board->getChildByTag(MainClearScene::kDialogTag), nullptr);
    EXPECT_TRUE(panels().empty());
    EXPECT_FALSE(paused());
}

TEST_F(PauseScreenTest, SwitchesFlipTheirPicturesAndKeepTheBattlePaused) {
    backKey();
    PauseLayer* panel = panels().at(0);
    CMusicInfo* music = CSingleton<CMusicInfo>::getInstance();
    // The switches may start either way, so the checks compare with the values before the presses
    // and not with fixed ones.
    const bool soundBefore = music->getIsSoundOn(), musicBefore = music->getIsMusicOn();
    press(button(panel, "inFighting", "yinxiao"));
    press(button(panel, "inFighting", "yinyue"));
    EXPECT_NE(music->getIsSoundOn(), soundBefore);
    EXPECT_NE(music->getIsMusicOn(), musicBefore);
    EXPECT_EQ(panel->reportState()["sound"], music->getIsSoundOn());
    EXPECT_TRUE(paused()) << "only continue and leaving end the pause";
    EXPECT_FALSE(board->getMyTouchEnabled());
    ASSERT_EQ(panels().size(), 1u);
}

TEST_F(PauseScreenTest, OutOfBattleThereIsNoWayBackToTheMenuAndAboutOpensOnce) {
    auto panel = PauseLayer::create();
    panel->showLayer(PauseLayer::kOutOfBattle);
    board->addChild(panel.get(), MainClearScene::kPauseDepth);
    // The two buttons are absent in different ways: help is in this mode's layout but hidden,
    // while exit is not there at all and the lookup gives null.
    EXPECT_FALSE(button(panel.get(), "outFighting", "help")->isVisible());
    EXPECT_EQ(button(panel.get(), "outFighting", "exit"), nullptr);
    eng::ui::Widget* about = button(panel.get(), "outFighting", "about");
    press(about);
    // The second press comes while the about layer is already up and must not add another.
    press(about);
    EXPECT_EQ(childrenOfKind<AboutLayer>(board).size(), 1u);
}

TEST_F(PauseScreenTest, LeavingForTheMenuRunsOneLoadingRunToTheMenu) {
    backKey();
    press(button(panels().at(0), "inFighting", "exit"));
    EXPECT_FALSE(paused());
    // The running scene is fetched anew each frame because the loading run replaces it. The limit
    // of 600 frames turns a run that gets nowhere into a failed check below instead of an endless
    // loop.
    for (int i = 0;
         i < 600 &&
         eng::Director::instance().getRunningScene()->getChildren().front()->describe() == "MainClearScene";
         ++i)
        frames(1);
    EXPECT_EQ(eng::Director::instance().getRunningScene()->getChildren().front()->describe(),
              "GameMenuScene");
}

TEST_F(PauseScreenTest, ARestartDealsANewBoardWithItsCountersCleared) {
    seconds(1.5f); // the deal lands
    std::vector<int> before;
    // Notes all 56 cells column by column. The loop after the restart uses the same order, so the
    // vectors compare cell by cell and one different gem is enough.
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 8; ++y)
            before.push_back(kindAt(board, x, y));
    // The restart is only a flag; the board notices it in its next frame, clears it and deals
    // again. That is why one frame is run before the counters are checked, and more time before
    // the gems are.
    CSingleton<CPlayerInfo>::getInstance()->setRestartGame(true);
    frames(1);
    EXPECT_FALSE(CSingleton<CPlayerInfo>::getInstance()->getRestartGame());
    EXPECT_EQ(BattleView(board).getStepCount(), 0);
    EXPECT_EQ(board->getCombNum(), 0);
    EXPECT_TRUE(BattleView(board).getClearTotals().empty());
    seconds(1.5f);
    expectSettled(board);
    EXPECT_FALSE(hasLine(board));
    std::vector<int> after;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 8; ++y)
            after.push_back(kindAt(board, x, y));
    EXPECT_NE(after, before);
}

} // namespace
