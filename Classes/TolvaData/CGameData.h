#pragma once
// The staging area of saved progress: models stage values here, and only the commit points write
// them to the settings store, all in one transaction.

#include "TolvaData/UserDataValue.h"

#include <map>
#include <string>

class CGameData {
public:
    static CGameData* getInstance();

    void putData(const std::string& key, int value);
    void putData(const std::string& key, const std::string& value);
    // Marks the end of a model's save; commits nothing.
    void flushToUserDefault() {}
    // Commits every value staged since the start, in key order, as one transaction.
    bool flushToUserDefaultImpl();

    const std::map<std::string, UserDataValue>& staged() const { return m_values; }

    // The load steps of the game-data loading script, one task each, in this order. Each table step
    // runs its loaders once; a second run would append the rows again.
    void loadPlayerInfo();
    void loadMonsterInfo();
    void loadItemInfo();
    void loadSkillInfo();
    void loadStageInfo();
    void loadTexture();
    void loadMusicInfo();
    void loadTalentTreeInfo();
    void loadMusic();
    void loadShopInfo();
    // Every table a battle reads, when the stage table is not read yet: for a battle started without
    // the game-data loading run (tests, benchmarks).
    void loadBattleTables();

private:
    CGameData();
    ~CGameData();
    std::map<std::string, UserDataValue> m_values;
};
