#pragma once
// The studio logo, shown for three seconds at start.

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class LogoScene : public eng::Layer {
public:
    static constexpr float kShowSeconds = 3.0f;
    static eng::Ptr<eng::Scene> createScene();

    bool init();
    void Loading(float dt);
    std::string describe() const override { return "LogoScene"; }
};
