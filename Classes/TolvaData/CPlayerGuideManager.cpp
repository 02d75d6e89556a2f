/*
 * Turns the tutorial table into step records: each row goes through fillRecord() and is handed to
 * the shared CPlayerGuideInfo, which owns it from then on.
 */
#include "TolvaData/CPlayerGuideManager.h"

#include "TolvaData/CPlayerGuideInfo.h"
#include "TolvaTools/CSingleton.h"

#include "TolvaData/TableRecordKind.h"

void CPlayerGuideManager::fillRecord(_PlayerGuideInfo& record, const CVSRow& row) {
    record.kind = kRecordKindPlayerGuide;
    record.id = row.getInt(0);
    record.nextIndex = row.getInt(1);
    record.guideKind = row.getInt(2);
    record.portrait = row.getInt(3);
    record.side = row.getInt(4);
    record.text = row.getString(5);
    record.focusX = row.getInt(6);
    record.focusY = row.getInt(7);
    record.diameter = row.getInt(8);
    record.width = row.getInt(9);
    record.height = row.getInt(10);
    record.shape = row.getInt(11);
    record.shield = row.getInt(12);
}

void CPlayerGuideManager::LoadPlayerGuideInfo() {
    auto* model = CSingleton<CPlayerGuideInfo>::getInstance();
    const std::size_t rows = CsvTable::read(kTableFile, kColumnCount)
                                 .handRecords(&fillRecord, model, &CPlayerGuideInfo::addPlayerGuideInfo);
    // The steps have to be in the model before their saved flags are read; a table that gave no
    // rows skips the read.
    if (rows > 0)
        model->load();
}
