#pragma once
// Reads "Info/MonsterPathInfo.csv" (monster skeletons) into its model.

#include "TolvaData/CsvTable.h"
#include "TolvaData/MonsterPathInfoRecord.h"

class CMonsterPathInfoManager {
public:
    static constexpr const char* kTableFile = "Info/MonsterPathInfo.csv";
    static constexpr std::size_t kColumnCount = 3;

    // Fills a zero-filled record from one row, by column position.
    static void fillRecord(_MonsterPathInfo& record, const CVSRow& row);
    // Hands every row to CMonsterPathInfo; the table has no saved progress. Run once: a second run appends
    // again.
    void LoadAllMonsterPathInfo();
};
