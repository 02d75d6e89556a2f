#pragma once
// What every store fuzz input must satisfy, whatever its bytes: opening, reading, writing and
// checkpointing never crash; a store on disk keeps what it is given and has it again after a reopen; a
// store that cannot save says so and still answers its reads.

#include "engine/storage/SettingsStore.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzzstore {

// A scratch folder per process, emptied for every input and removed at exit.
inline std::filesystem::path freshFolder(const char* target) {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (std::string(target) + "-" + std::to_string(getpid()));
    static const bool cleanedAtExit = std::atexit([] {
                                          std::error_code ignored;
                                          std::filesystem::remove_all(dir, ignored);
                                      }) == 0;
    (void)cleanedAtExit;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void check(const std::string& path) {
    eng::SettingsStore store{[](const std::string&) {}};
    store.open(path);
    if (!store.isOpen())
        __builtin_trap();
    store.getIntegerForKey("stage", 1);
    store.getBoolForKey("music", true);
    store.getStringForKey("name", "x");
    store.getIntegerForKey("name", 2);
    for (const auto& entry : store.entries())
        store.getStringForKey(entry.key);
    const bool saved = store.setIntegerForKey("stage", 7);
    if (saved != store.isPersistent() || (saved && store.getIntegerForKey("stage") != 7))
        __builtin_trap();
    const bool batch = store.commit(
        {eng::SettingsWrite::ofString("name", "hero"), eng::SettingsWrite::ofBool("music", false)});
    if (batch && (store.getStringForKey("name") != "hero" || store.getBoolForKey("music", true)))
        __builtin_trap();
    if (!batch && store.saveProblem().empty())
        __builtin_trap();
    store.checkpoint();
    const bool persistent = store.isPersistent() && saved;
    store.close();
    if (persistent && (!store.open(path) || store.getIntegerForKey("stage") != 7))
        __builtin_trap();
    store.close();
}

} // namespace fuzzstore
