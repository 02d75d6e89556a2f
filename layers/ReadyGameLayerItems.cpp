// The item list: the fewer-colour potions by the stage's gem kinds and the table's listed items, in
// display order; the lock before stage 11, the in-use marking and what a tap on an item asks.
#include "layers/ReadyGameLayer.h"

#include "TolvaData/CItemInfo.h"
#include "TolvaData/CPlayerGuideInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaTools/CSingleton.h"
#include "engine/director/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"

#include <algorithm>

namespace {

// The fewer-colour potions, offered on stages with at least 5, 6 and 7 gem kinds.
constexpr int kFewerColourItems[] = {18, 19, 20};
// The k-th potion needs 5 + k gem kinds: a stage with 6 kinds offers items 18 and 19 but not 20.
constexpr int kFewestKindsForPotion = 5;

CItemInfo* inventory() {
    return CSingleton<CItemInfo>::getInstance();
}

// Sets a slot's whole look in one go: frame image, count and scale. A slot lacking one of the
// inner widgets still gets the rest.
void frame(eng::ui::Widget* slot, bool framed, int count) {
    if (eng::ui::Widget* image = eng::ui::seekWidgetByName(slot, "Image"))
        image->setVisible(framed);
    if (auto* number = eng::ui::seekWidget<eng::ui::Text>(slot, "number"))
        number->setString(std::to_string(count));
    slot->setScale(framed ? ReadyGameLayer::kSelectedScale : 1.0f);
}

} // namespace

// Compares strictly, as std::stable_sort requires; items of equal order keep the sequence in which
// refreshItems added them, potions first.
bool ReadyGameLayer::ItemSort(const _ItemInfo* a, const _ItemInfo* b) {
    return a->showOrder < b->showOrder;
}

bool ReadyGameLayer::itemsUnlocked() const {
    return CSingleton<CStageInfo>::getInstance()->getClickStage() >= kFirstItemStage;
}

// Rebuilds the list for the chosen stage. m_items and m_itemSlots run in parallel and a slot's
// user data is its index in both, so they are cleared together and the selection goes back to -1.
void ReadyGameLayer::refreshItems() {
    m_items.clear();
    m_itemSlots.clear();
    m_selectedItem = -1;
    if (!m_itemView || !m_slotTemplate)
        return;
    m_itemView->removeAllChildren();
    const CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
    const _StageInfo* stage = stages->getStageInfoById(stages->getClickStage());
    // An unknown stage counts as having no gem kinds and so offers no potions.
    const int kinds = stage ? stage->gemKinds : 0;
    for (int k = 0; k < static_cast<int>(std::size(kFewerColourItems)); ++k)
        if (kinds >= kFewestKindsForPotion + k)
            if (_ItemInfo* potion = inventory()->getInfoById(kFewerColourItems[k]))
                m_items.push_back(potion);
    for (_ItemInfo* item : inventory()->getItemInfo())
        if (item->showOrder >= 0 && item->itemType != kItemTypeUnlisted)
            m_items.push_back(item);
    // Sorting must come before the slots are made, because each slot stores its item's final
    // index.
    std::stable_sort(m_items.begin(), m_items.end(), ItemSort);

    const float height = m_itemView->getContentSize().height;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        eng::Ptr<eng::ui::Widget> slot = makeSlot(m_items[i]->icon, static_cast<int>(i));
        frame(slot.get(), false, m_items[i]->count);
        slot->addTouchEventListener(
            [this](eng::ui::Widget* s, eng::ui::TouchEventType t) { ItemButtonBack(s, t); });
        // Slots stand side by side from x = 0: at a width of 90 the third is at 180, and 8 items
        // make the inner container 720 wide.
        slot->setPosition(i * m_slotWidth, height / 2);
        m_itemView->addChild(slot.get());
        m_itemSlots.push_back(slot.get());
    }
    m_itemView->setInnerContainerSize({m_items.size() * m_slotWidth, height});
    if (m_lockLabel)
        m_lockLabel->setString(itemsUnlocked() ? "" : kLockText);
}

// Also resets the slot of an item only tapped, and rewrites every count, so it is called after the
// bag or the choices change.
void ReadyGameLayer::markItemsInUse() {
    const auto used = inventory()->getUseItemList();
    for (std::size_t i = 0; i < m_itemSlots.size(); ++i) {
        bool inUse = false;
        for (const auto& [type, row] : used)
            inUse = inUse || row == m_items[i]->id;
        frame(m_itemSlots[i], inUse, m_items[i]->count);
    }
}

void ReadyGameLayer::ItemButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (type != eng::ui::TouchEventType::ENDED)
        return;
    const int index = sender->getUserData();
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    CPlayerGuideInfo* guide = CSingleton<CPlayerGuideInfo>::getInstance();
    // While the item lesson is shown but not done, a tap on any item brings up its second step.
    if (guide->getGuideOn(kGuideItemShown) && !guide->getGuideOn(kGuideItemDone))
        showGuide(kGuideItemDone, kGuideStepDepth);
    m_selectedItem = index;
    const _ItemInfo* tapped = m_items[index];
    // Clears the frame of an earlier tap first; the tapped item is then framed even though it is
    // not in use yet.
    markItemsInUse();
    frame(m_itemSlots[index], true, tapped->count);

    // One item per type can be in use, so the tapped item is weighed against that one. With grade
    // 2 in use, a tap on grade 1 reports a stronger item, grade 3 offers a replacement and another
    // grade 2 says it is already used.
    const _ItemInfo* inUse = inventory()->getItemByType(static_cast<_ItemType>(tapped->itemType));
    const eng::Vec2 at = eng::Director::instance().getWinCenter() - eng::Vec2{0, kDialogDrop};
    // An empty stock is tested before the grades, so an item that cannot be paid for never offers
    // "yes".
    if (tapped->count <= 0)
        openDialog(tapped->text, "道具数量不足", kDialogNotice, false, at);
    else if (inUse && inUse->grade > tapped->grade)
        openDialog(tapped->text, "已使用更强的道具", kDialogNotice, true, at);
    else if (inUse && inUse->grade < tapped->grade)
        openDialog(tapped->text, "是否替换已使用的道具？", kDialogReplace, true, at);
    else if (inUse)
        openDialog(tapped->text, "已使用该道具", kDialogNotice, false, at);
    else
        openDialog(tapped->text, "是否使用？", kDialogUse, true, at);
}
