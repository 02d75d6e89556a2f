// Putting a frame on the screen: into the window's own pixels, or through an SDL renderer.
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/host/DesktopHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareCopy.h"

#include <SDL.h>
#include <chrono>
#include <vector>

namespace eng {

bool DesktopHost::presentIntoSurface(bool force) {
    // The window's pixels change with its size; SDL hands out the new ones here.
    SDL_Surface* screen = SDL_GetWindowSurface(m_window);
    if (!screen) {
        // Logged once per loss: later frames come back here, and the flag is cleared when a
        // surface is handed out again.
        if (!m_surfaceLost)
            log("the window's pixels are gone (%s); nothing is shown until they come back", SDL_GetError());
        m_surfaceLost = true;
        return false;
    }
    m_surfaceLost = false;
    Director& director = Director::instance();
    if (!m_renderer || m_renderer->pixelWidth() != screen->w || m_renderer->pixelHeight() != screen->h) {
        m_renderer = Renderer::createOffscreen(screen->w, screen->h, director.getWinSize());
        if (!m_renderer)
            return false;
        // A new renderer holds no earlier picture, while the director may still find the signature
        // unchanged after a resize; forcing makes it draw and send the whole frame.
        force = true;
    }
    if (!director.drawSceneIfChanged(*m_renderer, force))
        return false;
    // Only what changed is copied and sent, unless the window lost what it showed.
    SDL_Surface* frame = m_renderer->target();
    // The frame replaces the window's pixels; with blending on, the blit below could mix it with
    // what was there.
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, screen->w, screen->h};
    const std::vector<SDL_Rect> sent = force ? std::vector<SDL_Rect>{whole} : m_renderer->damage();
    for (SDL_Rect r : sent) {
        // SDL_BlitSurface writes the clipped rectangle back into its destination argument, so it
        // gets a copy of its own.
        SDL_Rect at = r;
        if (!convertSoftware(frame, screen, r))
            SDL_BlitSurface(frame, &r, screen, &at);
    }
    // A frame may have no changed rectangles; then nothing is sent, but it still counts as
    // presented.
    if (!sent.empty() &&
        SDL_UpdateWindowSurfaceRects(m_window, sent.data(), static_cast<int>(sent.size())) != 0)
        log("the frame did not reach the window: %s", SDL_GetError());
    return true;
}

bool DesktopHost::presentThroughDevice(bool force) {
    Director& director = Director::instance();
    int pw = 1, ph = 1;
    // Sized in output pixels, which on a high-density display can outnumber the window's own
    // units.
    SDL_GetRendererOutputSize(m_device, &pw, &ph);
    if (!m_renderer || m_renderer->pixelWidth() != pw || m_renderer->pixelHeight() != ph)
        m_renderer = std::make_unique<Renderer>(m_device, pw, ph, director.getWinSize());
    return director.drawSceneIfChanged(*m_renderer, force);
}

void DesktopHost::present(bool force) {
    if (!(m_drawsIntoSurface ? presentIntoSurface(force) : presentThroughDevice(force)))
        return;
    // Stamped only when something was presented: run() measures the refresh interval from here, so
    // an unchanged frame does not hold back the next one.
    m_lastPresent = SDL_GetPerformanceCounter();
    if (!m_firstFrameShown) {
        m_firstFrameShown = true;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - m_processStart);
        log("first frame on screen %lld ms after start", static_cast<long long>(ms.count()));
    }
}

} // namespace eng
