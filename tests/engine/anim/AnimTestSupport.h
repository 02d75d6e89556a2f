#pragma once
// A running scene on virtual time with the fixtures as asset root, log lines captured, and an offscreen
// picture of what the scene draws.

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <SDL_image.h>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::TextureCache::instance().removeAllTextures();
        eng::FileUtils::instance().setAssetRoot(ANIM_FIXTURES);
        m_previousSink = eng::setLogSink([this](const std::string& line) { logs.push_back(line); });
        freshScene();
    }
    // A new running scene, with the frame count back at 0.
    void freshScene() {
        eng::Director::instance().reset();
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::setLogSink(m_previousSink);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            eng::Director::instance().mainLoop();
    }
    bool logged(const std::string& part) const {
        return std::any_of(logs.begin(), logs.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    // The running scene drawn at one pixel per design point; pixels as RGBA, row 0 at the top.
    struct Picture {
        int width = 0, height = 0;
        std::vector<eng::Color4B> pixels;
        // Design points, y up.
        eng::Color4B at(float x, float y) const {
            return pixels[static_cast<int>(height - 1 - y) * width + static_cast<int>(x)];
        }
    };
    Picture render() {
        auto r = eng::Renderer::createOffscreen(540, 960, {540, 960});
        Picture p;
        if (!r)
            return p;
        eng::Director::instance().drawScene(*r);
        const std::string file = scratchPath("render.png");
        if (!r->savePng(file))
            return p;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba) {
            p.width = rgba->w;
            p.height = rgba->h;
            for (int y = 0; y < rgba->h; ++y) {
                const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
                for (int x = 0; x < rgba->w; ++x)
                    p.pixels.push_back({row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
            }
        }
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
        std::filesystem::remove(file);
        return p;
    }

    // A path of this process's own under the test scratch folder (ctest runs cases side by side).
    static std::string scratchPath(const std::string& name) {
        return (std::filesystem::path(::testing::TempDir()) /
                ("anim_" + std::to_string(getpid()) + "_" + name))
            .string();
    }

    eng::Ptr<eng::Scene> scene;
    std::vector<std::string> logs;

private:
    eng::LogSink m_previousSink;
};
