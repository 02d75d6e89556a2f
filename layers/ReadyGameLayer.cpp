// Building the screen once with the menu, its labels and bindings, the per-frame step and the dump.
#include "layers/ReadyGameLayer.h"

#include "TolvaData/CItemInfo.h"
#include "TolvaData/CPlayerGuideInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaScene/GameMenuScene.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "TolvaTools/UiLayoutCache.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"

namespace {

constexpr eng::Color4B kTextColour{100, 52, 16, 255};
constexpr eng::Color4B kNoOutline{255, 255, 255, 0};
constexpr int kLabelDepth = 10;
constexpr float kLockFontSize = 20;
// The tutorial's flag that the battle's start sets; this screen has nothing to show for it.
constexpr int kGuideStartFlag = 13;

// Makes a label in the screen's text colour, laid out and aligned inside the given box. The lock
// notice passes an empty size, as it has no layout text whose box it could take over.
eng::Ptr<eng::Label> brownLabel(const std::string& text, float size, eng::Size box,
                                eng::TextHAlignment align) {
    auto label =
        eng::Label::createWithSystemFont(text, "Arial", size, box, align, eng::TextVAlignment::Center);
    label->setTextColor(kTextColour);
    label->enableOutline(kNoOutline, 1);
    return label;
}

// Lets the dump read labels whose layout text was missing: a null label counts as empty text.
std::string labelText(const eng::Label* label) {
    return label ? label->getString() : std::string();
}

} // namespace

// Hands the layer back even when init fails. The screen is then an empty node whose widget
// pointers are still null, which is why the other methods test them before use.
eng::Ptr<ReadyGameLayer> ReadyGameLayer::create() {
    eng::Ptr<ReadyGameLayer> layer(new ReadyGameLayer);
    layer->init();
    return layer;
}

// Runs once per screen object and builds what does not depend on the chosen stage; upDateUI fills
// in the rest on each opening. The widgets must be found before the overlays, bindings and lists
// that use them. Without a layout it returns before scheduleUpdate, so the per-frame step does not
// run either.
bool ReadyGameLayer::init() {
    // The choices live in memory for the whole run, and a revive outlasts the battles that did not need
    // it while the saved list was emptied at their start: the saved list only brings choices back after
    // a restart.
    CItemInfo* items = CSingleton<CItemInfo>::getInstance();
    if (items->getUseItemList().empty())
        items->loadUsedItemArchive();
    const std::string path = CGameTools::getInstance()->getResRealUrl(kRealUrlUi, kLayout);
    eng::Ptr<eng::ui::Widget> tree(UiLayoutCache::getInstance()->createUi(path.c_str()));
    // The cached tree belongs to one screen at a time.
    if (tree && tree->getParent()) {
        // A node can have only one parent, so a tree still attached to another screen cannot be
        // added here; loading it again gives a separate one.
        eng::log("%s is on show elsewhere; this screen reads its own copy", kLayout);
        tree = eng::ui::LayoutReader::load(path);
    }
    if (!tree) {
        eng::log("the preparation screen has no layout %s; it stays empty", path.c_str());
        return false;
    }
    // A plain pointer is enough from here on, because addChild makes the tree a child of this
    // layer and keeps it alive after the local Ptr ends.
    m_root = tree.get();
    m_root->setTouchEnabled(true); // the map below takes no touches while the screen is up
    addChild(m_root);

    m_stageInfo = find("stageInfo");
    m_slotTemplate = find("icon");
    m_dialog = find("tishi");
    m_infoBox = find("xinxikuang");
    // Searched inside the dialog; with a null m_dialog, find would fall back to the whole tree.
    m_yes = find("yes", m_dialog);
    m_skillView = dynamic_cast<eng::ui::ScrollView*>(find("ScrollView", find("skillInfo")));
    m_itemView = dynamic_cast<eng::ui::ScrollView*>(find("ScrollView", find("propInfo")));
    if (m_slotTemplate) {
        // The template's width becomes the step from one slot to the next in the lists. The
        // template itself is only cloned, so it stays hidden.
        m_slotWidth = m_slotTemplate->getContentSize().width;
        m_slotTemplate->setVisible(false);
    }

    const auto centred = eng::TextHAlignment::Center;
    m_stageText = overlay("info", m_stageInfo, centred, {0.5f, 0.5f});
    m_stageNumber = overlay("Label", find("stage"), centred, {0.5f, 0.5f});
    m_dialogTitle = overlay("Label", m_dialog, centred, {0.5f, 0.5f});
    m_dialogMessage = overlay("Label_0", m_dialog, centred, {1.0f, 0.5f});
    m_skillName = overlay("nameInfo", m_infoBox, eng::TextHAlignment::Left, {0.0f, 0.5f});
    m_skillDesc = overlay("instructionInfo", m_infoBox, eng::TextHAlignment::Left, {0.0f, 0.5f});
    for (const char* side : {"left", "right"})
        if (eng::ui::Widget* arrow = find(side, find("skillInfo")))
            arrow->setVisible(false);
    bindButtons();
    buildSkills();
    if (m_itemView) {
        m_itemView->setDirection(eng::ui::ScrollDirection::Horizontal);
        m_itemView->setBounceEnabled(true);
    }
    // The lock notice stands where the items would be, in the middle of their list.
    if (eng::ui::Widget* strip = find("propInfo")) {
        // Starts without words; refreshItems sets or clears them according to the stage.
        auto lock = brownLabel("", kLockFontSize, {}, centred);
        const eng::Rect list =
            m_itemView ? m_itemView->getBoundingBox()
                       : eng::Rect(0, 0, strip->getContentSize().width, strip->getContentSize().height);
        // Both the list's box and the label's position are in the strip's coordinates: a list at
        // (100, 20) of size 400 by 80 puts the notice at (300, 60).
        lock->setPosition(list.origin.x + list.size.width / 2, list.origin.y + list.size.height / 2);
        strip->addChild(lock.get(), kLabelDepth);
        m_lockLabel = lock.get();
    }
    if (m_dialog) {
        m_dialog->setLocalZOrder(kDialogDepth);
        // Moves the dialog to kDialogAwayX, the position that dialogOpen reads as closed. Without
        // this the dialog would count as open from the start. There are no item slots yet, so the
        // marking inside does nothing.
        closeDialog();
    }
    if (m_infoBox)
        m_infoBox->setVisible(false);
    updateScrollView();
    markItemsInUse();
    scheduleUpdate();
    return true;
}

// Searches below the given widget, or the whole layout when that is null. A missing widget is
// logged and returned as null, so callers have to test the result.
eng::ui::Widget* ReadyGameLayer::find(const char* name, eng::ui::Widget* in) const {
    eng::ui::Widget* from = in ? in : m_root;
    eng::ui::Widget* found = from ? eng::ui::seekWidgetByName(from, name) : nullptr;
    if (!found)
        eng::log("%s lacks the widget \"%s\"", kLayout, name);
    return found;
}

// Returns null when the parent, the named widget or its text type is missing. Unlike find, it does
// not widen the search to the whole layout for a null parent, since names such as "Label" are used
// in more than one place.
eng::Label* ReadyGameLayer::overlay(const char* name, eng::ui::Widget* in, eng::TextHAlignment align,
                                    eng::Vec2 anchor) {
    auto* text = dynamic_cast<eng::ui::Text*>(in ? find(name, in) : nullptr);
    if (!text)
        return nullptr;
    const eng::Size box = text->getContentSize();
    auto label = brownLabel(text->getString(), text->getFontSize(), box, align);
    label->setAnchorPoint(anchor);
    // The label is as large as the text's box, and the same fraction serves as anchor and
    // position, so it covers the box whatever the anchor: in a box of 200 by 40, anchor (1, 0.5)
    // puts its right edge at x = 200.
    label->setPosition(box.width * anchor.x, box.height * anchor.y);
    // Emptied only after the label has taken over words, font size and box; otherwise the words
    // would show twice.
    text->setString("");
    text->addChild(label.get(), kLabelDepth);
    return label.get();
}

// Ties each button to its handler. The number stored as user data is how the handler tells which
// button was pressed, so it has to match the enum used in that handler's switch or test. Missing
// buttons are skipped.
void ReadyGameLayer::bindButtons() {
    const auto click = [this](eng::ui::Widget* s, eng::ui::TouchEventType t) { ClickButtonBack(s, t); };
    for (const auto& [name, id] :
         {std::pair{"close", kClose}, {"go", kGo}, {"restoreHealth", kRestoreHealth}})
        if (eng::ui::Widget* button = find(name)) {
            button->setUserData(id);
            button->addTouchEventListener(click);
        }
    const auto answer = [this](eng::ui::Widget* s, eng::ui::TouchEventType t) { TiShiButtonBack(s, t); };
    for (const auto& [name, id] : {std::pair{"yes", kYes}, {"no", kNo}})
        if (eng::ui::Widget* button = m_dialog ? find(name, m_dialog) : nullptr) {
            button->setUserData(id);
            button->addTouchEventListener(answer);
        }
    if (m_infoBox)
        m_infoBox->addTouchEventListener(
            [this](eng::ui::Widget* s, eng::ui::TouchEventType t) { XinXiKuangBack(s, t); });
}

// Resets the flag in the first frame that finds it set, so it does not stay raised while this
// screen runs.
void ReadyGameLayer::update(float) {
    CPlayerGuideInfo* guide = CSingleton<CPlayerGuideInfo>::getInstance();
    if (guide->getGuideStart(kGuideStartFlag))
        guide->setGuideStart(kGuideStartFlag, false);
}

nlohmann::json ReadyGameLayer::reportState() const {
    const CItemInfo* items = CSingleton<CItemInfo>::getInstance();
    const auto used = items->getUseItemList();
    nlohmann::json skills = nlohmann::json::array();
    // A null entry is reported as -1, so that positions in the array still match those in
    // m_skills.
    for (const _SkillInfo* skill : m_skills)
        skills.push_back(skill ? skill->id : -1);
    nlohmann::json listed = nlohmann::json::array();
    for (const _ItemInfo* item : m_items) {
        bool inUse = false;
        // The list pairs an item type with the id of the item in use; only the id is compared.
        for (const auto& [type, row] : used)
            inUse = inUse || row == item->id;
        listed.push_back({{"id", item->id}, {"count", item->count}, {"inUse", inUse}});
    }
    return {{"stage", CSingleton<CStageInfo>::getInstance()->getClickStage()},
            {"stageNumber", labelText(m_stageNumber)},
            {"skills", skills},
            {"selectedSkill", m_selectedSkill},
            {"infoSkill", m_infoSkill},
            {"items", listed},
            {"itemsShown", itemsUnlocked()},
            {"lock", labelText(m_lockLabel)},
            {"dialog", dialogOpen()},
            {"dialogMode", m_dialogMode},
            {"dialogTitle", labelText(m_dialogTitle)},
            {"dialogMessage", labelText(m_dialogMessage)},
            {"yes", m_yes && m_yes->isVisible()},
            {"startAnyway", m_startAnyway},
            {"starting", m_starting}};
}
