#include "TolvaData/CSkillInfo.h"

#include "TolvaData/CGameData.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CTalentTreeInfo.h"
#include "TolvaData/RecordList.h"
#include "TolvaData/SettingsKeys.h"
#include "TolvaTools/CSingleton.h"
#include "engine/storage/UserDefault.h"

CSkillInfo::CSkillInfo() {
    // The destructor stages a full save, so the staging area must outlive this model.
    CGameData::getInstance();
}

CSkillInfo::~CSkillInfo() {
    save();
}

void CSkillInfo::addItemInfo(std::unique_ptr<_SkillInfo> skill) {
    if (skill)
        m_skills.push_back(std::move(skill));
}

std::vector<_SkillInfo*> CSkillInfo::getSkillInfo() const {
    return recordPointers(m_skills);
}

_SkillInfo* CSkillInfo::getSkillInfoById(int row) const {
    return recordAt(m_skills, row, "skill");
}

int CSkillInfo::getSkillID(int slot) const {
    return CSingleton<CPlayerInfo>::getInstance()->getSkillID(slot);
}

int CSkillInfo::getSkillLevel(int slot) const {
    const _SkillInfo* skill = getSkillInfoById(getSkillID(slot));
    return skill != nullptr ? skill->level : 0;
}

void CSkillInfo::addLevelUPSkill(int slot, int delta) {
    CSingleton<CPlayerInfo>::getInstance()->setSkillID(slot, getSkillID(slot) + delta);
}

int CSkillInfo::getSkillExpMP(int row) const {
    const _SkillInfo* skill = getSkillInfoById(row);
    if (skill == nullptr)
        return 0;
    const int cost = skill->energyCost;
    const CTalentTreeInfo* talents = CSingleton<CTalentTreeInfo>::getInstance();
    if (!talents->getTalentOn(kTalentCheapSkills))
        return cost;
    // Dividing by -100 truncates toward zero, so the saving rounds down and the cost up.
    return cost + cost * talents->getTalentTreeInfoById(kTalentCheapSkills)->effect1 / -100;
}

void CSkillInfo::setNowUseSkillType(int type) {
    m_nowUseSkillType = type;
    save();
}

void CSkillInfo::load() {
    const auto& store = eng::UserDefault::instance();
    m_nowUseSkill = store.getIntegerForKey(SettingsKeys::kNowUseSkill, SettingsKeys::kNowUseSkillDefault);
    m_nowUseSkillType =
        store.getIntegerForKey(SettingsKeys::kNowUseSkillType, SettingsKeys::kNowUseSkillTypeDefault);
}

void CSkillInfo::save() {
    CGameData* data = CGameData::getInstance();
    data->putData(SettingsKeys::kNowUseSkill, m_nowUseSkill);
    data->putData(SettingsKeys::kNowUseSkillType, m_nowUseSkillType);
    data->flushToUserDefault();
}
