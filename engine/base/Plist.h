#pragma once
// A parsed property list (the XML form sprite-sheet and particle tools write).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class PlistValue {
public:
    enum class Type { Null, String, Integer, Real, Bool, Array, Dict };

    Type type() const { return m_type; }
    bool isDict() const { return m_type == Type::Dict; }
    const PlistValue& operator[](const std::string& key) const; // Null when absent or not a dict
    const std::map<std::string, PlistValue>& dict() const { return m_dict; }
    const std::vector<PlistValue>& array() const { return m_array; }
    std::string asString(const std::string& fallback = "") const;
    double asNumber(double fallback = 0) const;
    bool asBool(bool fallback = false) const;

    static PlistValue makeString(std::string s, Type t = Type::String);
    static PlistValue makeBool(bool b);
    static PlistValue makeArray(std::vector<PlistValue> items);
    static PlistValue makeDict(std::map<std::string, PlistValue> items);

private:
    Type m_type = Type::Null;
    std::string m_text;
    bool m_bool = false;
    std::vector<PlistValue> m_array;
    std::map<std::string, PlistValue> m_dict;
};

// Parses the XML text; nullopt (with a log line naming the file) when it is not a property list.
std::optional<PlistValue> parsePlist(const std::string& xml, const std::string& nameForLog);
// "{x,y}" and "{{x,y},{w,h}}" strings as frame sets write them; missing numbers read as 0.
std::vector<float> parsePlistNumbers(const std::string& text);

} // namespace eng
