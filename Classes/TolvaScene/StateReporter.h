#pragma once
// A screen that tells tools (the driver's dump) what it is doing.

#include <nlohmann/json.hpp>

class StateReporter {
public:
    virtual ~StateReporter() = default;
    virtual nlohmann::json reportState() const = 0;
};
