/*
 * Opens a web page through the desktop's xdg-open and ends the director on request; the opener is
 * a callable, so a caller of the second constructor can put another in its place. The default one
 * searches the PATH, forks twice and reads from the middle process's exit code whether the second
 * fork worked.
 */
#include "harness/DesktopActivity.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Looked up before forking: between fork and exec only async-signal-safe calls are allowed.
std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty PATH entry traditionally means the current directory; here it is skipped, so
        // "/bin::/usr/bin" gives two candidates.
        if (dir.empty())
            continue;
        const std::string candidate = dir + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
            return candidate;
    }
    return {};
}

} // namespace

DesktopActivity::DesktopActivity() : m_opener(&DesktopActivity::openWithDesktop) {}

DesktopActivity::DesktopActivity(UrlOpener opener) : m_opener(std::move(opener)) {}

bool DesktopActivity::callWeiXin(int) {
    return false;
}

bool DesktopActivity::openWithDesktop(const std::string& url) {
    const std::string opener = findOnPath("xdg-open");
    if (opener.empty())
        return false;
    char* argv[] = {const_cast<char*>(opener.c_str()), const_cast<char*>(url.c_str()), nullptr};
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // The middle process leaves at once; the opener, orphaned, is reaped by init.
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            execv(argv[0], argv);
            // Reached when execv fails. _exit, unlike exit, neither runs the parent's exit
            // handlers nor flushes the stdio buffers copied by the fork.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can cut the wait short, so EINTR repeats it.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void DesktopActivity::openUrl(int) {
    if (!m_opener || !m_opener(kMoreGamesUrl))
        eng::log("more games: could not open %s", kMoreGamesUrl);
}

void DesktopActivity::exit(int) {
    eng::Director::instance().end();
}
