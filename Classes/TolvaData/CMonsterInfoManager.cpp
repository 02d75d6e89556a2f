/*
 * Reads the monster table into records and hands them to CMonsterInfo, which then owns them.
 */
#include "TolvaData/CMonsterInfoManager.h"

#include "TolvaData/CMonsterInfo.h"
#include "TolvaData/TableRecordKind.h"
#include "TolvaTools/CSingleton.h"

void CMonsterInfoManager::fillRecord(_MonsterInfo& record, const CVSRow& row) {
    record.kind = kRecordKindMonster;
    record.id = row.getInt(0);
    record.name = row.getString(1);
    record.value1 = row.getInt(2);
    record.hp = row.getInt(3);
    // The table's one health column, 3, gives both the starting health and the full health, which
    // stays put while battles change hp.
    record.maxHP = record.hp;
    record.atk = row.getInt(4);
    record.value2 = row.getInt(5);
    record.value3 = row.getInt(6);
    record.value4 = row.getInt(7);
    record.value5 = row.getInt(8);
    record.pathId = row.getInt(9);
    record.icon = row.getString(10);
    record.atkTime = row.getInt(11);
}

void CMonsterInfoManager::LoadAllMonsterInfo() {
    auto* model = CSingleton<CMonsterInfo>::getInstance();
    CsvTable::read(kTableFile, kColumnCount).handRecords(&fillRecord, model, &CMonsterInfo::addMonsterInfo);
}
