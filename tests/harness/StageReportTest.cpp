/*
 * Plays short campaigns of stages without a window and checks the Markdown report made from the
 * results. The game tests launch the app on a HeadlessHost, then hand a Driver and a plan to
 * runStageCampaigns, which gives back a StageRun for each stage played. stageReportMarkdown turns
 * the runs and the plan into text. The last test feeds it hand-made runs, so the arithmetic is
 * checked without a game.
 */
#include "harness/StageReport.h"
#include "AppDelegate.h"
#include "FreshStoreTest.h"
#include "TolvaData/CMonsterInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CStageInfo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "harness/Driver.h"

#include <sstream>

namespace {

class StageReportTest : public FreshStoreTest {
protected:
    void SetUp() override {
        FreshStoreTest::SetUp();
        eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);
        eng::AudioEngine::instance().setBackend(std::make_unique<eng::SilentAudioBackend>());
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::AudioEngine::instance().setBackend(nullptr);
        FreshStoreTest::TearDown();
    }
    // The row of a stage in the table, or empty.
    static std::string rowOf(const std::string& table, int stage) {
        const std::string start = "| " + std::to_string(stage) + " |";
        // The leading newline ties the match to the start of a line, and the closing bar keeps
        // stage 1 from matching the row of stage 12.
        const std::size_t at = table.find("\n" + start);
        return at == std::string::npos ? "" : table.substr(at + 1, table.find('\n', at + 1) - at - 1);
    }
};

TEST_F(StageReportTest, PlaysTheFirstStagesInOrderAndTabulatesThem) {
    eng::HeadlessHost host;
    AppDelegate app;
    ASSERT_TRUE(host.launch(app));
    Driver driver(host, app);
    StageReportPlan plan;
    plan.seeds = 1;
    plan.stages = 3;
    std::vector<StageRun> runs;
    std::ostringstream progress;
    std::string failure;
    ASSERT_TRUE(runStageCampaigns(driver, plan, runs, progress, failure)) << failure;
    ASSERT_EQ(runs.size(), 3u);
    int wins = 0;
    for (int i = 0; i < 3; ++i) {
        const StageRun& r = runs[i];
        SCOPED_TRACE("stage " + std::to_string(i));
        EXPECT_EQ(r.stage, i);
        EXPECT_EQ(r.seed, 1);
        // front() is evaluated only when the check fails, that is, when there is a fault to show.
        EXPECT_TRUE(r.faults.empty()) << r.faults.front();
        EXPECT_GE(r.attempts, 1);
        EXPECT_LE(r.attempts, plan.attempts);
        EXPECT_GT(r.moves, 0);
        // End reasons 0 and 3 are the wins; any other is a loss.
        EXPECT_EQ(r.won, r.endReason == 0 || r.endReason == 3);
        if (r.won) {
            ++wins;
            // Stars are stored from 0 to 2 and reported as one to three.
            EXPECT_GE(r.stars, 0);
            EXPECT_LE(r.stars, 2);
            EXPECT_GT(r.seconds, 0);
        } else {
            EXPECT_EQ(r.attempts, plan.attempts);
        }
    }
    // The opening stages teach the game: the bot wins them, and the wins give the hero experience.
    EXPECT_GE(wins, 2) << progress.str();
    const CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    EXPECT_TRUE(hero->getPlayerLevel() > 1 || hero->getPlayerExp() > 0) << progress.str();
    const std::string table = stageReportMarkdown(runs, plan);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rowOf(table, i).rfind("| " + std::to_string(i) + " | " + (runs[i].won ? "1/1" : "0/1"), 0),
                  0u)
            << table;
    EXPECT_EQ(rowOf(table, 3), "") << table;
    EXPECT_NE(progress.str().find("seed 1 stage 2: "), std::string::npos) << progress.str();
}

TEST_F(StageReportTest, ALostStageIsTriedAgainWithTheHeroHealed) {
    eng::HeadlessHost host;
    AppDelegate app;
    ASSERT_TRUE(host.launch(app));
    Driver driver(host, app);
    ASSERT_TRUE(driver.enterStage(1)); // the tables loaded
    // A monster that cannot fall and hits harder than the hero can take: every attempt is lost.
    const _StageInfo* stage = CSingleton<CStageInfo>::getInstance()->getStageInfoById(1);
    ASSERT_TRUE(stage);
    _MonsterInfo* monster = CSingleton<CMonsterInfo>::getInstance()->getMonsterInfoById(stage->monsterId);
    ASSERT_TRUE(monster);
    // The monster table outlives the test, so a copy is kept and put back before the checks on the
    // result. The outcome of the run is held in a variable for the same reason: an assertion there
    // could skip the restore.
    const _MonsterInfo saved = *monster;
    monster->hp = 100000000;
    monster->atk = 100000000;
    StageReportPlan plan;
    plan.seeds = 1;
    plan.firstStage = 1;
    plan.stages = 1;
    std::vector<StageRun> runs;
    std::ostringstream progress;
    std::string failure;
    const bool ran = runStageCampaigns(driver, plan, runs, progress, failure);
    *monster = saved;
    ASSERT_TRUE(ran) << failure;
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].won) << progress.str();
    EXPECT_EQ(runs[0].endReason, 1) << progress.str();
    EXPECT_EQ(runs[0].attempts, 3);
    EXPECT_EQ(runs[0].stars, 0);
    // The last attempt began at full health, not with what the loss before it left.
    EXPECT_EQ(runs[0].heroHP, CSingleton<CPlayerInfo>::getInstance()->getPlayerAllHP()) << progress.str();
    EXPECT_NE(stageReportMarkdown(runs, plan).find("- Stages never won: 1\n"), std::string::npos);
}

TEST_F(StageReportTest, TableAveragesOverSeedsAndNamesStagesNeverWon) {
    StageReportPlan plan;
    plan.seeds = 2;
    std::vector<StageRun> runs = {
        {0, 1, true, 0, 10, 20, 900, 2, 1, 1000, {}},
        {1, 1, false, 1, 30, 60, 40, 0, 3, 1000, {}},
        {0, 2, true, 3, 20, 41, 700, 1, 2, 1000, {}},
        {1, 2, false, -1, 300, 590, 10, 0, 3, 1000, {"attempt 3, move 5: a fault"}},
        {2, 1, false, 4, 5, 9, 0, 0, 3, 1000, {}},
        {2, 2, true, 0, 7, 11, 300, 0, 1, 1000, {}},
    };
    const std::string table = stageReportMarkdown(runs, plan);
    // Both runs count: moves (10 + 20) / 2 = 15.0 and stars (2 + 1) / 2 = 1.5. The last column is
    // a sum of attempts, 1 + 2 = 3.
    EXPECT_EQ(rowOf(table, 0), "| 0 | 2/2 | 15.0 | 30.5 | 800.0 | 1.5 | 3 |") << table;
    // Lost runs count in the averages too, (30 + 300) / 2 = 165.0, but without a win the stars
    // cell is a dash.
    EXPECT_EQ(rowOf(table, 1), "| 1 | 0/2 | 165.0 | 325.0 | 25.0 | - | 6 |") << table;
    EXPECT_EQ(rowOf(table, 2), "| 2 | 1/2 | 6.0 | 10.0 | 150.0 | 0.0 | 4 |") << table;
    EXPECT_NE(table.find("- Total wins: 3 of 6 stage runs\n"), std::string::npos) << table;
    EXPECT_NE(table.find("- Stages never won: 1\n"), std::string::npos) << table;
    EXPECT_NE(table.find("- stage 1, seed 2, attempt 3, move 5: a fault\n"), std::string::npos) << table;
    // The three wins hold 2, 1 and 0 stars; the lost runs also hold 0 but do not count as one
    // star.
    EXPECT_NE(table.find("- Wins by stars: one 1, two 1, three 1\n"), std::string::npos) << table;
    // The three losses have the end reasons 1, -1 and 4, one of each.
    EXPECT_NE(
        table.find("- Losses by their end: the hero fell 1, the moves ran out 0, a blood drop reached the "
                   "top 1, a cap or a failed check 1\n"),
        std::string::npos)
        << table;
    // Unlike the stage rows, the band of ten stages averages its wins alone: moves (10 + 20 + 7) /
    // 3 = 12.3 and stars (2 + 1 + 0) / 3 = 1.0.
    EXPECT_NE(table.find("| 0-9 | 3/6 | 12.3 | 24.0 | 1.0 |\n"), std::string::npos) << table;
}

} // namespace
