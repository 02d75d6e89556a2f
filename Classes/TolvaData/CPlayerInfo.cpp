/*
 * Holds the level table and the hero's progress, derives health, energy capacity and attack from
 * the current level row plus lit talents, and stores the progress. The row index m_playerNowID
 * ties it together: level, full health and base attack are looked up through it on demand. Setters
 * of saved fields stage their group in CGameData and flush it at once. The level rows must be
 * added before load(), which needs them to check the saved row and health, and load() must run
 * before the skill table checks the slots.
 */
#include "TolvaData/CPlayerInfo.h"

#include "TolvaData/CGameData.h"
#include "TolvaData/CTalentTreeInfo.h"
#include "TolvaData/RecordList.h"
#include "TolvaData/SavedValue.h"
#include "TolvaData/SettingsKeys.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaTools/CSingleton.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

#include <algorithm>
#include <string>

namespace {

// Energy capacity before talents: 100 in every game; far more would keep every skill out of reach.
constexpr int kMaxEnergy = 10000;

// These are the numbers callers pass to save(int), so they have to keep their values; a number
// without a group, such as 2, stages nothing.
enum SaveGroup {
    kSaveHP = 0,
    kSaveAllMP = 1,
    kSaveExp = 3,
    kSaveNowID = 4,
    kSaveTili = 5,
    kSaveSkills = 8,
    kSaveWuJin = 9,
};

const _TalentTreeInfo* talent(_TalentID id) {
    return CSingleton<CTalentTreeInfo>::getInstance()->getTalentTreeInfoById(id);
}

bool talentOn(_TalentID id) {
    return CSingleton<CTalentTreeInfo>::getInstance()->getTalentOn(id);
}

} // namespace

CPlayerInfo::CPlayerInfo() {
    // The destructor stages a full save, so the staging area must outlive this model.
    CGameData::getInstance();
    // load() does not read this flag, so it is read here; otherwise the full save in the
    // destructor would write 0 over a stored unlock.
    loadWuJin();
}

CPlayerInfo::~CPlayerInfo() {
    save();
}

void CPlayerInfo::addPlayerInfo(std::unique_ptr<_PlayerInfo> level) {
    if (level)
        m_levels.push_back(std::move(level));
}

std::vector<_PlayerInfo*> CPlayerInfo::getPlayerInfo() const {
    return recordPointers(m_levels);
}

_PlayerInfo* CPlayerInfo::getPlayerInfoById(int row) const {
    return recordAt(m_levels, row, "hero level");
}

// Moves the hero to a row without touching health, unlike addPlayerLevel().
void CPlayerInfo::setPlayerNowID(int row) {
    if (row < 0)
        return;
    m_playerNowID = row;
    save(kSaveNowID);
}

int CPlayerInfo::getPlayerLevel() const {
    const _PlayerInfo* row = getPlayerInfoById(m_playerNowID);
    return row != nullptr ? row->level : 0;
}

// Rows count from 0 and levels from 1, so level 5 selects row 4. getPlayerLevel() returns the
// level column of that row, so the two agree only while the table lists levels 1, 2, 3 and so on
// without gaps.
void CPlayerInfo::setPlayerLevel(int level) {
    // Level 0 would point before the first row.
    if (level < 1)
        return;
    m_playerNowID = level - 1;
    save(kSaveNowID);
}

void CPlayerInfo::addPlayerLevel(int n) {
    if (n < 1)
        return;
    // Both rows are tested first because the lookups below are used without a null check.
    if (hasLevelRow(m_playerNowID) && hasLevelRow(m_playerNowID + n)) {
        const int oldMax = getPlayerInfoById(m_playerNowID)->maxHP;
        m_playerNowID += n;
        const int gained = getPlayerInfoById(m_playerNowID)->maxHP - oldMax;
        // The hero gains the difference in full health, not a refill: from 50 of 120 to a row with
        // 150 gives 80 of 150. The row must already have moved, because addPlayerHP() caps at the
        // full health of the current row.
        addPlayerHP(gained);
        eng::log("升级增加了多少HP--->%d", gained);
    }
    save(kSaveNowID);
}

int CPlayerInfo::getPlayerAllHP() const {
    const _PlayerInfo* row = getPlayerInfoById(m_playerNowID);
    return row != nullptr ? row->maxHP : 0;
}

// A negative value is ignored, whereas one above the row's full health is cut down to it.
void CPlayerInfo::setPlayerHP(int hp) {
    if (hp < 0)
        return;
    m_playerHP = std::min(hp, getPlayerAllHP());
    save(kSaveHP);
}

// Damage comes in as a negative delta. The result stays between 0 and full health: 30 with -50
// gives 0.
void CPlayerInfo::addPlayerHP(int delta) {
    const int hp = m_playerHP + delta;
    const int full = getPlayerAllHP();
    m_playerHP = hp < 1 ? 0 : std::min(hp, full);
    save(kSaveHP);
}

void CPlayerInfo::setPlayerMP(int mp) {
    if (mp < 0)
        return;
    m_playerMP = std::min(mp, m_playerAllMP);
}

void CPlayerInfo::addPlayerMP(int delta) {
    m_playerMP = std::min(m_playerMP + delta, m_playerAllMP);
}

// The talent bonus is added on each call and is not stored: a capacity of 100 with an effect of 20
// returns 120 while m_playerAllMP stays 100. Passing this result back to setPlayerAllMP() would
// count the bonus twice.
int CPlayerInfo::getPlayerAllMP() const {
    if (!talentOn(kTalentEnergyCapacity))
        return m_playerAllMP;
    return m_playerAllMP + talent(kTalentEnergyCapacity)->effect1;
}

void CPlayerInfo::setPlayerAllMP(int capacity) {
    if (capacity < 0)
        return;
    m_playerAllMP = capacity;
    save(kSaveAllMP);
}

void CPlayerInfo::addPlayerAllMP(int delta) {
    m_playerAllMP += delta;
    save(kSaveAllMP);
}

void CPlayerInfo::setPlayerExp(int exp) {
    if (exp >= 0)
        m_playerExp = exp;
    save(kSaveExp);
}

void CPlayerInfo::addPlayerExp(int delta) {
    m_playerExp += delta;
    save(kSaveExp);
}

// The health talent adds a percentage of full health, not of current health, so wounds do not
// weaken the hero. With a row attack of 50, full health 200 and an effect of 10, the result is 50
// + 200 * 10 / 100 = 70.
int CPlayerInfo::getPlayerBaseAtk() const {
    const _PlayerInfo* row = getPlayerInfoById(m_playerNowID);
    if (row == nullptr)
        return 0;
    int base = row->baseAtk;
    if (talentOn(kTalentHealthAttack))
        base += getPlayerAllHP() * talent(kTalentHealthAttack)->effect1 / 100;
    return base;
}

// Every bonus is a percentage of the base attack, so bonuses add up and do not multiply each
// other. Integer division drops the fraction of each one separately.
int CPlayerInfo::getPlayerAtk(int type, int bloodCount) const {
    const int base = getPlayerBaseAtk();
    int result = base;
    // The battle only passes a blood count or types 1 and 2 when those talents are lit, so they are
    // not tested here; a talent missing from the table adds nothing.
    const _TalentTreeInfo* sacrifice = talent(kTalentBloodSacrifice);
    // effect3 caps the count that pays off. With base 100, effect1 5, effect3 10 and a count of
    // 12, ten count and the result is 100 + 100 * 5 * 10 / 100 = 150.
    if (bloodCount > 0 && sacrifice != nullptr) {
        const int count = std::min(bloodCount, sacrifice->effect3);
        result = base + base * sacrifice->effect1 * count / 100;
        eng::log("血祭效果进行中......");
    }
    const _TalentTreeInfo* bravery = type == 1 ? talent(kTalentBravery) : nullptr;
    if (bravery != nullptr) {
        result += base * bravery->effect1 / 100;
        eng::log("勇猛效果进行中......");
    }
    if (talentOn(kTalentFullEnergy)) {
        const _TalentTreeInfo* full = talent(kTalentFullEnergy);
        // The threshold is a share of the capacity without the talent bonus, the same limit
        // setPlayerMP() clamps to, so even an effect1 of 100 can be reached. With capacity 100 and
        // effect1 80 the bonus starts at 80 energy.
        if (m_playerMP >= m_playerAllMP * full->effect1 / 100)
            result += base * full->effect2 / 100;
    }
    const _TalentTreeInfo* overflow = type == 2 ? talent(kTalentEnergyOverflow) : nullptr;
    if (overflow != nullptr) {
        result += base * (overflow->effect2 - 1) / 100;
        eng::log("能量溢出效果进行中......");
    }
    return result;
}

void CPlayerInfo::setPlayerTili(int tili) {
    if (tili < 0)
        return;
    m_playerTili = tili;
    CLayerManager::getInstance()->setMainSceneUpdate(true);
    save(kSaveTili);
}

void CPlayerInfo::addPlayerTili(int delta) {
    m_playerTili += delta;
    CLayerManager::getInstance()->setMainSceneUpdate(true);
    save(kSaveTili);
}

int CPlayerInfo::getSkillID(int slot) const {
    switch (slot) {
    case 0:
        return m_skillSlot0;
    case 1:
        return m_skillSlot1;
    case 2:
        return m_skillSlot2;
    default:
        ENG_FAIL("no skill slot " + std::to_string(slot));
        return 0;
    }
}

// An unknown slot changes nothing and, unlike in getSkillID(), is not reported. All three slots
// are saved together.
void CPlayerInfo::setSkillID(int slot, int row) {
    switch (slot) {
    case 0:
        m_skillSlot0 = row;
        break;
    case 1:
        m_skillSlot1 = row;
        break;
    case 2:
        m_skillSlot2 = row;
        break;
    default:
        break;
    }
    save(kSaveSkills);
}

void CPlayerInfo::loadWuJin() {
    m_wuJinOn = SavedValue::readBool(SettingsKeys::kWuJinOn, SettingsKeys::kWuJinOnDefault);
}

void CPlayerInfo::setWuJinOn(bool on) {
    m_wuJinOn = on;
    save(kSaveWuJin);
}

// Replaces the hero's state with the stored one. Full health is looked up twice, before and after
// the level row changes, so the order of the reads matters.
void CPlayerInfo::load() {
    using SavedValue::kMaxCount;
    using SavedValue::readInt;
    const auto& store = eng::UserDefault::instance();
    // The skill rows are checked against the skill table when it is read.
    m_skillSlot1 = store.getIntegerForKey(SettingsKeys::kSkillId0, SettingsKeys::kSkillId0Default);
    // Key numbers and slot numbers differ: keys 0, 1 and 2 hold slots 1, 2 and 0. stage() and
    // CSkillInfo::checkHeroSlots() use the same pairing, and changing one alone would swap the
    // player's skills.
    m_skillSlot2 = store.getIntegerForKey(SettingsKeys::kSkillId1, SettingsKeys::kSkillId1Default);
    m_skillSlot0 = store.getIntegerForKey(SettingsKeys::kSkillId2, SettingsKeys::kSkillId2Default);
    // Read before the level row: a first start gets the full health of the row in use until now. Its
    // range needs the level row, so it is checked below.
    const int hpDefault = getPlayerAllHP();
    const int hp = store.getIntegerForKey(SettingsKeys::kPlayerHP, hpDefault);
    m_playerAllMP = readInt(SettingsKeys::kPlayerAllMP, SettingsKeys::kPlayerAllMPDefault, 1, kMaxEnergy);
    m_playerExp = readInt(SettingsKeys::kPlayerExp, SettingsKeys::kPlayerExpDefault, 0, kMaxCount);
    m_playerNowID = store.getIntegerForKey(SettingsKeys::kPlayerNowID, SettingsKeys::kPlayerNowIDDefault);
    if (m_playerNowID < 0) {
        m_playerNowID = SavedValue::checked(SettingsKeys::kPlayerNowID, m_playerNowID,
                                            SettingsKeys::kPlayerNowIDDefault, 0, kMaxCount);
    } else if (!m_levels.empty() && !hasLevelRow(m_playerNowID)) {
        // Past the end of a table that became shorter: the hero keeps the top level rather than
        // starting over.
        ENG_FAIL("saved hero level row " + std::to_string(m_playerNowID) + " is not in the level table");
        m_playerNowID = static_cast<int>(m_levels.size()) - 1;
    }
    // The upper limit is the larger of the two full-health values, so the default stays within
    // range even if the loaded row has less health. With 100 before and 300 after, values from 0
    // to 300 are accepted.
    m_playerHP =
        SavedValue::checked(SettingsKeys::kPlayerHP, hp, hpDefault, 0, std::max(hpDefault, getPlayerAllHP()));
    m_playerTili = readInt(SettingsKeys::kPlayerTiLi, SettingsKeys::kPlayerTiLiDefault, 0, kMaxCount);
}

// Copies one group into CGameData and leaves the flush to the caller, which lets save() write all
// groups with a single flush. Energy has no group.
void CPlayerInfo::stage(int which) const {
    CGameData* data = CGameData::getInstance();
    switch (which) {
    case kSaveHP:
        data->putData(SettingsKeys::kPlayerHP, m_playerHP);
        break;
    case kSaveAllMP:
        data->putData(SettingsKeys::kPlayerAllMP, m_playerAllMP);
        break;
    case kSaveExp:
        data->putData(SettingsKeys::kPlayerExp, m_playerExp);
        break;
    case kSaveNowID:
        data->putData(SettingsKeys::kPlayerNowID, m_playerNowID);
        break;
    case kSaveTili:
        data->putData(SettingsKeys::kPlayerTiLi, m_playerTili);
        break;
    case kSaveSkills:
        data->putData(SettingsKeys::kSkillId0, m_skillSlot1);
        data->putData(SettingsKeys::kSkillId1, m_skillSlot2);
        data->putData(SettingsKeys::kSkillId2, m_skillSlot0);
        break;
    case kSaveWuJin:
        data->putData(SettingsKeys::kWuJinOn, m_wuJinOn ? 1 : 0);
        break;
    default:
        break;
    }
}

// The flush runs even when the group number is unknown.
void CPlayerInfo::save(int which) {
    stage(which);
    CGameData::getInstance()->flushToUserDefault();
}

void CPlayerInfo::save() {
    for (int which : {kSaveSkills, kSaveAllMP, kSaveHP, kSaveExp, kSaveNowID, kSaveTili, kSaveWuJin})
        stage(which);
    CGameData::getInstance()->flushToUserDefault();
}
