/*
 * Resolves asset names against one root folder, reads whole files and picks the folder for saved
 * data. exists() and the read methods go through fullPath(), so they agree on which file a name
 * means. An app name must be set before the first dataDir() call that needs a default, because the
 * folder worked out there is kept.
 */
#include "engine/base/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace eng {

namespace fs = std::filesystem;

FileUtils& FileUtils::instance() {
    static FileUtils f;
    return f;
}

void FileUtils::setAssetRoot(const std::string& dir) {
    m_assetRoot = dir;
}

void FileUtils::setDataDir(const std::string& dir) {
    m_dataDir = dir;
}

const std::string& FileUtils::dataDir() {
    if (m_dataDir.empty())
        m_dataDir = defaultDataDir(m_appName);
    // With an error code a failed creation does not throw; the path is returned either way.
    std::error_code ec;
    fs::create_directories(m_dataDir, ec);
    return m_dataDir;
}

std::string FileUtils::defaultDataDir(const std::string& app) {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/" + app;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/" + app;
    return "." + app;
}

std::string FileUtils::fullPath(const std::string& name) const {
    if (name.empty() || name[0] == '/')
        return name;
    return m_assetRoot + "/" + name;
}

bool FileUtils::exists(const std::string& name) const {
    std::error_code ec;
    return fs::is_regular_file(fullPath(name), ec);
}

std::optional<std::vector<unsigned char>> FileUtils::readBytes(const std::string& name) const {
    // Only plain files: a name from a data file must not make us read a device or a folder.
    std::error_code ec;
    if (!fs::is_regular_file(fullPath(name), ec))
        return std::nullopt;
    std::ifstream in(fullPath(name), std::ios::binary);
    if (!in)
        return std::nullopt;
    // In large blocks: byte by byte through a stream iterator was a seventh of a stage's loading.
    std::vector<unsigned char> data;
    if (const auto size = fs::file_size(fullPath(name), ec); !ec)
        data.reserve(static_cast<std::size_t>(size));
    char chunk[1 << 16];
    // The last block is usually short: read() then fails, but gcount() still tells how much
    // arrived. A 70000-byte file comes as 65536 bytes and then 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        data.insert(data.end(), chunk, chunk + in.gcount());
    if (in.bad())
        return std::nullopt;
    return data;
}

std::optional<std::string> FileUtils::readText(const std::string& name) const {
    auto bytes = readBytes(name);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string FileUtils::directoryOf(const std::string& path) {
    // The slash is kept so a file name can be appended directly; a bare name gives an empty
    // string.
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace eng
