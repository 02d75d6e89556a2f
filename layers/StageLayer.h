#pragma once
// The map of the 100 stages under the menu frame: one button per stage with its number, stars and lock,
// clouds that lift as the player goes on, a pointer on the current stage, one-finger drag.

#include "TolvaScene/StateReporter.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class StageLayer : public eng::Layer, public StateReporter {
public:
    static constexpr const char* kLayout = "ui_chooseStage.json";

    static eng::Ptr<StageLayer> create();
    void ClickButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void setBGPosition();
    void gameOverUpdate(float dt);

    std::string describe() const override { return "StageLayer"; }
    nlohmann::json reportState() const override;
};
