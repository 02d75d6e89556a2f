#pragma once
// The whole-stage report: the board bot plays a campaign through the stages in order, once per seed,
// each time with a new hero, and the outcome of every stage goes into a Markdown table for tuning the
// stage table.

#include <ostream>
#include <string>
#include <vector>

class Driver;

struct StageReportPlan {
    int seeds = 3;
    int firstStage = 0;
    int stages = 100;
    // A battle still running after this many moves or seconds of battle time counts as lost.
    int maxMoves = 300;
    int maxSeconds = 600;
    int attempts = 3;
};

// One stage of one campaign: the last attempt's battle.
struct StageRun {
    int stage = 0;
    int seed = 0;
    bool won = false;
    int endReason = -1; // -1 when the battle hit a cap
    int moves = 0;
    int seconds = 0;
    int score = 0;
    int stars = 0;
    int attempts = 0;
    int heroHP = 0; // the hero's health as the last attempt's battle started
    // The bot's failed board checks, one for each attempt one ended (as a loss).
    std::vector<std::string> faults;
};

// Plays the campaigns; progress lines go to `progress`. False with the reason in `failure` when a stage
// could not be entered.
bool runStageCampaigns(Driver& driver, const StageReportPlan& plan, std::vector<StageRun>& runs,
                       std::ostream& progress, std::string& failure);
// The Markdown table, a row per stage, and the summary under it.
std::string stageReportMarkdown(const std::vector<StageRun>& runs, const StageReportPlan& plan);
// Both, writing the table to `file`: 0 on success, 1 on failure (the reason on stderr).
int runStageReport(Driver& driver, const StageReportPlan& plan, const std::string& file,
                   std::ostream& progress);
