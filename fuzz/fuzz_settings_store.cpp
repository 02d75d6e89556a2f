// The fuzz input becomes the settings file; opening, reading, writing and checkpointing it must
// never crash, and whatever open() decides, the store must keep what it is given.
//
// Built only with clang, from the repo root:
//   clang++-14 -std=c++20 -g -O1 -fsanitize=fuzzer,address -I. fuzz/fuzz_settings_store.cpp \
//       engine/storage/SettingsStore.cpp -lsqlite3 -o fuzz_settings_store
//   ./fuzz_settings_store -max_len=16384 -max_total_time=30 CORPUS_DIR

#include "engine/storage/SettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& scratchDir() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("fuzz_settings_store-" + std::to_string(getpid()));
    static const bool cleanedAtExit = std::atexit([] {
                                          std::error_code ignored;
                                          std::filesystem::remove_all(dir, ignored);
                                      }) == 0;
    (void)cleanedAtExit;
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& dir = scratchDir();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "settings.db").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    eng::SettingsStore store{[](const std::string&) {}};
    store.open(path);
    if (!store.isOpen()) {
        __builtin_trap();
    }
    store.getIntegerForKey("stage", 1);
    store.getBoolForKey("music", true);
    store.getStringForKey("name", "x");
    store.getIntegerForKey("name", 2);
    if (!store.setIntegerForKey("stage", 7) || store.getIntegerForKey("stage") != 7) {
        __builtin_trap();
    }
    if (!store.commit(
            {eng::SettingsWrite::ofString("name", "hero"), eng::SettingsWrite::ofBool("music", false)}) ||
        store.getStringForKey("name") != "hero" || store.getBoolForKey("music", true)) {
        __builtin_trap();
    }
    store.checkpoint();
    const bool persistent = store.isPersistent();
    store.close();

    // A store that was kept on disk must come back whole.
    if (persistent && (!store.open(path) || store.getIntegerForKey("stage") != 7)) {
        __builtin_trap();
    }
    store.close();
    return 0;
}
