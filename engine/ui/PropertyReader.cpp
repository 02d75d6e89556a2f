/*
 * Reads values by key from one JSON object, with a fallback for each. Every typed read goes
 * through find(), which returns a value only after its kind has been checked, so the conversions
 * that follow cannot throw on a wrong type. A missing key is silent, while a wrong kind is logged.
 * The reader keeps a reference to the object, which must outlive it.
 */
#include "engine/ui/PropertyReader.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {
bool isNumber(const nlohmann::json& v) {
    // NaN has to be kept out here, since both range comparisons in number() would be false for it.
    return v.is_number() && std::isfinite(v.get<double>());
}
bool isBoolean(const nlohmann::json& v) {
    return v.is_boolean();
}
bool isString(const nlohmann::json& v) {
    return v.is_string();
}
bool isColor(const nlohmann::json& v) {
    return v.is_array() && (v.size() == 3 || v.size() == 4) && std::all_of(v.begin(), v.end(), isNumber);
}
} // namespace

PropertyReader::PropertyReader(const nlohmann::json& object, std::string where)
    : m_object(object), m_where(std::move(where)) {}

bool PropertyReader::has(const char* key) const {
    // A value that is not an object has no keys, so a reader over it yields the fallbacks.
    return m_object.is_object() && m_object.contains(key);
}

const nlohmann::json* PropertyReader::find(const char* key, Kind kind, const char* wanted) const {
    if (!has(key))
        return nullptr;
    // The const operator[] requires an existing key, which has() has just confirmed.
    const nlohmann::json& v = m_object[key];
    if (kind(v))
        return &v;
    complain(key, std::string("is not ") + wanted + "; using the default");
    return nullptr;
}

void PropertyReader::complain(const char* key, const std::string& problem) const {
    log("%s: \"%s\" %s", m_where.c_str(), key, problem.c_str());
}

float PropertyReader::number(const char* key, float fallback, float lo, float hi) const {
    const nlohmann::json* v = find(key, isNumber, "a number");
    if (!v)
        return fallback;
    // The range is tested as double, before narrowing, so a value such as 1e300 is clamped while
    // it can still be represented. The fallback is returned without clamping.
    const double d = v->get<double>();
    if (d < lo || d > hi) {
        complain(key, "is out of range; clamped");
        return static_cast<float>(std::clamp(d, double(lo), double(hi)));
    }
    return static_cast<float>(d);
}

int PropertyReader::integer(const char* key, int fallback, int lo, int hi) const {
    // Rounds to the nearest, so 2.6 gives 3. The value passes through float, which holds every
    // integer exactly only up to 16777216.
    return static_cast<int>(std::lround(number(key, static_cast<float>(fallback), float(lo), float(hi))));
}

bool PropertyReader::boolean(const char* key, bool fallback) const {
    const nlohmann::json* v = find(key, isBoolean, "true or false");
    return v ? v->get<bool>() : fallback;
}

std::string PropertyReader::string(const char* key, const std::string& fallback) const {
    const nlohmann::json* v = find(key, isString, "a string");
    return v ? v->get<std::string>() : fallback;
}

Color4B PropertyReader::color(const char* key, Color4B fallback) const {
    const nlohmann::json* v = find(key, isColor, "[r, g, b] or [r, g, b, a]");
    if (!v)
        return fallback;
    uint8_t c[4] = {0, 0, 0, 255};
    // isColor limits the size to 3 or 4, so c is not overrun and a missing alpha stays 255. [300,
    // 127.6, -5] gives 255, 128, 0, 255, without a log line.
    for (std::size_t i = 0; i < v->size(); ++i)
        c[i] = static_cast<uint8_t>(std::lround(std::clamp((*v)[i].get<double>(), 0.0, 255.0)));
    return {c[0], c[1], c[2], c[3]};
}

int PropertyReader::choice(const char* key, std::initializer_list<const char*> choices, int fallback) const {
    const nlohmann::json* v = find(key, isString, "a string");
    if (!v)
        return fallback;
    const std::string& value = v->get_ref<const std::string&>();
    // The match is exact, including case. The result is a position in the list, so a caller that
    // casts it to an enum must list the names in enum order.
    const auto* hit = std::find_if(choices.begin(), choices.end(), [&](const char* c) { return value == c; });
    if (hit != choices.end())
        return static_cast<int>(hit - choices.begin());
    complain(key, "has an unknown value \"" + value + "\"; using the default");
    return fallback;
}

} // namespace eng::ui
