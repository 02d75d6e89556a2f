#pragma once
// Reads "Info/ItemInfo.csv" (items) into its model.

#include "TolvaData/CsvTable.h"
#include "TolvaData/ItemInfoRecord.h"

class CItemInfoManager {
public:
    static constexpr const char* kTableFile = "Info/ItemInfo.csv";
    static constexpr std::size_t kColumnCount = 11;

    // Fills a zero-filled record from one row, by column position.
    static void fillRecord(_ItemInfo& record, const CVSRow& row);
    // Hands every row to CItemInfo, then, when there was a row, loads its saved counts. Run once: a second
    // run appends again.
    void LoadAllTheItemsInfo();
};
