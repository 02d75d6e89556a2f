#pragma once
// The shop: items and stamina sold for vampire blood.

#include "TolvaScene/StateReporter.h"
#include "engine/scene/Layer.h"

class ShopLayer : public eng::Layer, public StateReporter {
public:
    static constexpr const char* kLayout = "ui_mall.json";

    static eng::Ptr<ShopLayer> create();
    void showLayer();
    void _RemoveFromParent(float dt);

    std::string describe() const override { return "ShopLayer"; }
    nlohmann::json reportState() const override;
};
