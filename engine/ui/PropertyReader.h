#pragma once
// Typed reads of one JSON object of a layout file. A value of the wrong kind is logged and the fallback
// used; a number out of its range is logged and clamped. Nothing here throws.

#include "engine/base/Color.h"

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <string>

namespace eng::ui {

class PropertyReader {
public:
    // "where" names the object in log lines, e.g. layout "Res/UI/a.json" widget "start".
    PropertyReader(const nlohmann::json& object, std::string where);

    bool has(const char* key) const;
    float number(const char* key, float fallback, float lo, float hi) const;
    int integer(const char* key, int fallback, int lo, int hi) const;
    bool boolean(const char* key, bool fallback) const;
    std::string string(const char* key, const std::string& fallback = "") const;
    // [r, g, b] or [r, g, b, a], 0..255 each.
    Color4B color(const char* key, Color4B fallback) const;
    // The index of the value among the choices.
    int choice(const char* key, std::initializer_list<const char*> choices, int fallback) const;
    const std::string& where() const { return m_where; }

private:
    using Kind = bool (*)(const nlohmann::json&);
    // The value under the key when it is of the kind wanted; a value of another kind is logged.
    const nlohmann::json* find(const char* key, Kind kind, const char* wanted) const;
    void complain(const char* key, const std::string& problem) const;

    const nlohmann::json& m_object;
    std::string m_where;
};

} // namespace eng::ui
