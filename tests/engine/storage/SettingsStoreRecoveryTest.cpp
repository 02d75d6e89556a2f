/*
 * Puts damaged, foreign or unreachable files where the settings store should be and checks how
 * open() recovers. A file that is no valid store is renamed to a numbered .corrupt name together
 * with its companion files, its bytes untouched, and a fresh store takes its place. Where no file
 * can be made at all, the store works in memory and says that nothing is saved. The tables of
 * cases share one folder and one store object, so each round wipes the folder, clears the log and
 * closes the store at its end.
 */
#include "StoreFixture.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The bytes depend only on size and seed, so a test can build the expected content again instead
// of keeping it, and different seeds tell files apart. With seed 1 the first bytes are 112 and
// 149.
std::string garbage(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 37 + seed * 101 + 11) & 0xff);
    }
    return bytes;
}

class SettingsStoreRecoveryTest : public StoreFixture {
protected:
    // A fresh store after recovery: empty, on disk, in WAL mode, and keeping what it is given.
    void expectFreshWorkingStore() {
        EXPECT_TRUE(m_store.isPersistent());
        EXPECT_EQ(m_store.journalMode(), "wal");
        // The "damaged page" case had saved 77 under this key, so the default also shows that
        // nothing was carried over from the damaged file.
        EXPECT_EQ(m_store.getIntegerForKey("stage", -1), -1);
        ASSERT_TRUE(m_store.setIntegerForKey("stage", 3));
        m_store.close();
        // Cleared so that the second open has to be silent: recovery must not run again on the
        // store it has just made.
        m_log.clear();
        ASSERT_TRUE(m_store.open(m_path));
        EXPECT_EQ(m_store.getIntegerForKey("stage"), 3);
        EXPECT_TRUE(m_log.empty());
    }
};

struct CorruptCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

TEST_F(SettingsStoreRecoveryTest, DamagedFileIsMovedAsideAndReplaced) {
    const CorruptCase cases[] = {
        {"not a database", [](const std::string& path) { writeFile(path, garbage(8192, 1)); }},
        {"right header, garbage after",
         [](const std::string& path) {
             // The length 16 takes in the literal's closing zero byte, which belongs to SQLite's
             // file header.
             writeFile(path, std::string("SQLite format 3", 16) + garbage(8192, 9));
         }},
        {"foreign table", [](const std::string& path) { runSql(path, "CREATE TABLE scores(v INTEGER)"); }},
        {"wrong columns",
         [](const std::string& path) {
             runSql(path, "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT)");
         }},
        {"key not primary",
         [](const std::string& path) {
             // The column names and types match the cases that build a proper table; only the
             // primary key is missing.
             runSql(path, "CREATE TABLE settings(key TEXT, kind INTEGER, ival INTEGER, sval TEXT)");
         }},
        {"foreign trigger",
         [](const std::string& path) {
             // The table itself is right, but the trigger would empty it after every insert, so
             // checking the columns alone would not be enough.
             runSql(path,
                    "CREATE TABLE settings(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, sval TEXT);"
                    "CREATE TRIGGER t AFTER INSERT ON settings BEGIN DELETE FROM settings; END");
         }},
        {"damaged page",
         [](const std::string& path) {
             {
                 // The inner block ends the writer before the file is read: SQLite moves the log
                 // into the main file when the last connection closes.
                 eng::SettingsStore writer{[](const std::string&) {}};
                 ASSERT_TRUE(writer.open(path));
                 // 200 values of 100 bytes are about 20000 bytes, enough to pass the three pages
                 // of 4096 checked below.
                 for (int i = 0; i < 200; ++i) {
                     ASSERT_TRUE(writer.setStringForKey("stage" + std::to_string(i), std::string(100, 'x')));
                 }
                 ASSERT_TRUE(writer.setIntegerForKey("stage", 77));
             }
             std::string bytes = readFile(path);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Overwrites the start of the second 4096-byte page and keeps the file's length. The
             // header and the first page stay intact, so the damage shows only further in.
             bytes.replace(4096, 64, garbage(64, 2));
             writeFile(path, bytes);
         }},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // With the folder wiped, the numbering starts over and each case can expect .corrupt-1.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_log.clear();
        c.make(m_path);
        const std::string original = readFile(m_path);

        ASSERT_TRUE(m_store.open(m_path));
        ASSERT_EQ(m_log.size(), 1u);
        EXPECT_NE(m_log.front().find("moved aside to " + m_path + ".corrupt-1"), std::string::npos)
            << m_log.front();
        EXPECT_EQ(readFile(m_path + ".corrupt-1"), original);
        expectFreshWorkingStore();
        m_store.close();
    }
}

TEST_F(SettingsStoreRecoveryTest, DamagedFileTakesItsLogAndIndexAlong) {
    // Each of the three files has its own size and seed, so a swapped or shortened copy would be
    // noticed.
    writeFile(m_path, garbage(4096, 3));
    writeFile(m_path + "-wal", garbage(1000, 4));
    writeFile(m_path + "-shm", garbage(500, 5));

    ASSERT_TRUE(m_store.open(m_path));
    EXPECT_EQ(readFile(m_path + ".corrupt-1"), garbage(4096, 3));
    // The number comes before the -wal ending, because SQLite finds a log by adding -wal to the
    // database's name. The set that was moved aside still belongs together.
    EXPECT_EQ(readFile(m_path + ".corrupt-1-wal"), garbage(1000, 4));
    EXPECT_EQ(readFile(m_path + ".corrupt-1-shm"), garbage(500, 5));
    expectFreshWorkingStore();
}

TEST_F(SettingsStoreRecoveryTest, EachDamagedFileGetsItsOwnAsideName) {
    writeFile(m_path, garbage(4096, 6));
    ASSERT_TRUE(m_store.open(m_path));
    m_store.close();
    // Overwrites the fresh store that the first recovery left at this path, so there is a second
    // damaged file while .corrupt-1 is taken.
    writeFile(m_path, garbage(4096, 7));
    ASSERT_TRUE(m_store.open(m_path));

    EXPECT_EQ(readFile(m_path + ".corrupt-1"), garbage(4096, 6));
    EXPECT_EQ(readFile(m_path + ".corrupt-2"), garbage(4096, 7));
    EXPECT_EQ(logLinesWith(".corrupt-2"), 1u);
    expectFreshWorkingStore();
}

TEST_F(SettingsStoreRecoveryTest, AsideNameSkipsEveryTakenNumber) {
    // An earlier aside copy, and a lone companion whose main file someone removed.
    writeFile(m_path + ".corrupt-1", "kept");
    // A log alone makes number 2 unusable: a database moved to .corrupt-2 would be paired with a
    // log that is not its own. The next free number is 3.
    writeFile(m_path + ".corrupt-2-wal", "kept too");
    writeFile(m_path, garbage(4096, 8));

    ASSERT_TRUE(m_store.open(m_path));
    EXPECT_EQ(readFile(m_path + ".corrupt-1"), "kept");
    EXPECT_EQ(readFile(m_path + ".corrupt-2-wal"), "kept too");
    EXPECT_FALSE(fs::exists(m_path + ".corrupt-2"));
    EXPECT_EQ(readFile(m_path + ".corrupt-3"), garbage(4096, 8));
}

// make prepares the folder and returns the path to open, which differs from case to case.
struct UnwritableCase {
    const char* name;
    std::function<std::string(const fs::path& dir)> make;
};

TEST_F(SettingsStoreRecoveryTest, UnwritablePlaceFallsBackToMemory) {
    // None of these cases relies on permissions, so they also hold when the tests run as root.
    const UnwritableCase cases[] = {
        {"missing folder", [](const fs::path& dir) { return (dir / "no/such/folder/settings.db").string(); }},
        {"folder in the way",
         [](const fs::path& dir) {
             fs::create_directories(dir / "settings.db");
             return (dir / "settings.db").string();
         }},
        {"file in place of a folder",
         [](const fs::path& dir) {
             writeFile((dir / "plain").string(), "x");
             return (dir / "plain/settings.db").string();
         }},
    };
    for (const UnwritableCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_log.clear();
        const std::string path = c.make(m_dir);

        // False means not saved on disk, not unusable: the store is open all the same.
        EXPECT_FALSE(m_store.open(path));
        EXPECT_TRUE(m_store.isOpen());
        EXPECT_FALSE(m_store.isPersistent());
        ASSERT_EQ(m_log.size(), 1u);
        EXPECT_NE(m_log.front().find(path), std::string::npos) << m_log.front();

        // Kept for this run, but not saved: the commit says so.
        EXPECT_FALSE(m_store.commit(
            {eng::SettingsWrite::ofInteger("stage", 8), eng::SettingsWrite::ofBool("on", true)}));
        EXPECT_FALSE(m_store.setStringForKey("name", "hero"));
        EXPECT_FALSE(m_store.saveProblem().empty());
        // The writes above answered false, yet their values can be read until the store is closed.
        EXPECT_EQ(m_store.getIntegerForKey("stage"), 8);
        EXPECT_TRUE(m_store.getBoolForKey("on"));
        EXPECT_EQ(m_store.getStringForKey("name"), "hero");
        m_store.close();

        // Nothing was moved or made on disk.
        std::vector<std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(m_dir)) {
            entries.push_back(entry.path().filename().string());
        }
        // The one entry allowed is the folder or plain file the case made itself; the
        // missing-folder case leaves none.
        EXPECT_LE(entries.size(), 1u);
    }
}

} // namespace
