// The hero screen's skill tab: the three skill slots, the shown skill now and after its next level, and
// the upgrade paid in vampire blood.

#include "TolvaData/CItemInfo.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaTools/CSingleton.h"
#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "layers/ConfirmLayer.h"
#include "layers/RoleLayer.h"
#include "layers/ScreenText.h"
#include "platform/analytics/Analytics.h"

namespace {

// Used only as the item's name in the analytics call; the item itself is chosen by number.
constexpr const char* kVampireBloodName = "吸血鬼之血";
constexpr int kIconTag = 7310;

CSkillInfo* skills() {
    return CSingleton<CSkillInfo>::getInstance();
}

// Null and widgets of another type are ignored, so callers pass the result of find unchecked.
void setDigits(eng::ui::Widget* widget, int value) {
    if (auto* digits = dynamic_cast<eng::ui::TextAtlas*>(widget))
        digits->setString(std::to_string(value));
}

} // namespace

int RoleLayer::topLevelOf(int slot) {
    return slot == 0 ? 5 : 10;
}

// For slot 0 rows 4 and 9 are tops, since 5 and 10 divide by 5. For slot 1 row 9 is a top but row
// 4 is not, as 5 % 10 is 5.
bool RoleLayer::isTopRow(int slot, int row) {
    return (row + 1) % topLevelOf(slot) == 0;
}

// Opens on the skill in use, or on slot 0 when the stored choice is out of range. It only adds
// slots, so clearSkill must have removed the earlier ones, as showLayer sees to.
void RoleLayer::showSkills() {
    const int chosen = skills()->getNowUseSkillType();
    m_skillSlot = chosen >= 0 && chosen < kSlotCount ? chosen : 0;
    // Without a template or scroll view there are no slots to press, but the panel's values are
    // still written.
    if (!m_skillTemplate || !m_skillScroll) {
        updateScrollView();
        return;
    }
    const eng::Size slot = m_skillTemplate->getContentSize();
    m_skillScroll->setInnerContainerSize({slot.width * kSlotCount, m_skillScroll->getContentSize().height});
    // The height is read back after it was set, because the container may be larger than asked.
    // With 120 inside and a slot of 100, y is 10.
    const float y = (m_skillScroll->getInnerContainerSize().height - slot.height) / 2;
    const CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    // All three slots are drawn whatever the progress; SkillButtonBack decides whether one may be
    // chosen.
    for (int i = 0; i < kSlotCount; ++i) {
        eng::Ptr<eng::ui::Widget> clone = m_skillTemplate->clone();
        clone->setVisible(true);
        clone->setAnchorPoint({0, 0});
        clone->setPosition(static_cast<float>(i) * slot.width, y);
        // Hidden here because updateScrollView returns early when the skill has no row, and no
        // slot may then look chosen.
        if (eng::ui::Widget* frame = find("xuanzhong", clone.get()))
            frame->setVisible(false);
        // Slots carry 0 to 2 and share the listener with the upgrade button, whose number 100
        // keeps them apart.
        bind(clone.get(), i, &RoleLayer::SkillButtonBack);
        if (const _SkillInfo* skill = skills()->getSkillInfoById(hero->getSkillID(i))) {
            const std::string icon = skill->smallIcon + ".png";
            eng::Ptr<eng::Sprite> picture = eng::Sprite::createWithSpriteFrameName(icon);
            picture->setName(icon);
            picture->setPosition(slot.width / 2, slot.height / 2);
            clone->addChild(picture.get(), 1, kIconTag);
        }
        m_skillScroll->addChild(clone.get());
        m_skillSlots.push_back(clone.get());
    }
    updateScrollView();
}

// Writes the chosen skill's present values beside those of its next level. The next level is the
// next table row, and a missing panel or row leaves everything as it was.
void RoleLayer::updateScrollView() {
    eng::ui::Widget* panel = m_panels[kSkillTab];
    // Read from the hero on each call, so a call after an upgrade shows the new row.
    const int row = CSingleton<CPlayerInfo>::getInstance()->getSkillID(m_skillSlot);
    const _SkillInfo* skill = skills()->getSkillInfoById(row);
    if (!panel || !skill)
        return;
    for (eng::ui::Widget* slot : m_skillSlots)
        if (eng::ui::Widget* frame = find("xuanzhong", slot))
            frame->setVisible(slot->getUserData() == m_skillSlot);
    if (eng::ui::Widget* name = find("skillName", panel))
        if (auto* icon = dynamic_cast<eng::ui::ImageView*>(find("Image_91", name)))
            icon->loadTexture(skill->icon + ".png", eng::ui::TextureResType::Frame);
    setDigits(find("LVNum", find("currentLV", panel)), skill->level);
    setDigits(find("energyNum", find("currentEnergy", panel)), skills()->getSkillExpMP(row));
    ScreenText::write(dynamic_cast<eng::ui::Text*>(find("curInstruction", panel)), skill->desc,
                      eng::TextHAlignment::Left);
    // A table without the next row leaves the skill where it is, as at its top.
    const _SkillInfo* next =
        skill->level >= topLevelOf(m_skillSlot) ? nullptr : skills()->getSkillInfoById(row + 1);
    // Slot 0 at level 3 shows 3 beside 4 with the row's cost. At level 5 there is no next row, so
    // both sides show 5 and the cost is 0.
    setDigits(find("LVNum", find("nextLV", panel)), next ? skill->level + 1 : skill->level);
    setDigits(find("energyNum", find("nextEnergy", panel)), skills()->getSkillExpMP(next ? row + 1 : row));
    ScreenText::write(dynamic_cast<eng::ui::Text*>(find("nextInstruction", panel)),
                      (next ? next : skill)->desc, eng::TextHAlignment::Left);
    setDigits(find("costNum", find("upgradeCost", panel)), next ? skill->upgradeCost : 0);
}

// A refused slot leaves m_skillSlot as it was, so the panel keeps showing the earlier skill.
void RoleLayer::SkillButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (!ConfirmLayer::followPress(sender, type))
        return;
    const int stage = CSingleton<CStageInfo>::getInstance()->getCurrnetStage();
    switch (sender->getUserData()) {
    case 0:
        m_skillSlot = 0;
        break;
    case 1:
        // The comparison is strict: 32 is refused and 33 passes. The number in the message is
        // plain text and has to change together with the constant, as for slot 2.
        if (stage > kSlotOneAfterStage)
            m_skillSlot = 1;
        else
            promptOnce("该技能33关开启");
        break;
    case 2:
        if (stage > kSlotTwoAfterStage)
            m_skillSlot = 2;
        else
            promptOnce("该技能66关开启");
        break;
    case kUpgrade:
        upgradeSkill();
        break;
    default:
        break;
    }
    // Runs after every completed press, which is how an upgrade reaches the screen; upgradeSkill
    // itself draws nothing but its prompts.
    updateScrollView();
    CLayerManager::getInstance()->setMainSceneUpdate(true);
}

// Makes every check before anything is spent, so a refusal costs nothing.
void RoleLayer::upgradeSkill() {
    const int row = CSingleton<CPlayerInfo>::getInstance()->getSkillID(m_skillSlot);
    const _SkillInfo* skill = skills()->getSkillInfoById(row);
    if (!skill)
        return;
    // The missing-row test alone would not do: the row after a top row can exist in the table
    // without being a further level of this skill.
    if (isTopRow(m_skillSlot, row) || !skills()->getSkillInfoById(row + 1)) {
        promptOnce("技能已升级到顶级");
        return;
    }
    CItemInfo* items = CSingleton<CItemInfo>::getInstance();
    const int cost = skill->upgradeCost;
    // Holding exactly the cost is enough: 30 held against a cost of 30 passes and leaves 0.
    if (items->getItemCount(skill->upgradeItem) < cost) {
        const _ItemInfo* item = items->getInfoById(skill->upgradeItem);
        promptOnce((item ? item->name : std::string()) + "数量不足");
        return;
    }
    items->addItemCount(skill->upgradeItem, -cost);
    skills()->addLevelUPSkill(m_skillSlot, 1);
    DCCoin::lost("技能升级", kVampireBloodName, cost, items->getItemCount(kVampireBlood));
    CSingleton<CMusicInfo>::getInstance()->playEngine(kSoundSkillUpgrade, -1);
}

// Removing a slot from its parent may free it, so the list is emptied at once and no later call
// meets a stale pointer. The two instruction texts are cleared as well, since updateScrollView
// writes them through ScreenText.
void RoleLayer::clearSkill() {
    for (eng::ui::Widget* slot : m_skillSlots)
        slot->removeFromParent();
    m_skillSlots.clear();
    if (eng::ui::Widget* panel = m_panels[kSkillTab])
        for (const char* name : {"curInstruction", "nextInstruction"})
            ScreenText::clear(dynamic_cast<eng::ui::Text*>(find(name, panel)));
}
