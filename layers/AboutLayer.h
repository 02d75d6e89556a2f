#pragma once
// The about page, opened from the settings screen; its text lives in its layout. "exit" closes it and
// clears the about flag.

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class AboutLayer : public eng::Layer {
public:
    static constexpr const char* kLayout = "ui_about.json";
    // Button numbers carried in the buttons' user data.
    enum ButtonId { kExit = 0 };
    static constexpr float kCloseDelay = 0.1f;

    static eng::Ptr<AboutLayer> create();
    void ClickButtonCallBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void _RemoveFromParent(float dt);

    std::string describe() const override { return "AboutLayer"; }

private:
    AboutLayer() = default;
    void init();
};
