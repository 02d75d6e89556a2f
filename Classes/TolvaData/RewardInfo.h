#pragma once
// The reward records and which of them were taken.

#include "TolvaData/RewardRecord.h"

#include <memory>
#include <vector>

class RewardInfo {
public:
    RewardInfo();
    virtual ~RewardInfo();
    RewardInfo(const RewardInfo&) = delete;
    RewardInfo& operator=(const RewardInfo&) = delete;

    void addRewardInfo(std::unique_ptr<_Reward> reward);
    std::vector<_Reward*> getRewardInfo() const;
    // Null, with a report, for a reward the table does not have.
    _Reward* getRewardInfoById(int row) const;

    bool getOpenOn(int row) const;
    void setOpenOn(int row, bool on);
    // Read by the stage map; nothing sets it during play.
    bool getRewardOn() const { return m_rewardOn; }
    void setRewardOn(bool on) { m_rewardOn = on; }

    void load();
    void save(int row);
    void save();

private:
    std::vector<std::unique_ptr<_Reward>> m_rewards;
    bool m_rewardOn = false;
};
