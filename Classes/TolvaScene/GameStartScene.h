#pragma once
// The title screen: the animated title behind the start buttons, fireflies, and the notice overlay
// that must be closed before the game can start.

#include "TolvaScene/StateReporter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Button.h"

class GameStartScene : public eng::Layer, public StateReporter {
public:
    // Button numbers carried in the buttons' user data.
    enum ButtonId { kStart = 0, kEndless = 1, kMore = 2 };
    static constexpr const char* kLayout = "ui_start.json";
    static constexpr const char* kFrameSet = "start.plist";

    static eng::Ptr<eng::Scene> createScene();
    bool init();
    std::string describe() const override { return "GameStartScene"; }

    void ClickButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void closeLogo(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void start_StateEvent(eng::SkeletonAnimation* skeleton, int track, eng::SkeletonEventType type,
                          const std::string& eventName, int loopCount);
    void SpineUpdate(float dt);
    void onKeyReleased(eng::KeyCode code);
    void onExit() override;

    bool getCloseLogoDone() const { return m_closeLogoDone; }
    nlohmann::json reportState() const override;

private:
    void bindButtons(eng::ui::Widget* root);
    void buildTitle(eng::ui::Widget* root);
    void buildOverlay();

    bool m_closeLogoDone = false;
    bool m_startEnded = false;
    eng::SkeletonAnimation* m_titleSpine = nullptr;
    eng::Sprite* m_overlay = nullptr;
    eng::ui::Button* m_closeButton = nullptr;
};
