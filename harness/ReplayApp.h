#pragma once
// The game's application as the host sees it while a run is recorded or replayed: launching, going to
// the background and coming back pass through here, so that the recorder can write them down and a
// replay can keep the live ones out and send the recorded ones itself.

#include "engine/director/Application.h"
#include "harness/ReplayFile.h"

#include <functional>

class ReplayApp : public eng::Application {
public:
    // `launched` runs right after the game's launch; `onApp` is told of each going away and coming back
    // and answers whether the game should hear it.
    ReplayApp(eng::Application& game, std::function<void()> launched,
              std::function<bool(ReplayInput::App)> onApp)
        : m_game(game), m_launched(std::move(launched)), m_onApp(std::move(onApp)) {}

    bool applicationDidFinishLaunching() override {
        const bool ok = m_game.applicationDidFinishLaunching();
        if (ok && m_launched)
            m_launched();
        return ok;
    }
    void applicationDidEnterBackground() override {
        if (m_onApp(ReplayInput::App::Background))
            m_game.applicationDidEnterBackground();
    }
    void applicationWillEnterForeground() override {
        if (m_onApp(ReplayInput::App::Foreground))
            m_game.applicationWillEnterForeground();
    }
    std::string applicationWillExit() override { return m_game.applicationWillExit(); }

private:
    eng::Application& m_game;
    std::function<void()> m_launched;
    std::function<bool(ReplayInput::App)> m_onApp;
};
