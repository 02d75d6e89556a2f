/*
 * Turns a goal key into a scaled node that the caller still has to place and add to a parent. Keys
 * below 1000 look up an item's icon, 1008 takes a fixed sprite frame, and the others play a
 * looping skeleton from a numbered folder.
 */
#include "TolvaScene/GoalIcon.h"

#include "TolvaData/CItemInfo.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "TolvaTools/SpineHelper.h"
#include "engine/sprite/Sprite.h"

#include <cstdio>

namespace {

constexpr float kItemScale = 0.4f;
constexpr float kGemScale = 0.5f;
// The ice skeleton is the gem folder after the seven colours and the blood drop.
constexpr int kIceSkeleton = 8;

} // namespace

eng::Ptr<eng::Node> createGoalIcon(int key) {
    if (key < kGoalKeyGem) {
        const _ItemInfo* item = CSingleton<CItemInfo>::getInstance()->getInfoById(key);
        eng::Ptr<eng::Node> icon;
        // An unknown id or a missing frame leaves icon null, and that null is returned.
        if (item && (icon = eng::Sprite::createWithSpriteFrameName(item->icon + ".png")))
            icon->setScale(kItemScale);
        return icon;
    }
    if (key == kGoalKeyBottle)
        return eng::Sprite::createWithSpriteFrameName("pingzi.png");
    // Key 1003 gives 3 and so "stone3_iphone". Ice needs its own case, because 1009 - 1000 would
    // give 9 instead of 8.
    const int kind = key == kGoalKeyIce ? kIceSkeleton : key - kGoalKeyGem;
    char skeleton[64], atlas[64];
    std::snprintf(skeleton, sizeof skeleton, "stone%d_iphone/skeleton.json", kind);
    std::snprintf(atlas, sizeof atlas, "stone%d_iphone/stone%d_iphone.atlas", kind, kind);
    CGameTools* tools = CGameTools::getInstance();
    eng::Ptr<eng::SkeletonAnimation> gem = SpineHelper::createWithHelper(
        tools->getResRealUrl(kRealUrlDiamond, skeleton), tools->getResRealUrl(kRealUrlDiamond, atlas));
    if (!gem)
        return nullptr;
    gem->setAnimation(0, "action1", true);
    gem->setScale(kGemScale);
    return gem;
}
