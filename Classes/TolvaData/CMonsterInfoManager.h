#pragma once
// Reads "Info/MonsterInfo.csv" (monsters) into its model.

#include "TolvaData/CsvTable.h"
#include "TolvaData/MonsterInfoRecord.h"

class CMonsterInfoManager {
public:
    static constexpr const char* kTableFile = "Info/MonsterInfo.csv";
    static constexpr std::size_t kColumnCount = 12;

    // Fills a zero-filled record from one row, by column position.
    static void fillRecord(_MonsterInfo& record, const CVSRow& row);
    // Hands every row to CMonsterInfo; the table has no saved progress. Run once: a second run appends again.
    void LoadAllMonsterInfo();
};
