/*
 * Reads the three columns of the skeleton table into records that CMonsterPathInfo then owns.
 */
#include "TolvaData/CMonsterPathInfoManager.h"

#include "TolvaData/CMonsterPathInfo.h"
#include "TolvaData/TableRecordKind.h"
#include "TolvaTools/CSingleton.h"

void CMonsterPathInfoManager::fillRecord(_MonsterPathInfo& record, const CVSRow& row) {
    record.kind = kRecordKindMonsterPath;
    // Lookups in CMonsterPathInfo go by row, not by this id.
    record.id = row.getInt(0);
    record.skeletonFile = row.getString(1);
    record.atlasFile = row.getString(2);
}

void CMonsterPathInfoManager::LoadAllMonsterPathInfo() {
    auto* model = CSingleton<CMonsterPathInfo>::getInstance();
    CsvTable::read(kTableFile, kColumnCount)
        .handRecords(&fillRecord, model, &CMonsterPathInfo::addMonsterPathInfo);
}
