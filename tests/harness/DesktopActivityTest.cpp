#include "harness/DesktopActivity.h"
#include "TolvaData/CGameData.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class DesktopActivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_db =
            std::filesystem::temp_directory_path() / ("tolva-activity-" + std::to_string(getpid()) + ".db");
        eng::UserDefault::openAt(m_db.string());
    }
    void TearDown() override {
        eng::UserDefault::close();
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(m_db.string() + suffix);
        eng::Director::instance().reset();
    }
    std::filesystem::path m_db;
};

TEST_F(DesktopActivityTest, MoreGamesOpensTheConfiguredWebPageOnly) {
    std::vector<std::string> opened;
    DesktopActivity activity([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    activity.openUrl(0);
    eng::UserDefault::instance().setStringForKey(DesktopActivity::kMoreGamesKey, "https://example.org/more");
    activity.openUrl(0);
    for (const char* bad : {"file:///etc/passwd", "--help", "https://a b", "javascript:alert(1)"}) {
        eng::UserDefault::instance().setStringForKey(DesktopActivity::kMoreGamesKey, bad);
        activity.openUrl(0);
    }
    EXPECT_EQ(opened,
              (std::vector<std::string>{DesktopActivity::kMoreGamesDefault, "https://example.org/more"}));
}

TEST_F(DesktopActivityTest, ExitCommitsStagedSettingsAndEndsTheLoop) {
    CGameData::getInstance()->putData("exitProbe", 9);
    DesktopActivity().exit(0);
    EXPECT_EQ(eng::UserDefault::instance().getIntegerForKey("exitProbe", 0), 9);
    EXPECT_TRUE(eng::Director::instance().isEnding());
}

} // namespace
