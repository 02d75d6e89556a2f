// The hero screen's information tab, and what the screen tells the tools.

#include "TolvaData/CPlayerInfo.h"
#include "TolvaTools/CSingleton.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/WidgetLookup.h"
#include "layers/PromptBoxLayer.h"
#include "layers/RoleLayer.h"
#include "layers/ScreenText.h"

namespace {

// A share in whole percent; a zero whole reads as empty.
int percentOf(int part, int whole) {
    // Multiplying before dividing keeps the share: 45 of 200 is 4500 / 200 = 22, the fraction
    // dropped, where 45 / 200 would already be 0.
    return whole > 0 ? part * 100 / whole : 0;
}

// Null and widgets of another type both read as an empty string.
std::string digitsOf(const eng::ui::Widget* w) {
    const auto* digits = dynamic_cast<const eng::ui::TextAtlas*>(w);
    return digits ? digits->getString() : std::string();
}

// The quiet counterpart of RoleLayer::find: a missing name gives null without ENG_FAIL, so a
// report can be taken whatever the layout holds. A null parent passes through, which lets calls
// nest.
eng::ui::Widget* seek(eng::ui::Widget* under, const char* name) {
    return under ? eng::ui::seekWidgetByName(under, name) : nullptr;
}

} // namespace

// Reads the hero's values anew each time the tab is shown. It only sets widgets of the layout and
// adds none, so clearShownTab has nothing to do for this tab.
void RoleLayer::showInfo() {
    eng::ui::Widget* panel = m_panels[kInfoTab];
    if (!panel)
        return;
    const CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    if (auto* level = dynamic_cast<eng::ui::TextAtlas*>(find("LVNum", panel)))
        level->setString(std::to_string(hero->getPlayerLevel()));
    if (auto* attack = dynamic_cast<eng::ui::TextAtlas*>(find("ATKNum", panel)))
        attack->setString(std::to_string(hero->getPlayerAtk(0, 0)));
    const _PlayerInfo* row = hero->getPlayerInfoById(hero->getPlayerNowID());
    // A hero without a table row gets 0 as the whole and therefore an empty experience bar. The
    // order must match names below.
    const int bars[] = {percentOf(hero->getPlayerExp(), row ? row->expToNext : 0),
                        percentOf(hero->getPlayerHP(), hero->getPlayerAllHP())};
    const char* names[] = {"EXP", "HP"};
    for (int i = 0; i < 2; ++i) {
        // The EXP and HP frames each have a "ProgressBar" and a "Label" of their own, so these are
        // looked up inside the frame and not in the whole panel.
        eng::ui::Widget* frame = find(names[i], panel);
        if (auto* bar = dynamic_cast<eng::ui::ProgressBar*>(frame ? find("ProgressBar", frame) : nullptr))
            bar->setPercent(static_cast<float>(bars[i]));
        if (eng::ui::Widget* label = frame ? find("Label", frame) : nullptr)
            label->setVisible(false);
    }
}

// Most values are read back from the widgets and not from the player data, so the report gives
// what the screen holds. A tab that has not been filled yet reports what its layout contains.
nlohmann::json RoleLayer::reportState() const {
    nlohmann::json state = {{"tab", m_currentTab}, {"skillSlot", m_skillSlot}};
    eng::ui::Widget* info = m_panels[kInfoTab];
    state["level"] = digitsOf(seek(info, "LVNum"));
    state["attack"] = digitsOf(seek(info, "ATKNum"));
    for (const auto& [name, key] : {std::pair{"EXP", "expPercent"}, {"HP", "hpPercent"}}) {
        const auto* bar = dynamic_cast<const eng::ui::ProgressBar*>(seek(seek(info, name), "ProgressBar"));
        // -1 marks a missing bar and so differs from an empty one, which gives 0.
        state[key] = bar ? static_cast<int>(bar->getPercent()) : -1;
    }
    eng::ui::Widget* talents = m_panels[kTalentTab];
    state["stars"] = ScreenText::read(dynamic_cast<const eng::ui::Text*>(seek(talents, "starInfo")));
    nlohmann::json rows = nlohmann::json::array();
    // Each row becomes a pair of talent id and mode in screen order: talent 4, not lit, gives [4,
    // 1].
    for (const TalentRow& row : m_talentRows)
        rows.push_back({row.talent, row.mode});
    state["talentRows"] = rows;
    nlohmann::json slots = nlohmann::json::array();
    for (const eng::ui::Widget* slot : m_skillSlots)
        slots.push_back(slot->getUserData());
    state["skillSlots"] = slots;
    eng::ui::Widget* skills = m_panels[kSkillTab];
    // "LVNum" and "energyNum" occur under several parents, so the parent is found first.
    state["currentLevel"] = digitsOf(seek(seek(skills, "currentLV"), "LVNum"));
    state["nextLevel"] = digitsOf(seek(seek(skills, "nextLV"), "LVNum"));
    state["currentEnergy"] = digitsOf(seek(seek(skills, "currentEnergy"), "energyNum"));
    state["nextEnergy"] = digitsOf(seek(seek(skills, "nextEnergy"), "energyNum"));
    state["cost"] = digitsOf(seek(seek(skills, "upgradeCost"), "costNum"));
    state["currentText"] =
        ScreenText::read(dynamic_cast<const eng::ui::Text*>(seek(skills, "curInstruction")));
    state["nextText"] = ScreenText::read(dynamic_cast<const eng::ui::Text*>(seek(skills, "nextInstruction")));
    // Stays empty without a prompt box; with several among the children, the last one's text
    // remains.
    state["message"] = "";
    for (const auto& child : getChildren())
        if (const auto* box = dynamic_cast<const PromptBoxLayer*>(child.get()))
            state["message"] = box->reportState()["text"];
    return state;
}
