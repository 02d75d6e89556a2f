#include "harness/StateDump.h"

#include "TolvaData/CGameData.h"
#include "TolvaScene/StateReporter.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/storage/UserDefault.h"

namespace {
void collectLayers(const eng::Node* n, nlohmann::json& layers, nlohmann::json& screens) {
    if (dynamic_cast<const eng::Layer*>(n) && n->isVisible()) {
        layers.push_back(n->describe());
        if (auto* reporter = dynamic_cast<const StateReporter*>(n))
            screens[n->describe()] = reporter->reportState();
    }
    for (const auto& c : n->getChildren())
        collectLayers(c.get(), layers, screens);
}

nlohmann::json settingsJson() {
    nlohmann::json staged = nlohmann::json::object(), committed = nlohmann::json::object();
    for (const auto& [key, v] : CGameData::getInstance()->staged()) {
        if (v.isInt())
            staged[key] = v.getInt();
        else
            staged[key] = v.getString();
    }
    for (const auto& w : eng::UserDefault::instance().entries()) {
        if (w.kind == eng::SettingsKind::Integer)
            committed[w.key] = w.intValue;
        else
            committed[w.key] = w.textValue;
    }
    return {{"staged", staged}, {"committed", committed}};
}
} // namespace

std::string runningLayerName() {
    const eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene)
        return "none";
    for (const auto& c : scene->getChildren())
        if (dynamic_cast<const eng::Layer*>(c.get()))
            return c->describe();
    return scene->describe();
}

nlohmann::json dumpState() {
    const eng::Director& director = eng::Director::instance();
    nlohmann::json layers = nlohmann::json::array(), screens = nlohmann::json::object();
    if (const eng::Scene* scene = director.getRunningScene())
        collectLayers(scene, layers, screens);
    return {
        {"frame", director.frameCount()},
        {"time", eng::Clock::instance().now()},
        {"scene", runningLayerName()},
        {"layers", layers},
        {"screens", screens},
        {"board", screens.contains("MainClearScene") ? screens["MainClearScene"]["board"] : nullptr},
        {"hero", nullptr},
        {"monster", nullptr},
        {"stage", nullptr},
        {"items", nullptr},
        {"stamina", nullptr},
        {"settings", settingsJson()},
    };
}
