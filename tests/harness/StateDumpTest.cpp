/*
 * Launches the game without a window for each test, drives it with short scripts, and compares the
 * JSON state dump with fixed numbers or with values read from the game's own singletons. The tests
 * cover the dump before any game data exists, on a stage of counted moves and on a timed stage.
 * Both battle tests dump, play one real drag, let time pass and dump again, so what they check is
 * mostly the change between two dumps.
 */
#include "harness/StateDump.h"
#include "HeadlessGameTest.h"
#include "TolvaData/CItemInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaScene/MainClearScene.h"
#include "harness/Autoplay.h"

namespace {

class StateDumpTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        ASSERT_TRUE(m_host.launch(m_app));
    }

    // The move the board bot would make, dragged as a finger would.
    void playOneMove() {
        MainClearScene* battle = runningBattle();
        // A failed ASSERT leaves only this helper; the calling test goes on to its next line.
        ASSERT_NE(battle, nullptr);
        std::ostringstream quiet;
        const AutoplayMove move = Autoplay(*battle, 7, quiet).chooseMove();
        ASSERT_TRUE(move.found());
        const eng::Vec2 d = MainClearScene::dirOffset(move.dir) * kCellSize;
        dragOnBoard(*battle, move.x, move.y, d.x, d.y);
    }
};

TEST_F(StateDumpTest, BeforeTheGameDataOnlyTheScreensAreDumped) {
    run("frames 1\n");
    const nlohmann::json state = dumpState();
    // Indexing a const json needs the key to exist, so the dump has to write each part as an
    // explicit null, not leave it out.
    for (const char* part : {"hero", "monster", "stage", "items", "stamina"})
        EXPECT_TRUE(state[part].is_null()) << part;
}

// Stage index 7 counts 24 moves and asks for 13 gems of colours 1 and 3.
TEST_F(StateDumpTest, TheBattleShowsTheHeroMonsterStageItemsAndStamina) {
    run("frames 1\nstage 0\n");
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    CItemInfo* items = CSingleton<CItemInfo>::getInstance();
    hero->setPlayerTili(7);
    // Adds only the difference, so the count ends at 150 whatever was owned: with 20 owned it adds
    // 130.
    items->addItemCount(2, 150 - items->getItemCount(2));
    items->usedItem(6); // a revive: it stays chosen when the battle starts
    items->usedItem(3); // an experience item: the battle's start takes it off
    run("stage 7\nwait 3\n");
    const nlohmann::json before = dumpState();
    EXPECT_EQ(before["hero"], (nlohmann::json{{"hp", hero->getPlayerAllHP()},
                                              {"fullHp", hero->getPlayerAllHP()},
                                              {"energy", 0},
                                              {"fullEnergy", hero->getPlayerAllMP()},
                                              {"level", 1},
                                              {"attack", hero->getPlayerBaseAtk()}}));
    EXPECT_GT(before["hero"]["attack"].get<int>(), 0);
    EXPECT_EQ(before["monster"]["hp"], before["monster"]["fullHp"]);
    EXPECT_GT(before["monster"]["fullHp"].get<int>(), 0);
    EXPECT_EQ(before["monster"]["attackEvery"], 0); // a stage of counted moves: one attack a move
    EXPECT_EQ(before["stage"],
              (nlohmann::json{{"index", 7},
                              {"movesLeft", 24},
                              {"goalsLeft", {{{"key", 1001}, {"left", 13}}, {{"key", 1003}, {"left", 13}}}},
                              {"endReason", -1}}));
    EXPECT_EQ(before["items"]["owned"]["2"], 150);
    // Item 3 is missing here because the battle's start took it off; only the revive remains.
    EXPECT_EQ(before["items"]["inUse"], (nlohmann::json{{"2", 6}}));
    EXPECT_EQ(before["stamina"], 7);

    playOneMove();
    run("wait 4\n");
    const nlohmann::json after = dumpState();
    EXPECT_EQ(after["stage"]["movesLeft"], 23);
    // Either colour may be cleared by the move, so the two goals are summed: 13 + 13 = 26 before,
    // at most 25 after.
    const int leftBefore = before["stage"]["goalsLeft"][0]["left"].get<int>() +
                           before["stage"]["goalsLeft"][1]["left"].get<int>();
    const int leftAfter =
        after["stage"]["goalsLeft"][0]["left"].get<int>() + after["stage"]["goalsLeft"][1]["left"].get<int>();
    EXPECT_LT(leftAfter, leftBefore);
    EXPECT_LT(after["monster"]["hp"].get<int>(), before["monster"]["hp"].get<int>());
    EXPECT_GT(after["hero"]["energy"].get<int>(), 0);
}

TEST_F(StateDumpTest, ATimedStageShowsTheMonstersAttackClock) {
    run("frames 1\nstage 1\nwait 3\n");
    const nlohmann::json idle = dumpState()["monster"];
    const int every = idle["attackEvery"].get<int>();
    EXPECT_GT(every, 0);
    EXPECT_EQ(idle["attackIn"], -1); // the clock starts with the first damage
    EXPECT_EQ(dumpState()["stage"]["movesLeft"], -1);

    playOneMove();
    run("wait 1\n");
    const int first = dumpState()["monster"]["attackIn"].get<int>();
    EXPECT_GT(first, 0);
    EXPECT_LE(first, every);
    run("wait 0.5\n"); // five ticks of the fight's clock
    // The clock counts down to 1 and then starts again at the full interval. With an interval of
    // 10, 8 becomes 3, and 3 runs 2, 1, 10, 9, 8. Adding the interval keeps the left side of %
    // from going negative, as long as the interval is at least 5.
    EXPECT_EQ(dumpState()["monster"]["attackIn"], (first - 5 - 1 + every) % every + 1);
}

} // namespace
