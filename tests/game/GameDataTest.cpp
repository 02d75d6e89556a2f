/*
 * Follows values from putData, which stages them in the CGameData singleton, to the UserDefault
 * store, which receives them at flushToUserDefaultImpl. Each test opens the store in a temporary
 * directory named after the process id, and TearDown closes it before deleting that directory.
 * Staged values belong to the singleton, so what one test stages is written again by later commits
 * in the same process.
 */
#include "TolvaData/CGameData.h"
#include "TolvaData/CPlayerInfo.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("tolva-gamedata-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
        eng::UserDefault::openAt((m_dir / "settings.db").string());
        // The sink captures this fixture, so TearDown has to put the old one back; a later log
        // line would otherwise write into a destroyed vector.
        m_oldSink = eng::setLogSink([this](const std::string& l) { m_log.push_back(l); });
    }
    void TearDown() override {
        eng::setLogSink(m_oldSink);
        eng::UserDefault::close();
        std::filesystem::remove_all(m_dir);
    }
    std::filesystem::path m_dir;
    std::vector<std::string> m_log;
    eng::LogSink m_oldSink;
};

TEST_F(GameDataTest, StagedValuesReachTheStoreOnlyAtCommit) {
    auto* data = CGameData::getInstance();
    auto& store = eng::UserDefault::instance();
    data->putData("isHavePlot", 1);
    data->putData("UsedItem", std::string("3:5"));
    EXPECT_EQ(store.getIntegerForKey("isHavePlot", 0), 0);
    EXPECT_TRUE(data->flushToUserDefaultImpl());
    EXPECT_EQ(store.getIntegerForKey("isHavePlot", 0), 1);
    EXPECT_EQ(store.getStringForKey("UsedItem", "-1"), "3:5");

    // Staged values stay staged: a later commit writes them again.
    store.setIntegerForKey("isHavePlot", 0);
    EXPECT_TRUE(data->flushToUserDefaultImpl());
    EXPECT_EQ(store.getIntegerForKey("isHavePlot", 0), 1);
    EXPECT_EQ(data->staged().count("UsedItem"), 1u);
}

TEST_F(GameDataTest, ChangingAValuesKindIsReportedAndTheNewValueStaged) {
    auto* data = CGameData::getInstance();
    data->putData("kindChange", 5);
    data->putData("kindChange", std::string("five"));
    // Calling back() on an empty vector is undefined, so an empty log ends the test here.
    ASSERT_FALSE(m_log.empty());
    EXPECT_NE(m_log.back().find("到底想存什么类型 存妈蛋"), std::string::npos);
    EXPECT_NE(m_log.back().find("Classes/TolvaData/UserDataValue"), std::string::npos);
    EXPECT_TRUE(data->flushToUserDefaultImpl());
    EXPECT_EQ(eng::UserDefault::instance().getStringForKey("kindChange", ""), "five");
    // The key now holds text, so reading it as an integer gives the fallback -7 and not the
    // earlier 5.
    EXPECT_EQ(eng::UserDefault::instance().getIntegerForKey("kindChange", -7), -7);
}

TEST_F(GameDataTest, EndlessModeFlagIsStagedAndReadBack) {
    CPlayerInfo player;
    EXPECT_FALSE(player.getWuJinOn());
    player.setWuJinOn(true);
    ASSERT_TRUE(CGameData::getInstance()->flushToUserDefaultImpl());
    CPlayerInfo later;
    EXPECT_TRUE(later.getWuJinOn());
    later.setWuJinOn(false);
    // Commits false as the last staged value, so that later commits do not carry true into another
    // test's store.
    ASSERT_TRUE(CGameData::getInstance()->flushToUserDefaultImpl());
}

} // namespace
