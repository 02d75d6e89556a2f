#pragma once
// The skill table, the skill chosen for the next battle and the flags of the skills running in a battle.
// Slots hold skill rows; upgrading a skill moves its slot to the next row.

#include "TolvaData/SkillInfoRecord.h"

#include <memory>
#include <vector>

// The skill kinds, as the preparation screen numbers its slots.
enum SkillKind { kSkillRecolour = 0, kSkillClearAll = 1, kSkillSlash = 2 };

class CSkillInfo {
public:
    CSkillInfo();
    ~CSkillInfo();
    CSkillInfo(const CSkillInfo&) = delete;
    CSkillInfo& operator=(const CSkillInfo&) = delete;

    void addItemInfo(std::unique_ptr<_SkillInfo> skill);
    std::vector<_SkillInfo*> getSkillInfo() const;
    // Null, with a report, for a row the skill table does not have.
    _SkillInfo* getSkillInfoById(int row) const;

    // The hero's skill row in a slot.
    int getSkillID(int slot) const;
    int getSkillLevel(int slot) const;
    void addLevelUPSkill(int slot, int delta);
    // Energy needed to cast the skill of that row, cheaper with its talent.
    int getSkillExpMP(int row) const;

    int getNowUseSkillType() const { return m_nowUseSkillType; }
    void setNowUseSkillType(int type);
    // The record of the hero's row of the chosen kind (null, with a report, when the table lacks it) and
    // the energy a cast of it takes.
    const _SkillInfo* getChosenSkill() const { return getSkillInfoById(getSkillID(m_nowUseSkillType)); }
    int getChosenSkillCost() const { return getSkillExpMP(getSkillID(m_nowUseSkillType)); }

    // The board-wide clear, the multi-slash and the recolouring are running.
    void setSkillOn_1(bool on) { m_skillOn1 = on; }
    bool getSkillOn_1() const { return m_skillOn1; }
    void setSkillOn_2(bool on) { m_skillOn2 = on; }
    bool getSkillOn_2() const { return m_skillOn2; }
    void setSkillOn_3(bool on) { m_skillOn3 = on; }
    bool getSkillOn_3() const { return m_skillOn3; }

    void load();
    void save();

private:
    void checkHeroSlots() const;

    // Kept and saved; nothing in play changes it.
    int m_nowUseSkill = 20;
    int m_nowUseSkillType = 0;
    bool m_skillOn1 = false;
    bool m_skillOn2 = false;
    bool m_skillOn3 = false;
    std::vector<std::unique_ptr<_SkillInfo>> m_skills;
};
