// A sale in the shop: the price in vampire blood for an entry's contents, or for stamina.

#include "TolvaData/CItemInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaTools/CSingleton.h"
#include "engine/base/Log.h"
#include "layers/ShopLayer.h"
#include "platform/analytics/Analytics.h"

namespace {
constexpr const char* kVampireBloodName = "吸血鬼之血";
} // namespace

// Each refusal returns before anything is changed, so a refused sale takes no blood. Holding
// exactly the price is enough: 30 held buys an entry that costs 30.
std::string ShopLayer::buy(const _ShopInfo& record) {
    CItemInfo* items = CSingleton<CItemInfo>::getInstance();
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    if (items->getItemCount(kVampireBlood) < record.price)
        return "吸血鬼之血不足";
    if (record.id == kOneStaminaEntry || record.id == kTenStaminaEntry) {
        // With 9 points a pack is still sold, the ten-point one included; with 10 it is refused.
        if (hero->getPlayerTili() > kStaminaFullAbove)
            return "体力充足,无需购买";
        items->addItemCount(kVampireBlood, -record.price);
        hero->addPlayerTili(record.id == kOneStaminaEntry ? 1 : 10);
    } else {
        items->addItemCount(kVampireBlood, -record.price);
        for (const std::vector<int>& pair : record.contents) {
            // A pair is an item id followed by an amount. One that is too short or has a negative
            // id is logged and passed over, and the pairs after it are still handed over.
            if (pair.size() < 2 || pair[0] < 0) {
                eng::log("shop entry %d hands over nothing for a content pair", record.id);
                continue;
            }
            items->addItemCount(pair[0], pair[1]);
        }
    }
    // Called after the deduction, so the count passed last is the balance left by the sale.
    DCCoin::lost(record.name, kVampireBloodName, record.price, items->getItemCount(kVampireBlood));
    DCItem::buy(std::to_string(record.id), record.name, 1, record.price, kVampireBloodName, "商城购买");
    CLayerManager::getInstance()->setMainSceneUpdate(true);
    return "成功购买1个" + record.name;
}
