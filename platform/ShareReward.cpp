/*
 * Takes the stage chosen by the last click, checks that it is unpaid and that its reward can be
 * given, then adds the items, marks the stage paid and raises the layer manager's flag.
 */
#include "platform/ShareReward.h"

#include "TolvaData/CItemInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaTools/CSingleton.h"
#include "engine/base/Log.h"

bool payShareReward() {
    CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
    const int chosen = stages->getClickStage();
    const _StageInfo* stage = stages->getStageInfoById(chosen);
    if (!stage || stages->getShareRewardOn(chosen))
        return false;
    CItemInfo* items = CSingleton<CItemInfo>::getInstance();
    // A reward the inventory cannot hold is not marked paid, so a mended table still pays it.
    if (stage->shareReward.size() < 2 || stage->shareReward[1] <= 0 ||
        !items->getInfoById(stage->shareReward[0])) {
        eng::log("stage %d has no share reward to pay", chosen);
        return false;
    }
    // The list holds an item id, then a count: {3, 2} adds two of item 3.
    items->addItemCount(stage->shareReward[0], stage->shareReward[1]);
    stages->setShareRewardOn(chosen, true);
    CLayerManager::getInstance()->setWeiXinType(true);
    return true;
}
