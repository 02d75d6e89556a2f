/*
 * Calls from the game go out through host(), which returns the installed host or logs its absence,
 * and they quietly end when there is none. A share's outcome comes back separately through
 * WeiXinCallBack, which ends in payShareReward.
 */
#include "platform/AndroidCallBack.h"

#include "TolvaData/CGameData.h"
#include "engine/base/Log.h"
#include "platform/ShareReward.h"

AndroidCallBack* AndroidCallBack::getInstance() {
    static AndroidCallBack bridge;
    return &bridge;
}

void AndroidCallBack::setHost(std::unique_ptr<HostActivity> host) {
    m_host = std::move(host);
    // Re-arms the message, so taking the host away with a null pointer is logged again at the next
    // call.
    m_noHostLogged = false;
}

HostActivity* AndroidCallBack::host() {
    // A program that installed no host (a test, a tool) asks nothing of anyone; say so once.
    if (!m_host && !m_noHostLogged) {
        m_noHostLogged = true;
        eng::log("no host installed: share, more games and exit do nothing");
    }
    return m_host.get();
}

bool AndroidCallBack::CallWeiXin(int kind) {
    HostActivity* h = host();
    return h && h->callWeiXin(kind);
}

void AndroidCallBack::CallMoreGame() {
    if (HostActivity* h = host())
        h->openUrl(0);
}

void AndroidCallBack::exit() {
    HostActivity* h = host();
    // Without a host the staged saves are not flushed here either.
    if (!h)
        return;
    CGameData::getInstance()->flushToUserDefaultImpl();
    h->exit(0);
}

void AndroidCallBack::WeiXinCallBack(int result) {
    if (result != 1)
        return;
    eng::log("Android成功分享......");
    payShareReward();
}
