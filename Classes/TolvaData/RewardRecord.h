#pragma once
// One row of "Info/rewardInfo.csv". Models own their records and take them as std::unique_ptr.

#include <vector>

struct _Reward {
    int id = 0;
    int kind = 0;
    int value1 = 0;
    // Pairs item : amount.
    std::vector<std::vector<int>> items;
    // From "rewardOpenOn%d".
    bool openOn = false;
};
