// The preparation screen alone in a scene, as child 125 the way the menu holds it, driven by real
// touches on virtual time: skills by progress and their information box, the item list and its lock,
// every dialog row, the health and stamina checks, the refill, the ways into the battle and closing;
// and the screen drawn offscreen.

#include "BoardFixture.h"
#include "OffscreenShot.h"
#include "ScreenProbe.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaManager/GameManager.h"
#include "TolvaScene/BattleView.h"
#include "TolvaScene/GameMenuScene.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeQuery.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetLookup.h"
#include "layers/PromptBoxLayer.h"
#include "layers/ReadyGameLayer.h"
#include "platform/AndroidCallBack.h"
#include "platform/analytics/Analytics.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Stands in for the map behind the screen. Its channels add up to 112, far below the 450 the
// pictures ask of parchment, so a missing panel cannot pass for one.
constexpr eng::Color4B kMapBehind{38, 30, 44, 255};
constexpr int kBlood = ReadyGameLayer::kVampireBlood;
// 200 makes the 30 % limit the whole number 60, so 60 and 61 lie on either side of it.
constexpr int kFullHP = 200;
// Items of the table by type and grade: experience scrolls of grades 1 and 3.
constexpr int kScroll = 3, kProphetNotes = 5, kFewerColours = 18;

// Opens the screen in a scene that holds little else, with a known stock of items, full health and
// five stamina. Tests act through presses on named widgets and read the outcome from
// reportState(), the audio requests, the analytics reports and the captured log. Much of the state
// belongs to singletons, so SetUp puts it in order before a screen is opened.
class PreparationScreenTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        m_audio = useSilentAudioAndMusic();
        CGameData::getInstance()->loadTexture();
        // Item choices live in a singleton and could come from an earlier test; both lists are
        // emptied.
        forgetChoices();
        UiLayoutCache::getInstance()->clearAll();
        GameManager::getInstance()->applyPendingResults();
        auto sink = std::make_unique<RecordingSink>();
        // Analytics owns the sink after the move below. This pointer is borrowed and ends with
        // setSink(nullptr) in TearDown.
        m_reports = sink.get();
        Analytics::setSink(std::move(sink));
        // The lambda writes to this fixture's m_log, so TearDown has to put the old sink back
        // before the fixture is gone.
        m_oldSink = eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
        AndroidCallBack::getInstance()->setCanPrompt(true);
        finishTutorial();
        CPlayerInfo* hero = this->hero();
        hero->setPlayerNowID(0);
        // The table row is changed before the hero's health is set, so that 200 is the hero's full
        // health by then.
        tweak(CSingleton<CPlayerInfo>::getInstance()->getPlayerInfoById(0)->maxHP, kFullHP);
        hero->setPlayerHP(kFullHP);
        hero->setPlayerTili(5);
        CSingleton<CSkillInfo>::getInstance()->setNowUseSkillType(0);
        for (_ItemInfo* item : items()->getItemInfo())
            own(item->id, 2);
        // Comes after the loop, which would otherwise bring the count back to 2. 500 is enough for
        // five refills.
        own(kBlood, 500);
        auto scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create(kMapBehind).get(), -1);
        eng::Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        Analytics::setSink(nullptr);
        eng::setLogSink(m_oldSink);
        AndroidCallBack::getInstance()->setCanPrompt(true);
        BoardFixture::TearDown();
    }

    // The screen as the menu builds it (progress at `reached`), then opened by the map on `stage`.
    ReadyGameLayer* open(int stage, int reached = 50) {
        // Progress and the clicked stage are separate: the first decides which skills are offered,
        // the second which stage the screen describes. Both count from 0, so stage 3 is shown as
        // "4". They are set before upDateUI(), which reads them.
        CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
        stages->setCurrnetStage(reached);
        stages->setClickStage(stage);
        UiLayoutCache::getInstance()->clearAll();
        eng::Ptr<ReadyGameLayer> layer = ReadyGameLayer::create();
        layer->setTag(GameMenuScene::kReadyGameLayerTag);
        eng::Director::instance().getRunningScene()->addChild(layer.get());
        layer->upDateUI();
        frames(1);
        // The scene's child list keeps the screen alive once the local pointer ends, so the
        // returned pointer is good until the screen is removed or its scene is replaced.
        return layer.get();
    }
    // Refreshes the same screen for another stage, which shows whether leftovers of the previous
    // stage are cleared away; open() would build a new screen and hide that.
    void reopen(ReadyGameLayer* screen, int stage) {
        CSingleton<CStageInfo>::getInstance()->setClickStage(stage);
        screen->upDateUI();
        frames(1);
    }

    static void forgetChoices() {
        items()->clearUsedItemList(0);
        items()->clearUsedItemList(1);
    }
    static CItemInfo* items() { return CSingleton<CItemInfo>::getInstance(); }
    static CPlayerInfo* hero() { return CSingleton<CPlayerInfo>::getInstance(); }
    // The table can only add to a count, so the difference is added: with 2 owned, asking for 500
    // adds 498 and asking for 0 adds -2.
    static void own(int item, int count) { items()->addItemCount(item, count - items()->getItemCount(item)); }
    static int owned(int item) { return items()->getItemCount(item); }
    static _StageInfo* stageRow(int stage) {
        return CSingleton<CStageInfo>::getInstance()->getStageInfoById(stage);
    }

    // A widget of the layout; "a/b" looks b up inside a.
    static eng::ui::Widget* widget(ReadyGameLayer* screen, const std::string& path) {
        return widgetAtPath(screen, path);
    }
    // Both areas have a child named ScrollView, so the area's name has to come first in the path.
    static eng::ui::ScrollView* view(ReadyGameLayer* screen, const char* area) {
        return dynamic_cast<eng::ui::ScrollView*>(widget(screen, std::string(area) + "/ScrollView"));
    }
    // The slots in a scroll view, in position order.
    static std::vector<eng::ui::Widget*> slots(ReadyGameLayer* screen, const char* area) {
        std::vector<eng::ui::Widget*> found;
        for (const auto& child : view(screen, area)->getInnerContainer()->getChildren())
            if (auto* w = dynamic_cast<eng::ui::Widget*>(child.get()))
                found.push_back(w);
        // The container's child order need not be the order on screen; the position is kept in
        // each slot's user data.
        std::sort(found.begin(), found.end(),
                  [](auto* a, auto* b) { return a->getUserData() < b->getUserData(); });
        return found;
    }
    static void press(eng::ui::Widget* w) { pressCentre(w); }
    // Scrolls the item row so that the item's slot is in view, then presses it.
    static void tapItem(ReadyGameLayer* screen, int id) {
        // Relies on the report listing items in the same order as the slots: the entry at index i
        // belongs to slot i.
        const auto list = screen->reportState()["items"];
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]["id"] == id) {
                eng::ui::Widget* slot = slots(screen, "propInfo")[i];
                // A press goes to a place on the screen, so a slot outside the view could not be
                // hit. A slot at x = 300 is reached by moving the container to -300.
                view(screen, "propInfo")->setInnerContainerPosition({-slot->getPositionX(), 0});
                press(slot);
                return;
            }
        ADD_FAILURE() << "item " << id << " is not listed";
    }
    static std::vector<int> listedIds(ReadyGameLayer* screen) {
        std::vector<int> ids;
        // The report is kept in a local because looping directly over a part of the temporary
        // would, before C++23, leave the loop reading a destroyed object.
        const auto state = screen->reportState();
        for (const auto& item : state["items"])
            ids.push_back(item["id"]);
        return ids;
    }
    // An item that is not listed also answers false, so a test that needs the item to be there has
    // to tap it or check the list.
    static bool inUse(ReadyGameLayer* screen, int id) {
        const auto state = screen->reportState();
        for (const auto& item : state["items"])
            if (item["id"] == id)
                return item["inUse"];
        return false;
    }
    // Counts whole request lines since the list was last cleared. The path comes from the same
    // lookup that playing uses, so the tests need no file names.
    int played(MusicId id) const {
        const std::string wanted =
            "effect play " + CSingleton<CMusicInfo>::getInstance()->getRealUrlWithId(id, -1);
        return static_cast<int>(std::count(m_audio->requests().begin(), m_audio->requests().end(), wanted));
    }
    // The words of the system-font label laid over a layout text.
    static std::string overlaid(eng::ui::Widget* text) {
        if (!text)
            return "(no text)";
        for (const auto& child : text->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child.get()); label && child->getLocalZOrder() == 10)
                return label->getString();
        return "(no label)";
    }
    int reportsOf(const std::string& operation) const {
        return static_cast<int>(std::count_if(m_reports->reports().begin(), m_reports->reports().end(),
                                              [&](const auto& r) { return r.operation == operation; }));
    }
    std::vector<std::string> prompts(eng::Node* on) const {
        std::vector<std::string> texts;
        for (auto* box : childrenOfKind<PromptBoxLayer>(on))
            texts.push_back(box->reportState().value("text", ""));
        return texts;
    }
    // Names the first child of the running scene that can report its state, which passes over the
    // plain colour behind the screen. This is how the tests tell the menu's screen from the
    // battle.
    static std::string runningLayer() {
        const eng::Scene* scene = eng::Director::instance().getRunningScene();
        for (const auto& child : scene->getChildren())
            if (dynamic_cast<const StateReporter*>(child.get()))
                return child->describe();
        return "(none)";
    }
    int logLines(const std::string& part) const {
        return static_cast<int>(std::count_if(m_log.begin(), m_log.end(), [&](const std::string& l) {
            return l.find(part) != std::string::npos;
        }));
    }

    eng::SilentAudioBackend* m_audio = nullptr;
    RecordingSink* m_reports = nullptr;
    eng::LogSink m_oldSink;
    std::vector<std::string> m_log;
};

// Each limit is tested from both sides: the second skill comes at progress 33 and not at 32, the
// third at 66 and not at 65.
TEST_F(PreparationScreenTest, SkillsAreOfferedByProgressAndCentred) {
    struct Case {
        int reached;
        std::size_t offered;
    };
    std::map<std::size_t, float> viewX;
    for (const Case c : {Case{32, 1}, {33, 2}, {65, 2}, {66, 3}}) {
        ReadyGameLayer* screen = open(3, c.reached);
        const auto skills = screen->reportState()["skills"];
        ASSERT_EQ(skills.size(), c.offered) << "reached " << c.reached;
        for (std::size_t k = 0; k < c.offered; ++k)
            EXPECT_EQ(skills[k], hero()->getSkillID(static_cast<int>(k)));
        EXPECT_EQ(slots(screen, "skillInfo").size(), c.offered);
        viewX[c.offered] = view(screen, "skillInfo")->getPositionX();
        screen->removeFromParent();
    }
    const float slot = widget(open(3), "icon")->getContentSize().width;
    // The row is centred, so every missing skill moves its start right by half a slot: with three
    // skills starting at x and slots 80 wide, two start at x + 40 and one at x + 80.
    EXPECT_FLOAT_EQ(viewX[1] - viewX[3], slot);
    EXPECT_FLOAT_EQ(viewX[2] - viewX[3], slot / 2);
}

TEST_F(PreparationScreenTest, ASkillTapChoosesItAndOpensItsBoxASecondTapOrATapOnTheBoxClosesIt) {
    ReadyGameLayer* screen = open(3, 70);
    eng::ui::Widget* box = widget(screen, "xinxikuang");
    const auto skillSlots = slots(screen, "skillInfo");
    press(skillSlots[1]);
    // The choice is kept as a position in the hero's skill list, here 1; getSkillID turns that
    // into the id whose row has the name and text.
    const _SkillInfo* second = CSingleton<CSkillInfo>::getInstance()->getSkillInfoById(hero()->getSkillID(1));
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(screen->reportState()["infoSkill"], 1);
    EXPECT_EQ(screen->reportState()["selectedSkill"], 1);
    EXPECT_EQ(CSingleton<CSkillInfo>::getInstance()->getNowUseSkillType(), 1);
    EXPECT_EQ(overlaid(widget(screen, "xinxikuang/nameInfo")), second->name);
    EXPECT_EQ(overlaid(widget(screen, "xinxikuang/instructionInfo")), second->desc);
    EXPECT_FLOAT_EQ(skillSlots[1]->getScale(), ReadyGameLayer::kSelectedScale);
    EXPECT_FLOAT_EQ(skillSlots[0]->getScale(), 1.0f);

    press(skillSlots[1]);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(screen->reportState()["infoSkill"], -1);

    press(skillSlots[2]);
    EXPECT_TRUE(box->isVisible());
    // A tap on the box closes it and leaves the choice alone: infoSkill and selectedSkill are
    // separate, and skill 2 stays selected.
    press(box);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(screen->reportState()["selectedSkill"], 2);
}

TEST_F(PreparationScreenTest, ItemsShowFromTheEleventhStage) {
    // Stages count from 0, so 9 is the tenth stage and still locked, and 10 is the eleventh.
    ReadyGameLayer* screen = open(9);
    EXPECT_FALSE(screen->reportState()["itemsShown"]);
    EXPECT_EQ(screen->reportState()["lock"], "第11关以后解锁道具");
    EXPECT_FALSE(view(screen, "propInfo")->isVisible());
    for (eng::ui::Widget* slot : slots(screen, "propInfo"))
        EXPECT_FALSE(slot->isVisible());

    reopen(screen, 10);
    EXPECT_TRUE(screen->reportState()["itemsShown"]);
    EXPECT_EQ(screen->reportState()["lock"], "");
    EXPECT_TRUE(view(screen, "propInfo")->isVisible());
    for (eng::ui::Widget* slot : slots(screen, "propInfo"))
        EXPECT_TRUE(slot->isVisible());
}

TEST_F(PreparationScreenTest, GemKindsAddTheFewerColourPotionsAndTheListIsInDisplayOrder) {
    // The items expected whatever the gem kinds: a negative display order or the unlisted type
    // keeps an item out. The potions are added per case.
    std::vector<int> table;
    for (const _ItemInfo* item : items()->getItemInfo())
        if (item->showOrder >= 0 && item->itemType != kItemTypeUnlisted)
            table.push_back(item->id);
    struct Case {
        int kinds;
        std::vector<int> potions;
    };
    ReadyGameLayer* screen = open(12);
    // Each gem kind above four adds one potion: 5 gives item 18, 6 adds 19 and 7 adds 20.
    for (const Case& c : {Case{4, {}}, {5, {18}}, {6, {18, 19}}, {7, {18, 19, 20}}}) {
        tweak(stageRow(12)->gemKinds, c.kinds);
        reopen(screen, 12);
        const std::vector<int> ids = listedIds(screen);
        std::vector<int> expected = c.potions;
        expected.insert(expected.end(), table.begin(), table.end());
        // Items may share a display order, which leaves their order among themselves open. The
        // contents are therefore compared as sorted copies, and the order is checked pair by pair
        // below.
        std::vector<int> sortedIds = ids, sortedExpected = expected;
        std::sort(sortedIds.begin(), sortedIds.end());
        std::sort(sortedExpected.begin(), sortedExpected.end());
        EXPECT_EQ(sortedIds, sortedExpected) << c.kinds << " kinds";
        for (std::size_t i = 1; i < ids.size(); ++i)
            EXPECT_LE(items()->getInfoById(ids[i - 1])->showOrder, items()->getInfoById(ids[i])->showOrder);
        // The potions' display order puts them first.
        EXPECT_TRUE(std::equal(c.potions.begin(), c.potions.end(), ids.begin())) << c.kinds << " kinds";
        EXPECT_EQ(slots(screen, "propInfo").size(), ids.size()) << "a slot per item and no more";
        // Undoes the change to the stage row, so each case starts from the real table.
        restoreTables();
    }
}

TEST_F(PreparationScreenTest, AStageWithFewerItemsAfterOneWithMoreLeavesNoStaleSlots) {
    tweak(stageRow(12)->gemKinds, 7);
    tweak(stageRow(13)->gemKinds, 4);
    ReadyGameLayer* screen = open(12);
    const std::size_t more = slots(screen, "propInfo").size();
    reopen(screen, 13);
    const auto left = slots(screen, "propInfo");
    // Seven kinds listed potions 18, 19 and 20, and four kinds list none of them, so exactly three
    // slots have to go.
    EXPECT_EQ(left.size(), more - 3);
    EXPECT_EQ(left.size(), listedIds(screen).size());
    const float slot = widget(screen, "icon")->getContentSize().width;
    // The scrollable width must shrink with the slots, or the row could be scrolled into empty
    // space.
    EXPECT_FLOAT_EQ(view(screen, "propInfo")->getInnerContainerSize().width, left.size() * slot);
}

TEST_F(PreparationScreenTest, EveryDialogRowWithItsMessageModeAndYes) {
    // Builds a step that puts an item in use directly in the item table, so the screen opens with
    // the choice already made. The id is captured by value because the step runs after this call
    // has returned.
    const auto useFirst = [](int id) {
        return [id] {
            own(id, 3);
            items()->usedItem(id);
        };
    };
    // A situation is prepared by setUp, act makes the one press that raises the dialog, and the
    // rest is what the dialog should show. Mode 1 occurs both with and without a yes button, so
    // yes is checked on its own.
    struct Row {
        const char* situation;
        std::function<void()> setUp;
        std::function<void(ReadyGameLayer*)> act;
        std::string title, message;
        int mode;
        bool yes;
    };
    const std::string scroll = items()->getInfoById(kScroll)->text;
    const auto tap = [](int id) { return [id](ReadyGameLayer* s) { tapItem(s, id); }; };
    const auto button = [this](const char* name) {
        return [name](ReadyGameLayer* s) { press(widget(s, name)); };
    };
    const Row rows[] = {
        {"none owned", [] { own(kScroll, 0); }, tap(kScroll), scroll, "道具数量不足", 1, false},
        {"a stronger one in use", useFirst(kProphetNotes), tap(kScroll), scroll, "已使用更强的道具", 1, true},
        {"a weaker one in use", useFirst(kScroll), tap(kProphetNotes),
         items()->getInfoById(kProphetNotes)->text, "是否替换已使用的道具？", 2, true},
        {"this one in use", useFirst(kScroll), tap(kScroll), scroll, "已使用该道具", 1, false},
        {"none of its kind in use", [] {}, tap(kScroll), scroll, "是否使用？", 3, true},
        {"health at 30 %", [] { hero()->setPlayerHP(kFullHP * 30 / 100); }, button("go"),
         "角色血量过低，影响闯关。请使用100个吸血鬼之血回满。", "", 0, true},
        {"no stamina", [] { hero()->setPlayerTili(0); }, button("go"), "体力不足", "", 1, true},
        {"health below full", [] { hero()->setPlayerHP(kFullHP - 1); }, button("restoreHealth"),
         "将消耗100个吸血鬼之血回满角色血量。", "", 0, true},
    };
    for (const Row& row : rows) {
        // Each row begins from the same stock, health and stamina, and only then runs its own
        // setUp, whose changes would otherwise be overwritten. The screen is opened last so that
        // it shows the prepared state.
        forgetChoices();
        own(kScroll, 2);
        own(kProphetNotes, 2);
        hero()->setPlayerHP(kFullHP);
        hero()->setPlayerTili(5);
        row.setUp();
        ReadyGameLayer* screen = open(12);
        row.act(screen);
        const auto state = screen->reportState();
        EXPECT_TRUE(state["dialog"]) << row.situation;
        EXPECT_EQ(state["dialogTitle"], row.title) << row.situation;
        EXPECT_EQ(state["dialogMessage"], row.message) << row.situation;
        EXPECT_EQ(state["dialogMode"], row.mode) << row.situation;
        EXPECT_EQ(state["yes"], row.yes) << row.situation;
        // A press on go that ends in a question must not have started the battle as well.
        EXPECT_FALSE(state["starting"]) << row.situation;
        screen->removeFromParent();
    }
}

TEST_F(PreparationScreenTest, UsingAndReplacingAnItemTakesOneAndGivesTheReplacedOneBack) {
    ReadyGameLayer* screen = open(12);
    tapItem(screen, kScroll);
    press(widget(screen, "tishi/yes"));
    // Using an item takes it from the stock at once, before any battle: 2 become 1.
    EXPECT_EQ(owned(kScroll), 1);
    EXPECT_TRUE(inUse(screen, kScroll));
    EXPECT_FALSE(screen->reportState()["dialog"]);
    EXPECT_EQ(played(kSoundItemUsed), 1);

    tapItem(screen, kProphetNotes);
    EXPECT_EQ(screen->reportState()["dialogMode"], ReadyGameLayer::kDialogReplace);
    press(widget(screen, "tishi/yes"));
    EXPECT_EQ(owned(kProphetNotes), 1);
    EXPECT_EQ(owned(kScroll), 2) << "the replaced scroll, never read, is back";
    EXPECT_TRUE(inUse(screen, kProphetNotes));
    EXPECT_FALSE(inUse(screen, kScroll));
    // One report for each item used; handing the scroll back adds none under this operation.
    EXPECT_EQ(reportsOf("DCItem::consume"), 2);
    const auto& last = m_reports->reports().back();
    EXPECT_EQ(last.arguments[0], std::to_string(kProphetNotes));
    EXPECT_EQ(last.arguments[1], items()->getInfoById(kProphetNotes)->name);
    EXPECT_EQ(last.arguments[2], 1);
    EXPECT_EQ(last.arguments[3], "关卡开始前使用");

    // "no" on an item question only closes it.
    tapItem(screen, kScroll);
    press(widget(screen, "tishi/no"));
    EXPECT_FALSE(screen->reportState()["dialog"]);
    EXPECT_EQ(owned(kScroll), 2);
}

TEST_F(PreparationScreenTest, AnItemPutInUseChangesTheNextBattle) {
    ReadyGameLayer* screen = open(12);
    tapItem(screen, kFewerColours);
    press(widget(screen, "tishi/yes"));
    ASSERT_TRUE(inUse(screen, kFewerColours));
    press(widget(screen, "go"));
    // Loading takes several frames, so the test runs until the battle is there, at most 120
    // frames; the assertion after the loop tells whether it arrived.
    for (int i = 0; i < 120 && runningLayer() != "MainClearScene"; ++i)
        frames(1);
    ASSERT_EQ(runningLayer(), "MainClearScene");
    // The battle is looked up in the new scene. The preparation screen belonged to the scene just
    // replaced, so its pointer is not used from here on.
    auto* battle = dynamic_cast<MainClearScene*>(
        eng::Director::instance().getRunningScene()->getChildren().back().get());
    ASSERT_TRUE(battle);
    EXPECT_EQ(BattleView(battle).getRandType(), 1) << "the board deals without the colours the potion took";
    EXPECT_EQ(BattleView(battle).getRandTable().count(0), 1u);
    EXPECT_TRUE(items()->getUseItemList().empty()) << "the battle used up its choices";
}

TEST_F(PreparationScreenTest, GoWarnsAtThirtyPercentHealthAndStartsAbove) {
    // The limit itself still warns: 60 of 200 is exactly 30 %, and 61 is the first value that
    // starts the battle.
    for (const auto& [hp, warns] : {std::pair{60, true}, {61, false}}) {
        hero()->setPlayerHP(hp);
        ReadyGameLayer* screen = open(3);
        press(widget(screen, "go"));
        EXPECT_EQ(screen->reportState()["dialog"], warns) << hp;
        EXPECT_EQ(screen->reportState()["starting"], !warns) << hp;
        // Loading begins within the press itself; the 30 frames after it let the battle take over
        // the scene.
        EXPECT_EQ(GameManager::getInstance()->isLoading(), !warns) << hp;
        frames(30);
        if (!warns) {
            EXPECT_EQ(runningLayer(), "MainClearScene");
            EXPECT_EQ(hero()->getPlayerTili(), 5) << "the battle takes the stamina at the first move";
        }
    }
}

TEST_F(PreparationScreenTest, TheRefillCostsExactlyOneHundredVampireBlood) {
    // 100 is just enough and leaves 0. With 99 nothing is taken, health stays at 50 and a prompt
    // names the shortage. Either way the dialog closes.
    for (const auto& [blood, refills] : {std::pair{100, true}, {99, false}}) {
        own(kBlood, blood);
        hero()->setPlayerHP(50);
        ReadyGameLayer* screen = open(3);
        press(widget(screen, "restoreHealth"));
        press(widget(screen, "tishi/yes"));
        EXPECT_EQ(hero()->getPlayerHP(), refills ? kFullHP : 50) << blood;
        EXPECT_EQ(owned(kBlood), refills ? 0 : 99) << blood;
        EXPECT_EQ(prompts(screen),
                  refills ? std::vector<std::string>{} : std::vector<std::string>{"吸血鬼之血数量不足"})
            << blood;
        EXPECT_TRUE(CLayerManager::getInstance()->getMainSceneUpdate());
        EXPECT_FALSE(screen->reportState()["dialog"]);
        screen->removeFromParent();
        AndroidCallBack::getInstance()->setCanPrompt(true);
    }
}

TEST_F(PreparationScreenTest, AtFullHealthTheRefillSaysSoOnceWhileTheBoxIsUp) {
    ReadyGameLayer* screen = open(3);
    press(widget(screen, "restoreHealth"));
    // Pressed again while the first prompt is still showing, which must not stack a second one.
    press(widget(screen, "restoreHealth"));
    EXPECT_EQ(prompts(screen), std::vector<std::string>{"你现在已经是满血,无需恢复"});
    EXPECT_FALSE(screen->reportState()["dialog"]);
}

TEST_F(PreparationScreenTest, NoOnTheLowHealthWarningStartsTheBattleOrGivesStamina) {
    hero()->setPlayerHP(10);
    hero()->setPlayerTili(2);
    ReadyGameLayer* screen = open(3);
    press(widget(screen, "go"));
    press(widget(screen, "tishi/no"));
    // This answer skips the loading run: the battle is there straight after the press, with no
    // level start reported. The ten frames further down show that nothing replaces it later.
    EXPECT_EQ(runningLayer(), "MainClearScene") << "the battle replaces the menu at once";
    EXPECT_FALSE(GameManager::getInstance()->isLoading());
    EXPECT_EQ(reportsOf("DCLevels::begin"), 0);
    frames(10);
    EXPECT_EQ(runningLayer(), "MainClearScene");

    // The first half replaced the fixture's scene with the battle, so the second half needs a new
    // one to hold its screen.
    auto scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene);
    // Health is still 10, and it is checked before stamina, so go raises the low-health warning
    // again. With no stamina left, the same "no" gives 3 and shows a notice instead of starting.
    hero()->setPlayerTili(0);
    screen = open(3);
    press(widget(screen, "go"));
    press(widget(screen, "tishi/no"));
    EXPECT_EQ(runningLayer(), "ReadyGameLayer");
    EXPECT_TRUE(screen->reportState()["dialog"]);
    EXPECT_EQ(screen->reportState()["dialogTitle"], "体力不足，请去商城购买。");
    EXPECT_EQ(screen->reportState()["dialogMode"], ReadyGameLayer::kDialogNotice);
    EXPECT_EQ(hero()->getPlayerTili(), 3);
    // The warning's "no" is spent: another "no" only closes the notice.
    press(widget(screen, "tishi/no"));
    EXPECT_FALSE(screen->reportState()["dialog"]);
    EXPECT_EQ(runningLayer(), "ReadyGameLayer");
}

// "No" starts the stage only as the answer to the low-health warning. Here "yes" has answered
// that, and a later "no" to an item question must not be taken for it. Stage 12 is used because
// items are locked on the early stages.
TEST_F(PreparationScreenTest, AnAnswerToAnotherQuestionAfterTheWarningDoesNotStartTheStage) {
    hero()->setPlayerHP(10);
    ReadyGameLayer* screen = open(12);
    press(widget(screen, "go"));
    press(widget(screen, "tishi/yes")); // refilled
    tapItem(screen, kScroll);
    press(widget(screen, "tishi/no"));
    EXPECT_EQ(runningLayer(), "ReadyGameLayer");
    EXPECT_EQ(hero()->getPlayerHP(), kFullHP);
}

TEST_F(PreparationScreenTest, GoPressedTwiceStartsOneLoadingRun) {
    ReadyGameLayer* screen = open(7);
    press(widget(screen, "go"));
    press(widget(screen, "go"));
    EXPECT_TRUE(screen->reportState()["starting"]);
    EXPECT_EQ(reportsOf("DCLevels::begin"), 1);
    // The report counts stages from 1, so stage 7 is sent as "8".
    EXPECT_EQ(m_reports->reports().back().arguments[0], "8");
    // The second press is stopped by the screen itself; had it reached the loading code, that
    // would have logged this line.
    EXPECT_EQ(logLines("a loading run is already going"), 0);
    for (int i = 0; i < 120 && runningLayer() != "MainClearScene"; ++i)
        frames(1);
    EXPECT_EQ(runningLayer(), "MainClearScene");
    EXPECT_EQ(logLines("loading run to state 3"), 1);
}

TEST_F(PreparationScreenTest, ClosingHidesTheScreenAfterATenthOfASecond) {
    ReadyGameLayer* screen = open(3);
    // Set by hand because no map opened the screen here; without it the check that closing clears
    // the flag would prove nothing.
    CLayerManager::getInstance()->setReadyGameLayerOpen(true);
    press(widget(screen, "close"));
    // Still visible right after the press: hiding is delayed by 0.1 s.
    EXPECT_TRUE(screen->isVisible());
    seconds(0.1f);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(CLayerManager::getInstance()->getReadyGameLayerOpen());
    EXPECT_TRUE(CLayerManager::getInstance()->getMainSceneUpdate());
    EXPECT_EQ(played(kSoundPanel), 1);
}

TEST_F(PreparationScreenTest, ChoicesMadeHereAreReadBackByTheNextScreen) {
    ReadyGameLayer* screen = open(12);
    tapItem(screen, kScroll);
    press(widget(screen, "tishi/yes"));
    items()->usedItem(6); // a revive chosen earlier
    screen->removeFromParent();
    restart();
    forgetChoices(); // a new run: nothing chosen in memory
    ASSERT_TRUE(CGameData::getInstance()->flushToUserDefaultImpl());
    // Written after the flush, so the flush cannot replace it. The text holds the chosen item ids
    // joined by colons: the scroll, 3, and the revive, 6.
    store().setStringForKey("UsedItem", "3:6");
    screen = open(12);
    EXPECT_TRUE(inUse(screen, kScroll));
    EXPECT_TRUE(inUse(screen, 6));
    EXPECT_EQ(slots(screen, "propInfo")[0]->getScale(), 1.0f);
}

TEST_F(PreparationScreenTest, ARevivePaidForOutlastsABattleThatDidNotNeedItAndTheMenuBuiltAfter) {
    constexpr int kAmulet = 6;
    ReadyGameLayer* screen = open(12);
    tapItem(screen, kAmulet);
    press(widget(screen, "tishi/yes"));
    EXPECT_EQ(owned(kAmulet), 1);
    screen->removeFromParent();
    // Empties only the first of the two lists that forgetChoices() clears; the amulet's choice has
    // to survive this.
    items()->clearUsedItemList(0); // the battle's start
    restart();                     // the menu's loading run commits
    screen = open(12);
    EXPECT_TRUE(inUse(screen, kAmulet));
    // The count stays at 1: the amulet was neither handed back nor paid for a second time.
    EXPECT_EQ(owned(kAmulet), 1);
}

TEST_F(PreparationScreenTest, GoalsShowTheirPicturesAndAreRemovedOnTheNextRefresh) {
    ReadyGameLayer* screen = open(15);
    eng::ui::Widget* info = widget(screen, "stageInfo");
    // The pictures are added to the stage box as children with a common tag, so counting that tag
    // gives the number of goals shown.
    const auto goalIcons = [info] {
        int n = 0;
        for (const auto& child : info->getChildren())
            n += child->getTag() == ReadyGameLayer::kGoalIconTag;
        return n;
    };
    EXPECT_EQ(goalIcons(), 3);
    EXPECT_TRUE(widget(screen, "stageInfo/collect")->isVisible());
    EXPECT_TRUE(widget(screen, "stageInfo/number3")->isVisible());
    reopen(screen, 11); // one blood-drop goal
    // If old pictures were kept, this would count 3 + 1 = 4.
    EXPECT_EQ(goalIcons(), 1);
    EXPECT_FALSE(widget(screen, "stageInfo/icon2")->isVisible());
    reopen(screen, 3);
    EXPECT_EQ(goalIcons(), 0);
    EXPECT_FALSE(widget(screen, "stageInfo/collect")->isVisible());
    EXPECT_EQ(screen->reportState()["stageNumber"], "4");
}

TEST_F(PreparationScreenTest, TheScreenDrawnOffscreen) {
    ReadyGameLayer* screen = open(0, 0);
    {
        OffscreenShot shot("prepare_stage1");
        // Checked before any pixel is read, since at() uses the loaded image without testing it.
        ASSERT_TRUE(shot.ok());
        // The item strip's parchment over the dimmed map, and the go button's crimson.
        EXPECT_GT(shot.brightness(270, 170), 450);
        const eng::Color4B go = shot.at(380, 70);
        // Red only has to lead green by more than 40, which leaves room for shading in the
        // picture.
        EXPECT_GT(go.r, go.g + 40);
    }
    screen->removeFromParent();
    screen = open(15, 70);
    // These changes bypass the screen, so it has to be refreshed by hand before the picture is
    // taken.
    own(kScroll, 0);
    items()->usedItem(kProphetNotes);
    screen->upDateUI();
    frames(2);
    { OffscreenShot shot("prepare_stage16_items"); }
    // No scroll is owned and a stronger item is in use, so this tap brings up a dialog for the
    // next picture.
    tapItem(screen, kScroll);
    frames(1);
    {
        OffscreenShot shot("prepare_dialog");
        EXPECT_GT(shot.brightness(270, 440), 450) << "the dialog's parchment over the middle";
    }
    press(widget(screen, "tishi/no"));
    press(slots(screen, "skillInfo")[1]);
    { OffscreenShot shot("prepare_skill_box"); }
}

} // namespace
