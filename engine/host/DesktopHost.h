#pragma once
// Runs the game in a window: real time in fixed 1/60 s steps, input as SdlInput gives it; minimising the
// window sends the app to the background and restoring it brings it back.

#include "engine/director/Application.h"
#include "engine/host/SdlInput.h"

#include <chrono>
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

private:
    bool openWindow();
    void pumpEvents(Application& app, bool& quit);
    void closeWindow();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_device = nullptr;
    bool m_background = false;
    SdlInput m_input;
    std::string m_failure;
    std::chrono::steady_clock::time_point m_processStart;
    bool m_firstFrameShown = false;
};

} // namespace eng
