/*
 * Keeps the guide steps and the player's progress through them. The rows are added first, then
 * load fills in the saved flags and the current index. stageShared stages the values common to the
 * whole guide, and both save methods call it before adding the flags of one row or of all. The
 * guideStart mark of a step is not saved.
 */
#include "TolvaData/CPlayerGuideInfo.h"

#include "TolvaData/CGameData.h"
#include "TolvaData/RecordList.h"
#include "TolvaData/SavedValue.h"
#include "TolvaData/SettingsKeys.h"

namespace keys = SettingsKeys;

void CPlayerGuideInfo::addPlayerGuideInfo(std::unique_ptr<_PlayerGuideInfo> record) {
    if (record)
        m_guideList.push_back(std::move(record));
}

_PlayerGuideInfo* CPlayerGuideInfo::getInfoById(int i) const {
    return recordAt(m_guideList, i, "Info/PlayerGuideInfo.csv");
}

std::vector<_PlayerGuideInfo*> CPlayerGuideInfo::getPlayerGuideInfo() const {
    return recordPointers(m_guideList);
}

void CPlayerGuideInfo::load() {
    m_playAnimation = SavedValue::readBool(keys::kPlayAnimation, keys::kPlayAnimationDefault);
    // With 5 rows the index may run from 0 to 4; with no rows there is no last step, so kMaxCount
    // is the limit.
    const int lastStep =
        m_guideList.empty() ? SavedValue::kMaxCount : static_cast<int>(m_guideList.size()) - 1;
    m_guideIndex = SavedValue::readInt(keys::kGuideIndex, keys::kGuideIndexDefault, 0, lastStep);
    m_guideOnType = SavedValue::readBool(keys::kGuideOnType, keys::kGuideOnTypeDefault);
    for (std::size_t i = 0; i < m_guideList.size(); ++i)
        m_guideList[i]->guideOn = SavedValue::readBool(keys::playerGuideFinish(static_cast<int>(i)),
                                                       keys::kPlayerGuideFinishDefault);
}

void CPlayerGuideInfo::stageShared() {
    CGameData* data = CGameData::getInstance();
    data->putData(keys::kPlayAnimation, m_playAnimation ? 1 : 0);
    data->putData(keys::kGuideIndex, m_guideIndex);
    data->putData(keys::kGuideOnType, m_guideOnType ? 1 : 0);
}

void CPlayerGuideInfo::save(int i) {
    stageShared();
    // For a row the table lacks, the shared values are still staged.
    if (const _PlayerGuideInfo* r = getInfoById(i))
        CGameData::getInstance()->putData(keys::playerGuideFinish(i), r->guideOn ? 1 : 0);
    CGameData::getInstance()->flushToUserDefault();
}

void CPlayerGuideInfo::save() {
    stageShared();
    for (std::size_t i = 0; i < m_guideList.size(); ++i)
        CGameData::getInstance()->putData(keys::playerGuideFinish(static_cast<int>(i)),
                                          m_guideList[i]->guideOn ? 1 : 0);
    CGameData::getInstance()->flushToUserDefault();
}

bool CPlayerGuideInfo::getGuideOn(int i) const {
    const _PlayerGuideInfo* r = getInfoById(i);
    return r && r->guideOn;
}

void CPlayerGuideInfo::setGuideOn(int i, bool on) {
    if (_PlayerGuideInfo* r = getInfoById(i)) {
        r->guideOn = on;
        // Staged at once, unlike the change in setGuideStart, which stays in memory.
        save(i);
    }
}

void CPlayerGuideInfo::setGuideIndex(int i) {
    m_guideIndex = i;
    // Row 0 serves to reach stageShared, which stages the index; the row's own flag is staged
    // again unchanged.
    save(0);
}

bool CPlayerGuideInfo::getGuideStart(int i) const {
    const _PlayerGuideInfo* r = getInfoById(i);
    return r && r->guideStart;
}

void CPlayerGuideInfo::setGuideStart(int i, bool start) {
    if (_PlayerGuideInfo* r = getInfoById(i))
        r->guideStart = start;
}
