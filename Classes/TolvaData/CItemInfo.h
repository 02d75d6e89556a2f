#pragma once
// The inventory: how many of each item the player owns (item 2, vampire blood, is the currency) and the
// items chosen for the next battle, at most one per item type.

#include "TolvaData/ItemInfoRecord.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The slot an item takes when chosen before a stage: the item's `itemType` column.
enum _ItemType : int {
    kItemTypeExp = 1,
    // Survives the clearing at the start of a battle; removed once used.
    kItemTypeRevive = 2,
    // Never offered on the preparation screen.
    kItemTypeUnlisted = 7,
};

class CItemInfo {
public:
    CItemInfo();
    ~CItemInfo();
    CItemInfo(const CItemInfo&) = delete;
    CItemInfo& operator=(const CItemInfo&) = delete;

    void addItemInfo(std::unique_ptr<_ItemInfo> item);
    std::vector<_ItemInfo*> getItemInfo() const;
    // Null, with a report, for a row the item table does not have.
    _ItemInfo* getInfoById(int row) const;

    int getItemCount(int row) const;
    // No bounds: spenders check the count first.
    void addItemCount(int row, int delta);

    void load();
    void save();
    void save(int row);

    // Replaces an earlier choice of the same type.
    void usedItem(int row);
    // Null when no item of that type is chosen.
    _ItemInfo* getItemByType(_ItemType type) const;
    std::map<_ItemType, int> getUseItemList() const { return m_usedItems; }
    // 0: the start of a battle, keeps only the revive; 1: the revive was used; other modes keep all.
    // The saved list is emptied in every case.
    void clearUsedItemList(int mode);
    void loadUsedItemArchive();

private:
    std::string usedItemText() const;

    std::vector<std::unique_ptr<_ItemInfo>> m_items;
    std::map<_ItemType, int> m_usedItems;
};
