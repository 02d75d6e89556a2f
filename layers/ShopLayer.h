#pragma once
// The shop: items and stamina sold for vampire blood, one card per entry of the shown category, from the
// top down. A sale takes the price, hands over the entry's contents and is told in a message box; while
// that box shows, further taps on the cards do nothing.

#include "TolvaData/ShopInfoRecord.h"
#include "TolvaScene/StateReporter.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include <string>
#include <vector>

class ShopLayer : public eng::Layer, public StateReporter {
public:
    static constexpr const char* kLayout = "ui_mall.json";
    enum ButtonId { kClose = 0, kItems = 2 };
    static constexpr int kItemCategory = 1;
    static constexpr int kVampireBlood = 2;
    // The stamina packs: entry 4 gives one point, entry 5 ten.
    static constexpr int kOneStaminaEntry = 4;
    static constexpr int kTenStaminaEntry = 5;
    // Stamina above this is full enough that a pack is refused.
    static constexpr int kStaminaFullAbove = 9;
    // Cards from this position on show how many of their item the player holds.
    static constexpr int kFirstCountedCard = 2;
    static constexpr float kCloseDelay = 0.1f;

    static eng::Ptr<ShopLayer> create();
    // Builds the shop on the item category.
    void showLayer();
    void updateScrollView();
    void ClickButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void ClickBuyItemBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void _RemoveFromParent(float dt);
    void onExit() override;

    std::string describe() const override { return "ShopLayer"; }
    nlohmann::json reportState() const override;

private:
    ShopLayer() = default;
    struct Card {
        eng::ui::Widget* widget;
        std::string icon;
    };
    eng::ui::Widget* find(const char* name, eng::ui::Widget* under) const;
    void listRecords();
    // The message of a buy tap; the one-prompt guard is already taken.
    std::string buy(const _ShopInfo& record);

    eng::Ptr<eng::ui::Widget> m_root;
    eng::ui::Widget* m_template = nullptr;
    eng::ui::ScrollView* m_scroll = nullptr;
    int m_category = kItemCategory;
    std::vector<_ShopInfo*> m_shopRecords;
    std::vector<Card> m_cards;
    std::string m_lastMessage;
};
