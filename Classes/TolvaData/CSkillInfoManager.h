#pragma once
// Reads "Info/SkillInfo.csv" (skill levels) into its model.

#include "TolvaData/CsvTable.h"
#include "TolvaData/SkillInfoRecord.h"

class CSkillInfoManager {
public:
    static constexpr const char* kTableFile = "Info/SkillInfo.csv";
    static constexpr std::size_t kColumnCount = 16;

    // Fills a zero-filled record from one row, by column position.
    static void fillRecord(_SkillInfo& record, const CVSRow& row);
    // Hands every row to CSkillInfo, then, when there was a row, loads its saved skill choice. Run once: a
    // second run appends again.
    void LoadAllTheSkillInfo();
};
