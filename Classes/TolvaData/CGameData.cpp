/*
 * Holds the values that models stage and writes them to the settings store in one batch. Each
 * putData changes the map alone; flushToUserDefaultImpl turns the map into a list of writes and
 * commits it. The table loaders pass the work to singleton managers, which read rows into their
 * models. loadTexture and the destructor are a pair that adds and removes the icon frames.
 */
#include "TolvaData/CGameData.h"
#include "TolvaData/CPlayerGuideManager.h"

#include "TolvaData/CItemInfoManager.h"
#include "TolvaData/CMonsterInfoManager.h"
#include "TolvaData/CMonsterPathInfoManager.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CMusicInfoManager.h"
#include "TolvaData/CPlayerInfoManager.h"
#include "TolvaData/CShopInfoManager.h"
#include "TolvaData/CSkillInfoManager.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaData/CStageInfoManager.h"
#include "TolvaData/CTalentTreeInfoManager.h"
#include "TolvaTools/CSingleton.h"
#include "engine/base/Log.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/UserDefault.h"

#include <vector>

namespace {
// Names the frame set both when it is added and when it is removed, so the two calls must keep
// using the same path.
constexpr const char* kIconFrames = "Res/UI/icon.plist";
constexpr const char* kIconImage = "Res/UI/icon.png";
} // namespace

// Touching the frame cache first makes it outlive this object, whose destructor still uses it.
CGameData::CGameData() {
    eng::SpriteFrameCache::instance();
}

CGameData::~CGameData() {
    eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(kIconFrames);
}

CGameData* CGameData::getInstance() {
    // Built on the first call and destroyed at exit in reverse order of construction, so a static
    // object whose constructor calls this first is destroyed before the staging area.
    static CGameData data;
    return &data;
}

void CGameData::putData(const std::string& key, int value) {
    m_values[key].setInt(key, value);
}

void CGameData::putData(const std::string& key, const std::string& value) {
    m_values[key].setString(key, value);
}

bool CGameData::flushToUserDefaultImpl() {
    std::vector<eng::SettingsWrite> batch;
    batch.reserve(m_values.size());
    // The map is not emptied after a commit, so each commit sends the whole set again and a failed
    // one can simply be repeated.
    for (const auto& [key, value] : m_values)
        value.write(batch);
    eng::SettingsStore& store = eng::UserDefault::instance();
    // Nothing to write is no success on a store that cannot save: the player must still be told.
    if (batch.empty())
        return store.isPersistent();
    const bool ok = store.commit(batch);
    if (!ok)
        eng::log("saving progress failed; the staged values stay staged for the next commit");
    return ok;
}

void CGameData::loadBattleTables() {
    // The stage table stands for all the tables here: once it has rows, a second call returns
    // before the loaders could append theirs again.
    if (!CSingleton<CStageInfo>::getInstance()->getStageInfo().empty())
        return;
    loadPlayerInfo();
    loadStageInfo();
    loadItemInfo();
    loadMonsterInfo();
    loadMusicInfo();
    loadTalentTreeInfo();
    loadSkillInfo();
}

void CGameData::loadPlayerInfo() {
    CSingleton<CPlayerInfoManager>::getInstance()->LoadPlayerInfo();
    CSingleton<CPlayerGuideManager>::getInstance()->LoadPlayerGuideInfo();
}

void CGameData::loadMonsterInfo() {
    CSingleton<CMonsterInfoManager>::getInstance()->LoadAllMonsterInfo();
    CSingleton<CMonsterPathInfoManager>::getInstance()->LoadAllMonsterPathInfo();
}

void CGameData::loadItemInfo() {
    CSingleton<CItemInfoManager>::getInstance()->LoadAllTheItemsInfo();
}

void CGameData::loadSkillInfo() {
    CSingleton<CSkillInfoManager>::getInstance()->LoadAllTheSkillInfo();
}

void CGameData::loadStageInfo() {
    auto* stages = CSingleton<CStageInfoManager>::getInstance();
    stages->LoadAllTheStageInfo();
    stages->LoadAllRewardInfo();
}

// A missing frame set is reported by the cache; icons drawn from it stay empty.
void CGameData::loadTexture() {
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kIconFrames, kIconImage);
}

void CGameData::loadMusicInfo() {
    CSingleton<CMusicInfoManager>::getInstance()->LoadAllTheMusicInfo();
}

void CGameData::loadTalentTreeInfo() {
    CSingleton<CTalentTreeInfoManager>::getInstance()->LoadAllTheTalentTreeInfo();
}

void CGameData::loadMusic() {
    // Needs the music rows, since the paths to preload are looked up in them, so loadMusicInfo
    // must run first.
    CSingleton<CMusicInfo>::getInstance()->load();
}

void CGameData::loadShopInfo() {
    CSingleton<CShopInfoManager>::getInstance()->LoadAllTheShopInfo();
}
