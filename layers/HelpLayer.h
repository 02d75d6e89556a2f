#pragma once
// The help pages, opened from the settings screen: a picture and a caption per lesson, turning every
// 2 s; "exit" closes them and clears the help flag.

#include "TolvaScene/StateReporter.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

class HelpLayer : public eng::Layer, public StateReporter {
public:
    static constexpr const char* kLayout = "ui_help.json";
    // Button numbers carried in the buttons' user data.
    enum ButtonId { kExit = 0 };
    static constexpr float kPageSeconds = 2.0f;
    static constexpr float kCloseDelay = 0.1f;
    static constexpr int kPageCount = 4;

    static eng::Ptr<HelpLayer> create();
    // The page timer: the next page, picture and caption.
    void updateUI(float dt);
    void ClickButtonCallBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void _RemoveFromParent(float dt);

    int getPageTicks() const { return m_pageTicks; }

    std::string describe() const override { return "HelpLayer"; }
    nlohmann::json reportState() const override;

private:
    HelpLayer() = default;
    void init();

    int m_pageTicks = 0;
    eng::ui::ImageView* m_picture = nullptr;
    eng::ui::Text* m_caption = nullptr;
};
