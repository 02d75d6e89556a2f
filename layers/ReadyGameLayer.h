#pragma once
// The screen between the map and the battle: the chosen stage, its goals, the skill to take, the items
// to spend, a health refill, and the way into the stage.

#include "TolvaScene/StateReporter.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class ReadyGameLayer : public eng::Layer, public StateReporter {
public:
    static constexpr const char* kLayout = "ui_prepare.json";

    static eng::Ptr<ReadyGameLayer> create();
    // Fills the screen for the chosen stage; the map calls it each time it opens the screen.
    void upDateUI();
    void _RemoveFromParent(float dt);

    std::string describe() const override { return "ReadyGameLayer"; }
    nlohmann::json reportState() const override;
};
