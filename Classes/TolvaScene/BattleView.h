#pragma once
// The battle as the harness (state dump, board bot, stage report) and the tests read it: a read-only
// window on the battle's state, so that the battle keeps no accessors that only they would use.

#include "TolvaScene/MainClearScene.h"

class BattleView {
public:
    explicit BattleView(const MainClearScene& battle) : m_battle(battle) {}
    explicit BattleView(const MainClearScene* battle) : m_battle(*battle) {}

    // The fight and its end.
    const _StageInfo* getStage() const { return m_battle.m_stageInfo; }
    int getEndReason() const { return m_battle.m_endReason; }
    bool getGameOver() const { return m_battle.m_gameOver; }
    int getGradeNum() const { return m_battle.m_gradeNum; }
    int getActionTick() const { return m_battle.m_actionTick; }
    int getHurtCount() const { return m_battle.m_hurtCount; }
    int getBattleSeconds() const { return m_battle.m_battleSeconds; }
    int getStepCount() const { return m_battle.m_stepCount; }
    // Moves left on a stage that counts moves; -1 on one that does not.
    int getMovesLeft() const;
    // What each goal of the stage still asks for, as its panel counts it: clear key and count left.
    std::vector<std::pair<int, int>> getGoalsLeft() const;
    // Action ticks (0.1 s) between the monster's attacks; 0 on a stage where it attacks after every move.
    int getMonsterAttackEvery() const;
    // Action ticks to the monster's next attack; -1 before the first damage starts the clock, or where it
    // attacks after every move.
    int getMonsterAttackIn() const;
    bool getSkillBusy() const { return m_battle.m_skillBusy; }
    bool getSkillDone() const { return m_battle.m_skillDone; }
    const std::vector<int>& getSkillCells() const { return m_battle.m_skillCells; }
    const std::vector<int>& getLineSkillCells() const { return m_battle.m_lineSkillCells; }

    // The HUD.
    eng::SkeletonAnimation* getHeroSpine() const { return m_battle.m_heroSpine; }
    eng::SkeletonAnimation* getMonsterSpine() const { return m_battle.m_monsterSpine; }
    eng::ui::Widget* getUiRoot() const { return m_battle.m_uiRoot; }
    const std::vector<eng::ui::Text*>& getGoalLabels() const { return m_battle.m_goalLabels; }

    // The board probe.
    eng::Vec2 getBoardOrigin() const { return m_battle.m_boardOrigin; }
    int getColorCount() const { return m_battle.m_colorCount; }
    int getMaxComb() const { return m_battle.m_maxComb; }
    bool getCanSwap() const { return m_battle.m_canSwap; }
    bool getTipsShown() const { return m_battle.m_tipsShown; }
    int getIceTotalNum() const { return m_battle.m_iceTotalNum; }
    const RandTable& getRandTable() const { return m_battle.m_randTable; }
    int getRandType() const { return m_battle.m_randType; }
    int getRecolorIndex() const { return m_battle.m_recolorIndex; }
    const std::map<int, GemList>& getTipsMap() const { return m_battle.m_tipsMap; }
    const std::vector<eng::Ptr<eng::Node>>& getTipsEffects() const { return m_battle.m_tipsEffects; }
    const std::map<int, int>& getClearTotals() const { return m_battle.m_clearTotals; }
    const MoveLimit& getMoveLimit() const { return m_battle.m_moveLimit; }
    // The spot a tutorial step over the board leaves open to touches; empty while no step shields it.
    eng::Rect getGuideSpot() const;

private:
    const MainClearScene& m_battle;
};
