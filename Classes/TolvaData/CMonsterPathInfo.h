#pragma once
// The skeleton files of every monster, by row of the monster-skeleton table.

#include "TolvaData/MonsterPathInfoRecord.h"

#include <memory>
#include <vector>

class CMonsterPathInfo {
public:
    virtual ~CMonsterPathInfo() = default;

    void addMonsterPathInfo(std::unique_ptr<_MonsterPathInfo> info);
    std::vector<_MonsterPathInfo*> getMonsterPathInfo() const;
    // Null (and an assertion report) for a row the table does not have.
    _MonsterPathInfo* getMonsterPathInfoById(int row) const;

private:
    std::vector<std::unique_ptr<_MonsterPathInfo>> m_monsterPathInfo;
};
