#pragma once
// Reads "Info/TalentTreeInfo.csv" (talents) into its model.

#include "TolvaData/CsvTable.h"
#include "TolvaData/TalentTreeInfoRecord.h"

class CTalentTreeInfoManager {
public:
    static constexpr const char* kTableFile = "Info/TalentTreeInfo.csv";
    static constexpr std::size_t kColumnCount = 13;

    // Fills a zero-filled record from one row, by column position.
    static void fillRecord(_TalentTreeInfo& record, const CVSRow& row);
    // Hands every row to CTalentTreeInfo, then, when there was a row, loads its saved lit talents. Run once:
    // a second run appends again.
    void LoadAllTheTalentTreeInfo();
};
