/*
 * Turns property-list XML into a tree of PlistValue and reads typed values back out of it.
 * parsePlist() lets tinyxml2 check the markup, steps past the plist wrapper and hands one element
 * to parseNode(), which calls itself for arrays and dicts. Numbers stay as text in the tree and
 * are converted only in asNumber(), so asString() returns them as written. A missing key gives a
 * shared Null value, so lookups can be chained without checks.
 */
#include "engine/base/Plist.h"

#include "engine/base/Log.h"

#include <cstdlib>
#include <tinyxml2.h>

namespace eng {

namespace {
const PlistValue& nullValue() {
    static const PlistValue v;
    return v;
}

std::optional<PlistValue> parseNode(const tinyxml2::XMLElement* e, int depth) {
    // Each nested array or dict adds one level; the limit bounds the recursion, and deeper
    // elements are left out of their container.
    if (!e || depth > 64)
        return std::nullopt;
    const std::string tag = e->Name();
    // GetText() is null for an empty element, hence the fallbacks below.
    const char* text = e->GetText();
    if (tag == "string" || tag == "date" || tag == "data")
        return PlistValue::makeString(text ? text : "");
    if (tag == "integer")
        return PlistValue::makeString(text ? text : "0", PlistValue::Type::Integer);
    if (tag == "real")
        return PlistValue::makeString(text ? text : "0", PlistValue::Type::Real);
    if (tag == "true" || tag == "false")
        return PlistValue::makeBool(tag == "true");
    if (tag == "array") {
        std::vector<PlistValue> items;
        // A child that does not parse is skipped, so later items move up one index.
        for (auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            if (auto v = parseNode(c, depth + 1))
                items.push_back(std::move(*v));
        return PlistValue::makeArray(std::move(items));
    }
    if (tag == "dict") {
        std::map<std::string, PlistValue> items;
        // Keys and values are siblings, so each key takes the element right after it. When a key
        // repeats, the last value that parses is kept.
        for (auto* k = e->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
            auto* v = k->NextSiblingElement();
            if (!v)
                break;
            if (auto parsed = parseNode(v, depth + 1))
                items[k->GetText() ? k->GetText() : ""] = std::move(*parsed);
        }
        return PlistValue::makeDict(std::move(items));
    }
    return std::nullopt;
}
} // namespace

const PlistValue& PlistValue::operator[](const std::string& key) const {
    // Only makeDict() fills the map, so other types find nothing here.
    auto it = m_dict.find(key);
    return it == m_dict.end() ? nullValue() : it->second;
}

std::string PlistValue::asString(const std::string& fallback) const {
    return m_type == Type::String || m_type == Type::Integer || m_type == Type::Real ? m_text : fallback;
}

double PlistValue::asNumber(double fallback) const {
    if (m_type == Type::Bool)
        return m_bool ? 1 : 0;
    if (m_type != Type::String && m_type != Type::Integer && m_type != Type::Real)
        return fallback;
    char* end = nullptr;
    const double v = std::strtod(m_text.c_str(), &end);
    // strtod leaves end at the start when it finds no number; "12px" still gives 12.
    return end == m_text.c_str() ? fallback : v;
}

bool PlistValue::asBool(bool fallback) const {
    if (m_type == Type::Bool)
        return m_bool;
    if (m_type == Type::Integer || m_type == Type::Real)
        return asNumber() != 0;
    // Any other text is false, and the fallback is not used.
    if (m_type == Type::String)
        return m_text == "true" || m_text == "1";
    return fallback;
}

PlistValue PlistValue::makeString(std::string s, Type t) {
    PlistValue v;
    v.m_type = t;
    v.m_text = std::move(s);
    return v;
}

PlistValue PlistValue::makeBool(bool b) {
    PlistValue v;
    v.m_type = Type::Bool;
    v.m_bool = b;
    return v;
}

PlistValue PlistValue::makeArray(std::vector<PlistValue> items) {
    PlistValue v;
    v.m_type = Type::Array;
    v.m_array = std::move(items);
    return v;
}

PlistValue PlistValue::makeDict(std::map<std::string, PlistValue> items) {
    PlistValue v;
    v.m_type = Type::Dict;
    v.m_dict = std::move(items);
    return v;
}

std::optional<PlistValue> parsePlist(const std::string& xml, const std::string& nameForLog) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        log("plist \"%s\": not well-formed XML (%s)", nameForLog.c_str(), doc.ErrorStr());
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    // The wrapper is optional: a bare dict at the top parses too.
    if (root && std::string(root->Name()) == "plist")
        root = root->FirstChildElement();
    auto v = parseNode(root, 0);
    if (!v)
        log("plist \"%s\": no property list inside", nameForLog.c_str());
    return v;
}

std::vector<float> parsePlistNumbers(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.' || *p == '+') {
            char* end = nullptr;
            // strtof moves end past the number it read, so "{{1,2},{30,40}}" yields 1, 2, 30, 40.
            out.push_back(std::strtof(p, &end));
            // A lone sign or dot converts to nothing: it is stored as 0 and must be stepped over
            // here, or the loop would never move on.
            if (end == p)
                ++p;
            else
                p = end;
        } else {
            ++p;
        }
    }
    return out;
}

} // namespace eng
