#pragma once
// Reads "Info/PlayerInfo.csv" (hero levels) into its model.

#include "TolvaData/CsvTable.h"
#include "TolvaData/PlayerInfoRecord.h"

class CPlayerInfoManager {
public:
    static constexpr const char* kTableFile = "Info/PlayerInfo.csv";
    static constexpr std::size_t kColumnCount = 5;

    // Fills a zero-filled record from one row, by column position.
    static void fillRecord(_PlayerInfo& record, const CVSRow& row);
    // Hands every row to CPlayerInfo, then loads its saved hero. Run once: a second run appends again.
    void LoadPlayerInfo();
};
