#pragma once
// The game's bridge to its host: sharing, the page of more games, leaving the app; the share result
// coming back, which pays the chosen stage's share reward once; and the guard that lets one message box
// open at a time.

#include "platform/HostActivity.h"

#include <memory>

class AndroidCallBack {
public:
    static AndroidCallBack* getInstance();

    // The host answering the calls, installed by the program; without one the calls do nothing.
    void setHost(std::unique_ptr<HostActivity> host);
    HostActivity* getHost() const { return m_host.get(); }

    // False when the share went nowhere (no host, or a host that cannot share).
    bool CallWeiXin(int kind);
    void CallMoreGame();
    // Commits the staged saves first: a phone's activity may end the process at once.
    void exit();

    // The share result, 1 = shared; main thread only. A host thread hands it over with
    // eng::Scheduler::performInMainThread.
    void WeiXinCallBack(int result);

    void setCanPrompt(bool can) { m_canPrompt = can; }
    bool getCanPrompt() const { return m_canPrompt; }

    // True means a guarded message box may open.
    bool m_canPrompt = true;

private:
    AndroidCallBack() = default;
    HostActivity* host();
    std::unique_ptr<HostActivity> m_host;
    bool m_noHostLogged = false;
};
