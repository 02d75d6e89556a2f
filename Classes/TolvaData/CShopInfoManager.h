#pragma once
// Reads "Info/ShopInfo.csv" (shop entries) into its model.

#include "TolvaData/CsvTable.h"
#include "TolvaData/ShopInfoRecord.h"

class CShopInfoManager {
public:
    static constexpr const char* kTableFile = "Info/ShopInfo.csv";
    static constexpr std::size_t kColumnCount = 9;

    // Fills a zero-filled record from one row, by column position.
    static void fillRecord(_ShopInfo& record, const CVSRow& row);
    // Hands every row to CShopInfo; the table has no saved progress. Run once: a second run appends again.
    void LoadAllTheShopInfo();
};
