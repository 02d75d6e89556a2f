/*
 * Loads the hero screen's layout, wires its buttons, switches between its three tabs and closes
 * it. init looks up the panels, templates and scroll views once and keeps bare pointers into the
 * tree that m_root holds; the code that fills each tab works from those pointers. Every tab change
 * goes through showLayer, which removes the rows of the tab shown before and then fills the new
 * one. The open flags in CLayerManager are shared with the menu: whoever opens a tab raises its
 * flag, and showLayer lowers the other two. Closing hides the layer and empties it but leaves it
 * attached to its parent.
 */
#include "layers/RoleLayer.h"

#include "TolvaData/CMusicInfo.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaScene/GameMenuScene.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetLookup.h"
#include "layers/ConfirmLayer.h"
#include "layers/PromptBoxLayer.h"

namespace {
// Indexed by the Tab values, so the order must follow that enum, and the spelling must match the
// layout.
constexpr const char* kPanelNames[] = {"roleInfo", "roleTalent", "roleskill"};
} // namespace

// A layer is returned even when the layout does not load. Its widget pointers are then null, which
// the tab methods check for.
eng::Ptr<RoleLayer> RoleLayer::create() {
    eng::Ptr<RoleLayer> layer(new RoleLayer);
    layer->init();
    return layer;
}

bool RoleLayer::init() {
    // A tree of its own: the menu builds this screen once per visit, and a cached tree would still hold
    // the rows and slots of an earlier menu.
    m_root = eng::ui::LayoutReader::load(CGameTools::getInstance()->getResRealUrl(kRealUrlUi, kLayout));
    if (!m_root)
        return false;
    addChild(m_root.get());
    bind(find("close", m_root.get()), kClose, &RoleLayer::ClickButtonBack);
    // Tab 1 is the widget "tab1" and carries the number 201; ClickButtonBack subtracts
    // kFirstTabButton to get the tab back.
    for (int tab = 0; tab < kSlotCount; ++tab) {
        m_panels[tab] = find(kPanelNames[tab], m_root.get());
        m_tabButtons[tab] = find(("tab" + std::to_string(tab)).c_str(), m_root.get());
        bind(m_tabButtons[tab], kFirstTabButton + tab, &RoleLayer::ClickButtonBack);
    }
    // Both the talent and the skill panel have a child named "ScrollView", so each search starts
    // at its own panel and not at the root.
    if (m_panels[kTalentTab]) {
        m_talentTemplate = find("talentInfo", m_panels[kTalentTab]);
        m_talentScroll = dynamic_cast<eng::ui::ScrollView*>(find("ScrollView", m_panels[kTalentTab]));
    }
    if (m_panels[kSkillTab]) {
        m_skillTemplate = find("skillIcon", m_panels[kSkillTab]);
        m_skillScroll = dynamic_cast<eng::ui::ScrollView*>(find("ScrollView", m_panels[kSkillTab]));
        bind(find("upgrade", m_panels[kSkillTab]), kUpgrade, &RoleLayer::SkillButtonBack);
    }
    // The templates are only cloned.
    for (eng::ui::Widget* templ : {m_talentTemplate, m_skillTemplate})
        if (templ)
            templ->setVisible(false);
    if (m_talentScroll) {
        m_talentScroll->setTouchEnabled(true);
        m_talentScroll->setBounceEnabled(true);
    }
    if (m_skillScroll) {
        m_skillScroll->setDirection(eng::ui::ScrollDirection::Horizontal);
        m_skillScroll->setBounceEnabled(true);
    }
    // No tab is filled here; the contents appear when showLayer is called.
    m_currentTab = kInfoTab;
    return true;
}

// A null parent gives null without a report, so calls can be nested. Only a name missing under an
// existing widget goes to ENG_FAIL.
eng::ui::Widget* RoleLayer::find(const char* name, eng::ui::Widget* under) const {
    if (!under)
        return nullptr;
    eng::ui::Widget* found = eng::ui::seekWidgetByName(under, name);
    if (!found)
        ENG_FAIL(std::string("ui_roleInfo.json lacks \"") + name + "\"");
    return found;
}

// The listener holds a bare this, so a bound button must not outlive the layer. A null button is
// ignored.
void RoleLayer::bind(eng::ui::Widget* button, int number,
                     void (RoleLayer::*listener)(eng::ui::Widget*, eng::ui::TouchEventType)) {
    if (!button)
        return;
    button->setUserData(number);
    button->addTouchEventListener(
        [this, listener](eng::ui::Widget* s, eng::ui::TouchEventType t) { (this->*listener)(s, t); });
}

// An unknown tab is logged and changes nothing.
void RoleLayer::showLayer(int tab) {
    if (tab < kInfoTab || tab > kSkillTab) {
        eng::log("RoleLayer: no tab %d", tab);
        return;
    }
    for (eng::ui::Widget* panel : m_panels)
        if (panel)
            panel->setVisible(false);
    // Whatever the tab showed goes before it is filled again, so a tab shown twice builds its rows once.
    clearShownTab();
    if (m_panels[tab])
        m_panels[tab]->setVisible(true);
    CLayerManager* layers = CLayerManager::getInstance();
    // Only the flags of the other tabs are lowered. The shown tab's own flag is left to the
    // caller.
    if (tab != kInfoTab)
        layers->setRoleLayerOpen(false);
    if (tab != kTalentTab)
        layers->setTalentTreeLayerOpen(false);
    if (tab != kSkillTab)
        layers->setSkillLayerOpen(false);
    // Set after clearShownTab, which needs the old tab, and before showTabButtons, which needs the
    // new one.
    m_currentTab = tab;
    showTabButtons();
    switch (tab) {
    case kInfoTab:
        showInfo();
        break;
    case kTalentTab:
        setTalentInfoShow();
        break;
    default:
        showSkills();
        break;
    }
}

// The tab is tested as well as the rows because a tab can have written its texts without adding
// rows, as when its template is missing.
void RoleLayer::clearShownTab() {
    if (!m_talentRows.empty() || m_currentTab == kTalentTab)
        clearTalent();
    if (!m_skillSlots.empty() || m_currentTab == kSkillTab)
        clearSkill();
}

// With tab 1 current the frames are role_tab0.png, role_tab1_on.png and role_tab2.png.
void RoleLayer::showTabButtons() {
    for (int tab = 0; tab < kSlotCount; ++tab)
        if (auto* button = dynamic_cast<eng::ui::Button*>(m_tabButtons[tab]))
            button->loadTextureNormal("role_tab" + std::to_string(tab) +
                                          (tab == m_currentTab ? "_on.png" : ".png"),
                                      eng::ui::TextureResType::Frame);
}

void RoleLayer::ClickButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (!ConfirmLayer::followPress(sender, type))
        return;
    CSingleton<CMusicInfo>::getInstance()->playEngine(kSoundButton, -1);
    const int number = sender->getUserData();
    if (number == kClose) {
        scheduleOnce([this](float dt) { _RemoveFromParent(dt); }, kCloseDelay, "_RemoveFromParent");
        return;
    }
    // The panel's own tabs do what the menu's tab buttons do.
    const int tab = number - kFirstTabButton;
    // Pressing the tab already shown plays the sound but does not rebuild it. Numbers outside the
    // tab range end here too.
    if (tab < kInfoTab || tab > kSkillTab || tab == m_currentTab)
        return;
    CLayerManager* layers = CLayerManager::getInstance();
    if (tab == kInfoTab)
        layers->setRoleLayerOpen(true);
    else if (tab == kTalentTab)
        layers->setTalentTreeLayerOpen(true);
    else
        layers->setSkillLayerOpen(true);
    showLayer(tab);
}

// Hides the layer and does not detach it, so showLayer can fill it again later. All three flags
// are lowered whichever tab was open.
void RoleLayer::_RemoveFromParent(float) {
    CSingleton<CMusicInfo>::getInstance()->playEngine(kSoundPanel, -1);
    CLayerManager* layers = CLayerManager::getInstance();
    layers->setRoleLayerOpen(false);
    layers->setTalentTreeLayerOpen(false);
    layers->setSkillLayerOpen(false);
    setVisible(false);
    clearShownTab();
    auto* menu = dynamic_cast<GameMenuScene*>(getParent());
    if (!menu)
        return;
    eng::Node* ready = menu->getChildByTag(GameMenuScene::kReadyGameLayerTag);
    // The menu's buttons are switched only when the ready screen is visible beneath; otherwise
    // they stay as they are.
    if (ready && ready->isVisible())
        menu->setButtonShow(0);
}

void RoleLayer::promptOnce(const std::string& text) {
    PromptBoxLayer::showGuarded(this, text, 0, PromptBoxLayer::kScreenDepth);
}
