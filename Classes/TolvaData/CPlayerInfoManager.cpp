/*
 * Fills CPlayerInfo with the level rows and then has it load the saved hero. load() also runs for
 * an empty table, so stored values such as experience and stamina still reach the model.
 */
#include "TolvaData/CPlayerInfoManager.h"

#include "TolvaData/CPlayerInfo.h"
#include "TolvaTools/CSingleton.h"

void CPlayerInfoManager::fillRecord(_PlayerInfo& record, const CVSRow& row) {
    record.id = row.getInt(0);
    record.level = row.getInt(1);
    record.maxHP = row.getInt(2);
    record.baseAtk = row.getInt(3);
    record.expToNext = row.getInt(4);
}

void CPlayerInfoManager::LoadPlayerInfo() {
    auto* model = CSingleton<CPlayerInfo>::getInstance();
    CsvTable::read(kTableFile, kColumnCount).handRecords(&fillRecord, model, &CPlayerInfo::addPlayerInfo);
    model->load();
}
