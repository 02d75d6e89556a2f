#pragma once
// The hero screen: the hero's information, the talent tree and the skill upgrades, on three tabs.

#include "TolvaScene/StateReporter.h"
#include "engine/scene/Layer.h"

class RoleLayer : public eng::Layer, public StateReporter {
public:
    static constexpr const char* kLayout = "ui_roleInfo.json";
    enum Tab { kInfoTab = 0, kTalentTab = 1, kSkillTab = 2 };

    static eng::Ptr<RoleLayer> create();
    void showLayer(int tab);
    void _RemoveFromParent(float dt);

    std::string describe() const override { return "RoleLayer"; }
    nlohmann::json reportState() const override;
};
