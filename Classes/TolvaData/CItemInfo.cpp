/*
 * Keeps the item records, their counts and the items chosen for battle. A row number is a position
 * in m_items, and the chosen list maps an item type to such a row. Records are added first, then
 * load fills in the counts and loadUsedItemArchive the choices, as both need the rows. Changes
 * made through the methods here go to CGameData, which holds them until a commit.
 */
#include "TolvaData/CItemInfo.h"

#include "TolvaData/CGameData.h"
#include "TolvaData/RecordList.h"
#include "TolvaData/SavedValue.h"
#include "TolvaData/SettingsKeys.h"
#include "TolvaTools/CGameTools.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

CItemInfo::CItemInfo() {
    // The destructor stages a full save, so the staging area must outlive this model.
    CGameData::getInstance();
}

CItemInfo::~CItemInfo() {
    save();
}

void CItemInfo::addItemInfo(std::unique_ptr<_ItemInfo> item) {
    if (item)
        m_items.push_back(std::move(item));
}

std::vector<_ItemInfo*> CItemInfo::getItemInfo() const {
    return recordPointers(m_items);
}

_ItemInfo* CItemInfo::getInfoById(int row) const {
    return recordAt(m_items, row, "item");
}

int CItemInfo::getItemCount(int row) const {
    const _ItemInfo* item = getInfoById(row);
    return item != nullptr ? item->count : 0;
}

void CItemInfo::addItemCount(int row, int delta) {
    _ItemInfo* item = getInfoById(row);
    if (item == nullptr)
        return;
    item->count += delta;
    save(row);
}

void CItemInfo::load() {
    // Counts are keyed by row position, not by the id column, so moving rows in the table would
    // hand saved counts to other items.
    for (size_t row = 0; row < m_items.size(); ++row)
        m_items[row]->count = SavedValue::readInt(SettingsKeys::itemCount(static_cast<int>(row)),
                                                  SettingsKeys::kItemCountDefault, 0, SavedValue::kMaxCount);
}

void CItemInfo::save() {
    CGameData* data = CGameData::getInstance();
    for (size_t row = 0; row < m_items.size(); ++row)
        data->putData(SettingsKeys::itemCount(static_cast<int>(row)), m_items[row]->count);
    data->flushToUserDefault();
}

void CItemInfo::save(int row) {
    CGameData* data = CGameData::getInstance();
    if (const _ItemInfo* item = getInfoById(row))
        data->putData(SettingsKeys::itemCount(row), item->count);
    data->flushToUserDefault();
}

void CItemInfo::usedItem(int row) {
    const _ItemInfo* item = getInfoById(row);
    if (item == nullptr)
        return;
    // The type is the map key: choosing row 6 after row 5, both of type 3, leaves row 6 alone for
    // that type.
    m_usedItems[static_cast<_ItemType>(item->itemType)] = row;
    CGameData* data = CGameData::getInstance();
    data->putData(SettingsKeys::kUsedItem, usedItemText());
    data->flushToUserDefault();
}

_ItemInfo* CItemInfo::getItemByType(_ItemType type) const {
    const auto it = m_usedItems.find(type);
    return it != m_usedItems.end() ? getInfoById(it->second) : nullptr;
}

void CItemInfo::clearUsedItemList(int mode) {
    if (mode == 0) {
        std::erase_if(m_usedItems, [](const auto& entry) { return entry.first != kItemTypeRevive; });
        CGameTools::getInstance()->clearAddRiskList();
    } else if (mode == 1) {
        m_usedItems.erase(kItemTypeRevive);
    }
    CGameData* data = CGameData::getInstance();
    // The revive kept by mode 0 stays in memory but not in the saved list; it is written again if
    // usedItem later stages the whole map.
    data->putData(SettingsKeys::kUsedItem, std::string(SettingsKeys::kUsedItemDefault));
    data->flushToUserDefault();
}

void CItemInfo::loadUsedItemArchive() {
    m_usedItems.clear();
    // Reads the settings store, not the staging area, so a choice not yet committed is not seen
    // here.
    const std::string text =
        eng::UserDefault::instance().getStringForKey(SettingsKeys::kUsedItem, SettingsKeys::kUsedItemDefault);
    bool unknown = false;
    // With 8 rows, the text "2:9" keeps row 2 and marks 9 as unknown, while -1 is passed over
    // without a report.
    for (int row : CGameTools::StringSplit1(text, ":")) {
        if (row == -1)
            continue;
        if (row < 0 || row >= static_cast<int>(m_items.size()))
            unknown = true;
        else
            m_usedItems[static_cast<_ItemType>(m_items[static_cast<size_t>(row)]->itemType)] = row;
    }
    // The items that are there stay chosen; only the ones the table lacks are dropped.
    if (unknown)
        eng::log("saved %s = \"%s\" names an item the item table lacks; that one is left out",
                 SettingsKeys::kUsedItem, text.c_str());
}

std::string CItemInfo::usedItemText() const {
    std::string text;
    // Goes by type, not by order of choice: row 4 of type 1 and row 0 of type 2 give "4:0".
    for (const auto& [type, row] : m_usedItems) {
        if (!text.empty())
            text += ':';
        text += std::to_string(row);
    }
    return text;
}
