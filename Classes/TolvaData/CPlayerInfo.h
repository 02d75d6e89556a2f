#pragma once
// The hero model: level, health, energy, experience, stamina, skill slots, the endless-mode unlock and
// the flags through which the battle and the results screen tell each other how a stage ended.

#include "TolvaData/PlayerInfoRecord.h"

#include <memory>
#include <vector>

class CPlayerInfo {
public:
    CPlayerInfo();
    ~CPlayerInfo();
    CPlayerInfo(const CPlayerInfo&) = delete;
    CPlayerInfo& operator=(const CPlayerInfo&) = delete;

    void addPlayerInfo(std::unique_ptr<_PlayerInfo> level);
    std::vector<_PlayerInfo*> getPlayerInfo() const;
    // Null, with a report, for a row the level table does not have.
    _PlayerInfo* getPlayerInfoById(int row) const;

    int getPlayerNowID() const { return m_playerNowID; }
    void setPlayerNowID(int row);
    int getPlayerLevel() const;
    void setPlayerLevel(int level);
    // A level-up that would leave the table changes nothing.
    void addPlayerLevel(int n);

    int getPlayerAllHP() const;
    int getPlayerHP() const { return m_playerHP; }
    void setPlayerHP(int hp);
    void addPlayerHP(int delta);

    // Energy is clamped to the capacity before talents and is not saved.
    int getPlayerMP() const { return m_playerMP; }
    void setPlayerMP(int mp);
    void addPlayerMP(int delta);
    int getPlayerAllMP() const;
    void setPlayerAllMP(int capacity);
    void addPlayerAllMP(int delta);

    int getPlayerExp() const { return m_playerExp; }
    void setPlayerExp(int exp);
    void addPlayerExp(int delta);

    int getPlayerBaseAtk() const;
    // One hit: type 1 is the bravery attack, type 2 the energy overflow; bloodCount feeds the blood
    // sacrifice. The battle passes those only when the talents apply.
    int getPlayerAtk(int type, int bloodCount) const;

    // The limit of 10 is the callers' (menu clock, shop).
    int getPlayerTili() const { return m_playerTili; }
    void setPlayerTili(int tili);
    void addPlayerTili(int delta);

    int getSkillID(int slot) const;
    void setSkillID(int slot, int row);

    void setWinGame(bool on) { m_winGame = on; }
    bool getWinGame() const { return m_winGame; }
    void setLoseGame(bool on) { m_loseGame = on; }
    bool getLoseGame() const { return m_loseGame; }
    void setPlayerDie(bool on) { m_playerDie = on; }
    bool getPlayerDie() const { return m_playerDie; }
    void setDaoGuangEnd(bool on) { m_daoGuangEnd = on; }
    bool getDaoGuangEnd() const { return m_daoGuangEnd; }
    void setRestartGame(bool on) { m_restartGame = on; }
    bool getRestartGame() const { return m_restartGame; }

    // Endless mode opens when the last stage is cleared.
    bool getWuJinOn() const { return m_wuJinOn; }
    void setWuJinOn(bool on);
    void loadWuJin();

    void load();
    // Stages one field group: 0 health, 1 energy capacity, 3 experience, 4 level row, 5 stamina,
    // 8 the three skill slots, 9 the endless-mode flag.
    void save(int which);
    void save();

private:
    void stage(int which) const;
    bool hasLevelRow(int row) const { return row >= 0 && row < static_cast<int>(m_levels.size()); }

    bool m_winGame = false;
    bool m_loseGame = false;
    int m_playerNowID = 0;
    int m_playerHP = 0;
    int m_playerMP = 0;
    int m_playerAllMP = 0;
    int m_playerExp = 0;
    bool m_playerDie = false;
    int m_skillSlot1 = 0;
    int m_skillSlot2 = 0;
    int m_skillSlot0 = 0;
    std::vector<std::unique_ptr<_PlayerInfo>> m_levels;
    bool m_daoGuangEnd = true;
    int m_playerTili = 0;
    bool m_restartGame = false;
    bool m_wuJinOn = false;
};
