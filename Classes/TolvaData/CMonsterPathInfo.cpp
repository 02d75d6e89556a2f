/*
 * Owns the skeleton records in the order they were added and lends them out as raw pointers, all
 * together or one by row.
 */
#include "TolvaData/CMonsterPathInfo.h"

#include "TolvaData/RecordList.h"

void CMonsterPathInfo::addMonsterPathInfo(std::unique_ptr<_MonsterPathInfo> info) {
    if (info)
        m_monsterPathInfo.push_back(std::move(info));
}

std::vector<_MonsterPathInfo*> CMonsterPathInfo::getMonsterPathInfo() const {
    return recordPointers(m_monsterPathInfo);
}

_MonsterPathInfo* CMonsterPathInfo::getMonsterPathInfoById(int row) const {
    return recordAt(m_monsterPathInfo, row, "monster skeleton");
}
