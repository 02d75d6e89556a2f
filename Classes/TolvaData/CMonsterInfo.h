#pragma once
// The monster table and the running battle's monster: health, attack, level and death are changed in
// the records themselves and are not restored between battles.

#include "TolvaData/MonsterInfoRecord.h"

#include <memory>
#include <vector>

class CMonsterInfo {
public:
    virtual ~CMonsterInfo() = default;

    void addMonsterInfo(std::unique_ptr<_MonsterInfo> info);
    std::vector<_MonsterInfo*> getMonsterInfo() const;
    // Null (and an assertion report) for a row the table does not have; every per-row call below
    // answers such a row with 0 or false and changes nothing.
    _MonsterInfo* getMonsterInfoById(int row) const;

    void setNowMonsterID(int row) { m_nowMonsterID = row; }
    int getNowMonsterID() const { return m_nowMonsterID; }

    // Only a positive attack is taken.
    void setMonsterAtk(int row, int atk);
    void addMonsterAtk(int row, int delta);
    int getMonsterAtk(int row) const;

    // Only a positive health is taken; adding never leaves it below 0.
    void setMonsterHP(int row, int hp);
    void addMonsterHP(int row, int delta);
    int getMonsterHP(int row) const;
    int getMonsterAllHP(int row) const;

    void setMonsterDie(int row, bool dead);
    bool getMonsterDie(int row) const;

    // Only a level of 0 or more is taken.
    void setLevel(int row, int level);
    void addLevel(int row, int delta);
    int getLevel(int row) const;

    void setMonsterAtkType(int type) { m_monsterAtkType = type; }
    int getMonsterAtkType() const { return m_monsterAtkType; }

    // The attack interval of the running battle's monster.
    int getMonsterAtkTime() const;

private:
    int m_nowMonsterID = 0;
    int m_monsterAtkType = 0;
    std::vector<std::unique_ptr<_MonsterInfo>> m_monsterInfo;
};
