/*
 * Plays campaigns of stages with the bot and turns the outcomes into a Markdown report.
 * runStageCampaigns() starts each seed with a new hero and takes it through the stages in order,
 * trying a lost one again up to the plan's limit; playStage() fights one battle and fills in the
 * StageRun. A win's rewards are applied before the next stage, so the hero of a later stage
 * depends on the earlier ones. stageReportMarkdown() works from the collected runs alone, and
 * runStageReport() ties the two together and writes the file.
 */
#include "harness/StageReport.h"
#include "TolvaScene/BattleView.h"

#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaData/SettingsKeys.h"
#include "TolvaManager/GameManager.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "engine/director/Director.h"
#include "harness/Autoplay.h"
#include "harness/Driver.h"
#include "harness/StateDump.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace {

// The results panel comes up about a second after the end; a generous bound.
constexpr int kResultsFrames = 300;

// Swallows the bot's move lines: the report prints a line per battle instead.
class NullBuffer : public std::streambuf {
protected:
    // No buffer is set, so each character written arrives here; handing it back counts as success
    // and keeps the stream good.
    int overflow(int c) override { return c; }
};

// A new player: the first level, no experience, no stage cleared.
void newHero() {
    // The stars of each stage are cleared along with the progress, since the game's data objects
    // are shared and still hold the previous seed's campaign.
    CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
    stages->setCurrnetStage(0);
    for (const _StageInfo* stage : stages->getStageInfo())
        stages->setStageStar(stage->id, 0);
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    hero->setPlayerNowID(SettingsKeys::kPlayerNowIDDefault);
    hero->setPlayerExp(SettingsKeys::kPlayerExpDefault);
    hero->setPlayerAllMP(SettingsKeys::kPlayerAllMPDefault);
    hero->setWuJinOn(false);
}

// What the menu gives a hero between battles in a campaign: full health and stamina.
void refill() {
    // Needed before each attempt, not just each stage: a lost battle leaves its damage and its
    // die, win and lose flags on the shared hero.
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    hero->setPlayerHP(hero->getPlayerAllHP());
    hero->setPlayerTili(SettingsKeys::kPlayerTiLiDefault);
    hero->setPlayerDie(false);
    hero->setWinGame(false);
    hero->setLoseGame(false);
}

// The skill a player takes into the battle: the strongest the preparation screen offers. It offers the
// board-wide clear past stage index 32 and the multi-slash past 65; from there the seeds split between the
// two, so that the report plays both.
void chooseSkill(int seed) {
    const int unlocked = CSingleton<CStageInfo>::getInstance()->getCurrnetStage();
    // The higher limit has to be tested first, as 70 is also past 32. With 70 unlocked, seed 2
    // takes the slash and seed 3 the clear; 40 gives the clear to both, and 32 still gives the
    // recolour.
    const int kind = unlocked > 65 && seed % 2 == 0 ? kSkillSlash
                     : unlocked > 32                ? kSkillClearAll
                                                    : kSkillRecolour;
    CSingleton<CSkillInfo>::getInstance()->setNowUseSkillType(kind);
}

// The battle on show, played to its end or a cap; a failed board check ends it as lost and is returned.
std::string playStage(MainClearScene& battle, StageRun& run, std::uint32_t seed,
                      const StageReportPlan& plan) {
    NullBuffer discard;
    std::ostream quiet(&discard);
    Autoplay bot(battle, seed, quiet);
    // playBattle() returns 0 when the board checks held; any other result makes the battle a loss
    // below, whatever end the game itself shows.
    const bool held = bot.playBattle(plan.maxMoves, plan.maxSeconds) == 0;
    run.moves = BattleView(battle).getStepCount();
    run.seconds = BattleView(battle).getBattleSeconds();
    // -1 stands for a battle that reached no end of its own: a cap ran out or a check failed.
    // Neither counts as won, because a win needs reason 0 or 3.
    run.endReason = held && BattleView(battle).getGameOver() ? BattleView(battle).getEndReason() : -1;
    run.won = run.endReason == 0 || run.endReason == 3;
    run.stars = 0;
    // The end plays out until the results panel shows; only then is the hero's state final.
    for (int i = 0; i < kResultsFrames && BattleView(battle).getGameOver() &&
                    !battle.getChildByTag(MainClearScene::kResultsTag);
         ++i)
        eng::Director::instance().mainLoop();
    // With the bonus of the moves left or the seconds fought, added when the end plays out.
    run.score = BattleView(battle).getGradeNum();
    // The stars are read from the results still waiting to be applied, so this has to happen
    // before the caller's applyPendingResults(). A missing entry counts as 0, the value for one
    // star.
    if (run.won) {
        const auto& pending = GameManager::getInstance()->getPendingResults();
        const auto stars = pending.find("star");
        run.stars = stars != pending.end() ? stars->second : 0;
    }
    return held ? "" : bot.failure();
}

// Holds sums, not means; the division happens when a line is printed. The stage table adds up won
// and lost runs alike, while the ten-stage curve adds moves, seconds and stars for wins alone.
struct Row {
    int wins = 0, runs = 0, attempts = 0;
    double moves = 0, seconds = 0, score = 0, stars = 0;
};

std::string fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

} // namespace

// Adds one StageRun for each seed and stage, holding the figures of the last attempt. When a
// battle does not start it returns false at once with the reason in failure; the runs finished
// until then stay in the vector, so a partial report is still possible.
bool runStageCampaigns(Driver& driver, const StageReportPlan& plan, std::vector<StageRun>& runs,
                       std::ostream& progress, std::string& failure) {
    GameManager* manager = GameManager::getInstance();
    for (int seed = 1; seed <= plan.seeds; ++seed) {
        // Both sources of random numbers are set before the hero and the first battle, so that a
        // seed does not depend on the campaign played before it.
        CGameTools::setSeedOverride(seed);
        srand48(seed);
        // Has to come before newHero(): applied after it, the leftover rewards would land on the
        // new hero.
        manager->applyPendingResults(); // whatever an earlier battle left
        newHero();
        for (int stage = plan.firstStage; stage < plan.firstStage + plan.stages; ++stage) {
            StageRun run;
            run.stage = stage;
            run.seed = seed;
            for (run.attempts = 1; run.attempts <= plan.attempts; ++run.attempts) {
                refill();
                chooseSkill(seed);
                // Entering the stage is not enough by itself: the battle scene must also be the
                // one running, otherwise there is nothing for the bot to play.
                MainClearScene* battle = driver.enterStage(stage) ? runningBattle() : nullptr;
                if (!battle) {
                    failure = "the battle of stage " + std::to_string(stage) + " did not start";
                    return false;
                }
                run.heroHP = CSingleton<CPlayerInfo>::getInstance()->getPlayerHP();
                // Gives each attempt its own bot seed, so that a retry need not repeat the same
                // moves: seed 2, attempt 3 plays with 2003. Seeds stay distinct as long as there
                // are fewer than 1000 attempts.
                const std::string fault =
                    playStage(*battle, run, static_cast<std::uint32_t>(seed * 1000 + run.attempts), plan);
                // A failed check does not end the campaign. It is noted with its attempt number,
                // the attempt counts as lost, and the loop goes on to the next try.
                if (!fault.empty()) {
                    run.faults.push_back("attempt " + std::to_string(run.attempts) + ", " + fault);
                    progress << "seed " << seed << " stage " << stage
                             << ": board check failed: " << run.faults.back() << "\n";
                }
                if (run.won)
                    break;
            }
            // When no attempt wins, the loop leaves the counter one past the limit: with 3
            // attempts it ends at 4 and is brought back to 3. After a win the break has kept the
            // right number.
            run.attempts = std::min(run.attempts, plan.attempts);
            // What the menu loading run does with a win: stars, experience, the next stage opened.
            manager->applyPendingResults();
            // Read after the results are applied, so the level printed includes the experience of
            // this win, while the health printed is what the hero had on entering the last
            // attempt.
            CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
            progress << "seed " << seed << " stage " << stage << ": " << (run.won ? "won" : "lost")
                     << " (end " << run.endReason << ") in " << run.moves << " moves, " << run.seconds
                     << " s, score " << run.score << ", stars " << run.stars << ", attempts " << run.attempts
                     << "; hero health " << run.heroHP << ", level " << hero->getPlayerLevel() << "\n";
            progress.flush();
            runs.push_back(run);
        }
    }
    return true;
}

// Goes over the runs once to add them up by stage and again for the faults, the ends and the
// curve. The maps are ordered by key, which puts the lines in stage order even though the runs
// come seed by seed.
std::string stageReportMarkdown(const std::vector<StageRun>& runs, const StageReportPlan& plan) {
    std::map<int, Row> rows;
    for (const StageRun& r : runs) {
        Row& row = rows[r.stage];
        ++row.runs;
        row.wins += r.won;
        row.attempts += r.attempts;
        row.moves += r.moves;
        row.seconds += r.seconds;
        row.score += r.score;
        // playStage() leaves 0 stars on a loss, so the sum can be divided by the wins: 2 and 1
        // stars and one loss give 3 / 2, printed as 1.5.
        row.stars += r.stars;
    }
    std::ostringstream out;
    out << "# Stage report\n\n"
        << "The board bot plays every stage in order, " << plan.seeds
        << (plan.seeds == 1 ? " seed" : " seeds")
        << ", each a new hero who levels up from the wins, keeps first-level skills and lights no talent,\n"
        << "and casts the best skill the preparation screen offers whenever the energy pays for it (the\n"
        << "board-wide clear past stage 32; past 65 even seeds take the multi-slash). A lost stage is tried "
           "up to "
        << plan.attempts << " times. A battle past " << plan.maxMoves << " moves or " << plan.maxSeconds
        << " s counts as lost. Means are over the last attempt of each seed, stars over wins (0 is one "
           "star,\n"
        << "2 three); "
        << "attempts are the battles played over all seeds.\n\n"
        << "| stage | wins | mean moves | mean seconds | mean score | mean stars | attempts |\n"
        << "|---:|---:|---:|---:|---:|---:|---:|\n";
    int wins = 0, played = 0;
    std::string neverWon, faults;
    // Takes the faults of runs that were won on a later attempt too, so a stage can have all its
    // wins and still be listed.
    for (const StageRun& r : runs)
        for (const std::string& fault : r.faults)
            faults += "- stage " + std::to_string(r.stage) + ", seed " + std::to_string(r.seed) + ", " +
                      fault + "\n";
    for (const auto& [stage, row] : rows) {
        wins += row.wins;
        played += row.runs;
        if (row.wins == 0)
            neverWon += (neverWon.empty() ? "" : ", ") + std::to_string(stage);
        // A row exists because at least one run created it, so dividing by the runs is never by
        // zero. The wins can be 0, and then a dash stands in for the mean stars.
        out << "| " << stage << " | " << row.wins << "/" << row.runs << " | " << fixed(row.moves / row.runs)
            << " | " << fixed(row.seconds / row.runs) << " | " << fixed(row.score / row.runs) << " | "
            << (row.wins ? fixed(row.stars / row.wins) : "-") << " | " << row.attempts << " |\n";
    }
    out << "\n## Summary\n\n"
        << "- Total wins: " << wins << " of " << played << " stage runs\n"
        << "- Stages never won: " << (neverWon.empty() ? "none" : neverWon) << "\n";
    // Stars 0 to 2 are the index themselves. End reasons 1, 2 and 4 go to places 0, 1 and 2, and
    // whatever else a lost run holds, such as -1, goes to the last.
    int starCounts[3] = {}, ends[4] = {};
    for (const StageRun& r : runs) {
        if (r.won)
            ++starCounts[std::clamp(r.stars, 0, 2)];
        else
            ++ends[r.endReason == 1 ? 0 : r.endReason == 2 ? 1 : r.endReason == 4 ? 2 : 3];
    }
    out << "- Wins by stars: one " << starCounts[0] << ", two " << starCounts[1] << ", three "
        << starCounts[2] << "\n- Losses by their end: the hero fell " << ends[0] << ", the moves ran out "
        << ends[1] << ", a blood drop reached the top " << ends[2] << ", a cap or a failed check " << ends[3]
        << "\n";
    out << "\nThe curve, ten stages a row (moves, seconds and stars of the wins only):\n\n"
        << "| stages | wins | mean moves | mean seconds | mean stars |\n|---|---:|---:|---:|---:|\n";
    std::map<int, Row> chapters;
    for (const StageRun& r : runs) {
        // Integer division groups the stages by tens: 9 falls in 0-9 and 10 in 10-19. The label
        // names the whole ten even if the plan covers just a part of it.
        Row& c = chapters[r.stage / 10];
        ++c.runs;
        // A lost run is counted before this point, so it lowers the share of wins but stays out of
        // the means.
        if (!r.won)
            continue;
        ++c.wins;
        c.moves += r.moves;
        c.seconds += r.seconds;
        c.stars += r.stars;
    }
    for (const auto& [chapter, c] : chapters)
        out << "| " << chapter * 10 << "-" << chapter * 10 + 9 << " | " << c.wins << "/" << c.runs << " | "
            << (c.wins ? fixed(c.moves / c.wins) : "-") << " | " << (c.wins ? fixed(c.seconds / c.wins) : "-")
            << " | " << (c.wins ? fixed(c.stars / c.wins) : "-") << " |\n";
    if (!faults.empty())
        out << "\nFailed board checks (each attempt counted as lost):\n\n" << faults;
    return out.str();
}

// Writes the report even when a campaign stopped early, from the runs it finished, but the exit
// code is then 1. A file that cannot be opened also gives 1, and the summary is not printed.
int runStageReport(Driver& driver, const StageReportPlan& plan, const std::string& file,
                   std::ostream& progress) {
    std::vector<StageRun> runs;
    std::string failure;
    const bool ok = runStageCampaigns(driver, plan, runs, progress, failure);
    if (!ok)
        std::cerr << "tolva: stage report: " << failure << "\n";
    const std::string table = stageReportMarkdown(runs, plan);
    std::ofstream out(file);
    out << table;
    if (!out) {
        std::cerr << "tolva: stage report: cannot write " << file << "\n";
        return 1;
    }
    // Prints from the summary heading to the end, which takes in the curve and the failed checks.
    // The text must match the heading written by stageReportMarkdown(): if it were not found,
    // substr would throw.
    progress << table.substr(table.find("## Summary"));
    return ok ? 0 : 1;
}
