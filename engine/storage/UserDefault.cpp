/*
 * Owns the one settings store of the process, opened on first use or at a given path.
 */
#include "engine/storage/UserDefault.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

#include <memory>

namespace eng {

namespace {
std::unique_ptr<SettingsStore>& store() {
    static std::unique_ptr<SettingsStore> s;
    return s;
}
} // namespace

SettingsStore& UserDefault::openAt(const std::string& path) {
    // The assignment destroys the store before it, so references handed out earlier become
    // invalid.
    store() = std::make_unique<SettingsStore>([](const std::string& line) { logLine("[settings] " + line); });
    store()->open(path);
    return *store();
}

SettingsStore& UserDefault::instance() {
    if (!store())
        return openAt(FileUtils::instance().dataDir() + "/" + kFileName);
    return *store();
}

void UserDefault::close() {
    if (store()) {
        // Needs the connection, so it comes before close().
        store()->checkpoint();
        store()->close();
    }
    store().reset();
}

} // namespace eng
