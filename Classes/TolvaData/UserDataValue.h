#pragma once
// One staged settings value: an integer or a string under its key.

#include "engine/storage/SettingsWrite.h"

#include <string>
#include <vector>

class UserDataValue {
public:
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    // Adds the value to a commit batch under its key.
    void write(std::vector<eng::SettingsWrite>& batch) const;

    bool isInt() const { return m_isInt; }
    bool isStr() const { return m_isStr; }
    int getInt() const { return m_intValue; }
    const std::string& getString() const { return m_strValue; }
    const std::string& getKey() const { return m_key; }

private:
    void ensureInt();
    void ensureStr();

    int m_intValue = 0;
    bool m_isInt = false;
    std::string m_strValue;
    bool m_isStr = false;
    std::string m_key;
};
