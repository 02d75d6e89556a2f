#include "engine/host/DesktopHost.h"

#include "engine/base/Log.h"
#include "engine/base/QuietStderr.h"
#include "engine/director/Director.h"
#include "engine/host/SdlWindow.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace eng {

bool DesktopHost::openWindow() {
    bool started = false;
    {
        // Probing for a display, the display clients print warnings of their own (a missing runtime
        // folder, say); the reason that counts is in SDL's error and the line below.
        QuietStderr quiet;
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (!started) {
        m_failure = std::string("no display available (") + SDL_GetError() + "); run with --headless instead";
        return false;
    }
    // Without a display SDL falls back to drivers that draw into memory: a window nobody sees, drawn
    // with software GL on every core.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver.empty() || driver == "offscreen" || driver == "dummy") {
        const bool unset = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
        m_failure = std::string("no display available (") +
                    (unset ? "DISPLAY and WAYLAND_DISPLAY are not set"
                           : "SDL found no display to open, only its \"" + driver + "\" video driver") +
                    "); run with --headless instead";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    Director& director = Director::instance();
    const Size design = director.getWinSize();
    // Fit the portrait design into the usable screen area, keeping its shape.
    SDL_Rect usable{0, 0, static_cast<int>(design.width), static_cast<int>(design.height)};
    SDL_GetDisplayUsableBounds(0, &usable);
    const float fit = std::min({1.0f, (usable.w - 40) / design.width, (usable.h - 60) / design.height});
    const int w = std::max(270, static_cast<int>(design.width * fit)),
              h = std::max(480, static_cast<int>(design.height * fit));
    const std::string title = director.getView() ? director.getView()->getTitle() : "";
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        m_failure = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless instead";
        return false;
    }
    // The game is drawn by our own software renderer into the window's pixels, and only the changed
    // rectangles go to the display; a GL renderer is the fallback where the window offers no pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_drawsIntoSurface = SDL_GetWindowSurface(m_window) != nullptr;
    if (m_drawsIntoSurface) {
        log("drawing with the game's software renderer into the window");
    } else {
        log("the window offers no pixels of its own (%s); drawing through an SDL renderer", SDL_GetError());
        m_device = createWindowRenderer(m_window);
        if (!m_device) {
            m_failure = std::string("cannot draw into the window (") + SDL_GetError() + ")";
            closeWindow();
            return false;
        }
    }
    TextureCache::instance().setDecodeAhead(true);
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(m_window));
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        m_presentInterval = 1.0 / mode.refresh_rate;
    return true;
}

void DesktopHost::closeWindow() {
    m_renderer.reset();
    destroyWindow(m_window, m_device);
}

void DesktopHost::pumpEvents(Application& app, bool& quit) {
    Director& director = Director::instance();
    EventDispatcher& input = EventDispatcher::instance();
    View* view = director.getView();
    int fw = 1, fh = 1;
    SDL_GetWindowSize(m_window, &fw, &fh);
    if (view)
        view->setFrameSize({float(fw), float(fh)});
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                m_exposed = true;
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !m_background) {
                m_background = true;
                input.cancelAllTouches();
                app.applicationDidEnterBackground();
            } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED ||
                        e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                       m_background) {
                m_background = false;
                app.applicationWillEnterForeground();
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            m_renderer.reset(); // its kept pixels went with the device's targets
            m_exposed = true;
            break;
        default:
            m_input.feed(e, {float(fw), float(fh)});
            break;
        }
    }
}

int DesktopHost::run(Application& app) {
    if (!openWindow())
        return 2;
    Director& director = Director::instance();
    if (!app.applicationDidFinishLaunching()) {
        closeWindow();
        return 1;
    }
    const double step = director.getAnimationInterval();
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    double pending = 0;
    bool stepped = true; // the first frame is drawn whatever happens
    bool quit = false;
    while (!quit && !director.isEnding()) {
        pumpEvents(app, quit);
        const Uint64 now = SDL_GetPerformanceCounter();
        pending = std::min(pending + (now - last) / freq, step * 5); // never spiral after a stall
        last = now;
        while (pending >= step && !director.isEnding()) {
            director.mainLoop();
            pending -= step;
            stepped = true;
        }
        // A step whose frame cannot be shown yet (the display refreshes slower) is drawn at the next turn.
        const bool due = (now - m_lastPresent) / freq >= m_presentInterval * 0.9;
        if (director.isAnimating() && (stepped || m_exposed) && due) {
            present(m_exposed);
            m_exposed = false;
            stepped = false;
        }
        const double wait = step - pending;
        if (wait > 0)
            SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(wait * 1000)));
    }
    m_exitProblem = app.applicationWillExit();
    if (!m_exitProblem.empty()) {
        const std::string title = director.getView() ? director.getView()->getTitle() : "";
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), m_exitProblem.c_str(), m_window) !=
            0)
            log("cannot show the player why the game ends (%s): %s", SDL_GetError(), m_exitProblem.c_str());
    }
    director.reset();
    closeWindow();
    return m_exitProblem.empty() ? 0 : 1;
}

} // namespace eng
