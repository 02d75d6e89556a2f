/*
 * Sharing out is an empty call; an incoming result of 1 is logged and goes on to payShareReward.
 */
#include "platform/IOSCallBack.h"

#include "engine/base/Log.h"
#include "platform/ShareReward.h"

IOSCallBack* IOSCallBack::getInstance() {
    static IOSCallBack bridge;
    return &bridge;
}

void IOSCallBack::CallWeiXin(int) {}

void IOSCallBack::WeiXinCallBack(int result) {
    if (result != 1)
        return;
    eng::log("IOS成功分享......");
    payShareReward();
}
