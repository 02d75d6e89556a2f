/*
 * Reads the sound table into CMusicInfo and then loads the switches, which do not depend on the
 * rows and so are loaded even for an empty table.
 */
#include "TolvaData/CMusicInfoManager.h"

#include "TolvaData/CMusicInfo.h"
#include "TolvaData/TableRecordKind.h"
#include "TolvaTools/CSingleton.h"

void CMusicInfoManager::fillRecord(_MusicInfo& record, const CVSRow& row) {
    record.kind = kRecordKindMusic;
    record.id = row.getInt(0);
    record.file = row.getString(1);
}

void CMusicInfoManager::LoadAllTheMusicInfo() {
    auto* model = CSingleton<CMusicInfo>::getInstance();
    CsvTable::read(kTableFile, kColumnCount).handRecords(&fillRecord, model, &CMusicInfo::addMusicInfo);
    model->loadType();
}
