#pragma once
// The shop entries sold for vampire blood.

#include "TolvaData/ShopInfoRecord.h"

#include <memory>
#include <vector>

class CShopInfo {
public:
    void addShopInfo(std::unique_ptr<_ShopInfo> info);
    std::vector<_ShopInfo*> getShopInfo() const;
    // Null (and an assertion report) for a row the table does not have.
    _ShopInfo* getShopInfoById(int row) const;
    // The id of the first entry from row 4 on that grants the item; -1 when none does. Rows 0 to 3 are
    // never offered for a missing item.
    int getShopIDByItemID(int item) const;

private:
    std::vector<std::unique_ptr<_ShopInfo>> m_shopInfo;
};
