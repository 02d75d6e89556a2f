/*
 * Runs the game without a window, stepped by its caller instead of by the clock, and saves frames
 * as PNG files. launch() starts SDL itself before the app; the renderer is made at the first
 * screenshot and kept until shutdown(), which the destructor also calls.
 */
#include "engine/host/HeadlessHost.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

#include <SDL.h>

namespace eng {

bool HeadlessHost::start() {
    if (m_started)
        return true;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(0) != 0) {
        log("headless start failed: %s", SDL_GetError());
        return false;
    }
    m_started = true;
    return true;
}

bool HeadlessHost::launch(Application& app) {
    if (!start())
        return false;
    return app.applicationDidFinishLaunching();
}

void HeadlessHost::step(int frames) {
    // At the default interval 120 frames are 2 seconds of game time, however long they take to
    // run.
    for (int i = 0; i < frames && !Director::instance().isEnding(); ++i)
        Director::instance().mainLoop();
}

bool HeadlessHost::screenshot(const std::string& pngPath) {
    const Size design = Director::instance().getWinSize();
    if (!m_renderer)
        m_renderer = Renderer::createOffscreen(static_cast<int>(design.width),
                                               static_cast<int>(design.height), design);
    if (!m_renderer)
        return false;
    Director::instance().drawScene(*m_renderer);
    return m_renderer->savePng(pngPath);
}

void HeadlessHost::goToBackground(Application& app) {
    app.applicationDidEnterBackground();
}

void HeadlessHost::comeToForeground(Application& app) {
    app.applicationWillEnterForeground();
}

void HeadlessHost::shutdown() {
    // The renderer goes while SDL is still up; clearing m_started below keeps a second call from
    // quitting SDL again.
    m_renderer.reset();
    if (m_started)
        SDL_Quit();
    m_started = false;
}

HeadlessHost::~HeadlessHost() {
    shutdown();
}

} // namespace eng
