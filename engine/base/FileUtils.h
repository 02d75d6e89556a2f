#pragma once
// Where assets and saved data live, and whole-file reads.

#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& instance();

    void setAssetRoot(const std::string& dir);
    const std::string& assetRoot() const { return m_assetRoot; }
    void setDataDir(const std::string& dir);
    // The per-user folder for saved data; created on first use.
    const std::string& dataDir();

    // Asset-relative names resolve under the asset root; absolute paths stay as they are.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const;
    std::optional<std::string> readText(const std::string& name) const;
    std::optional<std::vector<unsigned char>> readBytes(const std::string& name) const;

    static std::string directoryOf(const std::string& path); // "a/b/c.json" -> "a/b/"
    static std::string defaultDataDir();

private:
    std::string m_assetRoot = "Resources";
    std::string m_dataDir;
};

} // namespace eng
