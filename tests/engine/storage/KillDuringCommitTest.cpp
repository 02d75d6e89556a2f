// A process killed in the middle of its commits leaves a store that holds one whole commit: the last
// one that finished or the one after it, never a mix of the two.

#include "StoreFixture.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kKeys = 120;
constexpr int kRounds = 40;

std::vector<eng::SettingsWrite> generation(int n) {
    std::vector<eng::SettingsWrite> batch;
    for (int k = 0; k < kKeys; ++k) {
        if (k % 3 == 0)
            batch.push_back(
                eng::SettingsWrite::ofString("text" + std::to_string(k), "gen" + std::to_string(n)));
        else
            batch.push_back(eng::SettingsWrite::ofInteger("int" + std::to_string(k), n));
    }
    return batch;
}

// Commits generation after generation until killed; generation 0 is committed before the fork.
// After its first commit the writer says so on `ready`, so a slow machine cannot let the kill land
// before the writer got going.
[[noreturn]] void commitForever(const std::string& path, int ready) {
    eng::SettingsStore store([](const std::string&) {});
    store.open(path);
    for (int n = 1;; ++n) {
        store.commit(generation(n));
        if (n == 1) {
            const char byte = 1;
            (void)!write(ready, &byte, 1);
        }
    }
}

using KillDuringCommitTest = StoreFixture;

TEST_F(KillDuringCommitTest, EveryKillLeavesOneWholeCommit) {
    {
        eng::SettingsStore store([](const std::string&) {});
        ASSERT_TRUE(store.open(m_path));
        ASSERT_TRUE(store.commit(generation(0)));
    }
    for (int round = 0; round < kRounds; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            commitForever(m_path, ready[1]);
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the writer never committed, round " << round;
        close(ready[0]);
        // Vary the moment of the kill so it lands in different parts of a commit.
        usleep((round * 7919) % 12000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        eng::SettingsStore store([](const std::string&) {});
        ASSERT_TRUE(store.open(m_path)) << "round " << round;
        ASSERT_TRUE(store.isPersistent()) << "the store was judged damaged in round " << round;
        // Generation 1 had finished before the kill, so it (or a later one) must be there.
        const int n = store.getIntegerForKey("int1", -1);
        ASSERT_GE(n, 1) << "a finished commit was lost in round " << round;
        for (int k = 0; k < kKeys; ++k) {
            if (k % 3 == 0)
                ASSERT_EQ(store.getStringForKey("text" + std::to_string(k), "?"), "gen" + std::to_string(n))
                    << "round " << round << " key " << k;
            else
                ASSERT_EQ(store.getIntegerForKey("int" + std::to_string(k), -1), n)
                    << "round " << round << " key " << k;
        }
        // Each round's child starts again from generation 1.
        ASSERT_TRUE(store.commit(generation(0)));
    }
}

} // namespace
