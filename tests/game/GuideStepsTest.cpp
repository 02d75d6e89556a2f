// The tutorial's steps where the game shows them: its saved flags, and a walk through every record of
// the guide table on its own screen, checking that the step's spot (or its closing button) lies over a
// widget on show and that a tap there moves the tutorial on.
#include "BoardFixture.h"
#include "MenuScreenFixture.h"
#include "OffscreenShot.h"
#include "TolvaData/CPlayerGuideInfo.h"
#include "TolvaData/SettingsKeys.h"
#include "TolvaScene/BattleView.h"
#include "TolvaTools/UiLayoutCache.h"
#include "layers/PlayerGuideLayer.h"
#include "layers/ReadyGameLayer.h"

namespace {
CPlayerGuideInfo* guide() {
    return CSingleton<CPlayerGuideInfo>::getInstance();
}

eng::Vec2 centreOf(const eng::Rect& r) {
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

// Press and release each get a turn of the main loop, so the press has been processed before the
// release comes, and one frame has run after the release when this returns.
void tapAt(eng::Vec2 at) {
    eng::EventDispatcher::instance().touchBegan(0, at);
    eng::Director::instance().mainLoop();
    eng::EventDispatcher::instance().touchEnded(0, at);
    eng::Director::instance().mainLoop();
}

// Gives null when there is no parent, no child with the tag, or a child of another class, so tests
// also use it to ask whether a step is showing. The pointer owns nothing: look the layer up again
// after a tap that may have replaced it.
PlayerGuideLayer* guideLayerOn(const eng::Node* parent) {
    return parent ? dynamic_cast<PlayerGuideLayer*>(parent->getChildByTag(PlayerGuideLayer::kGuideTag))
                  : nullptr;
}

// The named widget on show, and whether the point lies on it.
bool overVisible(const char* name, eng::Vec2 at) {
    // Searches the whole running scene, so the widget may be on any screen in it. A node of that
    // name that is not a widget counts as not on show.
    auto* w = dynamic_cast<eng::ui::Widget*>(
        eng::findVisibleNodeByName(eng::Director::instance().getRunningScene(), name));
    return w && w->isVisibleOnScreen() && w->hitTest(at);
}
} // namespace

class GuideSavesTest : public FreshStoreTest {
protected:
    void SetUp() override {
        FreshStoreTest::SetUp();
        eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);
        CGameData::getInstance()->loadBattleTables();
        // The guide is a singleton and still holds what an earlier test left in memory; loading
        // from the fresh store clears that.
        loadTutorial();
    }
};

TEST_F(GuideSavesTest, MissingKeysReadAsNothingDone) {
    // Checks the premise first: each key gives back the fallback -1, so the zeros and falses below
    // come from load() and not from saved values.
    for (const std::string& key :
         {std::string(SettingsKeys::kPlayAnimation), std::string(SettingsKeys::kGuideIndex),
          std::string(SettingsKeys::kGuideOnType), SettingsKeys::playerGuideFinish(5)})
        ASSERT_EQ(store().getIntegerForKey(key, -1), -1) << key << " is in a fresh store";
    // Puts other values in memory for load() to overwrite. Without them, a load() that did nothing
    // could pass.
    guide()->setGuideIndex(7);
    guide()->setGuideOn(5, true);
    guide()->load();
    EXPECT_EQ(guide()->getGuideIndex(), 0);
    EXPECT_FALSE(guide()->getPlayAnimation());
    EXPECT_FALSE(guide()->getGuideOnType());
    for (const _PlayerGuideInfo* step : guide()->getPlayerGuideInfo())
        EXPECT_FALSE(step->guideOn) << "step " << step->id;
}

TEST_F(GuideSavesTest, AStepShownAndNotFinishedIsOnAfterARestartOnceCommitted) {
    // The marks let restaged() list just what the next call writes. Turning on one step stages the
    // index and the two general flags along with the step's own key.
    mark({SettingsKeys::kPlayAnimation, SettingsKeys::kGuideIndex, SettingsKeys::kGuideOnType,
          SettingsKeys::playerGuideFinish(5)});
    guide()->setGuideOn(5, true);
    EXPECT_EQ(restaged(),
              (std::set<std::string>{SettingsKeys::kPlayAnimation, SettingsKeys::kGuideIndex,
                                     SettingsKeys::kGuideOnType, SettingsKeys::playerGuideFinish(5)}));
    // Killed before a commit point: the store never saw it.
    eng::UserDefault::close();
    // Reopened without the flush that restart() does, so the staged flag is absent from what
    // load() reads.
    eng::UserDefault::openAt(storePath());
    guide()->load();
    EXPECT_FALSE(guide()->getGuideOn(5));

    guide()->setGuideOn(5, true);
    guide()->setGuideOn(6, false);
    guide()->setGuideIndex(18);
    // This commits and reopens the store but leaves the guide's memory alone, so load() must
    // follow for the checks to see saved values.
    restart();
    guide()->load();
    EXPECT_TRUE(guide()->getGuideOn(5));
    EXPECT_FALSE(guide()->getGuideOn(6));
    EXPECT_EQ(guide()->getGuideIndex(), 18);
}

class GuideMenuWalkTest : public MenuScreenFixture {
protected:
    // The menu as a new player first sees it.
    void newPlayer(int currentStage = 0) {
        // The tutorial and the current stage are put in place before the menu scene is created, so
        // the scene starts out from them.
        loadTutorial();
        eng::Director::instance().reset();
        // The screens' layouts built afresh, as a new run builds them.
        UiLayoutCache::getInstance()->clearAll();
        eng::ui::LayoutReader::releaseCaches();
        CSingleton<CStageInfo>::getInstance()->setCurrnetStage(currentStage);
        eng::Director::instance().runWithScene(GameMenuScene::createScene());
        seconds(0.2f);
    }
    static const _PlayerGuideInfo& record(int step) { return *guide()->getInfoById(step); }
    // Looked up on each call, so no pointer is kept to a screen that newPlayer() has since
    // replaced.
    ReadyGameLayer* preparation() const {
        return dynamic_cast<ReadyGameLayer*>(menu()->getChildByTag(GameMenuScene::kReadyGameLayerTag));
    }
};

TEST_F(GuideMenuWalkTest, TheMapThenThePreparationThenGo) {
    newPlayer();
    PlayerGuideLayer* step0 = guideLayerOn(menu());
    ASSERT_TRUE(step0);
    EXPECT_EQ(step0->getStep(), 0);
    EXPECT_EQ(step0->getShield().size(), 4u);
    EXPECT_FALSE(step0->getHand()->isVisible()) << "the map's own pointer shows the way";
    // Copied out before any tap, because the tap on the spot puts step 1 in place of this layer.
    const eng::Vec2 spot0 = centreOf(step0->getSpot());
    EXPECT_TRUE(overVisible("stage1", spot0));
    // Gives the talk panel time to slide in before the shot measures brightness at a point it
    // should cover.
    seconds(1.2f);
    {
        OffscreenShot shot("tutorial_map_step0");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(shot.brightness(330, 770), 150) << "the talk panel's parchment over the banner";
    }
    tapAt(eng::worldCenterOf(eng::findVisibleNodeByName(menu(), "stage2")));
    EXPECT_EQ(guide()->getGuideIndex(), 0) << "beside the spot the map hears nothing";
    EXPECT_FALSE(CLayerManager::getInstance()->getReadyGameLayerOpen());
    tapAt(spot0);
    seconds(0.1f);
    EXPECT_EQ(guide()->getGuideIndex(), 1);
    EXPECT_TRUE(CLayerManager::getInstance()->getReadyGameLayerOpen());

    PlayerGuideLayer* step1 = guideLayerOn(menu());
    ASSERT_TRUE(step1);
    EXPECT_EQ(step1->getStep(), 1);
    ASSERT_TRUE(step1->getCloseButton());
    EXPECT_TRUE(step1->getCloseButton()->hitTest({20, 20})) << "a step without a spot closes anywhere";
    seconds(1.2f);
    {
        OffscreenShot shot("tutorial_prepare_step1");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(shot.brightness(330, 770), 150);
    }
    // Step 1 has no spot, so any point will do. What follows comes from the record's nextIndex,
    // here 18, and not from counting up.
    tapAt({270, 600});
    seconds(0.2f);
    PlayerGuideLayer* step18 = guideLayerOn(menu());
    ASSERT_TRUE(step18);
    EXPECT_EQ(step18->getStep(), record(1).nextIndex);
    EXPECT_EQ(guide()->getGuideIndex(), 18);

    const eng::Vec2 spot18 = centreOf(step18->getSpot());
    EXPECT_TRUE(overVisible("go", spot18));
    // Both the go widget and the step's closing button lie under this point. The single tap below
    // has to serve both: it moves the tutorial to 19 and starts the stage.
    EXPECT_TRUE(step18->getCloseButton()->hitTest(spot18));
    tapAt(spot18);
    EXPECT_EQ(guide()->getGuideIndex(), 19);
    EXPECT_EQ(preparation()->reportState()["starting"], true);
}

TEST_F(GuideMenuWalkTest, TheFirstItemsLessonPointsAtThePotionAndItsYes) {
    newPlayer(12);
    // Index 19 marks the menus' tutorial as done. With that, one potion owned, the used list
    // cleared and the stage chosen, upDateUI() has what it needs to bring up the item lesson, so
    // all of this comes before it.
    guide()->setGuideIndex(19);
    own(ReadyGameLayer::kGuideItem, 1);
    CSingleton<CItemInfo>::getInstance()->clearUsedItemList(2);
    CSingleton<CStageInfo>::getInstance()->setClickStage(ReadyGameLayer::kFirstItemStage);
    preparation()->setVisible(true);
    preparation()->upDateUI();
    frames(2);
    PlayerGuideLayer* step2 = guideLayerOn(menu());
    ASSERT_TRUE(step2);
    EXPECT_EQ(step2->getStep(), ReadyGameLayer::kGuideItemShown);
    // The flag of the showing step is on before any tap, whereas that of the closing step is
    // checked after its tap.
    EXPECT_TRUE(guide()->getGuideOn(ReadyGameLayer::kGuideItemShown));
    tapAt(centreOf(step2->getSpot()));
    const _ItemInfo* potion = CSingleton<CItemInfo>::getInstance()->getInfoById(ReadyGameLayer::kGuideItem);
    EXPECT_EQ(preparation()->reportState()["dialogTitle"], potion->text) << "the spot is the potion's slot";
    PlayerGuideLayer* step3 = guideLayerOn(menu());
    ASSERT_TRUE(step3);
    EXPECT_EQ(step3->getStep(), ReadyGameLayer::kGuideItemDone);
    const eng::Vec2 yes = centreOf(step3->getSpot());
    EXPECT_TRUE(overVisible("yes", yes));
    // One tap has to do two things: close the step and reach the dialog's yes beneath it, which
    // takes the only potion and brings the count from 1 to 0.
    tapAt(yes);
    seconds(0.2f);
    EXPECT_TRUE(guide()->getGuideOn(ReadyGameLayer::kGuideItemDone));
    EXPECT_FALSE(guideLayerOn(menu()));
    EXPECT_EQ(owned(ReadyGameLayer::kGuideItem), 0) << "the yes under the step took the potion";
}

TEST_F(GuideMenuWalkTest, TheSkillNewsAreMessageBoxesAndEveryOtherStepClosesAtATouch) {
    newPlayer(70);
    EXPECT_EQ(prompts(menu()).size(), 1u) << "one box at a time";
    EXPECT_EQ(prompts(menu()).front(), record(GameMenuScene::kSecondSkillGuide).text);
    EXPECT_TRUE(guide()->getGuideOn(GameMenuScene::kSecondSkillGuide));
    seconds(2); // the box goes
    // Set once before the loop and checked after each step: a step shown on its own must close
    // without moving the tutorial.
    guide()->setGuideIndex(19);
    for (const _PlayerGuideInfo* r : guide()->getPlayerGuideInfo()) {
        // Passes over steps with a spot and records of kind 3. The rest should close at a touch
        // anywhere, which the tap at a fixed point tries out.
        if (r->shape != PlayerGuideLayer::kNoSpot || r->guideKind == 3)
            continue;
        SCOPED_TRACE("guide step " + std::to_string(r->id));
        // This Ptr keeps the layer alive once the tap has taken it off the menu, so getParent()
        // can still be asked afterwards.
        eng::Ptr<PlayerGuideLayer> layer = PlayerGuideLayer::create();
        layer->showLayer(r->id);
        menu()->addChild(layer.get(), GameMenuScene::kGuideDepth, GameMenuScene::kGuideTag);
        ASSERT_TRUE(layer->getCloseButton());
        EXPECT_TRUE(layer->getCloseButton()->isVisibleOnScreen());
        tapAt({270, 480});
        seconds(0.2f);
        EXPECT_FALSE(layer->getParent());
        EXPECT_EQ(guide()->getGuideIndex(), 19);
    }
}

class GuidedStageTest : public BoardFixture {
protected:
    // A new player: the first stage not won yet.
    void SetUp() override {
        BoardFixture::SetUp();
        CSingleton<CStageInfo>::getInstance()->setCurrnetStage(0);
    }
    // In battle the guide layer hangs on the view's UI root, not on the menu as in the tests
    // above.
    static PlayerGuideLayer* step(MainClearScene* b) { return guideLayerOn(BattleView(b).getUiRoot()); }
    // Goes by where the cell is drawn, and is false too when no step is showing.
    static bool inSpot(MainClearScene* b, int x, int y) {
        const PlayerGuideLayer* g = step(b);
        return g && g->getSpot().containsPoint(drawnCentre(b, x, y));
    }
};

TEST_F(GuidedStageTest, EachGuidedMoveComesFromItsSpotAndNoDealLeavesThePlayerStuck) {
    int walkedAll = 0;
    for (long seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Fixes the random sequence for this round, so a failure can be repeated from the seed
        // named in the trace.
        srand48(seed);
        // The singletons still hold what the previous seed's lesson left behind, so the tutorial
        // and the stage are set back before each new board.
        loadTutorial();
        CSingleton<CStageInfo>::getInstance()->setCurrnetStage(0);
        eng::Director::instance().reset();
        MainClearScene* b = start(0);
        ASSERT_TRUE(b);
        seconds(1.2f);
        std::vector<int> shown;
        // Stops after six rounds so that a lesson that does not end cannot hang the test; the
        // check after the loop then fails because a step is still showing.
        for (int guard = 0; guard < 6 && step(b); ++guard) {
            const int now = step(b)->getStep();
            shown.push_back(now);
            const MOVEDIR dir = BattleView(b).getMoveLimit().dir;
            ASSERT_FALSE(BattleView(b).getMoveLimit().free);
            const int steps = BattleView(b).getStepCount();
            // A finger beside the spot: the board never hears it.
            for (int x = 0; x < MainClearScene::kWidth; ++x)
                if (!inSpot(b, x, 4) && !inSpot(b, x, 5)) {
                    // The drag goes the permitted way by one cell, so only its start outside the
                    // spot can be what stops it. The step count must stay as it was.
                    const eng::Vec2 d = MainClearScene::dirOffset(dir);
                    drag(b, x, 4, d.x * kCellSize, d.y * kCellSize);
                    break;
                }
            seconds(0.3f);
            ASSERT_EQ(BattleView(b).getStepCount(), steps);
            ASSERT_TRUE(dragBotMove(b)) << "step " << now << " has no move in its spot";
            // The board has to come to rest before the move is counted and before the loop asks
            // which step shows next.
            ASSERT_TRUE(settle(b));
            EXPECT_EQ(BattleView(b).getStepCount(), steps + 1);
        }
        EXPECT_FALSE(step(b));
        EXPECT_TRUE(BattleView(b).getMoveLimit().free);
        // Holds for shorter walks too: whichever steps a deal showed, flags 5 to 8 must all be off
        // at the end.
        for (int on = 5; on <= 8; ++on)
            EXPECT_FALSE(guide()->getGuideOn(on));
        // Adds 1 when the steps shown were exactly 5, 6 and 7. Other walks are allowed, but at
        // least five of the eight seeds must give the full one.
        walkedAll += shown == std::vector<int>{5, 6, 7};
    }
    EXPECT_GT(walkedAll, 4) << "most deals walk the whole lesson";
}

TEST_F(GuidedStageTest, TheFirstStepShowsTheSwipeOverItsSpot) {
    MainClearScene* b = start(0);
    ASSERT_TRUE(b);
    seconds(2.2f + 0.35f); // the step after a second, its panel's slide, and half the hand's swipe
    PlayerGuideLayer* first = step(b);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getStep(), 5);
    eng::Sprite* hand = first->getHand();
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getRotation(), 180.0f) << "pointing the way of the move";
    // Measured halfway through the swipe, the moment the wait above was chosen for, since the hand
    // moves.
    EXPECT_TRUE(first->getSpot().containsPoint(hand->getPosition()));
    EXPECT_FALSE(first->getClip()->getStencil()->isVisible()) << "a guided move's spot is not cut out";
    OffscreenShot shot("tutorial_board_step5");
    ASSERT_TRUE(shot.ok());
    EXPECT_GT(shot.brightness(330, 770), 150);
}

TEST_F(GuidedStageTest, TheSkillHintPointsAtTheSkillButtonAndGoesWithTheSkill) {
    MainClearScene* b = start(4);
    ASSERT_TRUE(b);
    seconds(1);
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    // Filled before the move, because the hint is looked for right after it.
    hero->setPlayerMP(hero->getPlayerAllMP());
    ASSERT_TRUE(dragBotMove(b));
    seconds(0.3f);
    PlayerGuideLayer* hint = step(b);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->getStep(), 12);
    EXPECT_TRUE(guide()->getGuideOn(12));
    // Taken before the tap, since the hint goes away once the skill is used.
    const eng::Vec2 at = centreOf(hint->getSpot());
    EXPECT_TRUE(overVisible("role_icon", at));
    tapAt(at);
    // The guide layer lies over the button, so a busy skill shows that it lets a touch inside its
    // spot through to what is beneath.
    EXPECT_TRUE(BattleView(b).getSkillBusy()) << "the tap reached the skill button";
    seconds(0.2f);
    EXPECT_FALSE(step(b));
}
