#pragma once
// The map of the 100 stages under the menu frame: one button per stage with its number, stars and lock,
// clouds that lift as the player goes on, a pointer on the current stage, one-finger drag.

#include "TolvaScene/StateReporter.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

#include <vector>

class GameMenuScene;

class StageLayer : public eng::Layer, public StateReporter {
public:
    static constexpr const char* kLayout = "ui_chooseStage.json";
    static constexpr const char* kPointerImage = "Image/zhizhen.png";
    static constexpr const char* kPointerName = "zhizhen";
    static constexpr const char* kLockedPrompt = "请先通过之前的关卡";
    static constexpr int kStageCount = 100;
    static constexpr int kCloudCount = 9;
    static constexpr int kStagesPerCloud = 10;
    static constexpr int kStarCount = 3;
    // The menu frame's top bar covers this much of the window: the map may end below it.
    static constexpr float kTopMargin = 135;
    static constexpr int kPointerDepth = 2000;
    static constexpr int kPromptDepth = 2000;
    static constexpr float kPointerOffset = 70;
    static constexpr float kPointerBob = 20;
    static constexpr float kPointerBobSeconds = 0.3f;
    // The pointer goes under a current stage whose marker lies this far below the window's middle.
    static constexpr float kPointerBelowFrom = 300;
    // A finger that travels farther than this drags the map instead of pressing the stage it began on.
    static constexpr float kTapSlop = 12;
    // A locked stage answers a tap only up to this many stages past the next multiple of ten.
    static constexpr int kPromptReach = 4;
    static constexpr float kReturnCheckDelay = 0.1f;

    static eng::Ptr<StageLayer> create();
    void ClickButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void setBGPosition();
    void moveOneTouch(const std::vector<eng::Touch*>& touches);
    void gameOverUpdate(float dt);

    // Whether a tap on the locked stage `stage` asks the player to clear the earlier stages first, with
    // `current` the current stage index.
    static bool promptsWhenLocked(int stage, int current);

    eng::ui::Widget* getBG() const { return m_bg; }
    eng::ui::Button* getStageButton(int stage) const;

    std::string describe() const override { return "StageLayer"; }
    nlohmann::json reportState() const override;

private:
    StageLayer() = default;
    bool init();
    void removeReachedClouds(int current);
    void placeButtons(int current);
    void lookOfStage(eng::ui::Button* button, int stage, int current, bool boss);
    void centreOn(eng::ui::Widget* marker);
    void listenToTouches();
    void onTouchesBegan(const std::vector<eng::Touch*>& touches);
    void onStageChosen(int stage);
    // Shows the preparation screen for the chosen stage unless it is already open.
    void openPreparation(bool raiseRefresh);
    GameMenuScene* menu() const;

    eng::Ptr<eng::ui::Widget> m_root;
    eng::ui::Widget* m_bg = nullptr;
    std::vector<eng::ui::Button*> m_stageButtons;
    eng::Sprite* m_pointer = nullptr;
    bool m_pointerBelow = false;
    int m_touchCount = 0;
    // The finger now down has moved the map: lifting it on a stage button chooses nothing.
    bool m_dragged = false;
    eng::Vec2 m_touchStart;
    eng::Vec2 m_bgStart;
};
