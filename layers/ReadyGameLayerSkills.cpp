// The skill slots offered by progress, the skill information box and the selection drawing.
#include "layers/ReadyGameLayer.h"

#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaTools/CSingleton.h"
#include "engine/director/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/WidgetLookup.h"

namespace {

// makeSlot gives the picture this name and updateScrollView finds it again by it, so both must use
// the same constant.
constexpr const char* kSlotIcon = "slotIcon";

void setShown(eng::ui::Widget* in, const char* name, bool shown) {
    if (eng::ui::Widget* w = in ? eng::ui::seekWidgetByName(in, name) : nullptr)
        w->setVisible(shown);
}

} // namespace

// Needs m_slotTemplate to be set. The caller attaches the listener and adds the slot to a parent;
// the user data is how a listener later tells the slots apart.
eng::Ptr<eng::ui::Widget> ReadyGameLayer::makeSlot(const std::string& icon, int userData) const {
    eng::Ptr<eng::ui::Widget> slot = m_slotTemplate->clone();
    slot->setVisible(true);
    slot->setUserData(userData);
    slot->setTouchEnabled(true);
    const eng::Size size = slot->getContentSize();
    // An icon without a sprite frame leaves the slot in place with no picture, and
    // updateScrollView allows for that.
    if (auto picture = eng::Sprite::createWithSpriteFrameName(icon + ".png")) {
        picture->setName(kSlotIcon);
        picture->setPosition(size.width / 2, size.height / 2 + kIconLift);
        slot->addChild(picture.get());
    }
    return slot;
}

// Meant to run once per view: it appends to m_skills and m_skillSlots and moves the view relative
// to where it stands.
void ReadyGameLayer::buildSkills() {
    if (!m_skillView || !m_slotTemplate)
        return;
    const CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    const CSkillInfo* table = CSingleton<CSkillInfo>::getInstance();
    const int reached = CSingleton<CStageInfo>::getInstance()->getCurrnetStage();
    // The later threshold is tested first, so kThirdSkillAfter must be the larger of the two. Both
    // comparisons are strict: reaching exactly the threshold does not yet open the slot.
    const int offered = reached > kThirdSkillAfter ? 3 : reached > kSecondSkillAfter ? 2 : 1;
    m_skillView->setDirection(eng::ui::ScrollDirection::Horizontal);
    m_skillView->setBounceEnabled(false);
    const float height = m_skillView->getContentSize().height;
    m_skillView->setInnerContainerSize({kMaxSkills * m_slotWidth, height});
    // The container is always kMaxSkills wide, so the view is moved to centre the offered slots.
    // With two slots fewer than kMaxSkills the shift is the margin plus 2 * width / 2, one slot
    // width.
    const float shift = kSkillViewMargin + m_slotWidth * (kMaxSkills - offered) / 2;
    m_skillView->setPositionX(m_skillView->getPositionX() + shift);
    for (int slot = 0; slot < offered; ++slot) {
        _SkillInfo* skill = table->getSkillInfoById(hero->getSkillID(slot));
        // A missing skill is kept as null so that m_skills and m_skillSlots stay in step and the
        // slot number indexes both.
        m_skills.push_back(skill);
        eng::Ptr<eng::ui::Widget> button = makeSlot(skill ? skill->smallIcon : std::string(), slot);
        for (const char* part : {"Image", "numberBG", "number"})
            setShown(button.get(), part, false);
        button->addTouchEventListener(
            [this](eng::ui::Widget* s, eng::ui::TouchEventType t) { SkillButtonBack(s, t); });
        button->setPosition(slot * m_slotWidth, height / 2);
        m_skillView->addChild(button.get());
        // A bare pointer: the view keeps the button alive once it is its child.
        m_skillSlots.push_back(button.get());
    }
    // A saved choice beyond what is offered (a store from another progress) falls back to the first.
    m_selectedSkill = CSingleton<CSkillInfo>::getInstance()->getNowUseSkillType();
    // The corrected choice is stored too, so that the store and m_selectedSkill agree.
    if (m_selectedSkill < 0 || m_selectedSkill >= offered) {
        m_selectedSkill = 0;
        CSingleton<CSkillInfo>::getInstance()->setNowUseSkillType(0);
    }
}

// A tap selects the slot and also works the information box: tapping slot 1 opens it and sets
// m_infoSkill to 1, tapping 1 again closes it and sets -1, while tapping 2 instead replaces the
// text and leaves the box open.
void ReadyGameLayer::SkillButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (type != eng::ui::TouchEventType::ENDED)
        return;
    const int slot = sender->getUserData();
    if (slot < 0 || slot >= static_cast<int>(m_skills.size()))
        return;
    m_selectedSkill = slot;
    if (m_infoSkill == slot) {
        m_infoSkill = -1;
        if (m_infoBox)
            m_infoBox->setVisible(false);
    } else if (m_infoBox) {
        const _SkillInfo* skill = m_skills[slot];
        if (m_skillName)
            m_skillName->setString(skill ? skill->name : std::string());
        if (m_skillDesc)
            m_skillDesc->setString(skill ? skill->desc : std::string());
        const eng::ui::Widget* area = find("skillInfo");
        // A quarter of the box's height above the skillInfo widget, or above 0 when the layout has
        // none.
        const float y = (area ? area->getPositionY() : 0) + m_infoBox->getContentSize().height / 4;
        m_infoBox->setPosition(eng::Director::instance().getWinSize().width / 2, y);
        m_infoBox->setVisible(true);
        m_infoSkill = slot;
    }
    CSingleton<CSkillInfo>::getInstance()->setNowUseSkillType(slot);
    updateScrollView();
}

// Resetting m_infoSkill matters: otherwise the next tap on the same slot would take the closing
// branch and the box would not open.
void ReadyGameLayer::XinXiKuangBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (type != eng::ui::TouchEventType::ENDED)
        return;
    sender->setVisible(false);
    m_infoSkill = -1;
}

// Redraws every slot, not just the chosen one, so the slot chosen before loses its mark and
// returns to scale 1. The item view and item slots follow itemsUnlocked in the same pass.
void ReadyGameLayer::updateScrollView() {
    for (std::size_t slot = 0; slot < m_skillSlots.size(); ++slot) {
        eng::ui::Widget* button = m_skillSlots[slot];
        const bool chosen = static_cast<int>(slot) == m_selectedSkill;
        const float scale = chosen ? kSelectedScale : 1.0f;
        setShown(button, "Image", chosen);
        button->setScale(scale);
        if (eng::Node* icon = button->getChildByName(kSlotIcon))
            icon->setScale(scale);
    }
    const bool unlocked = itemsUnlocked();
    if (m_itemView)
        m_itemView->setVisible(unlocked);
    for (eng::ui::Widget* slot : m_itemSlots)
        slot->setVisible(unlocked);
}
