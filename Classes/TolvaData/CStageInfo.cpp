/*
 * Tracks how far the player has come through the stages: the furthest one open, the star grade of
 * each and its share-reward flag. Grades live in the stage records and flags in a parallel vector,
 * both indexed by stage row. All rows must be added before load(), which writes the saved values
 * into them. Each setter that changes saved state stages it in CGameData and flushes it.
 */
#include "TolvaData/CStageInfo.h"

#include "TolvaData/CGameData.h"
#include "TolvaData/RecordList.h"
#include "TolvaData/SavedValue.h"
#include "TolvaData/SettingsKeys.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

#include <algorithm>
#include <string>

namespace {
// Star grades run from 0 (one star) to 2 (three stars).
constexpr int kTopStar = 2;
} // namespace

void CStageInfo::addStageInfo(std::unique_ptr<_StageInfo> stage) {
    if (!stage)
        return;
    m_stages.push_back(std::move(stage));
    // Keeps the flags as long as the stage list; the other methods check an index against the
    // stages alone and then use it on both.
    m_shareRewardOn.push_back(false);
}

std::vector<_StageInfo*> CStageInfo::getStageInfo() const {
    return recordPointers(m_stages);
}

_StageInfo* CStageInfo::getStageInfoById(int stage) const {
    return recordAt(m_stages, stage, "stage");
}

void CStageInfo::setCurrnetStage(int stage) {
    if (stage < 0 || stage >= static_cast<int>(m_stages.size()))
        return;
    m_currentStage = stage;
    // The argument is a stage row, not a field group as in CPlayerInfo. The open stage is staged
    // by every save, so row 0 merely goes along.
    save(0);
}

void CStageInfo::addCurrnetStage(int delta) {
    if (delta <= 0)
        return;
    // Clearing the last stage leaves the index in place: with 30 stages, 29 + 1 stays 29.
    m_currentStage = std::min(m_currentStage + delta, static_cast<int>(m_stages.size()) - 1);
    save(0);
}

int CStageInfo::getStageStar(int stage) const {
    const _StageInfo* info = getStageInfoById(stage);
    return info != nullptr ? info->star : SettingsKeys::kStageStarDefault;
}

// Overwrites the grade even with a lower one; setStageNowStar() is the one that keeps the best.
void CStageInfo::setStageStar(int stage, int star) {
    _StageInfo* info = getStageInfoById(stage);
    if (info == nullptr)
        return;
    info->star = star;
    save(stage);
}

// The grade of this run is kept in any case, but the record of the clicked stage only takes it
// when it is not lower: a 1 after a 2 leaves the 2.
void CStageInfo::setStageNowStar(int star) {
    m_stageNowStar = star;
    _StageInfo* info = getStageInfoById(m_clickStage);
    if (info == nullptr || star < info->star)
        return;
    info->star = star;
    save(m_clickStage);
}

int CStageInfo::getStageAllStar() const {
    int stars = 0;
    for (const auto& info : m_stages) {
        // Grades start at 0 for one star, hence the + 1, and a negative grade counts for nothing:
        // grades 0, 2 and -1 give 1 + 3 + 0 = 4.
        if (info->star >= 0)
            stars += info->star + 1;
    }
    return stars;
}

bool CStageInfo::getShareRewardOn(int stage) const {
    return getStageInfoById(stage) != nullptr && m_shareRewardOn[static_cast<size_t>(stage)];
}

void CStageInfo::setShareRewardOn(int stage, bool on) {
    if (getStageInfoById(stage) == nullptr)
        return;
    m_shareRewardOn[static_cast<size_t>(stage)] = on;
    save(stage);
}

void CStageInfo::load() {
    m_currentStage = eng::UserDefault::instance().getIntegerForKey(SettingsKeys::kCurrentStage,
                                                                   SettingsKeys::kCurrentStageDefault);
    // Signed on purpose: an empty table gives -1, which skips the upper check and the loop below.
    const int last = static_cast<int>(m_stages.size()) - 1;
    if (m_currentStage < 0) {
        m_currentStage = SavedValue::checked(SettingsKeys::kCurrentStage, m_currentStage,
                                             SettingsKeys::kCurrentStageDefault, 0, std::max(last, 0));
    } else if (last >= 0 && m_currentStage > last) {
        // Past the end of a table that became shorter: the player keeps the last stage open.
        ENG_FAIL("saved unlocked stage " + std::to_string(m_currentStage) + " is not in the stage table");
        m_currentStage = last;
    }
    for (int i = 0; i <= last; ++i) {
        m_stages[static_cast<size_t>(i)]->star =
            SavedValue::readInt(SettingsKeys::stageStar(i), SettingsKeys::kStageStarDefault, -1, kTopStar);
        m_shareRewardOn[static_cast<size_t>(i)] =
            SavedValue::readBool(SettingsKeys::weiXinOn(i), SettingsKeys::kWeiXinOnDefault);
    }
}

// The row must exist, as it is used here unchecked; both save methods make sure of that. The flag
// is stored as 1 or 0.
void CStageInfo::stageRow(int row) const {
    CGameData* data = CGameData::getInstance();
    data->putData(SettingsKeys::stageStar(row), m_stages[static_cast<size_t>(row)]->star);
    data->putData(SettingsKeys::weiXinOn(row), m_shareRewardOn[static_cast<size_t>(row)] ? 1 : 0);
}

void CStageInfo::save(int stage) {
    CGameData* data = CGameData::getInstance();
    data->putData(SettingsKeys::kCurrentStage, m_currentStage);
    // A row outside the table still saves the open stage.
    if (getStageInfoById(stage) != nullptr)
        stageRow(stage);
    data->flushToUserDefault();
}

void CStageInfo::save() {
    CGameData* data = CGameData::getInstance();
    data->putData(SettingsKeys::kCurrentStage, m_currentStage);
    for (size_t i = 0; i < m_stages.size(); ++i)
        stageRow(static_cast<int>(i));
    data->flushToUserDefault();
}
