// One frame of the title screen, headless: the update alone, and the update plus an offscreen render.

#include "TolvaScene/GameStartScene.h"
#include "TolvaTools/UiLayoutCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Renderer.h"
#include "engine/storage/UserDefault.h"

#include <benchmark/benchmark.h>

namespace {

// The title after its intro: "Still" looping, fireflies flying, the overlay closed.
class TitleOnScreen {
public:
    TitleOnScreen() {
        eng::setLogSink([](const std::string&) {});
        eng::FileUtils::instance().setAssetRoot(TOLVA_BENCH_ASSETS);
        eng::UserDefault::openAt(":memory:");
        eng::AudioEngine::instance().setBackend(std::make_unique<eng::SilentAudioBackend>());
        m_host.start();
        eng::Director::instance().runWithScene(GameStartScene::createScene());
        m_host.step(300);
    }
    ~TitleOnScreen() {
        eng::Director::instance().reset();
        UiLayoutCache::getInstance()->clearAll(); // as a loading run does, so the next title starts afresh
        eng::UserDefault::close();
    }

private:
    eng::HeadlessHost m_host;
};

void BM_TitleFrameUpdate(benchmark::State& state) {
    TitleOnScreen title;
    for (auto _ : state)
        eng::Director::instance().mainLoop();
}
BENCHMARK(BM_TitleFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_TitleFrameUpdateAndRender(benchmark::State& state) {
    TitleOnScreen title;
    auto renderer = eng::Renderer::createOffscreen(540, 960, {540, 960});
    for (auto _ : state) {
        eng::Director::instance().mainLoop();
        eng::Director::instance().drawScene(*renderer);
    }
}
BENCHMARK(BM_TitleFrameUpdateAndRender)->Unit(benchmark::kMicrosecond);

} // namespace
