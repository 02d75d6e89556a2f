#pragma once
// Reads "Info/MusicInfo.csv" (sounds) into its model.

#include "TolvaData/CsvTable.h"
#include "TolvaData/MusicInfoRecord.h"

class CMusicInfoManager {
public:
    static constexpr const char* kTableFile = "Info/MusicInfo.csv";
    static constexpr std::size_t kColumnCount = 2;

    // Fills a zero-filled record from one row, by column position.
    static void fillRecord(_MusicInfo& record, const CVSRow& row);
    // Hands every row to CMusicInfo, then loads its saved sound switches. Run once: a second run appends
    // again.
    void LoadAllTheMusicInfo();
};
