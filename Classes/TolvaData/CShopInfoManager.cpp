/*
 * Converts the shop table into records and passes their ownership to the shared CShopInfo.
 */
#include "TolvaData/CShopInfoManager.h"

#include "TolvaData/CShopInfo.h"
#include "TolvaData/TableRecordKind.h"
#include "TolvaTools/CSingleton.h"

// Columns count from 0, so 0 to 8 make up the nine of kColumnCount; the kind is a constant and
// takes no column.
void CShopInfoManager::fillRecord(_ShopInfo& record, const CVSRow& row) {
    record.kind = kRecordKindShop;
    record.id = row.getInt(0);
    record.name = row.getString(1);
    record.tab = row.getInt(2);
    record.text = row.getString(3);
    record.text2 = row.getString(4);
    record.icon = row.getString(5);
    record.contents = row.getPairList(6);
    record.value1 = row.getInt(7);
    record.price = row.getTruncatedDecimal(8);
}

void CShopInfoManager::LoadAllTheShopInfo() {
    auto* model = CSingleton<CShopInfo>::getInstance();
    CsvTable::read(kTableFile, kColumnCount).handRecords(&fillRecord, model, &CShopInfo::addShopInfo);
}
