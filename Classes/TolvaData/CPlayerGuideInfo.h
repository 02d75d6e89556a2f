#pragma once
// The tutorial steps and what the player has done of them.

#include "TolvaData/PlayerGuideInfoRecord.h"

#include <memory>
#include <vector>

class CPlayerGuideInfo {
public:
    void addPlayerGuideInfo(std::unique_ptr<_PlayerGuideInfo> record);
    // The step at position i; null (with a report) past the end.
    _PlayerGuideInfo* getInfoById(int i) const;
    std::vector<_PlayerGuideInfo*> getPlayerGuideInfo() const;

    void load();
    // Stages the shared flags and the step's own flag; save() every step's.
    void save(int i);
    void save();

    bool getGuideOn(int i) const;
    void setGuideOn(int i, bool on);
    int getGuideIndex() const { return m_guideIndex; }
    void setGuideIndex(int i);
    bool getGuideStart(int i) const;
    void setGuideStart(int i, bool start);
    bool getPlayAnimation() const { return m_playAnimation; }
    bool getGuideOnType() const { return m_guideOnType; }

private:
    void stageShared();

    std::vector<std::unique_ptr<_PlayerGuideInfo>> m_guideList;
    int m_guideIndex = 0;
    bool m_playAnimation = false;
    bool m_guideOnType = false;
};
