// The shop in the menu, driven through real touches on virtual time: the cards of the item category, the
// sales and refusals with what they take, give and report, the one-prompt guard against double taps, the
// close; and the shop drawn offscreen.

#include "MenuScreenFixture.h"
#include "OffscreenShot.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "layers/ScreenText.h"
#include "layers/ShopLayer.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using Reports = std::vector<std::pair<std::string, std::string>>;

// Puts an open shop inside the menu for each test. The helpers find cards through the layer's
// reported state and press real buttons, so a test goes the same way as a player's finger.
class ShopScreenTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        MenuScreenFixture::SetUp();
        // Below 10, the stamina at which the sale of a stamina pack is refused, so a test starts
        // with such sales allowed.
        hero()->setPlayerTili(5);
        // As the mall button opens it.
        CLayerManager::getInstance()->setShopLayerOpen(true);
        eng::Ptr<ShopLayer> shop = ShopLayer::create();
        shop->showLayer();
        menu()->addChild(shop.get(), -10, GameMenuScene::kShopLayerTag);
        // The frame as the mall button leaves it: no menu button over the cards.
        hideMallButton();
        menu()->setButtonShow(0);
        // A plain pointer: the menu's child list keeps the layer alive. Once the shop has closed
        // and left the menu it must not be used.
        m_shop = shop.get();
        frames(1);
    }

    // The first widget among the children is taken as the layout root and searched for the scroll
    // view. The result is null when there is no such widget.
    eng::ui::ScrollView* scroll() const {
        for (const auto& child : m_shop->getChildren())
            if (auto* root = dynamic_cast<eng::ui::Widget*>(child.get()))
                return eng::ui::seekWidget<eng::ui::ScrollView>(root, "ScrollView");
        return nullptr;
    }
    // The card of a shop entry, and the position it has among the cards.
    eng::ui::Widget* card(int entry) const {
        // The reported cards and the children of the scroll view's inner container stand in the
        // same order, so the position found in one is used as the index into the other.
        const nlohmann::json cards = m_shop->reportState()["cards"];
        for (std::size_t p = 0; p < cards.size(); ++p)
            if (cards[p]["id"] == entry)
                return dynamic_cast<eng::ui::Widget*>(scroll()->getInnerContainer()->getChildren()[p].get());
        ADD_FAILURE() << "no card for entry " << entry;
        return nullptr;
    }
    // Scrolls the card into view, as a finger would, and taps its buy button.
    void buy(int entry) {
        eng::ui::Widget* c = card(entry);
        const auto& cards = scroll()->getInnerContainer()->getChildren();
        const auto at = std::find_if(cards.begin(), cards.end(), [&](const auto& w) { return w.get() == c; });
        // The position becomes a percentage of the way down: the third of five cards gives 100 * 2
        // / 4 = 50. A single card would divide by zero and needs no scrolling.
        if (at != cards.end() && cards.size() > 1)
            scroll()->jumpToPercentVertical(100.0f * static_cast<float>(at - cards.begin()) /
                                            static_cast<float>(cards.size() - 1));
        frames(1);
        // A missing card is passed on as null; card() has already recorded the failure by then.
        press(c ? eng::ui::seekWidgetByName(c, "buy") : nullptr);
    }
    // The id must be in the shop table, as the result is dereferenced without a check.
    static const _ShopInfo& entry(int id) {
        return *CSingleton<CShopInfo>::getInstance()->getShopInfoById(id);
    }

    ShopLayer* m_shop = nullptr;
};

TEST_F(ShopScreenTest, CardsListTheItemCategoryFromTheTopWithCountsFromTheThirdOn) {
    std::vector<int> itemEntries;
    for (const _ShopInfo* e : CSingleton<CShopInfo>::getInstance()->getShopInfo())
        if (e->tab == ShopLayer::kItemCategory)
            itemEntries.push_back(e->id);
    // The checks at the end read the third card, so a shorter list has to stop the test here.
    ASSERT_GE(itemEntries.size(), 3u);
    ASSERT_EQ(itemEntries[0], 4); // the stamina packs lead
    // The shop was built before this count was set, so the list is refreshed to show it.
    own(10, 7);
    m_shop->updateScrollView();
    const nlohmann::json cards = m_shop->reportState()["cards"];
    ASSERT_EQ(cards.size(), itemEntries.size());
    eng::ui::ScrollView* view = scroll();
    ASSERT_TRUE(view);
    const auto& widgets = view->getInnerContainer()->getChildren();
    const float cardHeight = widgets[0]->getContentSize().height;
    EXPECT_EQ(view->getInnerContainerSize().height, cardHeight * static_cast<float>(cards.size()));
    for (std::size_t p = 0; p < cards.size(); ++p) {
        SCOPED_TRACE("card " + std::to_string(p));
        const _ShopInfo& e = entry(itemEntries[p]);
        EXPECT_EQ(cards[p]["id"], e.id);
        EXPECT_TRUE(cards[p]["shown"]);
        EXPECT_EQ(cards[p]["icon"], e.icon + ".png");
        // The first two cards show no count. From the third on it is how many the player owns of
        // the first item in the entry's contents.
        const std::string count = p < 2 ? "" : std::to_string(owned(e.contents[0][0]));
        EXPECT_EQ(cards[p]["count"], count);
        auto* w = dynamic_cast<eng::ui::Widget*>(widgets[p].get());
        // Positions count from the container's foot. With five cards of height h the first sits at
        // 5h - h = 4h and the last at 0.
        EXPECT_FLOAT_EQ(w->getPositionY(),
                        view->getInnerContainerSize().height - static_cast<float>(p + 1) * cardHeight);
        EXPECT_EQ(ScreenText::read(eng::ui::seekWidget<eng::ui::Text>(w, "propName")), e.name);
        EXPECT_EQ(ScreenText::read(eng::ui::seekWidget<eng::ui::Text>(w, "propInfo")), e.text);
        EXPECT_EQ(ScreenText::read(eng::ui::seekWidget<eng::ui::Text>(w, "jinbiNum")),
                  std::to_string(e.price));
        EXPECT_EQ(eng::ui::seekWidget<eng::ui::ImageView>(w, "jinbi")->getTextureName(), "other_7.png");
    }
    EXPECT_EQ(cards[2]["id"], 6);
    EXPECT_EQ(cards[2]["count"], "7");
    // The category button lists the same cards again, once.
    press(eng::ui::seekWidgetByName(dynamic_cast<eng::ui::Widget*>(m_shop->getChildren()[0].get()), "daoju"));
    // Both the state and the real children are counted, so cards left over from the first listing
    // would show up.
    EXPECT_EQ(m_shop->reportState()["cards"].size(), itemEntries.size());
    EXPECT_EQ(view->getInnerContainer()->getChildren().size(), itemEntries.size());
}

// One purchase with what it must change. A bloodAfter of -1 also marks a refusal: the test then
// expects no update flag and no reports. A sale that spends everything must therefore say 0, not
// -1.
struct SaleCase {
    const char* name;
    int entry;
    int blood;   // held before, -1: exactly the price
    int stamina; // before
    std::string message;
    int bloodAfter; // -1: unchanged
    int staminaAfter;
    std::map<int, int> gained; // item : count added
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const SaleCase& c, std::ostream* os) {
    *os << c.name;
}

// A class of its own, because TEST_P needs a parameterised fixture while the other shop tests stay
// plain TEST_F.
class ShopSaleTest : public ShopScreenTest, public ::testing::WithParamInterface<SaleCase> {};

TEST_P(ShopSaleTest, TakesThePriceGivesTheContentsAndReports) {
    const SaleCase& c = GetParam();
    const _ShopInfo& e = entry(c.entry);
    // Taking the price from the table keeps the exact-price case exact when the table changes.
    const int blood = c.blood < 0 ? e.price : c.blood;
    own(kBlood, blood);
    hero()->setPlayerTili(c.stamina);
    std::map<int, int> before;
    // A whole span of items is recorded, not just those the case names, so that an unexpected gain
    // or loss is caught too.
    for (int item = 3; item <= 20; ++item)
        before[item] = owned(item);
    CLayerManager::getInstance()->setMainSceneUpdate(false);
    // Marked after the setup and just before the tap, so only reports of this purchase are
    // compared.
    markReports();
    buy(c.entry);

    EXPECT_EQ(prompts(m_shop), std::vector<std::string>{c.message});
    EXPECT_EQ(m_shop->reportState()["message"], c.message);
    EXPECT_EQ(owned(kBlood), c.bloodAfter < 0 ? blood : c.bloodAfter);
    EXPECT_EQ(hero()->getPlayerTili(), c.staminaAfter);
    for (const auto& [item, was] : before) {
        const auto it = c.gained.find(item);
        EXPECT_EQ(owned(item), was + (it == c.gained.end() ? 0 : it->second)) << "item " << item;
    }
    const bool sold = c.bloodAfter >= 0;
    EXPECT_EQ(CLayerManager::getInstance()->getMainSceneUpdate(), sold);
    // Order matters: the lost currency is reported before the bought item. For the pack bought
    // with 400 the first report carries 400 - 250 = 150 as the price and 250 as what is left.
    const Reports expected =
        sold ? Reports{{"DCCoin::lost", nlohmann::json{e.name, "吸血鬼之血", e.price, c.bloodAfter}.dump()},
                       {"DCItem::buy",
                        nlohmann::json{std::to_string(e.id), e.name, 1, e.price, "吸血鬼之血", "商城购买"}
                            .dump()}}
             : Reports{};
    EXPECT_EQ(reportsSinceMark(), expected);
}

// The stamina limit is checked before the sale and does not cap its result: at 9 the pack is sold
// and gives 9 + 10 = 19, at 10 it is refused. The name field ends up in the test's name, so it
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sales, ShopSaleTest,
    ::testing::Values(
        SaleCase{"exactPriceLeavesNone", 6, -1, 5, "成功购买1个复活药水", 0, 5, {{10, 1}}},
        SaleCase{"oneShort", 6, 59, 5, "吸血鬼之血不足", -1, 5, {}},
        SaleCase{"tenStaminaAtNineHasNoCap", 5, 400, 9, "成功购买1个体力大礼包", 250, 19, {}},
        SaleCase{"staminaFullRefused", 5, 400, 10, "体力充足,无需购买", -1, 10, {}},
        SaleCase{"oneStamina", 4, 20, 0, "成功购买1个体力药剂", 0, 1, {}},
        SaleCase{"packAddsEveryPair", 21, 200, 5, "成功购买1个猎人补给包", 50, 5, {{18, 2}, {3, 2}, {10, 1}}},
        SaleCase{"sixPrisms",
                 18,
                 180,
                 5,
                 "成功购买1个六色棱镜礼盒",
                 0,
                 5,
                 {{12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 1}}}),
    [](const ::testing::TestParamInfo<SaleCase>& info) { return info.param.name; });

TEST_F(ShopScreenTest, TwoTapsWhileTheMessageShowsBuyOnce) {
    // Enough for several sales, so the second tap cannot fail merely for lack of money.
    own(kBlood, 1000);
    own(10, 0);
    buy(6);
    seconds(0.5f);
    buy(6);
    EXPECT_EQ(owned(10), 1);
    EXPECT_EQ(owned(kBlood), 1000 - entry(6).price);
    EXPECT_EQ(prompts(m_shop).size(), 1u);
    // Once the box has gone (1.7 s), the next tap buys again; the card's count follows.
    seconds(1.3f);
    // 0.5 s and 1.3 s make 1.8 s since the first sale, just past the life of the box.
    EXPECT_TRUE(prompts(m_shop).empty());
    buy(6);
    EXPECT_EQ(owned(10), 2);
    EXPECT_EQ(m_shop->reportState()["cards"][2]["count"], "2");
}

TEST_F(ShopScreenTest, CloseLeavesTheMenuAfterATenthOfASecond) {
    eng::ui::Widget* root = dynamic_cast<eng::ui::Widget*>(m_shop->getChildren()[0].get());
    press(eng::ui::seekWidgetByName(root, "close"));
    EXPECT_FALSE(CLayerManager::getInstance()->getShopLayerOpen());
    EXPECT_EQ(played(kSoundPanel), 1);
    // The flag falls at once but the layer stays for a moment, so the test looks before and after
    // the delay. It asks the menu by tag, since m_shop may no longer point to a living layer.
    EXPECT_NE(menu()->getChildByTag(GameMenuScene::kShopLayerTag), nullptr);
    seconds(0.15f);
    EXPECT_EQ(menu()->getChildByTag(GameMenuScene::kShopLayerTag), nullptr);
}

TEST_F(ShopScreenTest, TheShopDraws) {
    own(kBlood, 500);
    m_shop->updateScrollView();
    frames(1);
    const OffscreenShot shot("shop");
    ASSERT_TRUE(shot.ok());
    EXPECT_GT(shot.brightness(270, 160), 400);
}

} // namespace
