/*
 * Turns the rows of the item table into records owned by CItemInfo, then has it read the saved
 * counts.
 */
#include "TolvaData/CItemInfoManager.h"

#include "TolvaData/CItemInfo.h"
#include "TolvaData/TableRecordKind.h"
#include "TolvaTools/CSingleton.h"

void CItemInfoManager::fillRecord(_ItemInfo& record, const CVSRow& row) {
    record.kind = kRecordKindItem;
    // Columns go by position, 0 to 10, so a column put in between means changing these numbers and
    // kColumnCount together.
    record.id = row.getInt(0);
    record.name = row.getString(1);
    record.text = row.getString(2);
    record.itemType = row.getInt(3);
    record.params = row.getIntMap(4);
    record.value1 = row.getInt(5);
    record.value2 = row.getInt(6);
    record.icon = row.getString(7);
    record.text2 = row.getString(8);
    record.showOrder = row.getInt(9);
    record.grade = row.getInt(10);
}

void CItemInfoManager::LoadAllTheItemsInfo() {
    auto* model = CSingleton<CItemInfo>::getInstance();
    const std::size_t rows =
        CsvTable::read(kTableFile, kColumnCount).handRecords(&fillRecord, model, &CItemInfo::addItemInfo);
    // Counts are read per row, so this waits until the rows are in.
    if (rows > 0)
        model->load();
}
