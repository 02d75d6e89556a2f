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
    // The application's folder name under the user's data folder, used when no data folder is set.
    void setAppName(const std::string& name) { m_appName = name; }
    // The per-user folder for saved data; created on first use.
    const std::string& dataDir();

    // Asset-relative names resolve under the asset root; absolute paths stay as they are.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const;
    std::optional<std::string> readText(const std::string& name) const;
    std::optional<std::vector<unsigned char>> readBytes(const std::string& name) const;

    static std::string directoryOf(const std::string& path); // "a/b/c.json" -> "a/b/"
    // $XDG_DATA_HOME/<app>, else ~/.local/share/<app>, else .<app> in the working folder.
    static std::string defaultDataDir(const std::string& app);

private:
    std::string m_assetRoot = "Resources";
    std::string m_dataDir;
    std::string m_appName = "app";
};

} // namespace eng
