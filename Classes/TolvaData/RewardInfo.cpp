/*
 * Holds the reward records and saves which were opened, using the row position both for lookup and
 * in the saved key. Setting a flag saves that row at once, while the destructor writes all of them
 * again.
 */
#include "TolvaData/RewardInfo.h"

#include "TolvaData/CGameData.h"
#include "TolvaData/RecordList.h"
#include "TolvaData/SavedValue.h"
#include "TolvaData/SettingsKeys.h"

RewardInfo::RewardInfo() {
    // The destructor stages a full save, so the staging area must outlive this model.
    CGameData::getInstance();
}

RewardInfo::~RewardInfo() {
    save();
}

void RewardInfo::addRewardInfo(std::unique_ptr<_Reward> reward) {
    if (reward)
        m_rewards.push_back(std::move(reward));
}

std::vector<_Reward*> RewardInfo::getRewardInfo() const {
    return recordPointers(m_rewards);
}

_Reward* RewardInfo::getRewardInfoById(int row) const {
    return recordAt(m_rewards, row, "reward");
}

bool RewardInfo::getOpenOn(int row) const {
    const _Reward* reward = getRewardInfoById(row);
    return reward != nullptr && reward->openOn;
}

// An unknown row changes and saves nothing.
void RewardInfo::setOpenOn(int row, bool on) {
    _Reward* reward = getRewardInfoById(row);
    if (reward == nullptr)
        return;
    reward->openOn = on;
    save(row);
}

// Must run after the records are added and before a full save; otherwise their initial false would
// be written over the stored flags.
void RewardInfo::load() {
    for (size_t row = 0; row < m_rewards.size(); ++row)
        m_rewards[row]->openOn = SavedValue::readBool(SettingsKeys::rewardOpenOn(static_cast<int>(row)),
                                                      SettingsKeys::kRewardOpenOnDefault);
}

// For a row outside the table no value is staged, but the flush still runs and writes whatever was
// staged earlier.
void RewardInfo::save(int row) {
    CGameData* data = CGameData::getInstance();
    if (const _Reward* reward = getRewardInfoById(row))
        data->putData(SettingsKeys::rewardOpenOn(row), reward->openOn ? 1 : 0);
    data->flushToUserDefault();
}

void RewardInfo::save() {
    CGameData* data = CGameData::getInstance();
    for (size_t row = 0; row < m_rewards.size(); ++row)
        data->putData(SettingsKeys::rewardOpenOn(static_cast<int>(row)), m_rewards[row]->openOn ? 1 : 0);
    data->flushToUserDefault();
}
