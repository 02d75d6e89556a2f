#pragma once
// The main menu: the hall the player returns to between stages. Its frame (counters, banner texts and
// the menu buttons) is drawn over the stage map; the hero and preparation screens live in it hidden and
// the shop and settings screens come and go. It also runs the stamina clock, on line and off.

#include "TolvaScene/StateReporter.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"

#include <ctime>
#include <vector>

// The saved stamina clock: when the menu was last left, and the minutes already counted then.
struct _DATETILI {
    int minute = 0;
    int hour = 0;
    int day = 0;
    int month = 0; // 0 is January
    int tiliNum = 0;
};

class GameMenuScene : public eng::Layer, public StateReporter {
public:
    static constexpr const char* kLayout = "ui_mainInterface.json";
    // Child ids other screens find the menu's children by.
    static constexpr int kStageLayerTag = 121;
    static constexpr int kRoleLayerTag = 122;
    static constexpr int kReadyGameLayerTag = 125;
    static constexpr int kShopLayerTag = 126;
    static constexpr int kSettingsTag = 888;
    static constexpr int kDialogTag = 999;
    static constexpr int kGuideTag = 1000;
    static constexpr int kGuideDepth = 100;
    static constexpr int kPromptDepth = 2000;
    // Drawing orders of the children.
    static constexpr int kFrameDepth = 0;
    static constexpr int kStageDepth = -10;
    static constexpr int kRoleDepth = -6;
    static constexpr int kReadyGameDepth = -8;
    static constexpr int kShopDepth = -10;
    static constexpr int kSettingsDepth = 100;
    // Button numbers carried in the buttons' user data.
    enum ButtonId { kMall = 0, kRole1 = 1, kRole2 = 2, kTalent = 3, kSkill = 4, kSettings = 5 };
    // Stamina: a point every 10 minutes up to the cap.
    static constexpr int kTiliCap = 10;
    static constexpr int kMinutesPerTili = 10;
    static constexpr float kTiliTick = 0.1f;
    // Guide records that announce the skills opening past these stage indices.
    static constexpr int kSecondSkillGuide = 9;
    static constexpr int kSecondSkillAfter = 32;
    static constexpr int kThirdSkillGuide = 10;
    static constexpr int kThirdSkillAfter = 65;

    static eng::Ptr<eng::Scene> createScene();
    // The menu layer of the running scene, or null when the menu is not on show.
    static GameMenuScene* running();

    bool init();
    void initGameLayer();
    void setButtonShow(int show);
    void setInfoShow(bool chosenStage);
    void setMenuButton();
    void ClickButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void updateTiLiTime(float dt);
    _DATETILI loadDateTili() const;
    void saveDateTili(const _DATETILI& clock);
    void setTalentOn();
    void onKeyReleased(eng::KeyCode code);
    void onExit() override;

    std::string describe() const override { return "GameMenuScene"; }
    nlohmann::json reportState() const override;

private:
    eng::Ptr<eng::ui::Widget> loadFrame();
    void grantOfflineTili(const _DATETILI& saved, const std::tm& now);
    void showSkillGuides();
    void showFirstGuide();
    void showPrompt(const std::string& text);
    void refreshCounters();
    void openShop();
    void openRole(int tab);
    void openSettings();
    bool isShown(int tag) const;

    eng::Ptr<eng::ui::Widget> m_root;
    eng::ui::TextAtlas* m_jinbiNumber = nullptr;
    eng::ui::TextAtlas* m_tiliNumber = nullptr;
    eng::ui::Text* m_maxText = nullptr;
    eng::ui::Text* m_nowText = nullptr;
    eng::ui::Widget* m_mallIcon = nullptr;
    eng::ui::Widget* m_reward = nullptr;
    std::vector<eng::ui::Widget*> m_buttonGroup;

    bool m_firstTickDone = false;
    int m_tiliTicks = 0;
    int m_tiliSeconds = 0;
    int m_tiliMinutes = 0;
};
