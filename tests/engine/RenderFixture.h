#pragma once
// Drawing tests' fixture: an offscreen renderer over the engine's scene, assets in a folder of the test's
// own, the log kept, and a way to read back one pixel of the drawn scene.

#include "EngineFixture.h"
#include "engine/base/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/FontManager.h"
#include "engine/text/Label.h"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Rgba& c) {
    return o << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

class RenderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_dir = fs::temp_directory_path() / ("tolva-render-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
        m_oldRoot = eng::FileUtils::instance().assetRoot();
        eng::FileUtils::instance().setAssetRoot(m_dir.string());
        eng::TextureCache::instance().removeAllTextures();
        m_oldSink = eng::setLogSink([this](const std::string& l) { m_log.push_back(l); });
        m_renderer = eng::Renderer::createOffscreen(540, 960, {540, 960});
        ASSERT_TRUE(m_renderer);
    }
    void TearDown() override {
        m_renderer.reset();
        eng::SpriteFrameCache::instance().removeAll();
        eng::TextureCache::instance().removeAllTextures();
        eng::setLogSink(m_oldSink);
        eng::FileUtils::instance().setAssetRoot(m_oldRoot);
        fs::remove_all(m_dir);
        EngineFixture::TearDown();
    }

    // A 4 x 2 grid of 10-texel blocks: top row red, green, blue, white; bottom row black, yellow, cyan,
    // magenta. Blocks, not single texels, so that samplers that differ by a texel agree on the colours.
    void writeSheet(const std::string& name) {
        const unsigned char colours[2][4][3] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}},
                                                {{0, 0, 0}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}}};
        std::vector<unsigned char> px;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                px.insert(px.end(), {colours[y / 10][x / 10][0], colours[y / 10][x / 10][1],
                                     colours[y / 10][x / 10][2], 255});
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(px.data(), 40, 20, 32, 160, SDL_PIXELFORMAT_RGBA32);
        ASSERT_EQ(IMG_SavePNG(s, (m_dir / name).c_str()), 0);
        SDL_FreeSurface(s);
    }
    void writeText(const std::string& name, const std::string& text) { std::ofstream(m_dir / name) << text; }

    // Renders the scene and reads the pixel at design point (x, y), y up.
    Rgba at(float x, float y) {
        eng::Director::instance().drawScene(*m_renderer);
        const fs::path shot = m_dir / "shot.png";
        EXPECT_TRUE(m_renderer->savePng(shot.string()));
        SDL_Surface* raw = IMG_Load(shot.c_str());
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        const int px = static_cast<int>(x), py = 960 - 1 - static_cast<int>(y);
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + py * s->pitch + px * 4;
        Rgba c{p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(s);
        return c;
    }

    fs::path m_dir;
    std::string m_oldRoot;
    std::vector<std::string> m_log;
    eng::LogSink m_oldSink;
    std::unique_ptr<eng::Renderer> m_renderer;
};
