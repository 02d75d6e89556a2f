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
    auto records = CsvTable::read(kTableFile, kColumnCount).makeRecords(&fillRecord);
    auto* model = CSingleton<CPlayerInfo>::getInstance();
    for (auto& record : records)
        model->addPlayerInfo(std::move(record));
    model->load();
}
