#pragma once

#include <string>
#include <utility>

namespace eng {

// Stored in the `kind` column; bools are integers 0/1.
enum class SettingsKind { Integer = 1, Text = 2 };

// One value of a batch given to SettingsStore::commit.
struct SettingsWrite {
    std::string key;
    SettingsKind kind = SettingsKind::Integer;
    int intValue = 0;
    std::string textValue;

    static SettingsWrite ofInteger(std::string key, int value) {
        return {std::move(key), SettingsKind::Integer, value, {}};
    }
    static SettingsWrite ofBool(std::string key, bool value) {
        return {std::move(key), SettingsKind::Integer, value ? 1 : 0, {}};
    }
    static SettingsWrite ofString(std::string key, std::string value) {
        return {std::move(key), SettingsKind::Text, 0, std::move(value)};
    }
};

} // namespace eng
