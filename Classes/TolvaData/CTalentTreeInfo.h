#pragma once
// The talent tree: which talents are lit. The talent's row in the table is its number.

#include "TolvaData/TalentTreeInfoRecord.h"

class CItemInfo;

#include <memory>
#include <vector>

// Talent numbers; the rules that read a talent name it here, the tree screen walks all rows.
enum _TalentID : int {
    kTalentComboDamage = 0,
    kTalentLongCombo = 1,
    kTalentKeepCombo = 2,
    kTalentClearReward = 3,
    kTalentHealthAttack = 4,
    kTalentBravery = 5,
    kTalentEndBonus = 7,
    kTalentBloodSacrifice = 8,
    kTalentLastStand = 9,
    kTalentHumble = 10,
    kTalentShield = 13,
    kTalentShieldStrike = 14,
    kTalentStartEnergy = 15,
    kTalentEnergyCapacity = 16,
    kTalentFullEnergy = 17,
    kTalentCheapSkills = 18,
    kTalentEnergyOverflow = 19,
};

class CTalentTreeInfo {
public:
    void addTalentTreeInfo(std::unique_ptr<_TalentTreeInfo> talent);
    std::vector<_TalentTreeInfo*> getTalentTreeInfo() const;
    // Null, with a report, for a talent the table lacks.
    _TalentTreeInfo* getTalentTreeInfoById(_TalentID id) const;

    // A talent the table lacks is unlit.
    bool getTalentOn(_TalentID id) const;
    void setTalentOn(_TalentID id, bool on);

    // Lights every talent whose conditions hold: the star total reached, and for a talent that needs
    // items, the items paid from the inventory. Items are paid once, the first time the stars allow it;
    // the payment is saved ("TalentPaid%d"), so later menus and later runs light the talent for free.
    void lightTalents(int starTotal, CItemInfo& items);

    void load();
    void save();
    void save(_TalentID id);

private:
    std::vector<std::unique_ptr<_TalentTreeInfo>> m_talents;
};
