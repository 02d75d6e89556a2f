#pragma once
// The main menu: the hall the player returns to between stages. Its frame (counters, banner texts and
// the menu buttons) is drawn over the stage map; the hero and preparation screens live in it hidden and
// the shop and settings screens come and go. It also runs the stamina clock, on line and off.

#include "TolvaScene/StateReporter.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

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
    static constexpr int kPromptDepth = 2000;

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

    std::string describe() const override { return "GameMenuScene"; }
    nlohmann::json reportState() const override;
};
