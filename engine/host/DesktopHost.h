#pragma once
// Runs the game in a window: real time in fixed 1/60 s steps, input as SdlInput gives it; minimising the
// window sends the app to the background and restoring it brings it back. A frame is drawn only after a
// step, presented only when its picture changed (Director::drawSceneIfChanged), and never more often than
// the display refreshes; between steps the loop sleeps until the next one is due or an event comes. The
// frame is drawn by the offscreen software renderer into memory and copied into the window's pixels; a
// window that offers none is drawn through an SDL renderer instead.

#include "engine/director/Application.h"
#include "engine/host/SdlInput.h"
#include "engine/render/Renderer.h"

#include <chrono>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class DesktopHost {
public:
    // The moment the program started, for the "first frame on screen" log line.
    explicit DesktopHost(std::chrono::steady_clock::time_point processStart) : m_processStart(processStart) {}
    // 0 when the game ended normally; 2 when no window could be opened (no display). SDL stays
    // initialised for the caller's own shutdown (audio first, then SDL_Quit).
    int run(Application& app);
    const std::string& failure() const { return m_failure; }
    // What the app answered at its end (Application::applicationWillExit), shown in the window then.
    const std::string& exitProblem() const { return m_exitProblem; }

private:
    bool openWindow();
    void pumpEvents(Application& app, bool& quit);
    void closeWindow();
    void present(bool force);
    bool presentIntoSurface(bool force);
    bool presentThroughDevice(bool force);

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_device = nullptr; // only when the window offers no pixels of its own
    bool m_drawsIntoSurface = false;
    bool m_surfaceLost = false;
    std::unique_ptr<Renderer> m_renderer; // kept from frame to frame: it keeps the pixels that stay
    bool m_background = false;
    SdlInput m_input;
    std::string m_failure;
    std::string m_exitProblem;
    std::chrono::steady_clock::time_point m_processStart;
    bool m_firstFrameShown = false;
    bool m_exposed = true;        // the window's pixels must be drawn again whatever the scene shows
    double m_presentInterval = 0; // seconds between presents at most as often as the display refreshes
    unsigned long long m_lastPresent = 0;
};

} // namespace eng
