#pragma once
// Reads "Info/StageInfo.csv" (stages) and "Info/rewardInfo.csv" (rewards) into their models.

#include "TolvaData/CsvTable.h"
#include "TolvaData/RewardRecord.h"
#include "TolvaData/StageInfoRecord.h"

class CStageInfoManager {
public:
    static constexpr const char* kStageTableFile = "Info/StageInfo.csv";
    static constexpr std::size_t kStageColumnCount = 20;
    static constexpr const char* kRewardTableFile = "Info/rewardInfo.csv";
    static constexpr std::size_t kRewardColumnCount = 3;

    // Fill a zero-filled record from one row, by column position; the stage name comes from its id.
    static void fillStageRecord(_StageInfo& record, const CVSRow& row);
    static void fillRewardRecord(_Reward& record, const CVSRow& row);
    // Hand every row to CStageInfo / RewardInfo, then, when there was a row, load the saved stars and
    // share flags / taken rewards. Run once each: a second run appends again.
    void LoadAllTheStageInfo();
    void LoadAllRewardInfo();
};
