#pragma once
// The pause panel: in battle (mode 0: continue, back to the menu, sound and music switches) and from the
// main menu (mode 1: continue, the two switches, about). The battle opens it after setting the game-pause
// and pause-screen flags; closing it clears both.

#include "TolvaScene/StateReporter.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

class PauseLayer : public eng::Layer, public StateReporter {
public:
    static constexpr const char* kLayout = "ui_pause.json";
    enum Mode { kInBattle = 0, kOutOfBattle = 1 };
    // Button numbers carried in the buttons' user data.
    enum ButtonId { kContinue = 0, kExit = 1, kSound = 2, kMusic = 3, kAbout = 4, kHelp = 5 };
    static constexpr float kCloseDelay = 0.1f;
    static constexpr float kMenuLoadingSeconds = 0.8f;
    static constexpr float kAboutDrop = 60.0f;
    static constexpr int kDialogTag = 999;
    static constexpr int kDialogDepth = 200;

    static eng::Ptr<PauseLayer> create();
    void showLayer(int mode);
    void ClickButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    // The pictures of the sound and music switches.
    void updateScrollView();
    void _RemoveFromParent(float dt);
    void _GoToMenuParent(float dt);

    std::string describe() const override { return "PauseLayer"; }
    nlohmann::json reportState() const override;

private:
    PauseLayer() = default;
    void openDialog(bool about);

    eng::Ptr<eng::ui::Widget> m_root;
    eng::ui::Button* m_soundButton = nullptr;
    eng::ui::Button* m_musicButton = nullptr;
    int m_mode = kInBattle;
};
