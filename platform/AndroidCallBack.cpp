#include "platform/AndroidCallBack.h"

#include "platform/desktop/DesktopActivity.h"

AndroidCallBack* AndroidCallBack::getInstance() {
    static AndroidCallBack bridge;
    return &bridge;
}

AndroidCallBack::AndroidCallBack() : m_host(std::make_unique<DesktopActivity>()) {}

void AndroidCallBack::setHost(std::unique_ptr<HostActivity> host) {
    m_host = std::move(host);
}

void AndroidCallBack::CallWeiXin(int kind) {
    if (m_host)
        m_host->callWeiXin(kind);
}

void AndroidCallBack::CallMoreGame() {
    if (m_host)
        m_host->openUrl(0);
}

void AndroidCallBack::exit() {
    if (m_host)
        m_host->exit(0);
}
