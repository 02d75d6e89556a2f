#include "engine/ui/PropertyReader.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace eng::ui {

PropertyReader::PropertyReader(const nlohmann::json& object, std::string where)
    : m_object(object), m_where(std::move(where)) {}

const nlohmann::json* PropertyReader::find(const char* key) const {
    if (!m_object.is_object())
        return nullptr;
    auto it = m_object.find(key);
    return it == m_object.end() ? nullptr : &*it;
}

bool PropertyReader::has(const char* key) const { return find(key) != nullptr; }

void PropertyReader::complain(const char* key, const std::string& problem) const {
    log("%s: \"%s\" %s", m_where.c_str(), key, problem.c_str());
}

float PropertyReader::number(const char* key, float fallback, float lo, float hi) const {
    const nlohmann::json* v = find(key);
    if (!v)
        return fallback;
    const double d = v->is_number() ? v->get<double>() : NAN;
    if (!std::isfinite(d)) {
        complain(key, "is not a number; using the default");
        return fallback;
    }
    if (d < lo || d > hi) {
        complain(key, "is out of range; clamped");
        return static_cast<float>(std::clamp(d, double(lo), double(hi)));
    }
    return static_cast<float>(d);
}

int PropertyReader::integer(const char* key, int fallback, int lo, int hi) const {
    return static_cast<int>(std::lround(number(key, static_cast<float>(fallback), float(lo), float(hi))));
}

bool PropertyReader::boolean(const char* key, bool fallback) const {
    const nlohmann::json* v = find(key);
    if (!v)
        return fallback;
    if (!v->is_boolean()) {
        complain(key, "is not true or false; using the default");
        return fallback;
    }
    return v->get<bool>();
}

std::string PropertyReader::string(const char* key, const std::string& fallback) const {
    const nlohmann::json* v = find(key);
    if (!v)
        return fallback;
    if (!v->is_string()) {
        complain(key, "is not a string; using the default");
        return fallback;
    }
    return v->get<std::string>();
}

Color4B PropertyReader::color(const char* key, Color4B fallback) const {
    const nlohmann::json* v = find(key);
    if (!v)
        return fallback;
    const bool shaped = v->is_array() && (v->size() == 3 || v->size() == 4) &&
                        std::all_of(v->begin(), v->end(), [](const nlohmann::json& c) { return c.is_number(); });
    if (!shaped) {
        complain(key, "is not [r, g, b] or [r, g, b, a]; using the default");
        return fallback;
    }
    uint8_t c[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < v->size(); ++i) {
        const double d = (*v)[i].get<double>();
        c[i] = static_cast<uint8_t>(std::isfinite(d) ? std::lround(std::clamp(d, 0.0, 255.0)) : 0);
    }
    return {c[0], c[1], c[2], c[3]};
}

int PropertyReader::choice(const char* key, std::initializer_list<const char*> choices, int fallback) const {
    const nlohmann::json* v = find(key);
    if (!v)
        return fallback;
    if (!v->is_string()) {
        complain(key, "is not a string; using the default");
        return fallback;
    }
    const std::string& value = v->get_ref<const std::string&>();
    int i = 0;
    for (const char* c : choices) {
        if (value == c)
            return i;
        ++i;
    }
    complain(key, "has an unknown value \"" + value + "\"; using the default");
    return fallback;
}

} // namespace eng::ui
