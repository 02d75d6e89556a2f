#pragma once
// The game's state as JSON, for driver scripts and tests.

#include <nlohmann/json.hpp>
#include <string>

class MainClearScene;

// The class of the running scene's screen layer ("GameStartScene"), or "none".
std::string runningLayerName();
// The battle on show, or null.
MainClearScene* runningBattle();
nlohmann::json dumpState();
