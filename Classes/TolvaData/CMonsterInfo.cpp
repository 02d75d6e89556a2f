/*
 * Owns the monster records and changes battle values in them directly. Each per-row method looks
 * the record up by row, then reads or writes one field. The setters for attack, health and level
 * refuse values below their minimum, while the add methods sum through saturatedSum. The current
 * monster's row is kept apart and serves here to find the attack interval.
 */
#include "TolvaData/CMonsterInfo.h"

#include "TolvaData/RecordList.h"

#include <algorithm>
#include <climits>

namespace {
// Counters add in a wider type so a huge delta saturates instead of overflowing.
int saturatedSum(int a, int b) {
    // 2147483647 + 1 is 2147483648 in long long, which clamp brings back to 2147483647; in int the
    // sum would be undefined.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}
} // namespace

void CMonsterInfo::addMonsterInfo(std::unique_ptr<_MonsterInfo> info) {
    if (info)
        m_monsterInfo.push_back(std::move(info));
}

std::vector<_MonsterInfo*> CMonsterInfo::getMonsterInfo() const {
    return recordPointers(m_monsterInfo);
}

_MonsterInfo* CMonsterInfo::getMonsterInfoById(int row) const {
    return recordAt(m_monsterInfo, row, "monster");
}

void CMonsterInfo::setMonsterAtk(int row, int atk) {
    if (atk <= 0)
        return;
    if (auto* info = getMonsterInfoById(row))
        info->atk = atk;
}

void CMonsterInfo::addMonsterAtk(int row, int delta) {
    if (auto* info = getMonsterInfoById(row))
        info->atk = saturatedSum(info->atk, delta);
}

int CMonsterInfo::getMonsterAtk(int row) const {
    const auto* info = getMonsterInfoById(row);
    return info ? info->atk : 0;
}

void CMonsterInfo::setMonsterHP(int row, int hp) {
    if (hp <= 0)
        return;
    if (auto* info = getMonsterInfoById(row))
        info->hp = hp;
}

void CMonsterInfo::addMonsterHP(int row, int delta) {
    // Health 30 with delta -50 gives -20, stored as 0. The dead flag is not touched and maxHP is
    // no upper limit here.
    if (auto* info = getMonsterInfoById(row))
        info->hp = std::max(0, saturatedSum(info->hp, delta));
}

int CMonsterInfo::getMonsterHP(int row) const {
    const auto* info = getMonsterInfoById(row);
    return info ? info->hp : 0;
}

int CMonsterInfo::getMonsterAllHP(int row) const {
    const auto* info = getMonsterInfoById(row);
    // Comes from the table and is not moved by the health methods.
    return info ? info->maxHP : 0;
}

void CMonsterInfo::setMonsterDie(int row, bool dead) {
    if (auto* info = getMonsterInfoById(row))
        info->dead = dead;
}

bool CMonsterInfo::getMonsterDie(int row) const {
    const auto* info = getMonsterInfoById(row);
    return info && info->dead;
}

void CMonsterInfo::setLevel(int row, int level) {
    if (level < 0)
        return;
    if (auto* info = getMonsterInfoById(row))
        info->level = level;
}

void CMonsterInfo::addLevel(int row, int delta) {
    if (auto* info = getMonsterInfoById(row))
        info->level = saturatedSum(info->level, delta);
}

int CMonsterInfo::getLevel(int row) const {
    const auto* info = getMonsterInfoById(row);
    return info ? info->level : 0;
}

int CMonsterInfo::getMonsterAtkTime() const {
    // Row 0 is used until setNowMonsterID names another.
    const auto* info = getMonsterInfoById(m_nowMonsterID);
    return info ? info->atkTime : 0;
}
