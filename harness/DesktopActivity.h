#pragma once
// The desktop's answers to the host calls: a share does nothing, "more games" opens the page named
// by the setting "moreGamesUrl" with the desktop's URL opener, and leaving commits the staged
// settings and ends the main loop.

#include "platform/HostActivity.h"

#include <functional>
#include <string>

class DesktopActivity : public HostActivity {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;
    static constexpr const char* kMoreGamesKey = "moreGamesUrl";
    static constexpr const char* kMoreGamesDefault = "https://www.kelpogames.com/games";

    DesktopActivity();
    explicit DesktopActivity(UrlOpener opener);

    void callWeiXin(int kind) override;
    void openUrl(int which) override;
    void exit(int code) override;

    // Starts xdg-open with the URL as its only argument (no shell); only http(s) addresses.
    static bool openWithDesktop(const std::string& url);
    static bool isWebAddress(const std::string& url);

private:
    UrlOpener m_opener;
};
