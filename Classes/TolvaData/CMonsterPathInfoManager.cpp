#include "TolvaData/CMonsterPathInfoManager.h"

#include "TolvaData/CMonsterPathInfo.h"
#include "TolvaData/TableRecordKind.h"
#include "TolvaTools/CSingleton.h"

void CMonsterPathInfoManager::fillRecord(_MonsterPathInfo& record, const CVSRow& row) {
    record.kind = kRecordKindMonsterPath;
    record.id = row.getInt(0);
    record.skeletonFile = row.getString(1);
    record.atlasFile = row.getString(2);
}

void CMonsterPathInfoManager::LoadAllMonsterPathInfo() {
    auto records = CsvTable::read(kTableFile, kColumnCount).makeRecords(&fillRecord);
    auto* model = CSingleton<CMonsterPathInfo>::getInstance();
    for (auto& record : records)
        model->addMonsterPathInfo(std::move(record));
}
