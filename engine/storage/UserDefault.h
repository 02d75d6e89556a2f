#pragma once
// The game's one settings store, opened in the data folder ("settings.db") on first use.

#include "engine/storage/SettingsStore.h"

namespace eng {

class UserDefault {
public:
    static constexpr const char* kFileName = "settings.db";
    static SettingsStore& instance();
    // Opens the store at an explicit path (tests, --data-dir); closes any store opened before.
    static SettingsStore& openAt(const std::string& path);
    static void close();
};

} // namespace eng
