#pragma once
// Progress through the stages: best stars, the highest stage unlocked, the stage selected on the map,
// share rewards taken, and what the map does after a battle.

#include "TolvaData/StageInfoRecord.h"

#include <memory>
#include <vector>

class CStageInfo {
public:
    void addStageInfo(std::unique_ptr<_StageInfo> stage);
    std::vector<_StageInfo*> getStageInfo() const;
    // Null, with a report, for a stage the table does not have.
    _StageInfo* getStageInfoById(int stage) const;
    // The first argument is not used.
    _StageInfo* getStageInfoByStageNum(int, int stage) const { return getStageInfoById(stage); }

    // Both keep the unlocked stage inside the table.
    int getCurrnetStage() const { return m_currentStage; }
    void setCurrnetStage(int stage);
    void addCurrnetStage(int delta);

    int getClickStage() const { return m_clickStage; }
    void setClickStage(int stage) { m_clickStage = stage; }

    // -1 not cleared, 0 to 2 for one to three stars.
    int getStageStar(int stage) const;
    void setStageStar(int stage, int star);
    // The selected stage keeps its best grade; a worse result is only remembered here.
    int getStageNowStar() const { return m_stageNowStar; }
    void setStageNowStar(int star);
    int getStageAllStar() const;

    // 0 nothing, 1 reopen the preparation screen, 2 open it on the newest stage.
    int getNewStageOpen() const { return m_newStageOpen; }
    void setNewStageOpen(int open) { m_newStageOpen = open; }
    int getGameGradeNum() const { return m_gameGradeNum; }
    void setGameGradeNum(int grade) { m_gameGradeNum = grade; }

    bool getShareRewardOn(int stage) const;
    void setShareRewardOn(int stage, bool on);

    void load();
    // The unlocked stage and the keys of one stage.
    void save(int stage);
    void save();

private:
    void stageRow(int row) const;

    int m_currentStage = -1;
    int m_clickStage = 0;
    std::vector<std::unique_ptr<_StageInfo>> m_stages;
    int m_stageNowStar = -1;
    int m_newStageOpen = 0;
    int m_gameGradeNum = 0;
    std::vector<bool> m_shareRewardOn;
};
