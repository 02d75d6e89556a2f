#pragma once

#include "engine/storage/SettingsWrite.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// Key-value settings in one SQLite table. A damaged file (one that opens and is not a store) is moved
// aside and replaced by a fresh store. A file that can be read but not written is read as it is and
// every commit tries again to write it; a file that cannot be read is left alone, and a place that
// cannot be written gives a store in memory for this run. Either way the game goes on, and reads of
// anything missing or of another kind give the caller's default.
class SettingsStore {
public:
    using LogSink = std::function<void(const std::string&)>;

    // An empty sink means the default: stderr, prefixed "[settings] ".
    explicit SettingsStore(LogSink sink = {});
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    ~SettingsStore();

    void setLogSink(LogSink sink);
    // Told after every commit that was written, e.g. to copy the file on to storage that outlives a page.
    void setCommitListener(std::function<void()> listener) { m_committed = std::move(listener); }

    // Returns false when the store cannot be written: read-only or in memory.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    // Writes reach the file.
    bool isPersistent() const { return m_persistent; }
    // The saved values were read from a file that cannot be written now.
    bool isReadOnly() const { return m_readOnly; }
    // Why the last open or commit could not save; empty while saving works.
    const std::string& saveProblem() const { return m_problem; }

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {}) const;

    // Each setter is its own transaction.
    bool setIntegerForKey(const std::string& key, int value);
    bool setBoolForKey(const std::string& key, bool value);
    bool setStringForKey(const std::string& key, const std::string& value);

    // All of the writes or none of them. True only when they reached the file; a store in memory keeps
    // them for this run and still answers false.
    bool commit(const std::vector<SettingsWrite>& writes);
    // Folds the write-ahead log into the file and empties it.
    bool checkpoint();

    // Every readable value, in key order (for tools that show the saved state).
    std::vector<SettingsWrite> entries() const;

    std::string journalMode() const;
    int synchronousLevel() const;

private:
    using Database = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
    enum class OpenResult { Ready, Corrupt, Unwritable };

    OpenResult openFile(const std::string& path);
    // Records SQLite's last error; a damaged file means Corrupt, anything else Unwritable.
    OpenResult sqliteFailure();
    OpenResult checkIntegrity();
    OpenResult checkSchema(bool& hasTable);
    bool moveAside(const std::string& path);
    static std::string readError(const std::string& path);
    bool openReadOnly(const std::string& path);
    // Before a commit on a store that could not be written: tries the file again.
    void reopenForWriting();
    bool writeBatch(const std::vector<SettingsWrite>& writes);
    void openInMemory();
    bool createTable();
    Statement prepare(const char* sql) const;
    bool exec(const char* sql);
    bool lookUp(const std::string& key, SettingsWrite& row) const;
    std::string pragmaText(const char* sql) const;
    void log(const std::string& line) const { m_log(line); }

    LogSink m_log;
    std::function<void()> m_committed;
    Database m_db;
    bool m_persistent = false;
    bool m_readOnly = false;
    // A file that could not be read may hold progress this run never saw: it is never written over.
    bool m_mayRetry = false;
    std::string m_path;
    std::string m_problem;
    std::string m_openError;
};

} // namespace eng
