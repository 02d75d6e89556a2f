/*
 * Covers the everyday contract of the settings store: typed values with defaults, commits that are
 * written whole or not at all, and data that is still there after close and reopen. Most tests
 * open the fixture's store on a file, write through single setters or a batch, then read back
 * through the same store, a reopened one or a second connection. That second connection is also
 * used to plant a trigger that makes a chosen write fail. The last tests look at the SQLite side:
 * journal mode, sync level, checkpoint and the closed state.
 */
#include "StoreFixture.h"

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using eng::SettingsWrite;

class SettingsStoreTest : public StoreFixture {};

TEST_F(SettingsStoreTest, AbsentKeysGiveTheDefault) {
    ASSERT_TRUE(m_store.open(m_path));
    // Without a default argument the getters fall back to 0, false and the empty string. A missing
    // key is normal and logs nothing.
    EXPECT_EQ(m_store.getIntegerForKey("stage"), 0);
    EXPECT_EQ(m_store.getIntegerForKey("stage", -7), -7);
    EXPECT_FALSE(m_store.getBoolForKey("music"));
    EXPECT_TRUE(m_store.getBoolForKey("music", true));
    EXPECT_EQ(m_store.getStringForKey("name"), "");
    EXPECT_EQ(m_store.getStringForKey("name", "hero"), "hero");
    EXPECT_TRUE(m_log.empty());
}

// Covers the ends of the int range and strings with a zero byte inside. Those are built with an
// explicit length, since a plain literal would be cut off at the zero.
TEST_F(SettingsStoreTest, ValuesSurviveCloseAndReopen) {
    const std::vector<std::pair<std::string, int>> integers = {
        {"zero", 0}, {"stage", 42}, {"debt", -3}, {"max", INT_MAX}, {"min", INT_MIN}};
    // Keys and values that would break SQL built by pasting text.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"name", "吸血鬼猎人"},
        {"it's", "x'); DROP TABLE settings; --"},
        {"nul", std::string("a\0b", 3)},
        {std::string("k\0ey", 4), "binary key"}};

    ASSERT_TRUE(m_store.open(m_path));
    for (const auto& [key, value] : integers) {
        ASSERT_TRUE(m_store.setIntegerForKey(key, value)) << key;
    }
    for (const auto& [key, value] : strings) {
        ASSERT_TRUE(m_store.setStringForKey(key, value)) << key;
    }
    ASSERT_TRUE(m_store.setBoolForKey("on", true));
    ASSERT_TRUE(m_store.setBoolForKey("off", false));
    // Writes a key a second time, 42 and then 43, which is why the loop after reopening treats
    // "stage" apart.
    ASSERT_TRUE(m_store.setIntegerForKey("stage", 43));
    m_store.close();

    ASSERT_TRUE(m_store.open(m_path));
    for (const auto& [key, value] : integers) {
        // 99 is not among the stored values, so a lost key cannot pass for a saved one.
        EXPECT_EQ(m_store.getIntegerForKey(key, 99), key == "stage" ? 43 : value) << key;
    }
    for (const auto& [key, value] : strings) {
        // The default is not empty, so the stored empty string has to come back as a value and not
        // count as absent.
        EXPECT_EQ(m_store.getStringForKey(key, "default"), value) << key;
    }
    // Each default is the opposite of the stored value, so a key that was not found would fail the
    // check.
    EXPECT_TRUE(m_store.getBoolForKey("on", false));
    EXPECT_FALSE(m_store.getBoolForKey("off", true));
    EXPECT_TRUE(m_log.empty());
}

TEST_F(SettingsStoreTest, ReadingAnotherKindGivesTheDefault) {
    ASSERT_TRUE(m_store.open(m_path));
    ASSERT_TRUE(m_store.setStringForKey("text", "12"));
    ASSERT_TRUE(m_store.setIntegerForKey("number", 12));
    ASSERT_TRUE(m_store.setBoolForKey("flag", true));

    // The text "12" is not turned into the number 12; the kind has to match.
    EXPECT_EQ(m_store.getIntegerForKey("text", -1), -1);
    // Asked with both defaults: the answer follows the default each time, so it does not come from
    // the text.
    EXPECT_TRUE(m_store.getBoolForKey("text", true));
    EXPECT_FALSE(m_store.getBoolForKey("text", false));
    EXPECT_EQ(m_store.getStringForKey("number", "none"), "none");
    EXPECT_EQ(m_store.getStringForKey("flag", "none"), "none");
    // Bools are integers 0/1 underneath.
    EXPECT_EQ(m_store.getIntegerForKey("flag", -1), 1);

    // A key can change kind; the old value is gone.
    ASSERT_TRUE(m_store.setIntegerForKey("text", 5));
    EXPECT_EQ(m_store.getIntegerForKey("text", -1), 5);
    EXPECT_EQ(m_store.getStringForKey("text", "none"), "none");
}

// "gold" is in the batch twice, first 300 and then 310. Writes are applied in order, so the later
// one must remain.
TEST_F(SettingsStoreTest, BatchCommitWritesEverythingTogether) {
    ASSERT_TRUE(m_store.open(m_path));
    ASSERT_TRUE(
        m_store.commit({SettingsWrite::ofInteger("gold", 300), SettingsWrite::ofBool("sound", true),
                        SettingsWrite::ofString("hero", "knight"), SettingsWrite::ofInteger("gold", 310)}));
    // An empty batch counts as a success.
    EXPECT_TRUE(m_store.commit({}));
    m_store.close();

    ASSERT_TRUE(m_store.open(m_path));
    EXPECT_EQ(m_store.getIntegerForKey("gold"), 310);
    EXPECT_TRUE(m_store.getBoolForKey("sound"));
    EXPECT_EQ(m_store.getStringForKey("hero"), "knight");
}

TEST_F(SettingsStoreTest, FailureMidBatchLeavesNothingOfIt) {
    ASSERT_TRUE(m_store.open(m_path));
    ASSERT_TRUE(m_store.setIntegerForKey("gold", 100));
    // Another connection makes the third write of the batch fail.
    runSql(m_path, "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'boom' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");

    // "gold" and "hero" come before the refused write and "stage" after it, so the checks below
    // catch both a missing rollback and a batch that carries on after the failure.
    EXPECT_FALSE(
        m_store.commit({SettingsWrite::ofInteger("gold", 200), SettingsWrite::ofString("hero", "mage"),
                        SettingsWrite::ofInteger("boom", 1), SettingsWrite::ofInteger("stage", 9)}));
    // The trigger's own message has to reach the log. It is counted here, before the single write
    // of "boom" below fails as well.
    EXPECT_EQ(logLinesWith("refused"), 1u);
    EXPECT_EQ(m_store.getIntegerForKey("gold"), 100);
    EXPECT_EQ(m_store.getStringForKey("hero", "none"), "none");
    EXPECT_EQ(m_store.getIntegerForKey("stage", -1), -1);
    EXPECT_FALSE(m_store.setIntegerForKey("boom", 1));

    // The store is usable again straight after the rollback.
    ASSERT_TRUE(
        m_store.commit({SettingsWrite::ofInteger("gold", 250), SettingsWrite::ofInteger("stage", 2)}));
    EXPECT_EQ(m_store.getIntegerForKey("gold"), 250);
    EXPECT_EQ(m_store.getIntegerForKey("stage"), 2);
}

// The listener copies the files elsewhere (the browser's storage): when it is told, another connection
// already reads the commit from them; a commit that failed or wrote nothing tells it nothing.
TEST_F(SettingsStoreTest, CommitListenerHearsEveryWrittenCommitOnceItIsInTheFile) {
    ASSERT_TRUE(m_store.open(m_path));
    std::vector<std::string> seen;
    // Opening a second store inside the callback is the proof: it sees only finished commits, so
    // an early call would record the value before. The lambda refers to the local list, which must
    // outlive every call.
    m_store.setCommitListener([&] {
        eng::SettingsStore other([](const std::string&) {});
        other.open(m_path);
        seen.push_back(std::to_string(other.getIntegerForKey("gold", -1)));
    });
    ASSERT_TRUE(m_store.setIntegerForKey("gold", 5));
    ASSERT_TRUE(m_store.commit({SettingsWrite::ofInteger("gold", 7), SettingsWrite::ofInteger("stage", 2)}));
    ASSERT_TRUE(m_store.commit({}));
    runSql(m_path, "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'boom' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(m_store.commit({SettingsWrite::ofInteger("gold", 9), SettingsWrite::ofInteger("boom", 1)}));
    // The first commit gives "5". The batch of two writes gives a single "7", the empty batch adds
    // nothing, and the refused commit leaves no "9".
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "7"}));
}

TEST_F(SettingsStoreTest, UsesWriteAheadLogWithFullSync) {
    ASSERT_TRUE(m_store.open(m_path));
    EXPECT_TRUE(m_store.isPersistent());
    EXPECT_EQ(m_store.journalMode(), "wal");
    // 2 is SQLite's number for the FULL level, which syncs the log at every commit.
    EXPECT_EQ(m_store.synchronousLevel(), 2);

    // The journal mode is in the file itself, so any other reader sees it too.
    sqlite3* other = nullptr;
    // Asks through a plain SQLite connection, so the answer does not depend on what the store says
    // about itself.
    ASSERT_EQ(sqlite3_open(m_path.c_str(), &other), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The text belongs to the statement and is gone after finalize, so it is compared first. The
    // cast is needed because SQLite returns unsigned characters.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(other);
}

TEST_F(SettingsStoreTest, CheckpointEmptiesTheLogAndKeepsTheData) {
    ASSERT_TRUE(m_store.open(m_path));
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(m_store.setIntegerForKey("k" + std::to_string(i), i));
    }
    const std::string wal = m_path + "-wal";
    // Shows that the log holds something beforehand; otherwise the zero size below would prove
    // nothing.
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    ASSERT_TRUE(m_store.checkpoint());
    // Size zero means the log was cut off and not merely copied into the database, as SQLite's
    // other checkpoint modes leave the file at its length.
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    // With the log empty, this value has to come from the main file.
    EXPECT_EQ(m_store.getIntegerForKey("k19"), 19);
    m_store.close();

    ASSERT_TRUE(m_store.open(m_path));
    EXPECT_EQ(m_store.getIntegerForKey("k7"), 7);
}

TEST_F(SettingsStoreTest, ClosedStoreGivesDefaultsAndRefusesWrites) {
    // The fixture hands over a store that has not been opened, so the first half tests that state
    // and the second half a store closed again.
    EXPECT_FALSE(m_store.isOpen());
    EXPECT_EQ(m_store.getIntegerForKey("stage", 4), 4);
    EXPECT_EQ(m_store.getStringForKey("name", "x"), "x");
    EXPECT_FALSE(m_store.setIntegerForKey("stage", 5));
    EXPECT_FALSE(m_store.checkpoint());
    // The write and the checkpoint were both refused, but only one line with this text is
    // expected.
    EXPECT_EQ(logLinesWith("not open"), 1u);

    ASSERT_TRUE(m_store.open(m_path));
    m_store.close();
    EXPECT_FALSE(m_store.setBoolForKey("music", true));
    EXPECT_TRUE(m_store.getBoolForKey("music", true));
}

} // namespace
