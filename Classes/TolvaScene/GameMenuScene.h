#pragma once
// The main menu: the hall the player returns to between stages. For now it shows the hall itself;
// the stage map, preparation, hero and shop screens are added over it as they arrive.

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class GameMenuScene : public eng::Layer {
public:
    static constexpr const char* kBackground = "Image/menu_bg.png";
    static eng::Ptr<eng::Scene> createScene();

    bool init();
    std::string describe() const override { return "GameMenuScene"; }
};
