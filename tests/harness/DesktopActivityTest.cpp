// The desktop host: the page of more games handed to the desktop's opener without a zombie left behind,
// a share refused, and leaving through the bridge committing the saves before the loop ends.
#include "harness/DesktopActivity.h"
#include "TolvaData/CGameData.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"
#include "platform/AndroidCallBack.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The settings store lives in a directory named after the process id, so test processes running
// side by side do not share one.
class DesktopActivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("tolva-activity-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        eng::UserDefault::openAt((m_dir / "settings.db").string());
    }
    // The bridge, the store and the director outlive a test, so each is put back here; the store
    // is closed before its directory goes.
    void TearDown() override {
        AndroidCallBack::getInstance()->setHost(nullptr);
        eng::UserDefault::close();
        std::filesystem::remove_all(m_dir);
        eng::Director::instance().reset();
    }
    std::filesystem::path m_dir;
};

TEST_F(DesktopActivityTest, MoreGamesOpensTheGamesPage) {
    std::vector<std::string> opened;
    DesktopActivity activity([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    activity.openUrl(0);
    EXPECT_EQ(opened, std::vector<std::string>{DesktopActivity::kMoreGamesUrl});
}

// A stand-in xdg-open on the PATH that lingers, as a browser would, until the test lets it go, then
// writes its arguments down: the call returns while it runs, and no child of ours is left to reap.
TEST_F(DesktopActivityTest, TheOpenerGetsTheAddressAloneAndLeavesNoChildBehind) {
    const auto bin = m_dir / "bin";
    std::filesystem::create_directories(bin);
    const std::string go = (m_dir / "go").string(), args = (m_dir / "args").string();
    {
        std::ofstream script(bin / "xdg-open");
        // The script waits for the go file and gives up after 400 sleeps of 0.05 s, about 20 s. It
        // writes under a .tmp name and renames the file, so the reader never finds it half
        // written.
        script << "#!/bin/sh\nn=0\nwhile [ ! -e '" << go
               << "' ] && [ $n -lt 400 ]; do sleep 0.05; n=$((n+1)); done\n"
               << "printf '%s|' \"$#\" \"$@\" > '" << args << ".tmp'\nmv '" << args << ".tmp' '" << args
               << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    const bool started = DesktopActivity::openWithDesktop("https://example.org/a b;c");
    // Restored before the assertion, which leaves the test at once when it fails.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);
    // A child still running would make this 0 and a zombie would give its pid; -1 with ECHILD
    // means there is neither.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD) << "no child left, running or zombie";
    // Creating the file lets the script go, after the child check has run.
    std::ofstream{go};
    for (int i = 0; i < 400 && !std::filesystem::exists(args); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream in(args);
    std::string seen;
    std::getline(in, seen);
    // The argument count comes first, then each argument and a bar: an address split at its space
    // would start with 2.
    EXPECT_EQ(seen, "1|https://example.org/a b;c|");
}

TEST_F(DesktopActivityTest, WithoutAnOpenerOnThePathNothingStarts) {
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The PATH holds just the test's own directory, which has no xdg-open in it.
    setenv("PATH", m_dir.c_str(), 1);
    EXPECT_FALSE(DesktopActivity::openWithDesktop("https://example.org"));
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

TEST_F(DesktopActivityTest, AShareHasNowhereToGo) {
    AndroidCallBack::getInstance()->setHost(std::make_unique<DesktopActivity>());
    EXPECT_FALSE(AndroidCallBack::getInstance()->CallWeiXin(0));
    EXPECT_FALSE(AndroidCallBack::getInstance()->CallWeiXin(1));
}

TEST_F(DesktopActivityTest, LeavingCommitsStagedSettingsThenEndsTheLoop) {
    CGameData::getInstance()->putData("exitProbe", 9);
    AndroidCallBack::getInstance()->setHost(std::make_unique<DesktopActivity>());
    AndroidCallBack::getInstance()->exit();
    // The fallback is 0, so the 9 can only come from the store.
    EXPECT_EQ(eng::UserDefault::instance().getIntegerForKey("exitProbe", 0), 9);
    EXPECT_TRUE(eng::Director::instance().isEnding());
}

} // namespace
