// The results panel over a plain scene, driven through real touches on virtual time: what a win shows,
// stages and reports, the three-star bonus, the revive items of a loss with their purchase, leaving for
// the menu, retrying, the level-up picture and the share news; and both panels drawn offscreen.

#include "BoardFixture.h"
#include "OffscreenShot.h"
#include "ScreenProbe.h"
#include "TolvaData/CShopInfo.h"
#include "TolvaManager/GameManager.h"
#include "TolvaScene/BattleView.h"
#include "engine/base/Log.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeQuery.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"
#include "harness/DesktopActivity.h"
#include "layers/GameOverLayer.h"
#include "layers/PromptBoxLayer.h"
#include "platform/AndroidCallBack.h"
#include "platform/analytics/Analytics.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <thread>

namespace {

// The channels add up to 60, the limit the win drawing test sets for a dimmed corner.
constexpr eng::Color4B kBackdrop{20, 14, 26, 255};
// The depth of the panel on the scene, and also that of the level-up picture inside the panel.
constexpr int kResultsDepth = 2000;
constexpr int kBlood = GameOverLayer::kVampireBlood;
constexpr int kHalf = GameOverLayer::kReviveHalfItem;
constexpr int kFull = GameOverLayer::kReviveFullItem;
// Enough for the half revive at 60 but not for the full one at 120; tests that buy more raise it
// first.
constexpr int kStartBlood = 100;
constexpr int kStartStamina = 5;

using Report = std::pair<std::string, std::string>; // operation, arguments as JSON

// Puts one panel over a plain scene and records what it sends out: log lines, sound requests and
// analytics reports. The hero, the items and the stages live in singletons that outlast a test, so
// SetUp writes the values the tests compare with instead of relying on defaults.
class ResultsScreenTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        m_audio = useSilentAudioAndMusic();
        // The shop table stays in its singleton from one test to the next, so it is loaded only
        // when still empty.
        if (CSingleton<CShopInfo>::getInstance()->getShopInfo().empty())
            CGameData::getInstance()->loadShopInfo();
        resetTalents();
        // Applying staged results adds to the item counts, so this has to come before the own
        // calls below fix them.
        GameManager::getInstance()->applyPendingResults(); // nothing staged by an earlier test
        m_oldSink = eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
        auto sink = std::make_unique<RecordingSink>();
        // The raw pointer is taken before the move, since Analytics owns the sink afterwards. It
        // is good only while that sink is installed.
        m_reports = sink.get();
        Analytics::setSink(std::move(sink));
        AndroidCallBack::getInstance()->setCanPrompt(true);
        CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
        hero->setPlayerNowID(0);
        hero->setPlayerExp(0);
        hero->setPlayerTili(kStartStamina);
        hero->setRestartGame(false);
        CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
        stages->setClickStage(3);
        // Closing the panel after a win turns this into 0, so a start at 2 makes the change
        // visible in the leave cases.
        stages->setNewStageOpen(2);
        own(kBlood, kStartBlood);
        own(kHalf, 0);
        own(kFull, 0);
        auto scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create(kBackdrop).get(), -1);
        eng::Director::instance().runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        Analytics::setSink(nullptr);
        eng::setLogSink(m_oldSink);
        AndroidCallBack::getInstance()->setCanPrompt(true);
        // Whatever a test staged but did not apply is used up here, so that it cannot reach a
        // later test.
        GameManager::getInstance()->applyPendingResults();
        CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
        hero->setWinGame(false);
        hero->setRestartGame(false);
        BoardFixture::TearDown();
        eng::ui::LayoutReader::releaseCaches();
    }

    // Sets an absolute count through an interface that adds: going from 3 to 1 adds -2.
    static void own(int item, int count) {
        CItemInfo* items = CSingleton<CItemInfo>::getInstance();
        items->addItemCount(item, count - items->getItemCount(item));
    }
    static int owned(int item) { return CSingleton<CItemInfo>::getInstance()->getItemCount(item); }
    static CPlayerInfo* hero() { return CSingleton<CPlayerInfo>::getInstance(); }

    // As the battle opens it: tag 1579 at depth 2000 on the scene, then showLayer.
    GameOverLayer* show(int stars, bool won, int stage = 3) {
        // showLayer is given only the stars; the stage and the outcome reach the panel through
        // these singletons, so both are set before it is created.
        CSingleton<CStageInfo>::getInstance()->setClickStage(stage);
        hero()->setWinGame(won);
        // Remembers where this panel's reports begin, so reports() leaves out those of panels
        // shown earlier in the same test.
        m_reportsFrom = m_reports->reports().size();
        eng::Ptr<GameOverLayer> panel = GameOverLayer::create();
        panel->setTag(MainClearScene::kResultsTag);
        eng::Director::instance().getRunningScene()->addChild(panel.get(), kResultsDepth);
        panel->showLayer(stars);
        frames(1);
        // The local Ptr ends here and the scene's reference keeps the panel alive. Once the panel
        // has left the scene, ask shown() instead of using this pointer.
        return panel.get();
    }
    // Null once the panel has left the running scene. A panel opened by a real board is a child of
    // that board and is not found here.
    static GameOverLayer* shown() {
        return dynamic_cast<GameOverLayer*>(
            eng::Director::instance().getRunningScene()->getChildByTag(MainClearScene::kResultsTag));
    }
    // A widget of the panel's layout; "a/b" looks b up inside a.
    static eng::ui::Widget* widget(GameOverLayer* panel, const std::string& path) {
        return widgetAtPath(panel, path);
    }
    // A missing label gives a marker instead of a null access, so the failed comparison prints
    // something readable.
    static std::string text(GameOverLayer* panel, const std::string& path) {
        auto* label = dynamic_cast<eng::ui::Text*>(widget(panel, path));
        return label ? label->getString() : "(no text)";
    }
    static std::string picture(GameOverLayer* panel, const std::string& path) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(widget(panel, path));
        return image ? image->getTextureName() : "(no image)";
    }
    // A path that finds no widget counts as not visible.
    static bool visible(GameOverLayer* panel, const std::string& path) {
        eng::ui::Widget* w = widget(panel, path);
        return w && w->isVisible();
    }
    // Goes by the name of the picture; a star with any other picture adds 0.
    static int fullStars(GameOverLayer* panel) {
        int full = 0;
        for (const char* star : {"get/star_11", "get/star_12", "get/star_13"})
            full += picture(panel, star) == "other_star_1.png";
        return full;
    }
    // The question is not hidden when idle but parked at a far x position, so its place tells
    // whether it is being asked.
    static bool asking(GameOverLayer* panel) {
        eng::ui::Widget* question = widget(panel, "tishi");
        return question && question->getPositionX() != GameOverLayer::kOffScreen;
    }
    // A finger down and up on a widget, a frame apart: on its centre, or dy points above it.
    static void press(eng::ui::Widget* w, float dy = 0) {
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(w);
        // The point is fixed before the touch begins, so the finger lifts at the same place even
        // if the widget moves or goes away in the frame between.
        const eng::Vec2 at = eng::worldCenterOf(w) + eng::Vec2{0, dy};
        eng::EventDispatcher::instance().touchBegan(0, at);
        frames(1);
        eng::EventDispatcher::instance().touchEnded(0, at);
        frames(1);
    }
    // Looks at direct children only, in child order, so the result also shows how many boxes are
    // open at once.
    static std::vector<std::string> prompts(eng::Node* on) {
        std::vector<std::string> texts;
        for (const auto& child : on->getChildren())
            if (auto* box = dynamic_cast<PromptBoxLayer*>(child.get()))
                texts.push_back(box->reportState()["text"]);
        return texts;
    }
    // The reports made since the last panel was shown.
    std::vector<Report> reports() const {
        // The arguments are dumped as compact JSON, without spaces after commas, and the expected
        // strings have to be written the same way.
        std::vector<Report> all;
        for (std::size_t i = m_reportsFrom; i < m_reports->reports().size(); ++i)
            all.emplace_back(m_reports->reports()[i].operation, m_reports->reports()[i].arguments.dump());
        return all;
    }
    // Counts whole request lines rather than looking for one, so a sound played twice fails a
    // check for 1.
    int played(MusicId id) const {
        const std::string line =
            "effect play " + CSingleton<CMusicInfo>::getInstance()->getRealUrlWithId(id, -1);
        return static_cast<int>(std::count(m_audio->requests().begin(), m_audio->requests().end(), line));
    }
    // Rewards waiting for applyPendingResults, keyed by the item's id as text. Comparing the whole
    // map also catches an entry that should not be there.
    static const std::map<std::string, int>& staged() {
        return GameManager::getInstance()->getPendingResults();
    }
    int logged(const std::string& words) const {
        return static_cast<int>(std::count_if(m_log.begin(), m_log.end(), [&](const std::string& line) {
            return line.find(words) != std::string::npos;
        }));
    }

    eng::SilentAudioBackend* m_audio = nullptr;
    // Owned by Analytics, not by the fixture.
    RecordingSink* m_reports = nullptr;
    std::size_t m_reportsFrom = 0;
    std::vector<std::string> m_log;
    eng::LogSink m_oldSink;
};

// ---- A win ------------------------------------------------------------------------------------------

struct WinCase {
    const char* name;
    int stage;
    // Counted from zero: 0 is a one-star win and 2 a three-star win. It is also the index of the
    // row in the stage's rewards.
    int stars;
    int harvest;    // talent 3's percent, -1 unlit
    int tableCount; // the reward count put in the stage's row for the case, -1 the table's own
    // The stars drawn full, one more than the index above.
    int fullStars;
    // The reward's item id as text, the key it is staged under.
    std::string key;
    int stagedCount;
    std::string label;
    Report first; // the report that precedes DCLevels::complete
};
// GoogleTest finds this by the argument's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const WinCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultsScreenWinTest : public ResultsScreenTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(ResultsScreenWinTest, ShowsTheStarsStagesTheRewardAndReportsTheClear) {
    const WinCase& c = GetParam();
    // This points into the shared stage table, so a changed count would stay for later tests.
    _StageInfo* stage = CSingleton<CStageInfo>::getInstance()->getStageInfoById(c.stage);
    ASSERT_TRUE(stage);
    // The capture copies the rewards before the next lines change them, so running the entry
    // undoes the change.
    m_restore.push_back([stage, rewards = stage->rewards] { stage->rewards = rewards; });
    if (c.tableCount >= 0)
        stage->rewards[c.stars][1] = c.tableCount;
    if (c.harvest >= 0) {
        // The talent adds its percent to the count: 10 at 50 percent becomes 15.
        talent(kTalentClearReward).on = true;
        talent(kTalentClearReward).effect1 = c.harvest;
    }
    GameOverLayer* panel = show(c.stars, true, c.stage);

    EXPECT_EQ(picture(panel, "title"), "js_sl.png");
    EXPECT_EQ(fullStars(panel), c.fullStars);
    EXPECT_EQ(text(panel, "get/Label_66"), "获得");
    EXPECT_EQ(text(panel, "get/Label_0"), c.label);
    EXPECT_TRUE(visible(panel, "get/Label_0"));
    EXPECT_FALSE(visible(panel, "get/Label_bonus")) << "no bonus below three stars";
    // The whole map is compared, so a bonus staged below three stars would fail here too.
    EXPECT_EQ(staged(), (std::map<std::string, int>{{c.key, c.stagedCount}}));
    // Stages count from zero inside and from one in reports, so stage 3 is reported as "4". The
    // order counts as well: the reward comes before the clear.
    EXPECT_EQ(reports(), (std::vector<Report>{
                             c.first, {"DCLevels::complete", "[\"" + std::to_string(c.stage + 1) + "\"]"}}));
    EXPECT_EQ(hero()->getPlayerTili(), kStartStamina + 1) << "the point of the first clear comes back";
    EXPECT_EQ(played(kSoundStageWon), 1);
    // Both outcomes use the same two buttons and change the pictures inside them: button_1 means
    // next stage or revive, button_0 retry or leave.
    EXPECT_TRUE(visible(panel, "get/button_1/xiayiguan"));
    EXPECT_FALSE(visible(panel, "get/button_1/fuhuo"));
    EXPECT_TRUE(visible(panel, "get/button_0/chongwan")) << "the retry button shows its arrow";
    EXPECT_FALSE(visible(panel, "get/button_0/likai"));
    for (const char* hidden : {"get/shiDiao", "get/tiNengJiSu"})
        EXPECT_FALSE(visible(panel, hidden)) << hidden;
    for (const char* shown : {"get/share", "share_WeChat", "share_CircleOfFriends"})
        EXPECT_TRUE(visible(panel, shown)) << shown << ": the share reward is still to be paid";
    EXPECT_EQ(text(panel, "get/share"), "分享可获得20点吸血鬼之血");
}

const std::string kGain = "DCCoin::gain";

// The last number of a currency report, 100, matches the blood owned at the start, because the
// reward is only staged at this point. In the rounding case 19 is what a count of 13 gives at 50
// percent: 19.5 loses its half.
INSTANTIATE_TEST_SUITE_P(Results, ResultsScreenWinTest,
                         ::testing::Values(WinCase{"OneStarShowsOneFullStar",
                                                   3,
                                                   0,
                                                   -1,
                                                   -1,
                                                   1,
                                                   "2",
                                                   12,
                                                   "吸血鬼之血X12",
                                                   {kGain, R"(["通关奖励","吸血鬼之血",12,100])"}},
                                           WinCase{"TwoStarsStageTheRewardOfIndexOne",
                                                   3,
                                                   1,
                                                   -1,
                                                   -1,
                                                   2,
                                                   "2",
                                                   18,
                                                   "吸血鬼之血X18",
                                                   {kGain, R"(["通关奖励","吸血鬼之血",18,100])"}},
                                           WinCase{"HarvestAtFiftyMakesTenFifteen",
                                                   3,
                                                   1,
                                                   50,
                                                   10,
                                                   2,
                                                   "2",
                                                   15,
                                                   "吸血鬼之血X15",
                                                   {kGain, R"(["通关奖励","吸血鬼之血",15,100])"}},
                                           WinCase{"HarvestRoundsTowardZero",
                                                   4,
                                                   0,
                                                   50,
                                                   -1,
                                                   1,
                                                   "2",
                                                   19,
                                                   "吸血鬼之血X19",
                                                   {kGain, R"(["通关奖励","吸血鬼之血",19,100])"}},
                                           // A reward that is not the currency is reported as an item got.
                                           WinCase{"AnItemRewardIsReportedAsAnItem",
                                                   9,
                                                   0,
                                                   -1,
                                                   -1,
                                                   1,
                                                   "18",
                                                   2,
                                                   "减色药剂X2",
                                                   {"DCItem::get", R"(["18","减色药剂",2,"通关奖励"])"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsScreenTest, ThreeStarsDrawTheBonusFromItsWholeRangeAndStageItWithTheReward) {
    // Stage 2 gives 24 blood and a bonus of 1 or 2 of item 3 for three stars.
    std::set<int> seen;
    // If 1 and 2 are equally likely, 40 draws miss one of them with a chance of 2 in 2 to the
    // power 40, so the check of both ends does not fail by luck.
    for (int i = 0; i < 40; ++i) {
        GameOverLayer* panel = show(2, true, 2);
        ASSERT_EQ(fullStars(panel), 3);
        const std::vector<Report> got = reports();
        // In order: the reward, the clear and the bonus, which is why the bonus is read at index
        // 2.
        ASSERT_EQ(got.size(), 3u);
        const nlohmann::json bonus = nlohmann::json::parse(got[2].second);
        EXPECT_EQ(got[2].first, "DCItem::get");
        EXPECT_EQ(bonus[0], "3");
        EXPECT_EQ(bonus[1], "经验卷轴");
        EXPECT_EQ(bonus[3], "三星通关奖励");
        seen.insert(bonus[2].get<int>());
        // Nothing is applied between rounds, yet the reward stays 24 and does not grow to 48: a
        // new panel replaces what the one before it staged.
        EXPECT_EQ(staged(), (std::map<std::string, int>{{"2", 24}, {"3", bonus[2].get<int>()}}));
        EXPECT_TRUE(visible(panel, "get/Label_bonus"));
        EXPECT_EQ(text(panel, "get/Label_bonus"),
                  "三星奖励：经验卷轴X" + std::to_string(bonus[2].get<int>()));
        // The panel goes before the next round, so two never share the scene and the tag.
        panel->removeFromParent();
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2})) << "both ends of [1, 2]";

    // Stage 0 gives 24 blood and a bonus of 5 to 15 blood: both land under the one key.
    std::set<int> bonuses;
    // With eleven equally likely values, 150 draws miss one given end with a chance of
    // (10/11)^150, less than one in a million.
    for (int i = 0; i < 150; ++i) {
        show(2, true, 0)->removeFromParent();
        // An item report and a currency report both hold the count at index 2, so the same index
        // serves for this blood bonus. at() throws if the third report is missing.
        const int bonus = nlohmann::json::parse(reports().at(2).second)[2];
        bonuses.insert(bonus);
        EXPECT_EQ(staged().at("2"), 24 + bonus) << "the bonus adds to the reward of the same item";
    }
    // The set is sorted, so its first and last elements are the smallest and largest bonus drawn.
    EXPECT_EQ(*bonuses.begin(), 5);
    EXPECT_EQ(*bonuses.rbegin(), 15);
}

// ---- A loss -----------------------------------------------------------------------------------------

struct LossCase {
    const char* name;
    int stage;
    int half, full; // owned revive items
    // The item the panel should have selected on opening: the half revive, unless only the full
    // one is owned.
    int chosen;
    // The reported cause follows the stage in these cases: stage 3 gives one text and stage 5 the
    // other, though no battle is played.
    const char* reason;
};
void PrintTo(const LossCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultsScreenLossTest : public ResultsScreenTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(ResultsScreenLossTest, ShowsTheReviveItemsWithTheOwnedOneChosen) {
    const LossCase& c = GetParam();
    own(kHalf, c.half);
    own(kFull, c.full);
    // The star argument is 0, which on a win draws one full star; after a loss none may be drawn.
    GameOverLayer* panel = show(0, false, c.stage);

    EXPECT_EQ(panel->reportState()["reviveItem"], c.chosen);
    EXPECT_EQ(visible(panel, "get/shiDiao/kuang"), c.chosen == kHalf);
    EXPECT_EQ(visible(panel, "get/tiNengJiSu/kuang"), c.chosen == kFull);
    // Both counts are shown, whichever item is chosen.
    EXPECT_EQ(text(panel, "get/shiDiao/number"), std::to_string(c.half));
    EXPECT_EQ(text(panel, "get/tiNengJiSu/number"), std::to_string(c.full));
    EXPECT_EQ(picture(panel, "title"), "js_sb.png");
    EXPECT_EQ(text(panel, "get/Label_66"), "复活继续");
    EXPECT_EQ(fullStars(panel), 0) << "a lost stage shows no star earned";
    EXPECT_TRUE(visible(panel, "get/shiDiao") && visible(panel, "get/tiNengJiSu"));
    EXPECT_TRUE(visible(panel, "get/button_1/fuhuo"));
    EXPECT_TRUE(visible(panel, "get/button_0/likai")) << "the button that leaves says so";
    for (const char* hidden : {"get/Label_0", "get/Label_bonus", "get/button_1/xiayiguan",
                               "get/button_0/chongwan", "get/share", "share_WeChat", "share_CircleOfFriends"})
        EXPECT_FALSE(visible(panel, hidden)) << hidden;
    EXPECT_EQ(reports(), (std::vector<Report>{{"DCLevels::fail", "[\"" + std::to_string(c.stage + 1) +
                                                                     "\",\"" + c.reason + "\"]"}}));
    // A loss stages nothing, and the stamina checked next gets no point back.
    EXPECT_TRUE(staged().empty());
    EXPECT_EQ(hero()->getPlayerTili(), kStartStamina);
    EXPECT_EQ(played(kSoundStageLost), 1);
}

INSTANTIATE_TEST_SUITE_P(Results, ResultsScreenLossTest,
                         ::testing::Values(LossCase{"NoneOwnedChoosesTheHalfRevive", 3, 0, 0, kHalf,
                                                    "血量不足"},
                                           LossCase{"HalfOwned", 3, 1, 0, kHalf, "血量不足"},
                                           LossCase{"OnlyTheFullOneOwned", 5, 0, 2, kFull, "步数不足"},
                                           LossCase{"BothOwnedPrefersTheHalf", 5, 3, 3, kHalf, "步数不足"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsScreenTest, ReviveUsesOneOfTheChosenItemAndHandsItsIndexToTheBattle) {
    // index is what the battle receives: 0 for the half revive and 1 for the full one.
    struct Case {
        int half, full, item, index;
    };
    for (const Case& c : {Case{0, 2, kFull, 1}, Case{1, 0, kHalf, 0}}) {
        SCOPED_TRACE(c.item);
        own(kHalf, c.half);
        own(kFull, c.full);
        // The index lives in a singleton and would keep the value of the round before, so it is
        // reset for the check to mean something.
        CLayerManager::getInstance()->setFuHuoIndex(-1);
        GameOverLayer* panel = show(0, false);
        const int before = owned(c.item);
        press(widget(panel, "get/button_1"));
        EXPECT_EQ(CLayerManager::getInstance()->getFuHuoIndex(), c.index);
        // The panel stays for a moment after the item is spent, and that is when a second press
        // could spend another. Both presses have to fit into this 0.1 s.
        ASSERT_EQ(shown(), panel) << "the panel goes 0.1 s later";
        press(widget(panel, "get/button_1"));
        EXPECT_EQ(owned(c.item), before - 1) << "a second press spends nothing more";
        seconds(0.1f);
        EXPECT_EQ(shown(), nullptr);
    }
}

TEST_F(ResultsScreenTest, BuyingAMissingItemCostsItsPriceInBloodAndUpdatesTheCountsAtOnce) {
    // After the half revive for 60, 140 is left, which still covers the full one at 120, so the
    // second question is a real offer that can be refused.
    own(kBlood, 200);
    GameOverLayer* panel = show(0, false);
    // With none owned, the revive button asks about buying instead of reviving.
    press(widget(panel, "get/button_1"));
    ASSERT_TRUE(asking(panel));
    EXPECT_EQ(widget(panel, "tishi")->getPosition(), (eng::Vec2{270, 480 - 150}));
    EXPECT_EQ(text(panel, "tishi/info"), "道具不足，是否消耗60个吸血鬼之血购买‘复活药水’？");
    EXPECT_EQ(CLayerManager::getInstance()->getFuHuoIndex(), -1);

    // Yes only buys: the count changes and the panel stays open. Reviving takes another press of
    // the button, as at the end of this test.
    press(widget(panel, "tishi/yes"));
    EXPECT_FALSE(asking(panel));
    EXPECT_EQ(owned(kBlood), 140);
    EXPECT_EQ(owned(kHalf), 1);
    EXPECT_EQ(text(panel, "get/shiDiao/number"), "1");

    // Selecting an item that is not owned asks at once, without the revive button.
    press(widget(panel, "get/tiNengJiSu"));
    EXPECT_EQ(text(panel, "tishi/info"), "道具不足，是否消耗120个吸血鬼之血购买‘圣血复活’？");
    press(widget(panel, "tishi/no"));
    EXPECT_FALSE(asking(panel));
    EXPECT_EQ(owned(kBlood), 140);
    EXPECT_EQ(owned(kFull), 0);

    press(widget(panel, "get/shiDiao"));
    EXPECT_FALSE(asking(panel)) << "an owned item asks nothing";
    EXPECT_TRUE(visible(panel, "get/shiDiao/kuang"));
    // This press spends the bought item and hands over index 0, the half revive.
    press(widget(panel, "get/button_1"));
    EXPECT_EQ(owned(kHalf), 0);
    EXPECT_EQ(CLayerManager::getInstance()->getFuHuoIndex(), 0);
}

// Plays the loss on a real board, since the revive has to change the gems as well as the hero. It
// runs once with an owned item and once with a bought one, because buying puts extra steps between
// the loss and the revive.
TEST_F(ResultsScreenTest, AReviveAfterABloodDropReachedTheTopBringsTheDropsDown) {
    for (const bool bought : {false, true}) {
        SCOPED_TRACE(bought ? "bought with blood" : "an owned item");
        own(kHalf, bought ? 0 : 1);
        own(kBlood, 200);
        // No revive item chosen before the stage, which would revive the hero before the results.
        CSingleton<CItemInfo>::getInstance()->clearUsedItemList(1);
        MainClearScene* board = start(11); // the blood-drop stage
        ASSERT_TRUE(board);
        seconds(1.5f);
        // Eight plain rows leave the drop planted next as the only one laid out; row 7 is the top.
        lay(board, std::vector<std::string>(8, "......."));
        board->gemAt(2, 7)->setDiamondSType(true, kSpecialBlood);
        // With a drop in the top row, this pass ends the battle with reason 4.
        board->bloodDiamondUp();
        ASSERT_EQ(BattleView(board).getEndReason(), 4);
        // The battle adds the panel to the board and not to the scene, so shown() would not find
        // it.
        auto panelOf = [board] {
            return dynamic_cast<GameOverLayer*>(board->getChildByTag(MainClearScene::kResultsTag));
        };
        // Waits at most 300 frames, so a panel that does not come fails the assertion below
        // instead of hanging the test.
        for (int i = 0; i < 5 * 60 && !panelOf(); ++i)
            frames(1);
        GameOverLayer* panel = panelOf();
        ASSERT_TRUE(panel);
        if (bought) {
            press(widget(panel, "get/button_1"));
            ASSERT_TRUE(asking(panel));
            press(widget(panel, "tishi/yes"));
        }
        press(widget(panel, "get/button_1"));
        // The half revive gives back half of the full health, in whole numbers.
        EXPECT_EQ(hero()->getPlayerHP(), hero()->getPlayerAllHP() / 2) << "revived";
        for (int x = 0; x < MainClearScene::kWidth; ++x)
            EXPECT_NE(board->gemAt(x, 7)->getDiamondSType(), kSpecialBlood) << "top row, column " << x;
        // The drop keeps its column and moves from row 7 to row 0.
        EXPECT_EQ(board->gemAt(2, 0)->getDiamondSType(), kSpecialBlood) << "back where drops are planted";
        // Runs the same pass that lost the battle before; a drop left in the top row would end it
        // again. A reason of -1 means the battle goes on.
        board->bloodDiamondUp();
        EXPECT_EQ(BattleView(board).getEndReason(), -1) << "the next pass does not lose again";
        seconds(2);
        EXPECT_FALSE(panelOf());
        // Clears the director so the second round starts its board from nothing.
        eng::Director::instance().reset();
    }
}

TEST_F(ResultsScreenTest, WithoutTheItemOrTheBloodToBuyItNothingIsOffered) {
    own(kBlood, 100); // enough for the half revive (60), not for the full one (120)
    GameOverLayer* panel = show(0, false);
    press(widget(panel, "get/shiDiao"));
    ASSERT_TRUE(asking(panel));
    // The question covers the middle of the item buttons; their upper edge stays in reach.
    press(widget(panel, "get/tiNengJiSu"), 50);
    // The choice moves to the full revive although it is neither owned nor affordable; only the
    // question is withheld.
    EXPECT_EQ(panel->reportState()["reviveItem"], kFull);
    EXPECT_FALSE(asking(panel)) << "the question about the other item goes";
    press(widget(panel, "get/button_1"));
    EXPECT_FALSE(asking(panel));
    // Longer than the 0.1 s a revive takes to remove the panel, so a removal set off by mistake
    // would have happened by now.
    seconds(0.2f);
    EXPECT_EQ(shown(), panel);
    EXPECT_EQ(CLayerManager::getInstance()->getFuHuoIndex(), -1);
    EXPECT_EQ(owned(kBlood), 100);
    // The refused press must not leave the panel's input locked.
    EXPECT_EQ(panel->reportState()["canClick"], true);
}

// ---- Leaving and retrying -----------------------------------------------------------------------------

struct LeaveCase {
    const char* name;
    bool won;
    const char* button;
    // The value expected once the menu is up; SetUp starts it at 2, and only closing after a win
    // changes it to 0.
    int newStageOpen;
    // A two-star win of stage 3 stages 18 blood, so a win ends at 118. A loss stages nothing and
    // stays at 100.
    int bloodAfter;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultsScreenLeaveTest : public ResultsScreenTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(ResultsScreenLeaveTest, PressedTwiceItStartsOneLoadingRunThatAppliesTheResults) {
    const LeaveCase& c = GetParam();
    GameOverLayer* panel = show(c.won ? 1 : 0, c.won);
    eng::ui::Widget* button = widget(panel, c.button);
    // The second press comes while the first one's departure is still under way, the time in which
    // a second loading run could be started.
    press(button);
    press(button);
    EXPECT_EQ(played(kSoundPanel), 1) << "the second press is not taken";
    // Kept only to notice by its address that the running scene has been replaced. The loop below
    // gives up after 600 frames.
    const eng::Scene* battle = eng::Director::instance().getRunningScene();
    for (int i = 0; i < 600 && eng::Director::instance().getRunningScene() == battle; ++i)
        frames(1);
    EXPECT_EQ(eng::Director::instance().getRunningScene()->getChildren().front()->describe(),
              "GameMenuScene");
    // Looks for the word in the whole log of the test, since a repeated run or a node added twice
    // would be logged with it.
    EXPECT_EQ(logged("already"), 0) << "no second run asked for, no node added twice";
    EXPECT_EQ(CSingleton<CStageInfo>::getInstance()->getNewStageOpen(), c.newStageOpen);
    // Results applied twice would give 136 after a win instead of 118.
    EXPECT_EQ(owned(kBlood), c.bloodAfter) << "the menu run applies what the panel staged";
    EXPECT_FALSE(GameManager::getInstance()->isLoading());
}

INSTANTIATE_TEST_SUITE_P(
    Results, ResultsScreenLeaveTest,
    ::testing::Values(LeaveCase{"CloseAfterAWin", true, "get/close", 0, kStartBlood + 18},
                      LeaveCase{"NextStage", true, "get/button_1", 2, kStartBlood + 18},
                      LeaveCase{"LeaveAfterALoss", false, "get/button_0", 2, kStartBlood}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsScreenTest, RetryWithoutStaminaSaysSoOnceAndThePanelStaysUsable) {
    GameOverLayer* panel = show(0, true);
    // Has to come after show, because a win gives a point of stamina back as the panel opens.
    hero()->setPlayerTili(0);
    press(widget(panel, "get/button_0"));
    press(widget(panel, "get/button_0"));
    EXPECT_EQ(prompts(panel), std::vector<std::string>{"体力不足"}) << "one box while one shows";
    EXPECT_FALSE(hero()->getRestartGame());
    // Long enough for the box to close, which frees the way for the next one.
    seconds(2);
    EXPECT_TRUE(prompts(panel).empty());
    press(widget(panel, "get/button_0"));
    EXPECT_EQ(prompts(panel), std::vector<std::string>{"体力不足"}) << "the panel still answers";

    // One point is enough to retry. The restart flag is set at once, while the panel takes 0.1 s
    // to go.
    hero()->setPlayerTili(1);
    press(widget(panel, "get/button_0"));
    EXPECT_TRUE(hero()->getRestartGame());
    seconds(0.1f);
    EXPECT_EQ(shown(), nullptr);
}

// ---- Level-up -------------------------------------------------------------------------------------------

struct LevelCase {
    const char* name;
    bool won;
    // The row counts from zero and the reported level from one. exp is what the hero holds before
    // the panel opens.
    int row, exp;
    int rowAfter, expAfter;
};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultsScreenLevelTest : public ResultsScreenTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ResultsScreenLevelTest, EnoughExperienceRaisesTheLevelAndShowsThePictureForTwoSeconds) {
    const LevelCase& c = GetParam();
    hero()->setPlayerNowID(c.row);
    hero()->setPlayerExp(c.exp);
    // Set beforehand so that the check below sees the panel clear it, with or without a new level.
    hero()->setPlayerDie(true);
    GameOverLayer* panel = show(0, c.won);
    const bool up = c.rowAfter != c.row;
    EXPECT_EQ(hero()->getPlayerNowID(), c.rowAfter);
    EXPECT_EQ(hero()->getPlayerExp(), c.expAfter);
    EXPECT_FALSE(hero()->getPlayerDie());
    EXPECT_EQ(played(kSoundLevelUp), up ? 1 : 0);
    const std::vector<Report> all = reports();
    // The level is sent as a plain number: rising from row 0 to row 1 reports [2].
    const Report level{"DCAccount::setLevel", "[" + std::to_string(c.rowAfter + 1) + "]"};
    // Counted within the list, since the reward and the stage reports are there as well.
    EXPECT_EQ(std::count(all.begin(), all.end(), level), up ? 1 : 0);
    EXPECT_EQ(panel->reportState()["levelUp"], up);
    if (!up)
        return;
    // The picture is known only by its type and its depth, so it is searched for among the
    // children.
    eng::Node* picture = nullptr;
    for (const auto& child : panel->getChildren())
        if (child->getLocalZOrder() == kResultsDepth && dynamic_cast<eng::Sprite*>(child.get()))
            picture = child.get();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getPosition(), (eng::Vec2{270, 480}));
    // The two waits lie on either side of the two seconds: still there at 1.9, gone at 2.1.
    seconds(1.9f);
    EXPECT_EQ(panel->reportState()["levelUp"], true);
    seconds(0.2f);
    EXPECT_EQ(panel->reportState()["levelUp"], false);
    // Only the address is compared; the picture may be destroyed by now, so the pointer must not
    // be followed.
    for (const auto& child : panel->getChildren())
        EXPECT_NE(child.get(), picture) << "gone after 2 s";
}

// Row 0 needs 60: holding 70 leaves 10, exactly 60 leaves 0, and 59 changes nothing. Experience
// left over carries into the new level. Row 3 rises with 150 even after a loss, and row 49, the
// last, keeps its 5000.
INSTANTIATE_TEST_SUITE_P(Results, ResultsScreenLevelTest,
                         ::testing::Values(LevelCase{"MoreThanNeeded", true, 0, 70, 1, 10},
                                           LevelCase{"ExactlyEnough", true, 0, 60, 1, 0},
                                           LevelCase{"OneShort", true, 0, 59, 0, 59},
                                           LevelCase{"AfterALoss", false, 3, 150, 4, 0},
                                           // The table's last level has nowhere to rise to.
                                           LevelCase{"TopLevelKeepsItsExperience", true, 49, 5000, 49, 5000}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Share news -------------------------------------------------------------------------------------------

TEST_F(ResultsScreenTest, ASuccessfulShareIsAnnouncedOnceTheOpenBoxHasClosed) {
    GameOverLayer* panel = show(0, true);
    hero()->setPlayerTili(0);
    press(widget(panel, "get/button_0")); // "体力不足" holds the one-prompt guard
    // Stands in for a share that succeeded while another box was open.
    CLayerManager::getInstance()->setWeiXinType(true);
    frames(2);
    EXPECT_EQ(prompts(panel), std::vector<std::string>{"体力不足"});
    EXPECT_TRUE(CLayerManager::getInstance()->getWeiXinType()) << "the news waits for the guard";
    // By now the stamina box has closed and the news has opened its own, which must still be
    // showing.
    seconds(1.8f);
    EXPECT_EQ(prompts(panel), std::vector<std::string>{"恭喜你获得20个吸血鬼之血"});
    EXPECT_FALSE(CLayerManager::getInstance()->getWeiXinType());
    EXPECT_FALSE(visible(panel, "get/share"));
    frames(2);
    EXPECT_EQ(prompts(panel).size(), 1u) << "announced once";
}

// A phone host: the share is handed on and its result comes back later from the host's own thread.
class SharingHost : public HostActivity {
public:
    // Refers to a list owned by the test, so the host has to be taken out before that list goes
    // out of scope.
    explicit SharingHost(std::vector<int>& kinds) : m_kinds(kinds) {}
    bool callWeiXin(int kind) override {
        m_kinds.push_back(kind);
        // The thread is joined at once, so the result is already queued when the call returns, and
        // the timing does not vary. The callback itself runs later, on the main thread.
        std::thread([] {
            eng::Scheduler::instance().performInMainThread(
                [] { AndroidCallBack::getInstance()->WeiXinCallBack(1); });
        }).join();
        return true;
    }
    void openUrl(int) override {}
    void exit(int) override {}

private:
    std::vector<int>& m_kinds;
};

TEST_F(ResultsScreenTest, BothShareButtonsShareAndTheFirstSuccessPaysAndIsAnnounced) {
    // No other test here shows this stage, so its share reward is still unpaid.
    constexpr int kStage = 7;
    // The paid mark is kept in the stage singleton and would otherwise carry over into later
    // tests.
    m_restore.push_back([] { CSingleton<CStageInfo>::getInstance()->setShareRewardOn(kStage, false); });
    std::vector<int> kinds;
    AndroidCallBack::getInstance()->setHost(std::make_unique<SharingHost>(kinds));
    GameOverLayer* panel = show(0, true, kStage);
    EXPECT_EQ(panel->reportState()["shareOffer"], "分享可获得20点吸血鬼之血");

    press(widget(panel, "share_WeChat"));
    EXPECT_EQ(kinds, std::vector<int>{0});
    // The share reward is added to the blood at once, unlike the clear reward, which is only
    // staged: 100 becomes 120.
    EXPECT_EQ(owned(kBlood), kStartBlood + 20);
    EXPECT_EQ(prompts(panel), std::vector<std::string>{"恭喜你获得20个吸血鬼之血"});
    EXPECT_FALSE(visible(panel, "get/share"));
    // Lets the box close, so that the silence after the second share is not just the one-prompt
    // guard at work.
    seconds(2);

    press(widget(panel, "share_CircleOfFriends"));
    EXPECT_EQ(kinds, (std::vector<int>{0, 1}));
    // Gives the queued result time to be handled before checking that it paid nothing and opened
    // no box.
    frames(2);
    EXPECT_EQ(owned(kBlood), kStartBlood + 20) << "a stage pays its share reward once";
    EXPECT_TRUE(prompts(panel).empty());
    AndroidCallBack::getInstance()->setHost(nullptr);

    // A later win of the paid stage offers no reward.
    panel->removeFromParent();
    // The buttons stay, since sharing itself is still possible; only the text offering the reward
    // goes.
    GameOverLayer* again = show(0, true, kStage);
    EXPECT_FALSE(visible(again, "get/share"));
    EXPECT_TRUE(visible(again, "share_WeChat"));
}

TEST_F(ResultsScreenTest, OnTheDesktopAShareSaysItCannotAndPaysNothing) {
    AndroidCallBack::getInstance()->setHost(std::make_unique<DesktopActivity>());
    GameOverLayer* panel = show(0, true);
    press(widget(panel, "share_WeChat"));
    EXPECT_EQ(prompts(panel), std::vector<std::string>{"本设备无法分享"});
    // Pressed while the first box is still open, so this one is swallowed.
    press(widget(panel, "share_CircleOfFriends"));
    EXPECT_EQ(prompts(panel), std::vector<std::string>{"本设备无法分享"}) << "one box at a time";
    seconds(2);
    EXPECT_TRUE(prompts(panel).empty());
    EXPECT_EQ(owned(kBlood), kStartBlood);
    EXPECT_FALSE(CLayerManager::getInstance()->getWeiXinType());
    // A share that did not happen leaves the offer standing.
    EXPECT_TRUE(visible(panel, "get/share"));
    AndroidCallBack::getInstance()->setHost(nullptr);
}

// ---- Drawn offscreen
// ----------------------------------------------------------------------------------------

// The average brightness of a 9 x 9 patch around a widget's centre.
int patch(const OffscreenShot& shot, eng::Node* at) {
    // World coordinates are used directly as places in the picture, with no scaling.
    const eng::Vec2 c = eng::worldCenterOf(at);
    int sum = 0;
    for (int y = -4; y <= 4; ++y)
        for (int x = -4; x <= 4; ++x)
            sum += shot.brightness(c.x + x, c.y + y);
    return sum / 81;
}

// How much redder than blue a 5 x 5 patch is on average: gold against the parchment.
int warmth(const OffscreenShot& shot, eng::Node* at, float dx) {
    const eng::Vec2 c = eng::worldCenterOf(at);
    int sum = 0;
    for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x) {
            const eng::Color4B p = shot.at(c.x + dx + x, c.y + y);
            // Negative where blue is stronger; grey adds nothing, however bright it is.
            sum += p.r - p.b;
        }
    return sum / 25;
}

TEST_F(ResultsScreenTest, TheWinPanelDrawsItsBannerWithTwoFullStarsAndOneEmpty) {
    GameOverLayer* panel = show(1, true);
    frames(2);
    OffscreenShot shot("results_win");
    ASSERT_TRUE(shot.ok());
    const int full = patch(shot, widget(panel, "get/star_11"));
    // Compared with the empty star in the same picture, so the check rests on the difference and
    // not on an absolute tone.
    EXPECT_GT(full, patch(shot, widget(panel, "get/star_13")) + 200)
        << "a full star is gold, an empty one grey";
    EXPECT_GT(patch(shot, widget(panel, "get/star_12")), 400);
    EXPECT_GT(patch(shot, widget(panel, "title")), 150) << "the banner shows over the panel";
    EXPECT_LT(shot.brightness(10, 10), 60) << "the scene behind is dimmed";
    for (const char* share : {"share_WeChat", "share_CircleOfFriends"})
        EXPECT_GT(warmth(shot, widget(panel, share), 0), 60)
            << share << " shows its red plate under the panel";
}

TEST_F(ResultsScreenTest, TheDesktopsAnswerToAShareShowsOverThePanel) {
    AndroidCallBack::getInstance()->setHost(std::make_unique<DesktopActivity>());
    GameOverLayer* panel = show(1, true);
    frames(2);
    // Taken before the press, so the comparison below measures what the box adds and not what the
    // panel already shows there.
    OffscreenShot before("results_before_share", false);
    press(widget(panel, "share_WeChat"));
    frames(20);
    OffscreenShot shot("results_share_desktop");
    // Put back before the assertions, since a failed ASSERT returns at once and would leave the
    // desktop host installed for later tests.
    AndroidCallBack::getInstance()->setHost(nullptr);
    ASSERT_TRUE(before.ok() && shot.ok());
    ASSERT_EQ(prompts(panel), std::vector<std::string>{"本设备无法分享"});
    // The box is the child added last, so it is found at the back of the list.
    const eng::Vec2 box = eng::worldCenterOf(panel->getChildren().back().get());
    int changed = 0;
    // Takes 13 samples across the box, 10 points apart. Six have to change clearly, which leaves
    // room for places where box and panel look alike.
    for (int x = -60; x <= 60; x += 10)
        changed +=
            std::abs(shot.brightness(box.x + x, box.y + 12) - before.brightness(box.x + x, box.y + 12)) > 20;
    EXPECT_GE(changed, 6) << "the box's plate lies over the panel";
}

TEST_F(ResultsScreenTest, TheLossPanelDrawsEmptyStarsAndFramesTheChosenItem) {
    // Only the full revive is owned, so it is the one chosen and framed.
    own(kFull, 2);
    GameOverLayer* panel = show(0, false);
    frames(2);
    OffscreenShot shot("results_loss");
    ASSERT_TRUE(shot.ok());
    for (const char* star : {"get/star_11", "get/star_12", "get/star_13"})
        EXPECT_LT(patch(shot, widget(panel, star)), 300) << star;
    EXPECT_GT(patch(shot, widget(panel, "title")), 150) << "the banner shows over the panel";
    // The selection frame's gold bar lies 58 points left of an item's centre, where the unframed item
    // shows the paler parchment of the panel.
    const int framed = warmth(shot, widget(panel, "get/tiNengJiSu/kuang"), -58);
    // This frame is hidden but still has its place in the layout, so the same spot can be measured
    // on the item that was not chosen.
    const int unframed = warmth(shot, widget(panel, "get/shiDiao/kuang"), -58);
    EXPECT_GT(framed, unframed + 30) << "the chosen item wears the gold frame";
}

} // namespace
