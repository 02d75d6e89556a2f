// The fuzz input becomes the settings file; it must meet the store's checks (StoreChecks.h). The corpus
// starts from a store the game wrote (fuzz/seeds/settings.db).

#include "fuzz/StoreChecks.h"

#include <cstddef>
#include <cstdint>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (fuzzstore::freshFolder("fuzz_settings_store") / "settings.db").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fuzzstore::check(path);
    return 0;
}
