#pragma once
// Draws the running scene offscreen and reads the picture back; kept under TOLVA_SHOTS_DIR when that
// is set, so a person can look at what a test saw (unless the shot is a reference the test compares with).

#include "engine/base/Color.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

class OffscreenShot {
public:
    explicit OffscreenShot(const std::string& name, bool keepable = true) {
        namespace fs = std::filesystem;
        const char* dir = std::getenv("TOLVA_SHOTS_DIR");
        m_keep = dir != nullptr && keepable;
        m_path = (m_keep ? fs::path(dir) : fs::temp_directory_path()) /
                 ("tolva-" + name + (m_keep ? "" : "-" + std::to_string(getpid())) + ".png");
        auto renderer = eng::Renderer::createOffscreen(540, 960, {540, 960});
        eng::Director::instance().drawScene(*renderer);
        SDL_Surface* saved = renderer->savePng(m_path.string()) ? IMG_Load(m_path.c_str()) : nullptr;
        if (saved) {
            m_image = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(saved);
        }
    }
    ~OffscreenShot() {
        SDL_FreeSurface(m_image);
        if (!m_keep)
            std::filesystem::remove(m_path);
    }
    OffscreenShot(const OffscreenShot&) = delete;
    OffscreenShot& operator=(const OffscreenShot&) = delete;

    bool ok() const { return m_image != nullptr; }
    // The colour at a design point (y up).
    eng::Color4B at(float x, float y) const {
        const int px = static_cast<int>(x), py = m_image->h - 1 - static_cast<int>(y);
        const auto* p = static_cast<const uint8_t*>(m_image->pixels) + py * m_image->pitch + px * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // r + g + b at a design point.
    int brightness(float x, float y) const {
        const eng::Color4B c = at(x, y);
        return c.r + c.g + c.b;
    }

private:
    std::filesystem::path m_path;
    bool m_keep = false;
    SDL_Surface* m_image = nullptr;
};
