/*
 * Drives the game from the browser's animation callback. start() opens the canvas, launches the
 * application and registers the loop; after that each frame() fits the canvas, feeds input, runs
 * as many fixed director steps as real time has earned, and draws if something may have changed.
 * The time not yet played carries over between callbacks in m_pending. When the director is
 * ending, the next callback tears everything down through stop().
 */
#include "engine/host/WebHost.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/host/SdlWindow.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <algorithm>
#include <emscripten.h>

namespace eng {

namespace {

// Both sizes are read from the page at each call, so a resized or rotated page is noticed by the
// next fitToPage().
EM_JS(int, pageWidth, (), { return window.innerWidth; });
EM_JS(int, pageHeight, (), { return window.innerHeight; });
// The page shell reads this for its loading line and the browser test for the time to first frame.
EM_JS(void, markFirstFrame, (), {
    Module["firstFrameMs"] = performance.now();
    if (Module["onFirstFrame"])
        Module["onFirstFrame"]();
});

// The smaller of the two ratios keeps the whole design in view: a 640x960 design in a 1280x720
// page gets min(2, 0.75), so 480x720. Sizes are held to at least 1 in case the page reports 0.
SDL_Point fittedSize(Size design) {
    const float fit =
        std::min(std::max(1, pageWidth()) / design.width, std::max(1, pageHeight()) / design.height);
    return {std::max(1, static_cast<int>(design.width * fit)),
            std::max(1, static_cast<int>(design.height * fit))};
}

} // namespace

// The canvas takes its shape from the director's design size, so that has to be set before
// start(). On failure m_failure holds the reason.
bool WebHost::openCanvas() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        m_failure = std::string("cannot start the page's video (") + SDL_GetError() + ")";
        return false;
    }
    Director& director = Director::instance();
    const SDL_Point size = fittedSize(director.getWinSize());
    const std::string title = director.getView() ? director.getView()->getTitle() : "";
    // With high DPI allowed, the canvas may have more pixels than window units, which is why
    // frame() asks the renderer for its output size.
    m_window = SDL_CreateWindow(title.c_str(), 0, 0, size.x, size.y, SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        m_failure = std::string("cannot use the page's canvas (") + SDL_GetError() + ")";
        return false;
    }
    m_device = createWindowRenderer(m_window);
    if (!m_device) {
        m_failure = std::string("cannot draw into the canvas (") + SDL_GetError() + ")";
        stop();
        return false;
    }
    TextureCache::instance().setDecodeAhead(true);
    return true;
}

bool WebHost::fitToPage() {
    const SDL_Point want = fittedSize(Director::instance().getWinSize());
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    if (w == want.x && h == want.y)
        return false;
    SDL_SetWindowSize(m_window, want.x, want.y);
    return true;
}

// Does nothing before launch, after stop(), or when the state is already the one asked for, so the
// application hears each change once.
void WebHost::setPageVisible(bool visible) {
    if (!m_app || visible == !m_background)
        return;
    m_background = !visible;
    if (m_background) {
        // Touches are cancelled while the application is still in the foreground, because their
        // ends may never arrive once the page is hidden.
        EventDispatcher::instance().cancelAllTouches();
        m_app->applicationDidEnterBackground();
    } else {
        // Time spent hidden is not played.
        m_lastMs = emscripten_get_now();
        m_pending = 0;
        m_app->applicationWillEnterForeground();
    }
}

// Runs after fitToPage(), so the view and the pointer conversion both use the canvas's current
// size.
void WebHost::pumpEvents() {
    int fw = 1, fh = 1;
    SDL_GetWindowSize(m_window, &fw, &fh);
    if (View* view = Director::instance().getView())
        view->setFrameSize({float(fw), float(fh)});
    SDL_Event e;
    while (SDL_PollEvent(&e))
        m_input.feed(e, {float(fw), float(fh)});
}

void WebHost::frame() {
    Director& director = Director::instance();
    if (director.isEnding()) {
        stop();
        return;
    }
    // A canvas given a new size has lost its picture.
    const bool resized = fitToPage();
    pumpEvents();
    const double step = director.getAnimationInterval();
    const double now = emscripten_get_now();
    // Pending time is capped at five steps: with 1/60 s steps, a two second stall leaves about
    // 0.083 s to catch up, and the rest is dropped.
    m_pending = std::min(m_pending + (now - m_lastMs) / 1000.0, step * 5); // never spiral after a stall
    m_lastMs = now;
    int steps = 0;
    // On a 144 Hz display two callbacks may pass with no step and the third runs one. The ending
    // check is repeated because a step can itself end the game.
    while (m_pending >= step && !director.isEnding()) {
        director.mainLoop();
        m_pending -= step;
        ++steps;
    }
    // A browser frame that fell between two game steps changed nothing: the canvas keeps its picture.
    if ((steps == 0 && !resized) || !director.isAnimating())
        return;
    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(m_device, &pw, &ph);
    // The renderer is built for one pixel size, so it is replaced only when the output size
    // differs.
    if (!m_renderer || m_renderer->pixelWidth() != pw || m_renderer->pixelHeight() != ph)
        m_renderer = std::make_unique<Renderer>(m_device, pw, ph, director.getWinSize());
    if (!director.drawSceneIfChanged(*m_renderer, resized))
        return;
    if (!m_firstFrameShown) {
        m_firstFrameShown = true;
        markFirstFrame();
        log("first frame on screen %.0f ms after the page started", emscripten_get_now());
    }
}

void WebHost::frameCallback(void* self) {
    static_cast<WebHost*>(self)->frame();
}

// The canvas comes first, so the game launches with a device ready. If the game refuses to launch,
// the canvas is taken down again.
int WebHost::start(Application& app) {
    if (!openCanvas())
        return 2;
    if (!app.applicationDidFinishLaunching()) {
        stop();
        return 1;
    }
    m_app = &app;
    // Starting the clock here keeps the launch time out of the first frame's pending time.
    m_lastMs = emscripten_get_now();
    // 0 frames a second: the browser's animation frames pace the loop.
    emscripten_set_main_loop_arg(&WebHost::frameCallback, this, 0, false);
    return 0;
}

void WebHost::stop() {
    emscripten_cancel_main_loop();
    Director::instance().reset();
    // The renderer was built on m_device, so it goes before the device is destroyed.
    m_renderer.reset();
    destroyWindow(m_window, m_device);
    m_app = nullptr;
}

} // namespace eng
