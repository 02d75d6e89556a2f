#pragma once
// The game's state as JSON, for driver scripts and tests.

#include <nlohmann/json.hpp>
#include <string>

// The class of the running scene's screen layer ("GameStartScene"), or "none".
std::string runningLayerName();
nlohmann::json dumpState();
