/*
 * Keeps the talent records and decides which are lit. Row position serves as talent number and as
 * the number in the saved keys, so reordering the table would attach saved flags to other talents.
 * Changes go into the record first and are then staged in CGameData and flushed.
 */
#include "TolvaData/CTalentTreeInfo.h"

#include "TolvaData/CGameData.h"
#include "TolvaData/CItemInfo.h"
#include "TolvaData/RecordList.h"
#include "TolvaData/SavedValue.h"
#include "TolvaData/SettingsKeys.h"

void CTalentTreeInfo::addTalentTreeInfo(std::unique_ptr<_TalentTreeInfo> talent) {
    if (talent)
        m_talents.push_back(std::move(talent));
}

std::vector<_TalentTreeInfo*> CTalentTreeInfo::getTalentTreeInfo() const {
    return recordPointers(m_talents);
}

_TalentTreeInfo* CTalentTreeInfo::getTalentTreeInfoById(_TalentID id) const {
    return recordAt(m_talents, id, "talent");
}

bool CTalentTreeInfo::getTalentOn(_TalentID id) const {
    const _TalentTreeInfo* talent = getTalentTreeInfoById(id);
    return talent != nullptr && talent->on;
}

void CTalentTreeInfo::setTalentOn(_TalentID id, bool on) {
    _TalentTreeInfo* talent = getTalentTreeInfoById(id);
    if (talent == nullptr)
        return;
    talent->on = on;
    save(id);
}

void CTalentTreeInfo::load() {
    for (size_t id = 0; id < m_talents.size(); ++id) {
        const int key = static_cast<int>(id);
        _TalentTreeInfo& t = *m_talents[id];
        t.on = SavedValue::readBool(SettingsKeys::talentOn(key), SettingsKeys::kTalentOnDefault);
        // Saves from before the payment was kept had charged every lit talent at its last menu.
        const bool itemGated = t.itemNeed.size() >= 2 && t.itemNeed[0] >= 0;
        // With itemNeed {3, 5}, a talent saved as lit but without a paid key loads as paid, so
        // lightTalents will not take the five items again. The derived flag reaches the store at
        // the next save.
        t.paid = SavedValue::readBool(SettingsKeys::talentPaid(key), SettingsKeys::kTalentPaidDefault) ||
                 (t.on && itemGated);
    }
}

void CTalentTreeInfo::save() {
    CGameData* data = CGameData::getInstance();
    for (size_t id = 0; id < m_talents.size(); ++id) {
        data->putData(SettingsKeys::talentOn(static_cast<int>(id)), m_talents[id]->on ? 1 : 0);
        data->putData(SettingsKeys::talentPaid(static_cast<int>(id)), m_talents[id]->paid ? 1 : 0);
    }
    data->flushToUserDefault();
}

void CTalentTreeInfo::save(_TalentID id) {
    CGameData* data = CGameData::getInstance();
    if (const _TalentTreeInfo* talent = getTalentTreeInfoById(id)) {
        data->putData(SettingsKeys::talentOn(id), talent->on ? 1 : 0);
        data->putData(SettingsKeys::talentPaid(id), talent->paid ? 1 : 0);
    }
    data->flushToUserDefault();
}

// Talents that need the same item compete in table order, since an earlier row pays before a later
// one checks the count.
void CTalentTreeInfo::lightTalents(int starTotal, CItemInfo& items) {
    for (std::size_t i = 0; i < m_talents.size(); ++i) {
        _TalentTreeInfo& t = *m_talents[i];
        const auto id = static_cast<_TalentID>(i);
        const bool needsStars = t.starNeed >= 0;
        const bool needsItems = t.itemNeed.size() >= 2 && t.itemNeed[0] >= 0;
        bool on = false;
        // Stars are tested before items so that nothing is spent on a talent still out of reach.
        // With starNeed 10 and itemNeed {3, 5}, a total of 9 stays unlit and takes nothing; at 10,
        // owning five of item 3 pays and lights it, owning four does not.
        if (needsStars && starTotal < t.starNeed)
            on = false;
        else if (!needsItems)
            on = needsStars;
        else if (t.paid)
            on = true;
        else if (items.getItemCount(t.itemNeed[0]) >= t.itemNeed[1]) {
            items.addItemCount(t.itemNeed[0], -t.itemNeed[1]);
            t.paid = true;
            on = true;
        }
        // Also switches off a talent whose condition no longer holds, though its payment is kept.
        // The call saves both flags, so paid has to be set before it.
        setTalentOn(id, on);
    }
}
