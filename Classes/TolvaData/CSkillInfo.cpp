/*
 * Owns the skill table and the choice of skill for battle, while the row in each hero slot lives
 * in CPlayerInfo. Level, cost and upgrades therefore go from a slot to a row through the hero
 * model and then to the record here. load() may correct the hero's slots, so CPlayerInfo must have
 * loaded its own state first; otherwise its initial zeros would be checked and could be replaced
 * and saved.
 */
#include "TolvaData/CSkillInfo.h"

#include "TolvaData/CGameData.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CTalentTreeInfo.h"
#include "TolvaData/RecordList.h"
#include "TolvaData/SavedValue.h"
#include "TolvaData/SettingsKeys.h"
#include "TolvaTools/CSingleton.h"
#include "engine/base/Log.h"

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

// An upgrade is a move within the table: row 12 with a delta of 1 becomes row 13. This relies on
// the levels of one skill standing in consecutive rows. The hero model saves the change.
void CSkillInfo::addLevelUPSkill(int slot, int delta) {
    CSingleton<CPlayerInfo>::getInstance()->setSkillID(slot, getSkillID(slot) + delta);
}

// With a cost of 25 and an effect of 10, 250 / -100 gives -2, so the cast costs 23.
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
    // Without a table the last row is unknown, so only the general count limit applies.
    const int last = m_skills.empty() ? SavedValue::kMaxCount : static_cast<int>(m_skills.size()) - 1;
    m_nowUseSkill =
        SavedValue::readInt(SettingsKeys::kNowUseSkill, SettingsKeys::kNowUseSkillDefault, 0, last);
    // The type also serves as the slot number in getChosenSkill(), so it has to stay within 0 to
    // 2.
    m_nowUseSkillType = SavedValue::readInt(
        SettingsKeys::kNowUseSkillType, SettingsKeys::kNowUseSkillTypeDefault, kSkillRecolour, kSkillSlash);
    if (!m_skills.empty())
        checkHeroSlots();
}

// A slot holds a level of its own skill: the one its first-start row belongs to.
void CSkillInfo::checkHeroSlots() const {
    const struct {
        int slot;
        const char* key;
        int firstRow;
    } slots[] = {{1, SettingsKeys::kSkillId0, SettingsKeys::kSkillId0Default},
                 {2, SettingsKeys::kSkillId1, SettingsKeys::kSkillId1Default},
                 {0, SettingsKeys::kSkillId2, SettingsKeys::kSkillId2Default}};
    // Looks a row up without a report, since a bad saved row is an expected case here.
    const auto rowOf = [this](int row) {
        return row >= 0 && row < static_cast<int>(m_skills.size()) ? m_skills[static_cast<size_t>(row)].get()
                                                                   : nullptr;
    };
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    for (const auto& s : slots) {
        const int row = hero->getSkillID(s.slot);
        const _SkillInfo* first = rowOf(s.firstRow);
        const _SkillInfo* saved = rowOf(row);
        // Rows of one skill share its name, so an equal name accepts any level of it. If the
        // first-start row itself is not in the table there is nothing to compare with, and the
        // slot is left alone.
        if (first == nullptr || (saved != nullptr && saved->name == first->name))
            continue;
        eng::log("saved %s = %d is not a level of the skill \"%s\"; using %d", s.key, row,
                 first->name.c_str(), s.firstRow);
        hero->setSkillID(s.slot, s.firstRow);
    }
}

void CSkillInfo::save() {
    CGameData* data = CGameData::getInstance();
    data->putData(SettingsKeys::kNowUseSkill, m_nowUseSkill);
    data->putData(SettingsKeys::kNowUseSkillType, m_nowUseSkillType);
    data->flushToUserDefault();
}
