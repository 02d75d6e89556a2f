// The fuzz input is a settings file and its write-ahead log: the first two bytes give the file's length
// (little end first), the rest after it is the "-wal" beside it. Whatever the log replays must meet the
// store's checks (StoreChecks.h).

#include "fuzz/StoreChecks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t fileSize = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
    const char* bytes = reinterpret_cast<const char*>(data + 2);
    const std::string path = (fuzzstore::freshFolder("fuzz_settings_store_wal") / "settings.db").string();
    std::ofstream(path, std::ios::binary).write(bytes, static_cast<std::streamsize>(fileSize));
    std::ofstream(path + "-wal", std::ios::binary)
        .write(bytes + fileSize, static_cast<std::streamsize>(size - 2 - fileSize));
    fuzzstore::check(path);
    return 0;
}
