/*
 * Fills CSkillInfo from the skill table and then loads the saved choice. That load also checks the
 * hero's slots against the new rows, so LoadPlayerInfo() has to run before this.
 */
#include "TolvaData/CSkillInfoManager.h"

#include "TolvaData/CSkillInfo.h"
#include "TolvaData/TableRecordKind.h"
#include "TolvaTools/CSingleton.h"

void CSkillInfoManager::fillRecord(_SkillInfo& record, const CVSRow& row) {
    record.kind = kRecordKindSkill;
    record.id = row.getInt(0);
    record.name = row.getString(1);
    record.desc = row.getString(2);
    record.text2 = row.getString(3);
    record.level = row.getInt(4);
    record.power = row.getInt(5);
    record.amount = row.getInt(6);
    record.energyCost = row.getInt(7);
    record.upgradeItem = row.getInt(8);
    record.upgradeCost = row.getInt(9);
    record.smallIcon = row.getString(10);
    record.value1 = row.getInt(11);
    record.value2 = row.getInt(12);
    record.recolourCount = row.getInt(13);
    record.icon = row.getString(14);
    record.value3 = row.getInt(15);
}

void CSkillInfoManager::LoadAllTheSkillInfo() {
    auto* model = CSingleton<CSkillInfo>::getInstance();
    // handRecords() returns the number of rows handed over; with none, the load and its slot check
    // are skipped.
    if (CsvTable::read(kTableFile, kColumnCount).handRecords(&fillRecord, model, &CSkillInfo::addItemInfo) >
        0)
        model->load();
}
