/*
 * Turns the stage and reward tables into records and hands them over in table order to the shared
 * CStageInfo and RewardInfo models, which own them from then on. The fill functions tie fixed
 * column positions to fields, so moving a column in a CSV file means changing its index here. Each
 * loader calls the model's load() only after the rows are in, because saved state belongs to
 * records that already exist.
 */
#include "TolvaData/CStageInfoManager.h"

#include "TolvaData/CStageInfo.h"
#include "TolvaData/RewardInfo.h"
#include "TolvaData/TableRecordKind.h"
#include "TolvaTools/CSingleton.h"

#include <string>

void CStageInfoManager::fillStageRecord(_StageInfo& record, const CVSRow& row) {
    record.kind = kRecordKindStage;
    record.id = row.getInt(0);
    // Ids count from 0 but the name shown counts from 1: id 0 becomes "第1关".
    record.name = "第" + std::to_string(static_cast<long long>(record.id) + 1) + "关";
    record.desc = row.getString(1);
    record.value1 = row.getInt(2);
    record.mode = row.getInt(3);
    record.goals = row.getPairList(4);
    // Plain lists split their cell on "|"; shareReward below splits on ":" because its cell holds
    // a single item and amount.
    record.iceCells = row.getIntList(5, "|");
    record.monsterId = row.getInt(6);
    record.stepLimit = row.getInt(7);
    record.list2 = row.getPairList(8);
    record.rewards = row.getPairList(9);
    record.starReward = row.getPairList(10);
    record.expByStar = row.getIntList(11, "|");
    record.value2 = row.getInt(12);
    record.mapKind = row.getInt(13);
    record.scoreGrade = row.getIntList(14, "|");
    record.expMaxLevel = row.getInt(15);
    record.gemKinds = row.getInt(16);
    record.shareReward = row.getIntList(17, ":");
    record.background = row.getString(18);
    record.value3 = row.getInt(19);
}

void CStageInfoManager::fillRewardRecord(_Reward& record, const CVSRow& row) {
    record.kind = kRecordKindReward;
    record.id = row.getInt(0);
    record.value1 = row.getInt(1);
    record.items = row.getPairList(2);
}

void CStageInfoManager::LoadAllTheStageInfo() {
    auto* model = CSingleton<CStageInfo>::getInstance();
    const std::size_t rows = CsvTable::read(kStageTableFile, kStageColumnCount)
                                 .handRecords(&fillStageRecord, model, &CStageInfo::addStageInfo);
    if (rows > 0)
        model->load();
}

void CStageInfoManager::LoadAllRewardInfo() {
    auto* model = CSingleton<RewardInfo>::getInstance();
    const std::size_t rows = CsvTable::read(kRewardTableFile, kRewardColumnCount)
                                 .handRecords(&fillRewardRecord, model, &RewardInfo::addRewardInfo);
    if (rows > 0)
        model->load();
}
