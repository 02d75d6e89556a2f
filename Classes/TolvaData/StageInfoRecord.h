#pragma once
// One row of "Info/StageInfo.csv": one stage. Models own their records and take them as
// std::unique_ptr.

#include <string>
#include <vector>

struct _StageInfo {
    int id = 0;
    int kind = 0;
    // "第%d关" with id + 1, made by the loader.
    std::string name;
    std::string desc;
    int value1 = 0;
    int mode = 0;
    // Pairs goal key : count; a first key below 0 means no collection goals.
    std::vector<std::vector<int>> goals;
    std::vector<int> iceCells;
    int monsterId = 0;
    int stepLimit = 0;
    std::vector<std::vector<int>> list2;
    // One entry per star result, item : amount.
    std::vector<std::vector<int>> rewards;
    // Entry 0 the item, entry 1 least : greatest amount.
    std::vector<std::vector<int>> starReward;
    std::vector<int> expByStar;
    int value2 = 0;
    int mapKind = 0;
    std::vector<int> scoreGrade;
    int expMaxLevel = 0;
    int gemKinds = 0;
    // Item : amount.
    std::vector<int> shareReward;
    std::string background;
    int value3 = 0;
    // -1 not cleared, 0 to 2; from "StageStar%d".
    int star = 0;
};
