/*
 * Keeps settings in one SQLite table and decides, at open, whether the store writes to its file,
 * reads a file it cannot write, or lives in memory. open() tries the file for writing, moves a
 * corrupt one aside and tries once more, then falls back to a read-only connection or to memory.
 * Reads go through lookUp(); writes go through commit(), which may first reopen the file, and then
 * writeBatch(), which makes one transaction. The connection, the persistent, read-only and retry
 * flags and the last problem text are shared state, and a step that swaps the connection must keep
 * the flags in line with it.
 */
#include "engine/storage/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

// How long SQLite keeps trying a lock held elsewhere before the statement fails as busy.
constexpr int kBusyTimeoutMs = 1000;
// SQLite appends these to the database name for the write-ahead log and its shared-memory index;
// they belong to the database and have to move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm"};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, sval TEXT)";
// A second write to a key replaces the kind and both values together, so no old text stays beside
// a new integer.
constexpr const char* kUpsert = "INSERT INTO settings(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4) "
                                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival, "
                                "sval = excluded.sval";
constexpr const char* kSelect = "SELECT kind, ival, sval FROM settings WHERE key = ?1";

struct Column {
    const char* name;
    const char* type;
    int primaryKey;
};
// In the order table_info reports them. This has to match kCreateTable, or a store made here would
// be judged corrupt at its next open and moved aside.
constexpr Column kColumns[] = {
    {"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"ival", "INTEGER", 0}, {"sval", "TEXT", 0}};

void logToStderr(const std::string& line) {
    std::cerr << "[settings] " << line << '\n';
}

// The text is fetched before its byte count, the order SQLite asks for, and the count keeps
// embedded zero bytes. NULL becomes an empty string.
std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// Anything that is there, even a dangling link, counts as taken so it is never overwritten.
bool entryExists(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    return !error && status.type() != fs::file_type::not_found;
}

// Checked before SQLite sees the file: opening a foreign file would make SQLite reset the -wal and
// -shm beside it, destroying what we move aside for a look later.
bool hasForeignHeader(const std::string& path) {
    static constexpr char kHeader[] = "SQLite format 3";
    std::error_code error;
    // A missing or empty file is not foreign: SQLite makes a new database of it.
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) == 0 || error) {
        return false;
    }
    // The array includes the closing zero, so 16 bytes are compared; a file that is shorter but
    // not empty counts as foreign too.
    char header[sizeof kHeader] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(header, sizeof header);
    return in.gcount() != sizeof header || !std::equal(header, header + sizeof header, kHeader);
}

} // namespace

// An empty sink is replaced, so log() can call m_log unchecked. The handle starts null but with
// its closer set, which lets a later reset() close whatever it holds.
SettingsStore::SettingsStore(LogSink sink)
    : m_log(sink ? std::move(sink) : LogSink(logToStderr)), m_db(nullptr, sqlite3_close) {}

SettingsStore::~SettingsStore() = default;

void SettingsStore::setLogSink(LogSink sink) {
    m_log = sink ? std::move(sink) : LogSink(logToStderr);
}

bool SettingsStore::open(const std::string& path) {
    close();
    m_path = path;
    // Read access is tested before SQLite touches the path, so that an unreadable file reaches
    // neither moveAside() nor a writing connection. close() left m_mayRetry false, so commits stay
    // in memory until the next open().
    if (const std::string unreadable = readError(path); !unreadable.empty()) {
        m_problem = "cannot be read: " + unreadable;
        log("settings file " + path + " " + m_problem +
            "; it is left as it is, and nothing of this run is saved");
        openInMemory();
        return false;
    }
    OpenResult result = openFile(path);
    if (result == OpenResult::Corrupt) {
        // The connection goes before the rename, so no handle of ours stays on the files being
        // moved. There is one second try: if that fails as well, control falls through to the
        // fallbacks below.
        m_db.reset();
        result = moveAside(path) ? openFile(path) : OpenResult::Unwritable;
    }
    if (result == OpenResult::Ready) {
        m_persistent = true;
        return true;
    }
    m_db.reset();
    // Copied now because the checks inside openReadOnly() can overwrite m_openError, and the
    // reason to report is why writing failed.
    m_problem = m_openError;
    // Retrying is safe only where nothing saved went unread: over a file read here, or where none was.
    const bool existed = entryExists(path);
    // With a missing folder nothing exists at the path, so a commit may create the file once the
    // folder is there. A file that exists but fails the read-only try below keeps this false.
    m_mayRetry = !existed;
    if (existed && openReadOnly(path)) {
        m_readOnly = true;
        m_mayRetry = true;
        log("settings file " + path + " cannot be written (" + m_problem +
            "); the saved values are read from it, and every commit tries it again");
        return false;
    }
    log("cannot use settings file " + path + " (" + m_problem + "); settings last only this run");
    openInMemory();
    return false;
}

// The path, the log sink and the commit listener are kept, so the same object can be opened again.
void SettingsStore::close() {
    m_db.reset();
    m_persistent = false;
    m_readOnly = false;
    m_mayRetry = false;
    m_problem.clear();
}

// SQLite would answer "unable to open", which reads as a place that cannot be written; a file that is
// there and cannot be read is another case: it may hold progress, so it is neither replaced nor moved.
std::string SettingsStore::readError(const std::string& path) {
    // Only a plain file is opened here: opening a pipe would wait for a writer.
    std::error_code error;
    // A missing file also gives the empty answer, which sends open() on to create it.
    if (!fs::is_regular_file(path, error)) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    return in ? std::string() : std::strerror(errno);
}

bool SettingsStore::openReadOnly(const std::string& path) {
    // As a URI, so that a folder that cannot take the shared-memory index still lets the file be read
    // ("immutable": nothing else writes it while no one can).
    std::string uri = "file:";
    for (char c : path) {
        // In a URI '%' starts an escape, and '?' and '#' end the path. '#' is 0x23: its high four
        // bits pick '2' and its low four '3', giving "%23".
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789abcdef";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    // The plain mode comes first because it takes locks and reads commits still waiting in the
    // log; immutable skips locking and is only the fallback.
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* raw = nullptr;
        const int rc =
            sqlite3_open_v2((uri + query).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        // SQLite can hand back a connection even when the open failed, so it is owned before rc is
        // looked at.
        m_db.reset(raw);
        // The answer is not used here: a file without the table still counts as readable, and
        // lookUp() then fails to prepare its query, which gives callers their defaults.
        bool hasTable = false;
        if (rc == SQLITE_OK && checkIntegrity() == OpenResult::Ready &&
            checkSchema(hasTable) == OpenResult::Ready) {
            // A read-only connection gives the log and index the file's modes, read-only; left so they
            // would keep the file read-only after it is made writable again.
            std::error_code error;
            for (const char* companion : kCompanions) {
                if (entryExists(path + companion)) {
                    fs::permissions(path + companion, fs::perms::owner_write, fs::perm_options::add, error);
                }
            }
            return true;
        }
        m_db.reset();
    }
    return false;
}

void SettingsStore::reopenForWriting() {
    // A read-only connection would hand its read-only shared-memory index to the new one, so it goes
    // first; a store in memory is kept until the file takes over.
    Database kept(nullptr, sqlite3_close);
    if (m_readOnly) {
        m_db.reset();
    } else {
        kept = std::move(m_db);
        m_db.reset();
    }
    if (openFile(m_path) == OpenResult::Ready) {
        // m_mayRetry can stay set, as commit() looks at it only while the store is not persistent.
        m_persistent = true;
        m_readOnly = false;
        m_problem.clear();
        log("settings file " + m_path + " can be written again");
        return;
    }
    m_problem = m_openError;
    m_db.reset();
    if (!m_readOnly) {
        // The store in memory comes back with its values, and m_mayRetry is still true, so the
        // next commit tries the file again.
        m_db = std::move(kept);
    } else if (!openReadOnly(m_path)) {
        // The file could be read before and cannot now, so the retries end too: a later write
        // could land on values this run can no longer see.
        m_readOnly = false;
        m_mayRetry = false;
        log("settings file " + m_path + " cannot be read any more (" + m_problem +
            "); settings last only this run");
        openInMemory();
    }
}

// Has to follow the failing call directly, since a later call on the same connection replaces the
// error.
SettingsStore::OpenResult SettingsStore::sqliteFailure() {
    m_openError = sqlite3_errmsg(m_db.get());
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX, 779, becomes
    // 11, which is SQLITE_CORRUPT.
    const int code = sqlite3_errcode(m_db.get()) & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? OpenResult::Corrupt : OpenResult::Unwritable;
}

// Ready means that the checks below passed and a write lock could be taken. Otherwise m_openError
// holds the reason, and m_db may still hold the rejected connection, which the caller has to
// reset.
SettingsStore::OpenResult SettingsStore::openFile(const std::string& path) {
    if (hasForeignHeader(path)) {
        m_openError = "file is not a database";
        return OpenResult::Corrupt;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    m_db.reset(raw);
    if (rc != SQLITE_OK) {
        m_openError = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return OpenResult::Unwritable;
    }
    // SQLite quietly opens a write-protected file read-only; that is no place to save.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        m_openError = "the file is read-only";
        return OpenResult::Unwritable;
    }
    // Set before the first statement, so that the checks also wait out a short lock.
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    bool hasTable = false;
    OpenResult result = checkIntegrity();
    if (result == OpenResult::Ready) {
        result = checkSchema(hasTable);
    }
    if (result != OpenResult::Ready) {
        return result;
    }
    const std::string mode = pragmaText("PRAGMA journal_mode=WAL");
    if (mode.empty()) {
        return sqliteFailure();
    }
    if (mode != "wal") {
        m_openError = "cannot use write-ahead logging";
        return OpenResult::Unwritable;
    }
    // The synchronous level belongs to the connection and is set at each open, while WAL mode is
    // stored in the file. FULL syncs the log at every commit, so that a finished one outlasts a
    // power cut.
    if (!exec("PRAGMA synchronous=FULL") || (!hasTable && !createTable())) {
        return sqliteFailure();
    }
    // A log or index that cannot be written, or a write lock held by another program, shows only
    // when a write begins.
    if (!exec("BEGIN IMMEDIATE")) {
        return sqliteFailure();
    }
    // The probe wrote nothing; this only gives the write lock back.
    exec("ROLLBACK");
    return OpenResult::Ready;
}

SettingsStore::OpenResult SettingsStore::checkIntegrity() {
    Statement check = prepare("PRAGMA integrity_check");
    if (!check) {
        return sqliteFailure();
    }
    // A sound file gives the single row "ok"; a damaged one gives rows that name faults, and the
    // first of them goes into the message.
    std::vector<std::string> report;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        report.push_back(columnText(check.get(), 0));
    }
    // The loop also ends on an error, so the rows can be judged only after SQLITE_DONE.
    if (rc != SQLITE_DONE) {
        return sqliteFailure();
    }
    if (report.size() != 1 || report.front() != "ok") {
        m_openError = "integrity check: " + (report.empty() ? std::string("no answer") : report.front());
        return OpenResult::Corrupt;
    }
    return OpenResult::Ready;
}

// Only our table and its key index may be there: a file with anything else is not ours, and its
// triggers or views must not run inside our writes.
SettingsStore::OpenResult SettingsStore::checkSchema(bool& hasTable) {
    // hasTable is only ever set to true here, so the caller has to pass it in as false.
    Statement objects = prepare("SELECT type, name FROM sqlite_master");
    if (!objects) {
        return sqliteFailure();
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
        const std::string type = columnText(objects.get(), 0);
        const std::string name = columnText(objects.get(), 1);
        // SQLite creates the index sqlite_autoindex_settings_1 itself for the text primary key;
        // without that exception a file made by this store would be rejected.
        if (type == "table" && name == "settings") {
            hasTable = true;
        } else if (type != "index" || name != "sqlite_autoindex_settings_1") {
            m_openError = "unexpected " + type + " " + name;
            return OpenResult::Corrupt;
        }
    }
    if (rc != SQLITE_DONE) {
        return sqliteFailure();
    }
    // A database with no objects is accepted, and openFile() then creates the table.
    if (!hasTable) {
        return OpenResult::Ready;
    }
    Statement columns = prepare("PRAGMA table_info(settings)");
    if (!columns) {
        return sqliteFailure();
    }
    size_t index = 0;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        // table_info gives the name in column 1, the type in 2 and the place in the primary key in
        // 5. The bound is tested first, so a fifth column is rejected before kColumns is read past
        // its end.
        if (index >= std::size(kColumns) || columnText(columns.get(), 1) != kColumns[index].name ||
            columnText(columns.get(), 2) != kColumns[index].type ||
            sqlite3_column_int(columns.get(), 5) != kColumns[index].primaryKey) {
            m_openError = "settings table has the wrong columns";
            return OpenResult::Corrupt;
        }
        ++index;
    }
    if (rc != SQLITE_DONE) {
        return sqliteFailure();
    }
    // Catches a table that stops early: three matching columns leave index at 3 instead of 4.
    if (index != std::size(kColumns)) {
        m_openError = "settings table has the wrong columns";
        return OpenResult::Corrupt;
    }
    return OpenResult::Ready;
}

bool SettingsStore::moveAside(const std::string& path) {
    std::string aside;
    // Takes the first number whose name and both companion names are free, so earlier damaged
    // files are kept. If "settings.db.corrupt-1" is there, this one becomes
    // "settings.db.corrupt-2".
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!entryExists(aside) && !entryExists(aside + kCompanions[0]) &&
            !entryExists(aside + kCompanions[1])) {
            break;
        }
    }
    std::error_code error;
    fs::rename(path, aside, error);
    // A log left behind would be replayed into the fresh file, so it must go too.
    for (const char* companion : kCompanions) {
        // error carries over from the first rename: one failure skips the moves that remain and
        // makes the whole step fail.
        if (!error && entryExists(path + companion)) {
            fs::rename(path + companion, aside + companion, error);
        }
    }
    if (error) {
        m_openError = "damaged (" + m_openError + ") and cannot be moved aside: " + error.message();
        return false;
    }
    log("settings file " + path + " is damaged (" + m_openError + "); moved aside to " + aside +
        ", starting fresh");
    return true;
}

// m_persistent is already false on the paths that lead here, which is what makes commit() answer
// false for a store in memory. If even this fails, m_db stays null: reads give defaults and the
// next commit is refused.
void SettingsStore::openInMemory() {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open(":memory:", &raw);
    m_db.reset(raw);
    if (rc != SQLITE_OK || !createTable()) {
        log(std::string("cannot even open settings in memory: ") +
            (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
        m_db.reset();
    }
}

bool SettingsStore::createTable() {
    return exec(kCreateTable);
}

// Gives null when there is no connection or the SQL does not compile, for example because the
// table is missing. Callers test the result, and the reason stays on the connection for
// sqliteFailure().
SettingsStore::Statement SettingsStore::prepare(const char* sql) const {
    sqlite3_stmt* raw = nullptr;
    if (m_db == nullptr || sqlite3_prepare_v2(m_db.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return Statement(nullptr, sqlite3_finalize);
    }
    return Statement(raw, sqlite3_finalize);
}

bool SettingsStore::exec(const char* sql) {
    return sqlite3_exec(m_db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string SettingsStore::pragmaText(const char* sql) const {
    Statement pragma = prepare(sql);
    if (!pragma || sqlite3_step(pragma.get()) != SQLITE_ROW) {
        return {};
    }
    return columnText(pragma.get(), 0);
}

bool SettingsStore::lookUp(const std::string& key, SettingsWrite& row) const {
    Statement select = prepare(kSelect);
    if (!select) {
        return false;
    }
    sqlite3_bind_text(select.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(select.get());
    if (rc != SQLITE_ROW) {
        // SQLITE_DONE only means that the key was not saved, which is ordinary and not logged.
        if (rc != SQLITE_DONE) {
            log("cannot read setting " + key + ": " + sqlite3_errmsg(m_db.get()));
        }
        return false;
    }
    const sqlite3_int64 kind = sqlite3_column_int64(select.get(), 0);
    const sqlite3_int64 value = sqlite3_column_int64(select.get(), 1);
    // SQLite does not hold a column to its declared type, so the kind, the stored type and the
    // range are all tested. With a 32-bit int, a stored 3000000000 is reported as malformed
    // instead of being cut down.
    if (kind == static_cast<int>(SettingsKind::Integer) &&
        sqlite3_column_type(select.get(), 1) == SQLITE_INTEGER && value >= INT_MIN && value <= INT_MAX) {
        row.kind = SettingsKind::Integer;
        row.intValue = static_cast<int>(value);
        return true;
    }
    if (kind == static_cast<int>(SettingsKind::Text) && sqlite3_column_type(select.get(), 2) == SQLITE_TEXT) {
        row.kind = SettingsKind::Text;
        row.textValue = columnText(select.get(), 2);
        return true;
    }
    log("setting " + key + " is malformed; using the default");
    return false;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    SettingsWrite row;
    return lookUp(key, row) && row.kind == SettingsKind::Integer ? row.intValue : defaultValue;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    SettingsWrite row;
    // Bools share the integer kind, so a 2 saved with setIntegerForKey() reads as true.
    return lookUp(key, row) && row.kind == SettingsKind::Integer ? row.intValue != 0 : defaultValue;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    SettingsWrite row;
    return lookUp(key, row) && row.kind == SettingsKind::Text ? row.textValue : defaultValue;
}

bool SettingsStore::setIntegerForKey(const std::string& key, int value) {
    return commit({SettingsWrite::ofInteger(key, value)});
}

bool SettingsStore::setBoolForKey(const std::string& key, bool value) {
    return commit({SettingsWrite::ofBool(key, value)});
}

bool SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    return commit({SettingsWrite::ofString(key, value)});
}

bool SettingsStore::commit(const std::vector<SettingsWrite>& writes) {
    if (m_db == nullptr) {
        log("settings store is not open; " + std::to_string(writes.size()) + " value(s) not saved");
        return false;
    }
    // Tried at each commit until the file takes over. A store in memory whose file could not be
    // read skips this.
    if (!m_persistent && m_mayRetry) {
        reopenForWriting();
    }
    // Tested after the retry, which clears m_readOnly when the file can be written again or has
    // become unreadable.
    if (m_readOnly) {
        log("settings file " + m_path + " cannot be written (" + m_problem + "); " +
            std::to_string(writes.size()) + " value(s) not saved");
        return false;
    }
    const bool written = writeBatch(writes);
    if (written && !m_persistent) {
        return false; // kept in memory for this run only
    }
    if (written) {
        m_problem.clear();
    }
    return written;
}

bool SettingsStore::writeBatch(const std::vector<SettingsWrite>& writes) {
    // An empty batch succeeds without a transaction and without a call to the commit listener.
    if (writes.empty()) {
        return true;
    }
    // IMMEDIATE takes the write lock at the start, so a lock held elsewhere shows here, after the
    // busy timeout, and not halfway through the batch.
    bool ok = exec("BEGIN IMMEDIATE");
    Statement upsert = ok ? prepare(kUpsert) : Statement(nullptr, sqlite3_finalize);
    ok = ok && upsert != nullptr;
    for (size_t i = 0; ok && i < writes.size(); ++i) {
        const SettingsWrite& write = writes[i];
        sqlite3_stmt* statement = upsert.get();
        sqlite3_bind_text(statement, 1, write.key.data(), static_cast<int>(write.key.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, 2, static_cast<int>(write.kind));
        // The column of the other kind is bound to NULL each time, because bindings survive
        // sqlite3_reset() and the previous row's value would be written again.
        if (write.kind == SettingsKind::Integer) {
            sqlite3_bind_int(statement, 3, write.intValue);
            sqlite3_bind_null(statement, 4);
        } else {
            sqlite3_bind_null(statement, 3);
            sqlite3_bind_text(statement, 4, write.textValue.data(), static_cast<int>(write.textValue.size()),
                              SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(statement) == SQLITE_DONE;
        // The statement must be reset before it is bound again; ok already holds the result of the
        // step.
        sqlite3_reset(statement);
    }
    ok = ok && exec("COMMIT");
    if (!ok) {
        // Read before the rollback, which would replace the message.
        m_problem = sqlite3_errmsg(m_db.get());
        log("cannot save settings (" + m_problem + "); nothing of this commit was written");
        // A failed BEGIN opens nothing, and errors such as a full disk can make SQLite roll back
        // by itself. Autocommit is 0 only while a transaction is still open.
        if (sqlite3_get_autocommit(m_db.get()) == 0) {
            exec("ROLLBACK");
        }
    } else if (m_committed) {
        // Called for a store in memory as well, since its transaction also went through.
        m_committed();
    }
    return ok;
}

bool SettingsStore::checkpoint() {
    // A store in memory has no log to fold, and a read-only connection cannot fold one.
    if (m_db == nullptr || !m_persistent) {
        return false;
    }
    // TRUNCATE needs other connections out of the way and waits for them up to the busy timeout; a
    // longer wait counts as a failure.
    if (sqlite3_wal_checkpoint_v2(m_db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) !=
        SQLITE_OK) {
        log(std::string("settings checkpoint failed: ") + sqlite3_errmsg(m_db.get()));
        return false;
    }
    return true;
}

std::string SettingsStore::journalMode() const {
    return pragmaText("PRAGMA journal_mode");
}

int SettingsStore::synchronousLevel() const {
    // An empty answer, as when nothing is open, turns into 0, which is also SQLite's number for
    // OFF.
    return std::atoi(pragmaText("PRAGMA synchronous").c_str());
}

std::vector<SettingsWrite> SettingsStore::entries() const {
    std::vector<SettingsWrite> out;
    Statement keys = prepare("SELECT key FROM settings ORDER BY key");
    if (!keys) {
        return out;
    }
    while (sqlite3_step(keys.get()) == SQLITE_ROW) {
        SettingsWrite row;
        row.key = columnText(keys.get(), 0);
        // row.key serves as the key while row is being filled, which works because lookUp() leaves
        // row.key alone. Malformed rows are logged there and left out here.
        if (lookUp(row.key, row)) {
            out.push_back(std::move(row));
        }
    }
    return out;
}

} // namespace eng
