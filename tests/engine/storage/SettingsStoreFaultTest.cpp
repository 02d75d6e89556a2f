// A store that can be read but not written keeps the saved values readable, says every commit failed
// and writes again once it can; a file that cannot be read is left as it is and never written over.

#include "StoreFixture.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Serves as both the user id and the group id.
constexpr uid_t kNobody = 65534;

// Root reads and writes anything, so every case runs in a child that gives up root first (as nobody,
// in a folder of its own) and reports what went wrong, or nothing.
std::string runUnprivileged(const fs::path& dir, const std::function<std::string()>& body) {
    // Done before the fork, while the process is still root: the child must be able to create
    // files in the folder and change its mode. A run that is not root already owns the folder and
    // skips this.
    if (geteuid() == 0 && chown(dir.c_str(), kNobody, kNobody) != 0)
        return "cannot give the folder to nobody";
    int fds[2];
    if (pipe(fds) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string result;
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            result = "could not give up root";
        else
            result = body();
        // An empty result writes nothing, so the parent sees only the end of the pipe and returns
        // "", which means success.
        [[maybe_unused]] const ssize_t n = write(fds[1], result.data(), result.size());
        // Leaves without running exit handlers or flushing stdio buffers, which are copies of the
        // parent's, and without returning into the test runner.
        _exit(0);
    }
    // The parent's copy of the write end has to go, or the read loop below would never see the end
    // of the pipe.
    close(fds[1]);
    // The pipe is drained before waitpid: a child with more to say than the pipe holds would block
    // on its write while the parent waited for it.
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return "the child died: " + report;
    return report;
}

// A store on disk holding stage 5, closed again.
std::string saveStage5(const std::string& path) {
    // Follows the same convention as the bodies given to runUnprivileged: empty means it worked,
    // and other text is the report to pass on.
    eng::SettingsStore writer{[](const std::string&) {}};
    return writer.open(path) && writer.setIntegerForKey("stage", 5) ? "" : "could not make the store";
}

// Reads through a new store, so the answer comes from the file and not from the store under test.
// -1 means no stage was found.
int stageIn(const std::string& path) {
    eng::SettingsStore reader{[](const std::string&) {}};
    reader.open(path);
    return reader.getIntegerForKey("stage", -1);
}

// A way to take write access away from a saved store, and the way to give it back.
struct ReadOnlyCase {
    const char* name;
    std::function<void(const fs::path& dir, const std::string& path)> fault;
    std::function<void(const fs::path& dir, const std::string& path)> mend;
};

class SettingsStoreFaultTest : public StoreFixture {
protected:
    // Kept apart from m_dir because the tests hand this folder to another user and change its
    // mode.
    fs::path ownFolder() {
        const fs::path dir = m_dir / "own";
        fs::create_directories(dir);
        return dir;
    }
};

// The folder case matters because SQLite in WAL mode keeps its log and index files beside the
// database: a writable file in a closed folder still cannot be written.
TEST_F(SettingsStoreFaultTest, AStoreThatCannotBeWrittenIsReadAndWrittenAgainLater) {
    const ReadOnlyCase cases[] = {
        {"read-only file", [](const fs::path&, const std::string& path) { chmod(path.c_str(), 0444); },
         [](const fs::path&, const std::string& path) { chmod(path.c_str(), 0644); }},
        {"read-only folder", [](const fs::path& dir, const std::string&) { chmod(dir.c_str(), 0555); },
         [](const fs::path& dir, const std::string&) { chmod(dir.c_str(), 0755); }},
    };
    for (const ReadOnlyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = ownFolder();
        const std::string path = (dir / "settings.db").string();
        // The body runs in a forked copy of the process, so nothing it changes in memory reaches
        // the parent. Failures therefore travel back as text instead of gtest assertions.
        const std::string report = runUnprivileged(dir, [&]() -> std::string {
            if (std::string made = saveStage5(path); !made.empty())
                return made;
            c.fault(dir, path);
            std::vector<std::string> log;
            eng::SettingsStore store{[&log](const std::string& line) { log.push_back(line); }};
            // open() answers false here although the store can be used for reading, so its result
            // alone does not tell whether values are available.
            if (store.open(path) || store.isPersistent())
                return "opened for writing";
            if (!store.isReadOnly() || log.size() != 1 ||
                log[0].find("cannot be written") == std::string::npos)
                return "not read-only with one line: " + (log.empty() ? std::string("(none)") : log[0]);
            if (store.getIntegerForKey("stage", -1) != 5)
                return "the saved stage was not read";
            if (store.commit({eng::SettingsWrite::ofInteger("stage", 6)}) || store.saveProblem().empty())
                return "a commit that saved nothing answered true";
            // The same store object goes on without being reopened, so the commit itself has to
            // find out that writing works again.
            c.mend(dir, path);
            if (!store.commit({eng::SettingsWrite::ofInteger("stage", 6)}) || !store.isPersistent())
                return "the next commit did not write the file once it could: " + store.saveProblem();
            store.close();
            return stageIn(path) == 6 ? "" : "the retried commit is not in the file";
        });
        EXPECT_EQ(report, "");
        // A child that stopped before mending leaves the folder closed, and its contents could not
        // be deleted without owner rights. The next case needs the folder gone.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
}

TEST_F(SettingsStoreFaultTest, AnUnreadableFileIsLeftInPlaceAndNeverWrittenOver) {
    const fs::path dir = ownFolder();
    const std::string path = (dir / "settings.db").string();
    const std::string report = runUnprivileged(dir, [&]() -> std::string {
        if (std::string made = saveStage5(path); !made.empty())
            return made;
        // Mode 0 also takes away reading, which is what separates this case from the read-only
        // ones. It works only because the child is no longer root.
        chmod(path.c_str(), 0);
        std::vector<std::string> log;
        eng::SettingsStore store{[&log](const std::string& line) { log.push_back(line); }};
        if (store.open(path) || store.isReadOnly())
            return "opened as a store";
        if (log.size() != 1 || log[0].find("cannot be read") == std::string::npos)
            return "not one line saying it cannot be read";
        if (store.getIntegerForKey("stage", -1) != -1)
            return "a value came from nowhere";
        // A damaged file would be renamed to this name. Missing permission is not damage, so the
        // file must stay where it is.
        if (fs::exists(path + ".corrupt-1") || !fs::exists(path))
            return "the file was moved aside as damaged";
        // Access is back before the commit, so the refusal has to come from what the store
        // remembers and not from the file's mode.
        chmod(path.c_str(), 0644);
        // The progress in it was never read, so this run's values must not replace it.
        if (store.commit({eng::SettingsWrite::ofInteger("stage", 1)}) || store.saveProblem().empty())
            return "a commit claimed to save";
        store.close();
        return stageIn(path) == 5 ? "" : "the unread progress was written over";
    });
    EXPECT_EQ(report, "");
}

// A file that may not grow stands for a full disk.
TEST_F(SettingsStoreFaultTest, AFullDiskFailsTheCommitAndTheNextOneWrites) {
    const fs::path dir = ownFolder();
    const std::string path = (dir / "settings.db").string();
    const std::string report = runUnprivileged(dir, [&]() -> std::string {
        if (std::string made = saveStage5(path); !made.empty())
            return made;
        // Passing the size limit raises this signal, which kills the process by default. Ignored,
        // it lets the write fail with an error the store can handle. Signal and limit belong to
        // the child alone.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        // The limit holds for each file the child writes, the write-ahead log included. Only the
        // soft limit is lowered, so it can be raised again below.
        limit.rlim_cur = static_cast<rlim_t>(fs::file_size(path));
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return "cannot limit the file size";
        eng::SettingsStore store{[](const std::string&) {}};
        store.open(path);
        // 256 KiB cannot fit in files held to the size of a store with a single number in it.
        const eng::SettingsWrite big = eng::SettingsWrite::ofString("big", std::string(256 * 1024, 'x'));
        // The stage comes before the big value in the batch, so a commit that was not undone as a
        // whole would show up as stage 6 below.
        if (store.commit({eng::SettingsWrite::ofInteger("stage", 6), big}) || store.saveProblem().empty())
            return "a commit on a full disk answered true";
        if (store.getIntegerForKey("stage", -1) != 5)
            return "the failed commit left part of itself";
        limit.rlim_cur = unlimited;
        setrlimit(RLIMIT_FSIZE, &limit);
        if (!store.commit({eng::SettingsWrite::ofInteger("stage", 6), big}) || !store.saveProblem().empty())
            return "the next commit did not write";
        store.close();
        return stageIn(path) == 6 ? "" : "the commit is not in the file";
    });
    EXPECT_EQ(report, "");
}

// Needs no unprivileged child, since a lock holds root back too. BEGIN IMMEDIATE takes the write
// lock at once without changing anything, and in WAL mode readers can go on beside it.
TEST_F(SettingsStoreFaultTest, AWriteLockHeldElsewhereFailsTheCommitUntilItIsReleased) {
    ASSERT_EQ(saveStage5(m_path), "");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_FALSE(m_store.open(m_path));
    EXPECT_TRUE(m_store.isReadOnly());
    EXPECT_EQ(m_store.getIntegerForKey("stage"), 5) << "the saved values are read while the lock is held";
    EXPECT_FALSE(m_store.commit({eng::SettingsWrite::ofInteger("stage", 6)}));
    EXPECT_NE(m_store.saveProblem().find("locked"), std::string::npos) << m_store.saveProblem();

    // Ending the transaction frees the lock; m_store then commits without having been opened
    // again.
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(m_store.commit({eng::SettingsWrite::ofInteger("stage", 6)}));
    EXPECT_EQ(m_store.saveProblem(), "");
    m_store.close();
    EXPECT_EQ(stageIn(m_path), 6);
}

} // namespace
