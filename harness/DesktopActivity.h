#pragma once
// The desktop's answers to the host calls: there is nowhere to share, so a share is refused (the results
// screen tells the player); "more games" opens the game's page in the desktop's browser; leaving ends
// the main loop (the bridge has committed the saves before it asks).

#include "platform/HostActivity.h"

#include <functional>
#include <string>

class DesktopActivity : public HostActivity {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;
    static constexpr const char* kMoreGamesUrl = "https://www.kelpogames.com/games";

    DesktopActivity();
    explicit DesktopActivity(UrlOpener opener);

    bool callWeiXin(int kind) override;
    void openUrl(int which) override;
    void exit(int code) override;

    // Hands the URL to xdg-open as its only argument (no shell) and returns at once. The opener runs
    // as a grandchild that is not ours to wait for, so no zombie is left whatever it does; false when
    // there is no xdg-open on the PATH or no process could be started.
    static bool openWithDesktop(const std::string& url);

private:
    UrlOpener m_opener;
};
