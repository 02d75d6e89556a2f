// The stage map headless on virtual time, through real touches: locks, stars and won images, clouds,
// centring and the pointer, dragging with its clamp, the guide's still first step, two fingers, the
// locked-stage prompt, a tap that opens the preparation screen of a menu parent, the check after a
// battle; and the map drawn offscreen at several points of the journey.

#include "BoardFixture.h"
#include "OffscreenShot.h"
#include "TolvaData/CPlayerGuideInfo.h"
#include "layers/PlayerGuideLayer.h"
#include "TolvaScene/GameMenuScene.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/WidgetLookup.h"
#include "layers/PromptBoxLayer.h"
#include "layers/ReadyGameLayer.h"
#include "layers/StageLayer.h"
#include "platform/AndroidCallBack.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

constexpr float kWinW = 540, kWinH = 960;
constexpr int kStages = StageLayer::kStageCount;

// The menu as the map sees it: a parent of the menu's class holding the preparation screen as child
// 125 (hidden) and, when asked, a guide layer as child 1000.
class MenuParent : public GameMenuScene {
public:
    // Calls the constructor and nothing else, so build() decides which children the parent has.
    static eng::Ptr<MenuParent> create() { return eng::Ptr<MenuParent>(new MenuParent); }
};

// Sets the shared progress to a known start, builds a map from it and drives it with touches. The
// game's singletons and the cached layout tree outlive a single map, so SetUp and TearDown both
// reset them.
class StageMapTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // Kept so that buttonSounds() can look through the requests made to it.
        m_audio = useSilentAudioAndMusic();
        // Maps are built on a cached widget tree, and tests move its markers or have clouds lifted
        // from it. Without clearing, the next test would start with those changes.
        UiLayoutCache::getInstance()->clearAll();
        AndroidCallBack::getInstance()->setCanPrompt(true);
        // Any index past the first step will do: at index 0 the map ignores drags.
        guide()->setGuideIndex(5);
        for (int i = 0; i < kStages; ++i)
            stages()->setStageStar(i, -1);
        // With 0 the check that runs shortly after the map is built opens nothing, so it cannot
        // disturb a test that does not ask for it.
        stages()->setNewStageOpen(0);
        auto scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create({12, 8, 16, 255}).get(), -20);
        eng::Director::instance().runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        AndroidCallBack::getInstance()->setCanPrompt(true);
        stages()->setNewStageOpen(0);
        UiLayoutCache::getInstance()->clearAll();
        BoardFixture::TearDown();
        eng::ui::LayoutReader::releaseCaches();
    }

    static CStageInfo* stages() { return CSingleton<CStageInfo>::getInstance(); }
    static CPlayerGuideInfo* guide() { return CSingleton<CPlayerGuideInfo>::getInstance(); }
    static CLayerManager* flags() { return CLayerManager::getInstance(); }
    static eng::Scene* scene() { return eng::Director::instance().getRunningScene(); }

    // A map at the current stage, alone on the scene or inside a menu parent.
    StageLayer* build(int current, bool inMenu = false) {
        // Set before the map is created, as the locks, the centring and the pointer are worked out
        // from it during the build.
        stages()->setCurrnetStage(current);
        eng::Ptr<StageLayer> map = StageLayer::create();
        if (inMenu) {
            m_menu = MenuParent::create();
            eng::Ptr<ReadyGameLayer> prepare = ReadyGameLayer::create();
            // Hidden at first, so a test can tell from its visibility that the map has opened it.
            prepare->setVisible(false);
            m_menu->addChild(prepare.get(), -8, GameMenuScene::kReadyGameLayerTag);
            m_menu->addChild(map.get(), -10, GameMenuScene::kStageLayerTag);
            scene()->addChild(m_menu.get());
        } else {
            scene()->addChild(map.get());
        }
        frames(1);
        // The parent now holds the map, so the pointer outlives the local reference, but only
        // until the map is removed from its parent.
        return map.get();
    }
    // Works only after build() with inMenu set; otherwise m_menu is null.
    eng::Node* prepare() const { return m_menu->getChildByTag(GameMenuScene::kReadyGameLayerTag); }

    // Returns the marker from the same cached tree the map builds on, so moving it before build()
    // changes the map. The names count from 1: index 0 is "stage1". Gives null when the layout,
    // the location panel or the marker is absent.
    static eng::ui::Widget* marker(int stage) {
        eng::ui::Widget* tree = UiLayoutCache::getInstance()->createUi("Res/UI/ui_chooseStage.json");
        eng::ui::Widget* location = tree ? eng::ui::seekWidgetByName(tree, "stageLocation") : nullptr;
        return location ? dynamic_cast<eng::ui::Widget*>(
                              location->getChildByName("stage" + std::to_string(stage + 1)))
                        : nullptr;
    }
    static eng::Vec2 centreOf(const eng::Node* node) {
        const eng::Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // Each half of the tap gets its own frame, so the map handles the press before the finger
    // lifts.
    static void tapAt(eng::Vec2 at) {
        eng::EventDispatcher::instance().touchBegan(0, at);
        frames(1);
        eng::EventDispatcher::instance().touchEnded(0, at);
        frames(1);
    }
    static void tapStage(StageLayer* map, int stage) { tapAt(centreOf(map->getStageButton(stage))); }
    // A finger down on the map's margin, where no button lies, moved by (dx, dy) in eight steps.
    static void dragMap(float dx, float dy, float fromY = 480) {
        const eng::Vec2 from{12, fromY};
        auto& input = eng::EventDispatcher::instance();
        input.touchBegan(0, from);
        frames(1);
        for (int k = 1; k <= 8; ++k) {
            // Each position is measured from the start, not from the last step: for dy = -200 the
            // finger stands at -25, -50 and so on to -200, and rounding does not add up.
            input.touchMoved(0, from + eng::Vec2{dx, dy} * (k / 8.0f));
            frames(1);
        }
        input.touchEnded(0, from + eng::Vec2{dx, dy});
        frames(1);
    }
    // Compares the frame object itself with the one the cache holds under that name; a null sprite
    // gives false.
    static bool shows(const eng::Sprite* sprite, const char* frame) {
        return sprite &&
               sprite->getSpriteFrame() == eng::SpriteFrameCache::instance().getSpriteFrameByName(frame);
    }
    static eng::ui::ImageView* star(StageLayer* map, int stage, int k) {
        return dynamic_cast<eng::ui::ImageView*>(
            map->getStageButton(stage)->getChildByName("star" + std::to_string(k)));
    }
    // A star counts only when it is visible and has the lit image. An open stage without a grade
    // shows three visible slots and still gives 0.
    static int litStars(StageLayer* map, int stage) {
        int lit = 0;
        for (int k = 1; k <= 3; ++k)
            lit += star(map, stage, k)->isVisible() &&
                   star(map, stage, k)->getTextureName() == "other_star_1.png";
        return lit;
    }
    static std::vector<PromptBoxLayer*> prompts(StageLayer* map) {
        return childrenOfKind<PromptBoxLayer>(map);
    }
    // Counts from the start of the test and is not reset by a call, so a test with two taps
    // expects 1 and then 2.
    int buttonSounds() {
        int n = 0;
        for (const auto& request : m_audio->requests())
            n += request.rfind("effect play", 0) == 0 &&
                 request.find(CSingleton<CMusicInfo>::getInstance()->getRealUrlWithId(kSoundButton, -1)) !=
                     std::string::npos;
        return n;
    }
    // Over one bob of 0.6 s the pointer runs between the two heights and comes back to where it was.
    static void expectBob(const eng::Sprite* pointer, float low, float high) {
        const float start = pointer->getPositionY();
        float lowest = start, highest = start;
        // 36 frames of a sixtieth of a second make the 0.6 s of one full bob, so the pointer must
        // end where it began.
        for (int f = 0; f < 36; ++f) {
            frames(1);
            lowest = std::min(lowest, pointer->getPositionY());
            highest = std::max(highest, pointer->getPositionY());
        }
        EXPECT_NEAR(lowest, low, 0.01);
        EXPECT_NEAR(highest, high, 0.01);
        EXPECT_NEAR(pointer->getPositionY(), start, 0.01);
    }
    // The lowest position of the map, where its top edge stands kTopMargin under the window's top.
    // With the margin of 135 and a map 6000 high it is 960 - 135 - 6000 = -5175.
    static float mapFloor() {
        return kWinH - StageLayer::kTopMargin - marker(0)->getParent()->getContentSize().height;
    }

    eng::SilentAudioBackend* m_audio = nullptr;
    // A counted reference, so the parent can still be inspected after it has left the scene.
    eng::Ptr<MenuParent> m_menu;
};

TEST_F(StageMapTest, LocksStarsAndWonImagesFollowProgress) {
    // Grades count from 0, so 0, 1 and 2 light one, two and three stars. The -1 from SetUp means
    // no grade.
    stages()->setStageStar(0, 0);
    stages()->setStageStar(1, 1);
    stages()->setStageStar(2, 2);
    stages()->setStageStar(9, 1);
    // The map's layout brings in the frame sets of the looks it sets at run time.
    eng::SpriteFrameCache::instance().removeAll();
    // Indices 0 to 11 are won, 12 is open and 13 to 99 are locked; the checks below follow these
    // three groups.
    StageLayer* map = build(12);
    ASSERT_TRUE(map->getBG());
    for (const char* frame : {"stageButton1.png", "stageBoss_01.png", "other_star_1.png"})
        EXPECT_TRUE(eng::SpriteFrameCache::instance().getSpriteFrameByName(frame)) << frame;
    for (int i = 0; i < kStages; ++i) {
        SCOPED_TRACE("stage index " + std::to_string(i));
        eng::ui::Button* button = map->getStageButton(i);
        ASSERT_TRUE(button);
        // The button carries its stage index, not the number shown on it, which is one higher.
        EXPECT_EQ(button->getUserData(), i);
        auto* number = dynamic_cast<eng::ui::TextAtlas*>(button->getChildByName("number"));
        ASSERT_TRUE(number);
        EXPECT_EQ(number->getString(), std::to_string(i + 1));
        const _StageInfo* info = stages()->getStageInfoById(i);
        const bool boss = info->mapKind == 1 || info->mapKind == 2;
        // Two choices are crossed: won or not, and boss or ordinary. The open stage 12 has the
        // same image as the locked ones and differs from them by its brightness and its visible
        // star slots.
        EXPECT_TRUE(shows(button->getNormalRenderer(), i < 12
                                                           ? (boss ? "stageBoss_01.png" : "stageButton1.png")
                                                       : boss ? "stageBoss.png"
                                                              : "stageButton.png"));
        EXPECT_EQ(button->isBright(), i <= 12);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(star(map, i, k)->isVisible(), i <= 12);
    }
    // The bosses close every chapter; stages 50 and 100 are the great ones.
    for (int boss : {9, 19, 49, 99})
        EXPECT_EQ(stages()->getStageInfoById(boss)->mapKind, boss == 49 || boss == 99 ? 2 : 1);
    EXPECT_EQ(litStars(map, 0), 1);
    EXPECT_EQ(litStars(map, 1), 2);
    EXPECT_EQ(litStars(map, 2), 3);
    EXPECT_EQ(litStars(map, 9), 2);
    EXPECT_EQ(litStars(map, 3), 0) << "a won stage without a grade keeps its slots";
    EXPECT_EQ(litStars(map, 12), 0);
    EXPECT_TRUE(shows(star(map, 12, 1)->getRenderer(), "stage_star_slot.png"));
    const nlohmann::json state = map->reportState();
    // 100 stages less the 13 that are won or open.
    EXPECT_EQ(state["locked"], 87);
    EXPECT_EQ(state["won"], 12);
    // One digit for each won stage in order, giving its lit stars: 1, 2, 3, then a 2 at index 9,
    // and 0 for wins without a grade.
    EXPECT_EQ(state["stars"], "123000000200");
}

TEST_F(StageMapTest, TheLastStageWonShowsItsWin) {
    stages()->setStageStar(kStages - 1, 2);
    // The current stage cannot go beyond the last, so the usual test of an index below the current
    // one does not hold here; the win has to show through the stage's own grade.
    StageLayer* map = build(kStages - 1);
    EXPECT_TRUE(shows(map->getStageButton(kStages - 1)->getNormalRenderer(), "stageBoss_01.png"));
    EXPECT_EQ(litStars(map, kStages - 1), 3);
    EXPECT_EQ(map->reportState()["pointer"], "above");
}

TEST_F(StageMapTest, CloudsLiftAtEveryTenthStage) {
    // The values stand on both sides of the tens. At 37 the clouds 1 to 3 are gone and 4 to 9
    // remain, since cloud k lifts once the current index reaches 10 * k.
    for (int current : {0, 9, 10, 19, 20, 37, 50, 89, 90, 99}) {
        SCOPED_TRACE("current " + std::to_string(current));
        // A cloud lifted in one round is gone from the cached tree, so each round needs a new tree
        // to show what its own index does.
        UiLayoutCache::getInstance()->clearAll();
        StageLayer* map = build(current);
        for (int k = 1; k <= 9; ++k)
            EXPECT_EQ(map->getBG()->getChildByName("cloud_" + std::to_string(k)) != nullptr, current < 10 * k)
                << "cloud " << k;
        map->removeFromParent();
    }
}

TEST_F(StageMapTest, TheCurrentStageIsCentredAndPointedAt) {
    struct Case {
        int current;
        const char* side;
    };
    // Two stages from the middle of the map and both ends, where the clamp can keep a stage from
    // reaching the window's centre.
    for (const Case& c : {Case{12, "above"}, Case{40, "above"}, Case{0, "above"}, Case{99, "above"}}) {
        SCOPED_TRACE("current " + std::to_string(c.current));
        UiLayoutCache::getInstance()->clearAll();
        StageLayer* map = build(c.current);
        const eng::Vec2 at = marker(c.current)->getPosition();
        // The map is moved so that the marker lands at height 480, within its limits. A marker at
        // 2000 gives -1520; one at 200 would give 280 and is held at 0, so that no gap opens under
        // the map.
        const float wanted = std::clamp(kWinH / 2 - at.y, mapFloor(), 0.0f);
        EXPECT_FLOAT_EQ(map->getBG()->getPositionY(), wanted);
        EXPECT_FLOAT_EQ(map->getBG()->getPositionX(), 0);
        auto* pointer = dynamic_cast<eng::Sprite*>(map->getBG()->getChildByName(StageLayer::kPointerName));
        ASSERT_TRUE(pointer && pointer->hasImage());
        EXPECT_EQ(pointer->getLocalZOrder(), 2000);
        EXPECT_FLOAT_EQ(pointer->getRotation(), 90);
        EXPECT_FLOAT_EQ(pointer->getPositionX(), at.x);
        EXPECT_EQ(map->reportState()["pointer"], c.side);
        // The pointer hangs 80 points above the marker on average and swings 10 either way.
        expectBob(pointer, at.y + 70, at.y + 90);
        map->removeFromParent();
    }
}

TEST_F(StageMapTest, APointerNearTheMapsFootGoesUnderItsStage) {
    // A marker more than 300 points under the window's middle: the pointer turns and bobs below.
    marker(0)->setPositionY(150);
    // Built after the marker was moved, because the position is read during the build. Centring
    // would need 480 - 150 = 330, which the clamp holds at 0, so the marker stays low in the
    // window.
    StageLayer* map = build(0);
    auto* pointer = dynamic_cast<eng::Sprite*>(map->getBG()->getChildByName(StageLayer::kPointerName));
    ASSERT_TRUE(pointer);
    EXPECT_EQ(map->reportState()["pointer"], "below");
    EXPECT_FLOAT_EQ(pointer->getRotation(), -90);
    EXPECT_FLOAT_EQ(map->getBG()->getPositionY(), 0);
    // The same distances as above a stage, mirrored: 150 - 90 = 60 and 150 - 70 = 80.
    expectBob(pointer, 60, 80);
}

TEST_F(StageMapTest, DraggingMovesTheMapAndStopsAtEveryEdge) {
    StageLayer* map = build(40);
    const float start = map->getBG()->getPositionY();
    dragMap(0, -200);
    EXPECT_FLOAT_EQ(map->getBG()->getPositionY(), start - 200);
    dragMap(90, 150);
    // Measured from the first start: 200 down and 150 back up leave 50. The 90 sideways must have
    // no effect.
    EXPECT_FLOAT_EQ(map->getBG()->getPositionY(), start - 50);
    EXPECT_FLOAT_EQ(map->getBG()->getPositionX(), 0) << "the map is as wide as the window";
    dragMap(-90, 0);
    EXPECT_FLOAT_EQ(map->getBG()->getPositionX(), 0);
    // Down past the foot: the map's bottom stays on the window's bottom.
    for (int k = 0; k < 12; ++k)
        dragMap(0, 700, 100);
    // Twelve drags of 700 could carry the map 8400 points, so it is the clamp that ends the
    // movement.
    EXPECT_FLOAT_EQ(map->getBG()->getPositionY(), 0);
    // Up past the top: its top edge stops 135 points under the window's top edge.
    for (int k = 0; k < 16; ++k)
        dragMap(0, -700, 860);
    // The drags go on well after the edge is reached, which also shows that extra movement does
    // not push the map past it.
    EXPECT_FLOAT_EQ(map->getBG()->getPositionY(), mapFloor());
    const float top = map->getBG()->getPositionY() + map->getBG()->getContentSize().height;
    EXPECT_FLOAT_EQ(top, kWinH - 135);
    // Every finger put down in these drags must have been counted off again, or the next touch
    // would be taken for a second finger.
    EXPECT_EQ(map->reportState()["touchCount"], 0);
}

TEST_F(StageMapTest, TheGuidesFirstStepKeepsTheMapStill) {
    guide()->setGuideIndex(0);
    StageLayer* map = build(40);
    const eng::Vec2 start = map->getBG()->getPosition();
    dragMap(0, -300);
    EXPECT_FLOAT_EQ(map->getBG()->getPositionY(), start.y);
    // The same map is kept, so the guide's index has to be read when the finger drags and not once
    // at the build.
    guide()->setGuideIndex(1);
    dragMap(0, -300);
    EXPECT_FLOAT_EQ(map->getBG()->getPositionY(), start.y - 300);
}

TEST_F(StageMapTest, TwoFingersNeverMoveTheMap) {
    StageLayer* map = build(40);
    const float start = map->getBG()->getPositionY();
    auto& input = eng::EventDispatcher::instance();
    // Both fingers lie on the margins, 12 points from either side, where no stage button can take
    // the touch.
    input.touchBegan(0, {12, 400});
    input.touchBegan(1, {528, 500});
    frames(1);
    EXPECT_EQ(map->reportState()["touchCount"], 2);
    for (int k = 1; k <= 6; ++k) {
        // The fingers move apart, 40 points a step, to 160 and 740. Neither the movement of one
        // nor that of the other may shift the map.
        input.touchMoved(0, {12, 400.0f - 40 * k});
        input.touchMoved(1, {528, 500.0f + 40 * k});
        frames(1);
    }
    EXPECT_FLOAT_EQ(map->getBG()->getPositionY(), start);
    input.touchEnded(1, {528, 740});
    frames(1);
    // Lifting one of two fingers brings the count to 0, not 1. That is what keeps the remaining
    // finger from starting a drag halfway.
    EXPECT_EQ(map->reportState()["touchCount"], 0);
    // The finger left down does not drag either until it is lifted.
    input.touchMoved(0, {12, 100});
    frames(1);
    EXPECT_FLOAT_EQ(map->getBG()->getPositionY(), start);
    input.touchEnded(0, {12, 100});
    frames(1);
    // With both fingers up, a new single touch must drag as usual.
    dragMap(0, -100);
    EXPECT_FLOAT_EQ(map->getBG()->getPositionY(), start - 100);
}

TEST_F(StageMapTest, ACancelledTouchDoesNotStopTheNextDrag) {
    StageLayer* map = build(40);
    const float start = map->getBG()->getPositionY();
    eng::EventDispatcher::instance().touchBegan(0, {12, 400});
    frames(1);
    eng::EventDispatcher::instance().cancelAllTouches();
    frames(1);
    // A cancelled touch sends no ended event, so the count has to drop here as well. If it stayed
    // at 1, the next finger would count as the second and the map would not move.
    EXPECT_EQ(map->reportState()["touchCount"], 0);
    dragMap(0, -100);
    EXPECT_FLOAT_EQ(map->getBG()->getPositionY(), start - 100);
}

TEST_F(StageMapTest, LockedStagesPromptOnlyNearTheNextTen) {
    struct Case {
        int stage, current;
        bool prompts;
    };
    // The rows fit one rule, with whole-number division: the stage lies above the current one and
    // below 10 * (current / 10) + 15. From 37 the limit is 45, so 44 prompts and 45 does not; from
    // 9 it is 15 and from 10 already 25. From 90 it is 105, past the last stage, so every locked
    // stage prompts.
    const Case cases[] = {{1, 0, true},    {14, 0, true},   {15, 0, false},  {40, 0, false},  {38, 37, true},
                          {44, 37, true},  {45, 37, false}, {99, 37, false}, {10, 9, true},   {14, 9, true},
                          {15, 9, false},  {11, 10, true},  {24, 10, true},  {25, 10, false}, {99, 98, true},
                          {37, 37, false}, {12, 37, false}, {94, 90, true},  {95, 90, true}};
    for (const Case& c : cases)
        EXPECT_EQ(StageLayer::promptsWhenLocked(c.stage, c.current), c.prompts)
            << "stage " << c.stage << " with current " << c.current;
    // Through the buttons: every stage of index 1 to 20 from index 0, and 38 to 50 from 37.
    for (int current : {0, 37}) {
        UiLayoutCache::getInstance()->clearAll();
        StageLayer* map = build(current);
        // From 37 the taps run from 38 to 50 and cross the limit at 45, so both outcomes are seen
        // through real buttons.
        for (int stage = current + 1; stage <= current + 13; ++stage) {
            SCOPED_TRACE("stage " + std::to_string(stage) + " from " + std::to_string(current));
            tapStage(map, stage);
            const auto shown = prompts(map);
            const bool wanted = current == 0 ? stage <= 14 : stage <= 44;
            // An ASSERT, because front() on an empty list below would be undefined.
            ASSERT_EQ(shown.size(), wanted ? 1u : 0u);
            if (wanted) {
                EXPECT_EQ(shown.front()->reportState()["text"], "请先通过之前的关卡");
                EXPECT_EQ(shown.front()->getLocalZOrder(), 2000);
            }
            // Long enough for the box to go. A prompt still on show would suppress the one
            // expected from the next tap.
            seconds(1.8f);
            EXPECT_TRUE(prompts(map).empty());
            // The shared gate must be open again after each box, or no later prompt could appear.
            EXPECT_TRUE(AndroidCallBack::getInstance()->getCanPrompt());
            EXPECT_FALSE(flags()->getReadyGameLayerOpen());
        }
        map->removeFromParent();
    }
}

TEST_F(StageMapTest, OnlyOneLockedPromptAtATime) {
    StageLayer* map = build(0);
    tapStage(map, 2);
    ASSERT_EQ(prompts(map).size(), 1u);
    tapStage(map, 3);
    EXPECT_EQ(prompts(map).size(), 1u);
    // Choosing the stage and showing the prompt are separate: the second tap is refused a box but
    // still records its index.
    EXPECT_EQ(stages()->getClickStage(), 3) << "the tap still chooses the stage";
    seconds(1.8f);
    EXPECT_TRUE(prompts(map).empty());
    // Once the first box has gone, the same locked stage prompts again.
    tapStage(map, 3);
    EXPECT_EQ(prompts(map).size(), 1u);
}

TEST_F(StageMapTest, ATapOnAnOpenStageOpensThePreparationScreen) {
    StageLayer* map = build(12, true);
    auto* button = map->getStageButton(5);
    auto& input = eng::EventDispatcher::instance();
    // The tap is sent in two halves, so that the enlarged button can be seen while the finger is
    // down.
    input.touchBegan(0, centreOf(button));
    frames(1);
    EXPECT_FLOAT_EQ(button->getScale(), 1.05f);
    input.touchEnded(0, centreOf(button));
    frames(1);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_EQ(stages()->getClickStage(), 5);
    EXPECT_TRUE(flags()->getReadyGameLayerOpen());
    EXPECT_TRUE(prepare()->isVisible());
    EXPECT_TRUE(flags()->getMainSceneUpdate());
    // While it is open (its panel covers the map, so the press comes straight to the map), another stage
    // is only chosen.
    flags()->setMainSceneUpdate(false);
    // Lowered just before, the flag shows whether this press opens anything: it stays down
    // although the stage is chosen and the sound plays a second time.
    map->ClickButtonBack(map->getStageButton(12), eng::ui::TouchEventType::ENDED);
    EXPECT_EQ(stages()->getClickStage(), 12);
    EXPECT_FALSE(flags()->getMainSceneUpdate());
    EXPECT_EQ(buttonSounds(), 2);
}

TEST_F(StageMapTest, APressThatMovesOffTheButtonDoesNotChoose) {
    StageLayer* map = build(12, true);
    auto* button = map->getStageButton(12);
    const eng::Vec2 at = centreOf(button);
    auto& input = eng::EventDispatcher::instance();
    input.touchBegan(0, at);
    frames(1);
    // 120 points up takes the finger off the button, which must return to its normal size before
    // the finger lifts.
    input.touchMoved(0, at + eng::Vec2{0, 120});
    frames(1);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    input.touchEnded(0, at + eng::Vec2{0, 120});
    frames(1);
    EXPECT_FALSE(flags()->getReadyGameLayerOpen());
}

TEST_F(StageMapTest, ADragThatBeginsOnAStageMovesTheMapAndChoosesNothing) {
    StageLayer* map = build(12, true);
    auto* button = map->getStageButton(12);
    const float start = map->getBG()->getPositionY();
    const eng::Vec2 at = centreOf(button);
    auto& input = eng::EventDispatcher::instance();
    input.touchBegan(0, at);
    frames(1);
    // Down by 60 and back by 50: the finger ends on the stage it began on, but it has dragged.
    input.touchMoved(0, at + eng::Vec2{0, -60});
    frames(1);
    EXPECT_FLOAT_EQ(map->getBG()->getPositionY(), start - 60);
    input.touchMoved(0, at + eng::Vec2{0, -10});
    frames(1);
    input.touchEnded(0, at + eng::Vec2{0, -10});
    frames(1);
    // The map follows the finger's whole path, so 60 down and 50 back leave it 10 lower.
    EXPECT_FLOAT_EQ(map->getBG()->getPositionY(), start - 10);
    EXPECT_FALSE(flags()->getReadyGameLayerOpen());
    // Ending on the same button is not enough for a press: once the touch has dragged, it makes no
    // sound and opens nothing.
    EXPECT_EQ(buttonSounds(), 0);
    // A touch that stays within a few points is still a press.
    tapStage(map, 12);
    EXPECT_TRUE(flags()->getReadyGameLayerOpen());
}

TEST_F(StageMapTest, WithoutAMenuATapOnlyChooses) {
    // Here the map hangs on the scene itself, so there is no menu to hold a preparation screen and
    // both flags stay down.
    StageLayer* map = build(12);
    tapStage(map, 4);
    EXPECT_EQ(stages()->getClickStage(), 4);
    EXPECT_FALSE(flags()->getReadyGameLayerOpen());
    EXPECT_FALSE(flags()->getMainSceneUpdate());
}

TEST_F(StageMapTest, AMenuWithoutThePreparationScreenIsNotLeftFlaggedOpen) {
    StageLayer* map = build(12, true);
    // Removed after the build, so the map finds the gap only when the tap looks for the screen.
    m_menu->removeChildByTag(GameMenuScene::kReadyGameLayerTag);
    std::vector<std::string> log;
    auto old = eng::setLogSink([&log](const std::string& line) { log.push_back(line); });
    tapStage(map, 3);
    // Put back before the checks, because the sink refers to the local log. Nothing between the
    // two calls may return early, or the sink would outlive that list.
    eng::setLogSink(old);
    EXPECT_FALSE(flags()->getReadyGameLayerOpen()) << "a later tap on a stage would do nothing";
    EXPECT_FALSE(flags()->getMainSceneUpdate());
    EXPECT_EQ(stages()->getClickStage(), 3);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("the menu has no preparation screen") != std::string::npos;
    }));
}

TEST_F(StageMapTest, TheFirstTapOfTheGuideMovesItOn) {
    guide()->setGuideIndex(0);
    StageLayer* map = build(0, true);
    // A plain layer stands in for the step on show; it only has to be found under the guide's tag.
    m_menu->addChild(eng::Layer::create().get(), 100, GameMenuScene::kGuideTag);
    eng::Node* first = m_menu->getChildByTag(GameMenuScene::kGuideTag);
    tapStage(map, 0);
    EXPECT_EQ(guide()->getGuideIndex(), 1);
    // The map's step is gone; the preparation screen it opened shows its own.
    auto* next = dynamic_cast<PlayerGuideLayer*>(m_menu->getChildByTag(GameMenuScene::kGuideTag));
    // The cast also tells the two apart: the plain layer is not a PlayerGuideLayer and would give
    // null, so a result means that a new step has taken its place.
    EXPECT_NE(next, first);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->getStep(), 1);
    EXPECT_TRUE(flags()->getReadyGameLayerOpen());
}

TEST_F(StageMapTest, TheReturnCheckOpensThePreparationScreenAfterABattle) {
    struct Case {
        int value;
        bool opens;
        int chosen;
    };
    // 0 and 3 open nothing. 1 opens the screen for the stage chosen before, 7, and 2 moves the
    // choice on to the current stage, 12. The two numbers differ so that the cases can be told
    // apart.
    for (const Case& c : {Case{0, false, 7}, Case{1, true, 7}, Case{2, true, 12}, Case{3, false, 7}}) {
        SCOPED_TRACE("stage-opening value " + std::to_string(c.value));
        UiLayoutCache::getInstance()->clearAll();
        // The round before may have left the screen flagged open, which would make this round's
        // result meaningless.
        flags()->reset();
        stages()->setNewStageOpen(c.value);
        stages()->setClickStage(7);
        build(12, true);
        // Together with the frame in build() this is still under 0.1 s; the further 0.1 s below
        // goes past it.
        seconds(0.05f);
        EXPECT_FALSE(flags()->getReadyGameLayerOpen()) << "not before 0.1 s";
        seconds(0.1f);
        EXPECT_EQ(flags()->getReadyGameLayerOpen(), c.opens);
        EXPECT_EQ(prepare()->isVisible(), c.opens);
        EXPECT_EQ(stages()->getClickStage(), c.chosen);
        // Unlike a tap on a stage, the check opens the screen without asking the menu to update.
        EXPECT_FALSE(flags()->getMainSceneUpdate());
        EXPECT_EQ(stages()->getNewStageOpen(), c.value) << "the value stays for the next battle to change";
        m_menu->removeFromParent();
    }
}

TEST_F(StageMapTest, TheMapBuildsFromACachedTreeAgain) {
    StageLayer* first = build(12);
    first->removeFromParent();
    // The cache is deliberately not cleared, so this map is built on the tree the first one used.
    StageLayer* second = build(13);
    // A marker holds just its own button. One left from the first map would make two, drawn over
    // each other and both open to touches.
    for (int i = 0; i < kStages; ++i)
        ASSERT_EQ(marker(i)->getChildren().size(), 1u) << "stage index " << i;
    EXPECT_EQ(second->reportState()["won"], 13);
    int pointers = 0;
    for (const auto& child : second->getBG()->getChildren())
        pointers += child->getName() == StageLayer::kPointerName;
    // The first map's pointer must be gone too, or an old one would go on marking stage index 12.
    EXPECT_EQ(pointers, 1);
}

// A layout that is missing, bare or short of markers builds what it can, says what it lacks, and the
// map still answers touches and its return check.
TEST_F(StageMapTest, ABrokenLayoutBuildsWhatItCanAndSaysWhy) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's directory.
    const fs::path root = fs::temp_directory_path() / ("tolva-broken-map-" + std::to_string(getpid()));
    fs::create_directories(root / "Res/UI");
    std::string markers, templates = R"({"type": "Button", "name": "stageButton", "x": -200, "y": 100},
                                        {"type": "Button", "name": "stageBoss", "x": -200, "y": 300})";
    // Only 50 of the 100 markers, at heights 100 to 5000, which fit the background of 6000.
    for (int i = 1; i <= 50; ++i)
        markers += std::string(i > 1 ? "," : "") + R"({"type": "ImageView", "name": "stage)" +
                   std::to_string(i) + R"(", "x": 100, "y": )" + std::to_string(100 * i) + "}";
    const std::string bg =
        R"({"type": "ImageView", "name": "bg", "width": 540, "height": 6000, "children": [)";
    struct Case {
        const char* name;
        std::string layout;
        int buttons;
        const char* logged;
    };
    // From nothing at all to half a map: no file, text that cannot be parsed, a background without
    // the location panel, and markers that stop at 50. Each names the words its log line must
    // hold.
    const Case cases[] = {
        {"missing", "", 0, "gives no map"},
        {"not a layout", "{ nothing", 0, "gives no map"},
        {"bare", R"({"version": 1, "root": {"type": "Panel", "name": "root", "children": [)" + bg + "]}]}}",
         0, "lacks \"stageLocation\""},
        {"half the markers",
         R"({"version": 1, "root": {"type": "Panel", "name": "root", "children": [)" + bg +
             R"({"type": "Panel", "name": "stageLocation", "children": [)" + markers + "]}]}," + templates +
             "]}}",
         50, "lacks the marker \"stage51\""}};
    std::vector<std::string> log;
    // From here to the end only EXPECT is used: an ASSERT would return early and leave the sink
    // pointing at a local list and the asset root at the temporary directory.
    auto old = eng::setLogSink([&log](const std::string& line) { log.push_back(line); });
    eng::FileUtils::instance().setAssetRoot(root.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both caches have to go, the built trees and the parsed layouts; otherwise a case could
        // be served the layout of the one before.
        UiLayoutCache::getInstance()->clearAll();
        eng::ui::LayoutReader::releaseCaches();
        // Removed for each case, so that an empty layout text really means a missing file.
        // Removing a file that is not there is no error.
        fs::remove(root / "Res/UI/ui_chooseStage.json");
        if (!c.layout.empty())
            std::ofstream(root / "Res/UI/ui_chooseStage.json") << c.layout;
        log.clear();
        stages()->setNewStageOpen(1);
        // Index 60 lies beyond the 50 markers, so even in the last case the map has no marker to
        // centre on or point at.
        StageLayer* map = build(60, true);
        int built = 0;
        // A stage without a marker gets no button and reads as null, so the count is the number of
        // stages that could be built.
        for (int i = 0; i < kStages; ++i)
            built += map->getStageButton(i) != nullptr;
        EXPECT_EQ(built, c.buttons);
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) {
            return line.find(c.logged) != std::string::npos;
        }));
        // Nothing is expected of the position; the drag shows that touches are handled even when
        // there is no map to move.
        dragMap(0, -100);
        seconds(0.2f);
        EXPECT_TRUE(flags()->getReadyGameLayerOpen())
            << "the return check still opens the preparation screen";
        // Lowers the open flag again, so that the next case has to raise it itself.
        flags()->reset();
        m_menu->removeFromParent();
    }
    // The asset root is shared by the whole process, so later tests would find no assets if it
    // were not put back.
    eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);
    eng::setLogSink(old);
    fs::remove_all(root);
}

// The map at four points of the journey, for a person to look at (TOLVA_SHOTS_DIR): the current
// stage's medallion is drawn, uncovered, with its pointer over it.
TEST_F(StageMapTest, ShotsOfTheJourney) {
    struct Case {
        const char* name;
        int current;
    };
    for (const Case& c : {Case{"stage_map_start", 0}, Case{"stage_map_12", 11}, Case{"stage_map_40", 39},
                          Case{"stage_map_100", 99}}) {
        SCOPED_TRACE(c.name);
        UiLayoutCache::getInstance()->clearAll();
        // Gives every won stage a grade in a steady 0, 1, 2 pattern: index 1 gives 10 % 3 = 1,
        // index 2 gives 17 % 3 = 2, index 3 gives 24 % 3 = 0. The current stage and those after it
        // have none.
        for (int i = 0; i < kStages; ++i)
            stages()->setStageStar(i, i < c.current ? (i * 7 + 3) % 3 : -1);
        StageLayer* map = build(c.current);
        frames(2);
        OffscreenShot shot(c.name);
        ASSERT_TRUE(shot.ok());
        const eng::Vec2 button = centreOf(map->getStageButton(c.current));
        // The point lies over the button by the pointer's offset, so it should fall on the
        // pointer's image.
        const eng::Color4B rim = shot.at(button.x, button.y + StageLayer::kPointerOffset);
        EXPECT_GT(rim.r, 120) << "the pointer's gold";
        int brightest = 0;
        // Samples a grid of 9 by 9 points, 5 apart, and keeps the brightest, since a single point
        // could fall on a dark part of the artwork.
        for (float dx = -20; dx <= 20; dx += 5)
            for (float dy = -20; dy <= 20; dy += 5)
                brightest = std::max(brightest, shot.brightness(button.x + dx, button.y + dy));
        EXPECT_GT(brightest, 450) << "the medallion, not a cloud over it";
        map->removeFromParent();
    }
}

} // namespace
