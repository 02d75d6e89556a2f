// Every analytics report the game makes, made at its place with its arguments: a player with some
// vampire blood, a scroll and experience to spare buys in the shop, upgrades a skill, takes the scroll
// into stage 11, wins it with three stars by the board bot, then plays it again and lets the monster win.
#include "HeadlessGameTest.h"
#include "ScreenProbe.h"
#include "TolvaData/CItemInfo.h"
#include "TolvaData/CShopInfo.h"
#include "TolvaData/CStageInfo.h"
#include "engine/director/Director.h"
#include "engine/scene/NodeQuery.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetLookup.h"
#include "layers/GameOverLayer.h"
#include "layers/ReadyGameLayer.h"
#include "layers/StageLayer.h"
#include "platform/analytics/Analytics.h"

namespace {

class AnalyticsReportsTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        auto sink = std::make_unique<RecordingSink>();
        m_reports = sink.get();
        Analytics::setSink(std::move(sink));
    }
    void TearDown() override {
        Analytics::setSink(nullptr);
        HeadlessGameTest::TearDown();
    }
    template <class Screen> static Screen* find(eng::Node* under = nullptr) {
        if (!under)
            under = eng::Director::instance().getRunningScene();
        if (auto* found = dynamic_cast<Screen*>(under))
            return found;
        for (const auto& child : under->getChildren())
            if (Screen* found = find<Screen>(child.get()))
                return found;
        return nullptr;
    }
    // Where the preparation screen shows an item's slot.
    static eng::Vec2 itemSlot(int item) {
        ReadyGameLayer* screen = find<ReadyGameLayer>();
        const auto listed = screen->reportState()["items"];
        auto* view = dynamic_cast<eng::ui::ScrollView*>(widgetAtPath(screen, "propInfo/ScrollView"));
        for (const auto& child : view->getInnerContainer()->getChildren())
            if (auto* slot = dynamic_cast<eng::ui::Widget*>(child.get());
                slot && slot->getUserData() < static_cast<int>(listed.size()) &&
                listed[slot->getUserData()]["id"] == item)
                return eng::worldCenterOf(slot);
        ADD_FAILURE() << "item " << item << " is not listed";
        return {};
    }
    RecordingSink* m_reports = nullptr;
};

TEST_F(AnalyticsReportsTest, EveryReportAtItsPlaceWithItsArguments) {
    // Ten stages won with one star each, stage 11 (items unlock there) current.
    store().setIntegerForKey("iCurrentStage", 10);
    for (int stage = 0; stage < 10; ++stage)
        store().setIntegerForKey("StageStar" + std::to_string(stage), 0);
    store().setIntegerForKey("iCount2", 1000);
    store().setIntegerForKey("iCount3", 1);
    store().setIntegerForKey("PlayerExp", 100);
    // A player this far on has finished the tutorial.
    store().setIntegerForKey("m_GuideIndex", kTutorialDoneIndex);
    store().setIntegerForKey("playerGuideFinish2", 1);
    store().setIntegerForKey("playerGuideFinish3", 1);
    ASSERT_TRUE(m_host.launch(m_app));
    run(R"(wait 3.1
press closeLogo
press start_0
wait 0.6
key back
press yes
expect scene GameMenuScene
press mallIcon
wait 0.2
tap 422 302
wait 2
press close
wait 0.3
press skillIcon
wait 0.2
press upgrade
wait 0.2
press close
wait 0.3
)");
    const eng::Vec2 button = eng::worldCenterOf(find<StageLayer>()->getStageButton(10));
    run("tap " + std::to_string(button.x) + " " + std::to_string(button.y) + "\nwait 0.3\n");
    const eng::Vec2 scroll = itemSlot(3);
    run("tap " + std::to_string(scroll.x) + " " + std::to_string(scroll.y) + R"(
wait 0.3
press yes
wait 0.3
press go
wait 2
expect scene MainClearScene
play
expect dump /stage/endReason 0
wait 3
expect visible xiayiguan
)");
    const GameOverLayer* results = find<GameOverLayer>();
    ASSERT_TRUE(results);
    const int stars = results->reportState()["stars"];
    ASSERT_EQ(stars, 2) << "the bot's seed wins three stars, which adds the bonus report";
    // Next, then stage 11 again, lost: one move, then the monster's clock.
    run(R"(press button_1
wait 2
expect scene GameMenuScene
press close
wait 0.3
)");
    const eng::Vec2 again = eng::worldCenterOf(find<StageLayer>()->getStageButton(10));
    run("tap " + std::to_string(again.x) + " " + std::to_string(again.y) + R"(
wait 0.3
press go
wait 2
expect scene MainClearScene
play 1
wait 300
expect visible shiDiao
)");

    const CItemInfo* items = CSingleton<CItemInfo>::getInstance();
    const _ShopInfo* potion = CSingleton<CShopInfo>::getInstance()->getShopInfoById(6);
    const _StageInfo* stage11 = CSingleton<CStageInfo>::getInstance()->getStageInfoById(10);
    ASSERT_TRUE(potion && stage11);
    const int reward = stage11->rewards[stars][1];
    const int bonusItem = stage11->starReward[0][0];
    const int afterShop = 1000 - potion->price;
    const int afterUpgrade = afterShop - 60; // the first level of the first skill
    using json = nlohmann::json;
    const std::vector<std::pair<std::string, json>> expected = {
        // The shop's sale of the revive potion.
        {"DCCoin::lost", {potion->name, "吸血鬼之血", potion->price, afterShop}},
        {"DCItem::buy", {"6", potion->name, 1, potion->price, "吸血鬼之血", "商城购买"}},
        // The hero screen's skill upgrade.
        {"DCCoin::lost", {"技能升级", "吸血鬼之血", 60, afterUpgrade}},
        // The preparation screen: the scroll taken, then go.
        {"DCItem::consume", {"3", items->getInfoById(3)->name, 1, "关卡开始前使用"}},
        {"DCLevels::begin", {"11"}},
        // The won battle's results: its reward, the clear, the three-star bonus and the level the saved
        // experience reached.
        {"DCCoin::gain", {"通关奖励", "吸血鬼之血", reward, afterUpgrade}},
        {"DCLevels::complete", {"11"}},
        {"DCItem::get",
         {std::to_string(bonusItem), items->getInfoById(bonusItem)->name, nullptr, "三星通关奖励"}},
        {"DCAccount::setLevel", {2}},
        // The lost battle's results, after the won battle's experience came in with the menu.
        {"DCLevels::begin", {"11"}},
        {"DCLevels::fail", {"11", "血量不足"}},
        {"DCAccount::setLevel", {3}},
    };
    std::vector<std::pair<std::string, json>> made;
    for (const auto& r : m_reports->reports())
        made.emplace_back(r.operation, r.arguments);
    std::string all;
    for (const auto& [operation, arguments] : made)
        all += operation + " " + arguments.dump() + "\n";
    ASSERT_EQ(made.size(), expected.size()) << all;
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(made[i].first + " " + made[i].second.dump());
        EXPECT_EQ(made[i].first, expected[i].first) << i;
        if (made[i].first == "DCItem::get") {
            // The bonus count is a draw from the stage's range.
            const int bonus = made[i].second[2];
            EXPECT_GE(bonus, stage11->starReward[1][0]);
            EXPECT_LE(bonus, stage11->starReward[1][1]);
            json rest = made[i].second;
            rest[2] = nullptr;
            EXPECT_EQ(rest, expected[i].second);
        } else {
            EXPECT_EQ(made[i].second, expected[i].second) << made[i].first;
        }
    }
}

} // namespace
