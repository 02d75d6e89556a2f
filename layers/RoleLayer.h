#pragma once
// The hero screen: the hero's information, the talent tree and the skill upgrades, on three tabs. The
// menu keeps it hidden and shows it on a tab; the menu's own buttons stay above it and switch the tabs.

#include "TolvaData/TalentTreeInfoRecord.h"
#include "TolvaScene/StateReporter.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include <vector>

class RoleLayer : public eng::Layer, public StateReporter {
public:
    static constexpr const char* kLayout = "ui_roleInfo.json";
    enum Tab { kInfoTab = 0, kTalentTab = 1, kSkillTab = 2 };
    // A talent row's look: lit, not lit, and sealed (not yet in the game's tree).
    enum TalentMode { kTalentLit = 0, kTalentUnlit = 1, kTalentSealed = 2 };
    // Button numbers carried in the buttons' user data; the skill slots carry their slot number.
    enum ButtonId { kClose = 0, kUpgrade = 100, kFirstTabButton = 200 };
    static constexpr int kSlotCount = 3;
    // The stage indices past which the skills of slots 1 and 2 open.
    static constexpr int kSlotOneAfterStage = 32;
    static constexpr int kSlotTwoAfterStage = 65;
    static constexpr int kVampireBlood = 2;
    static constexpr float kCloseDelay = 0.1f;

    static eng::Ptr<RoleLayer> create();
    void showLayer(int tab);
    void _RemoveFromParent(float dt);

    void ClickButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void SkillButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void setTalentInfoShow();
    void setTalentActivate(eng::ui::Widget* row, const _TalentTreeInfo* talent, int mode, int index);
    // The skill tab's values for the slot shown.
    void updateScrollView();
    void clearTalent();
    void clearSkill();

    // The top level of a slot's skill: 5 for slot 0, 10 for the others. A row is at the top when its
    // id + 1 is a multiple of it; the skill table is laid out so that this is the row of that level.
    static int topLevelOf(int slot);
    static bool isTopRow(int slot, int row);

    int getCurrentTab() const { return m_currentTab; }
    int getSkillSlot() const { return m_skillSlot; }
    std::string describe() const override { return "RoleLayer"; }
    nlohmann::json reportState() const override;

private:
    RoleLayer() = default;
    bool init();
    eng::ui::Widget* find(const char* name, eng::ui::Widget* under) const;
    void bind(eng::ui::Widget* button, int number,
              void (RoleLayer::*listener)(eng::ui::Widget*, eng::ui::TouchEventType));
    void showInfo();
    void showSkills();
    void upgradeSkill();
    void promptOnce(const std::string& text);
    void clearShownTab();

    eng::Ptr<eng::ui::Widget> m_root;
    void showTabButtons();

    eng::ui::Widget* m_panels[kSlotCount] = {};
    eng::ui::Widget* m_tabButtons[kSlotCount] = {};
    eng::ui::Widget* m_talentTemplate = nullptr;
    eng::ui::ScrollView* m_talentScroll = nullptr;
    eng::ui::Widget* m_skillTemplate = nullptr;
    eng::ui::ScrollView* m_skillScroll = nullptr;
    int m_currentTab = kInfoTab;
    int m_skillSlot = 0;
    std::vector<_TalentTreeInfo*> m_talentsOn;
    std::vector<_TalentTreeInfo*> m_talentsOff;
    std::vector<_TalentTreeInfo*> m_talentsClosed;
    // What the talent and skill tabs added, removed when the tab is left.
    struct TalentRow {
        eng::ui::Widget* widget;
        int talent;
        int mode;
    };
    std::vector<TalentRow> m_talentRows;
    std::vector<eng::ui::Widget*> m_skillSlots;
};
