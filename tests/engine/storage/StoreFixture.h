/*
 * Gives each test an empty folder, a database path inside it and a settings store that the fixture
 * itself does not open. SetUp clears and creates the folder before the test body runs, and
 * TearDown closes the store and then deletes the folder. The static helpers work on files without
 * going through the store, so a test can prepare or inspect what is on disk. The store's log lines
 * gather in m_log, where logLinesWith counts the matching ones.
 */
#pragma once

#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

// A scratch folder per test (and per process, so parallel ctest runs never meet) and a store whose
// log lines are kept for checking.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::path(::testing::TempDir()) /
                ("tolva_storage_" + std::string(test->name()) + "_" + std::to_string(getpid()));
        // A crashed run with the same test name and process id may have left files here.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_path = (m_dir / "settings.db").string();
    }

    void TearDown() override {
        m_store.close();
        std::filesystem::remove_all(m_dir);
    }

    size_t logLinesWith(const std::string& text) const {
        size_t count = 0;
        for (const std::string& line : m_log) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // Runs SQL on the file through a connection of its own, as another program would.
    static void runSql(const std::string& path, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        // Copied because the assertion below still needs the text after sqlite3_free.
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        // Checked after the close, since a failing ASSERT returns at once and would leave the
        // connection open.
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    static void writeFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path m_dir;
    std::string m_path;
    std::vector<std::string> m_log;
    // Declared after m_log, so it is destroyed first and can still log while it goes.
    eng::SettingsStore m_store{[this](const std::string& line) { m_log.push_back(line); }};
};
