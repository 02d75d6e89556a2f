/*
 * Fills talent records by column position, passes them to the shared CTalentTreeInfo and then lets
 * that model read its saved flags.
 */
#include "TolvaData/CTalentTreeInfoManager.h"

#include "TolvaData/CTalentTreeInfo.h"
#include "TolvaData/TableRecordKind.h"
#include "TolvaTools/CSingleton.h"

void CTalentTreeInfoManager::fillRecord(_TalentTreeInfo& record, const CVSRow& row) {
    record.kind = kRecordKindTalent;
    record.id = row.getInt(0);
    record.name = row.getString(1);
    record.desc = row.getString(2);
    record.value1 = row.getInt(3);
    record.value2 = row.getInt(4);
    record.effect1 = row.getInt(5);
    record.effect2 = row.getInt(6);
    record.effect3 = row.getInt(7);
    // A negative starNeed means no star condition. The item condition counts only when itemNeed
    // has two entries and the first is not negative; a talent with neither condition stays unlit.
    record.starNeed = row.getInt(8);
    record.itemNeed = row.getIntList(9, ":");
    record.image = row.getString(10);
    record.icon = row.getString(11);
    record.layout = row.getInt(12);
}

void CTalentTreeInfoManager::LoadAllTheTalentTreeInfo() {
    auto* model = CSingleton<CTalentTreeInfo>::getInstance();
    const std::size_t rows = CsvTable::read(kTableFile, kColumnCount)
                                 .handRecords(&fillRecord, model, &CTalentTreeInfo::addTalentTreeInfo);
    if (rows > 0)
        model->load();
}
