/*
 * Owns the shop entries in table order and finds which entry supplies a given item.
 */
#include "TolvaData/CShopInfo.h"

#include "TolvaData/RecordList.h"

namespace {
constexpr std::size_t kFirstOfferedRow = 4;
}

void CShopInfo::addShopInfo(std::unique_ptr<_ShopInfo> info) {
    if (info)
        m_shopInfo.push_back(std::move(info));
}

std::vector<_ShopInfo*> CShopInfo::getShopInfo() const {
    return recordPointers(m_shopInfo);
}

_ShopInfo* CShopInfo::getShopInfoById(int row) const {
    return recordAt(m_shopInfo, row, "shop");
}

// Only the first number of each pair is compared, and the first matching entry wins. For contents
// {7,1} and {9,2}, item 9 matches the second pair. The result is the entry's id column, not its
// row.
int CShopInfo::getShopIDByItemID(int item) const {
    for (std::size_t row = kFirstOfferedRow; row < m_shopInfo.size(); ++row) {
        const _ShopInfo* entry = m_shopInfo[row].get();
        for (const auto& pair : entry->contents) {
            if (!pair.empty() && pair[0] == item)
                return entry->id;
        }
    }
    return -1;
}
