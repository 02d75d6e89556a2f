#include "harness/DesktopActivity.h"

#include "TolvaData/CGameData.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

DesktopActivity::DesktopActivity() : m_opener(&DesktopActivity::openWithDesktop) {}

DesktopActivity::DesktopActivity(UrlOpener opener) : m_opener(std::move(opener)) {}

// The desktop has no share target; the title asks for a share each time its notice closes, so a line
// here would only be noise.
void DesktopActivity::callWeiXin(int) {}

bool DesktopActivity::isWebAddress(const std::string& url) {
    if (!(url.starts_with("https://") || url.starts_with("http://")))
        return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f)
            return false;
    return true;
}

bool DesktopActivity::openWithDesktop(const std::string& url) {
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return false;
    // The opener hands the page to the browser and returns; reap it so no zombie is left.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

void DesktopActivity::openUrl(int) {
    const std::string url = eng::UserDefault::instance().getStringForKey(kMoreGamesKey, kMoreGamesDefault);
    if (!isWebAddress(url)) {
        eng::log("more games: \"%s\" is not a web address; nothing opened", url.c_str());
        return;
    }
    if (!m_opener || !m_opener(url))
        eng::log("more games: could not open %s", url.c_str());
}

void DesktopActivity::exit(int) {
    CGameData::getInstance()->flushToUserDefaultImpl();
    eng::Director::instance().end();
}
