#pragma once
// Runs the game in a browser page: a canvas fitted into the page with the game's shape, one director
// step per 1/60 s of real time on the page's animation frames, input as SdlInput gives it (touch and
// mouse), and the page's visibility as background / foreground. The loop belongs to the browser, so
// start() returns at once and the host must outlive it (the page's lifetime).

#include "engine/director/Application.h"
#include "engine/host/SdlInput.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class WebHost {
public:
    // 0 when the loop is running; 2 when the canvas could not be drawn into, 1 when the game did not
    // launch.
    int start(Application& app);
    const std::string& failure() const { return m_failure; }
    // The page was hidden (another tab, the phone locked, the page going away) or shown again.
    void setPageVisible(bool visible);

private:
    static void frameCallback(void* self);
    void frame();
    bool openCanvas();
    // Keeps the canvas the largest game-shaped rectangle that fits the page; true when it changed it.
    bool fitToPage();
    void pumpEvents();
    void stop();

    Application* m_app = nullptr;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_device = nullptr;
    std::unique_ptr<Renderer> m_renderer; // kept from frame to frame: it keeps the pixels that stay
    SdlInput m_input;
    bool m_background = false;
    bool m_firstFrameShown = false;
    double m_lastMs = 0;
    double m_pending = 0;
    std::string m_failure;
};

} // namespace eng
