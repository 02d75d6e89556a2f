#pragma once
// Reads "Info/PlayerGuideInfo.csv" (tutorial steps).

#include "TolvaData/CsvTable.h"
#include "TolvaData/PlayerGuideInfoRecord.h"

class CPlayerGuideManager {
public:
    static constexpr const char* kTableFile = "Info/PlayerGuideInfo.csv";
    static constexpr std::size_t kColumnCount = 13;

    // Fills a zero-filled record from one row, by column position.
    static void fillRecord(_PlayerGuideInfo& record, const CVSRow& row);
    // Fills the tutorial model, then reads what the player has done of it.
    void LoadPlayerGuideInfo();
};
