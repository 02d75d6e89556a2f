/*
 * Builds a scrolling list of cards by cloning one template and sells a record when its buy button
 * is tapped. showLayer() loads the tree, makes a hidden card per record and leaves the filling to
 * updateScrollView(), which also runs after a buy tap and on the category button. A card and its
 * record share one index in m_cards and m_shopRecords, and the buy button carries that index as
 * user data, so both lists must keep the same order. The record pointers are borrowed from
 * CShopInfo.
 */
#include "layers/ShopLayer.h"

#include "TolvaData/CItemInfo.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CShopInfo.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaScene/GameMenuScene.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetLookup.h"
#include "layers/ConfirmLayer.h"
#include "layers/PromptBoxLayer.h"
#include "layers/ScreenText.h"
#include "platform/AndroidCallBack.h"

namespace {

constexpr const char* kPriceIcon = "other_7.png";
constexpr int kIconTag = 7410;

// A null widget or one that is not a Text becomes null in the cast, and ScreenText::write() then
// does nothing, so results of find() can be passed in untested.
void write(eng::ui::Widget* widget, const std::string& text) {
    ScreenText::write(dynamic_cast<eng::ui::Text*>(widget), text, eng::TextHAlignment::Center);
}

void setShown(eng::ui::Widget* widget, bool shown) {
    if (widget)
        widget->setVisible(shown);
}

} // namespace

eng::Ptr<ShopLayer> ShopLayer::create() {
    return eng::Ptr<ShopLayer>(new ShopLayer);
}

// A name missing under a given widget is reported through ENG_FAIL; a null `under` gives null
// without a report. Callers must be ready for null either way.
eng::ui::Widget* ShopLayer::find(const char* name, eng::ui::Widget* under) const {
    eng::ui::Widget* found = under ? eng::ui::seekWidgetByName(under, name) : nullptr;
    if (!found && under)
        ENG_FAIL(std::string("ui_mall.json lacks \"") + name + "\"");
    return found;
}

// Does nothing once a tree is loaded. After a failed load m_root is still null, so a later call
// tries again.
void ShopLayer::showLayer() {
    if (m_root)
        return;
    // A tree of its own: a shop opened again must not find the cards of the last one in a cached tree.
    m_root = eng::ui::LayoutReader::load(CGameTools::getInstance()->getResRealUrl(kRealUrlUi, kLayout));
    if (!m_root)
        return;
    // The panel keeps the map behind it from taking touches.
    m_root->setTouchEnabled(true);
    addChild(m_root.get());
    for (auto [name, number] : {std::pair{"close", kClose}, {"daoju", kItems}})
        if (eng::ui::Widget* button = find(name, m_root.get())) {
            // The ButtonId travels as user data, and ClickButtonBack() switches on it.
            button->setUserData(number);
            button->addTouchEventListener(
                [this](eng::ui::Widget* s, eng::ui::TouchEventType t) { ClickButtonBack(s, t); });
        }
    m_template = find("propBG", m_root.get());
    m_scroll = dynamic_cast<eng::ui::ScrollView*>(find("ScrollView", m_root.get()));
    if (!m_template || !m_scroll)
        return;
    // The template stays in the tree, hidden: it is the source of the clones here and gives
    // updateScrollView() the card size.
    m_template->setVisible(false);
    m_scroll->setTouchEnabled(true);
    m_scroll->setBounceEnabled(true);
    m_category = kItemCategory;
    listRecords();
    for (std::size_t p = 0; p < m_shopRecords.size(); ++p) {
        eng::Ptr<eng::ui::Widget> card = m_template->clone();
        card->setVisible(false);
        // With the anchor in the lower left corner, the positions set in updateScrollView() are
        // those of the card's lower left corner.
        card->setAnchorPoint({0, 0});
        if (eng::ui::Widget* buy = find("buy", card.get())) {
            // The index is stored and not the record, because listRecords() rebuilds the list on
            // each refresh; a tap sells whatever stands at this position by then.
            buy->setUserData(static_cast<int>(p));
            buy->addTouchEventListener(
                [this](eng::ui::Widget* s, eng::ui::TouchEventType t) { ClickBuyItemBack(s, t); });
        }
        m_scroll->addChild(card.get());
        // The local Ptr ends with this turn of the loop. From then on the card lives as a child of
        // the scroll view, and m_cards holds a bare pointer that is good only while it stays
        // there.
        m_cards.push_back({card.get(), ""});
    }
    updateScrollView();
}

// Clears first, so repeated calls do not pile up entries, and keeps the order of getShopInfo(),
// which is the order of the cards on screen.
void ShopLayer::listRecords() {
    m_shopRecords.clear();
    for (_ShopInfo* record : CSingleton<CShopInfo>::getInstance()->getShopInfo())
        if (record->tab == m_category)
            m_shopRecords.push_back(record);
}

void ShopLayer::updateScrollView() {
    // All cards are hidden and stripped first, so those without a record in the new list stay out
    // of sight.
    for (Card& card : m_cards) {
        card.widget->setVisible(false);
        // Without this removal each refresh would lay another icon over the last one.
        if (eng::ui::Widget* holder = find("propIconBG", card.widget))
            holder->removeChildByTag(kIconTag);
        card.icon.clear();
    }
    listRecords();
    if (!m_template || !m_scroll)
        return;
    const eng::Size size = m_template->getContentSize();
    m_scroll->setInnerContainerSize({size.width, size.height * static_cast<float>(m_shopRecords.size())});
    // Read back from the scroll view, so the cards are placed against the height it really holds
    // and not the one asked for.
    const eng::Size inner = m_scroll->getInnerContainerSize();
    const CItemInfo* items = CSingleton<CItemInfo>::getInstance();
    // No cards are made here: the number shown is capped by those showLayer() cloned.
    const std::size_t shown = std::min(m_shopRecords.size(), m_cards.size());
    for (std::size_t p = 0; p < shown; ++p) {
        const _ShopInfo& record = *m_shopRecords[p];
        Card& card = m_cards[p];
        eng::ui::Widget* w = card.widget;
        w->setVisible(true);
        write(find("propName", w), record.name);
        write(find("propInfo", w), record.text);
        if (auto* coin = dynamic_cast<eng::ui::ImageView*>(find("jinbi", w)))
            coin->loadTexture(kPriceIcon, eng::ui::TextureResType::Frame);
        write(find("jinbiNum", w), std::to_string(record.price));
        if (eng::ui::Widget* holder = find("propIconBG", w)) {
            card.icon = record.icon + ".png";
            eng::Ptr<eng::Sprite> icon = eng::Sprite::createWithSpriteFrameName(card.icon);
            const eng::Size box = holder->getContentSize();
            icon->setPosition(box.width / 2, box.height / 2);
            holder->addChild(icon.get(), 1, kIconTag);
        }
        // The count depends on the card's position, not on the entry's id: positions 0 and 1 go
        // without, position 2 is the first with one. The two emptiness tests also guard the
        // contents[0][0] read below.
        const bool counted = static_cast<int>(p) >= kFirstCountedCard && !record.contents.empty() &&
                             !record.contents[0].empty();
        setShown(find("propNumBG", w), counted);
        setShown(find("propNum", w), counted);
        if (counted)
            write(find("propNum", w), std::to_string(items->getItemCount(record.contents[0][0])));
        // Heights run upward from the bottom, so the first card gets the largest y. With an inner
        // height of 600 and cards 200 high, cards 0, 1 and 2 land at 400, 200 and 0.
        w->setPosition((inner.width - size.width) / 2,
                       inner.height - static_cast<float>(p + 1) * size.height);
    }
}

void ShopLayer::ClickButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (!ConfirmLayer::followPress(sender, type))
        return;
    CMusicInfo* music = CSingleton<CMusicInfo>::getInstance();
    music->playEngine(kSoundButton, -1);
    switch (sender->getUserData()) {
    case kClose:
        music->playEngine(kSoundPanel, -1);
        CLayerManager::getInstance()->setShopLayerOpen(false);
        // The open flag drops at once, but the layer leaves the tree only after kCloseDelay, when
        // this callback of its own button has long returned.
        scheduleOnce([this](float dt) { _RemoveFromParent(dt); }, kCloseDelay, "_RemoveFromParent");
        break;
    case kItems:
        m_category = kItemCategory;
        updateScrollView();
        break;
    default:
        break;
    }
}

void ShopLayer::ClickBuyItemBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (!ConfirmLayer::followPress(sender, type))
        return;
    const int p = sender->getUserData();
    AndroidCallBack* host = AndroidCallBack::getInstance();
    // Both tests come before buy(): the index must still match a record, and while prompting is
    // refused a tap costs the player nothing.
    if (p < 0 || p >= static_cast<int>(m_shopRecords.size()) || !host->getCanPrompt())
        return;
    // Kept in a member because reportState() gives out the latest message as well.
    m_lastMessage = buy(*m_shopRecords[p]);
    PromptBoxLayer::showGuarded(this, m_lastMessage, 0, PromptBoxLayer::kScreenDepth);
    // Refills the cards so that the counts show what the player holds after the sale.
    updateScrollView();
}

void ShopLayer::_RemoveFromParent(float) {
    m_shopRecords.clear();
    // Kept as the last step, since the parent may hold the last reference and the layer may be
    // gone when this returns.
    removeFromParent();
}

void ShopLayer::onExit() {
    // However the shop goes (its close button or the menu's back key), the menu's buttons come back.
    if (auto* menu = dynamic_cast<GameMenuScene*>(getParent()))
        menu->setButtonShow(1);
    eng::Layer::onExit();
}

// Visibility and count are read from the widgets and not from the item data, so the report tells
// what the screen shows. The loop stops at the shorter list, and a hidden count is reported as an
// empty string.
nlohmann::json ShopLayer::reportState() const {
    nlohmann::json cards = nlohmann::json::array();
    for (std::size_t p = 0; p < m_cards.size() && p < m_shopRecords.size(); ++p) {
        eng::ui::Widget* w = m_cards[p].widget;
        const auto* count = eng::ui::seekWidget<eng::ui::Text>(w, "propNum");
        cards.push_back({{"id", m_shopRecords[p]->id},
                         {"shown", w->isVisible()},
                         {"icon", m_cards[p].icon},
                         {"count", count && count->isVisible() ? ScreenText::read(count) : ""}});
    }
    return {{"category", m_category}, {"cards", cards}, {"message", m_lastMessage}};
}
