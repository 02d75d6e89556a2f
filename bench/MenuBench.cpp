// The main menu, headless: building the scene with its map, hero and preparation children from the
// layouts a loading run leaves cached, and one frame of the open menu (the update alone, and the update
// plus an offscreen render).

#include "BenchSetup.h"
#include "TolvaData/CGameData.h"
#include "TolvaScene/GameMenuScene.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/UiLayoutCache.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Renderer.h"
#include "engine/storage/UserDefault.h"

#include <benchmark/benchmark.h>

namespace {

// The game's tables, the settings in memory, a fixed wall clock.
class MenuServices {
public:
    MenuServices() {
        openBenchServices();
        CGameData::getInstance()->loadBattleTables();
        eng::Clock::instance().fixWallClock("2026-04-05 10:00");
        m_host.start();
    }
    ~MenuServices() {
        eng::Director::instance().reset();
        UiLayoutCache::getInstance()->clearAll();
        eng::Clock::instance().useRealWallClock();
        eng::UserDefault::close();
    }

private:
    eng::HeadlessHost m_host;
};

void preloadMenuLayout() {
    UiLayoutCache::getInstance()->clearAll();
    UiLayoutCache::getInstance()->createUi(
        CGameTools::getInstance()->getResRealUrl(kRealUrlUi, GameMenuScene::kLayout).c_str());
}

void BM_MenuBuild(benchmark::State& state) {
    MenuServices services;
    for (auto _ : state) {
        state.PauseTiming();
        preloadMenuLayout(); // as the loading run before every menu does
        state.ResumeTiming();
        eng::Ptr<eng::Scene> scene = GameMenuScene::createScene();
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_MenuBuild)->Unit(benchmark::kMicrosecond);

void runMenu() {
    preloadMenuLayout();
    eng::Director::instance().runWithScene(GameMenuScene::createScene());
    for (int i = 0; i < 120; ++i)
        eng::Director::instance().mainLoop();
}

void BM_MenuFrameUpdate(benchmark::State& state) {
    MenuServices services;
    runMenu();
    for (auto _ : state)
        eng::Director::instance().mainLoop();
}
BENCHMARK(BM_MenuFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameUpdateAndRender(benchmark::State& state) {
    MenuServices services;
    runMenu();
    auto renderer = eng::Renderer::createOffscreen(540, 960, {540, 960});
    for (auto _ : state) {
        eng::Director::instance().mainLoop();
        eng::Director::instance().drawScene(*renderer);
    }
    reportFill(state, *renderer);
}
BENCHMARK(BM_MenuFrameUpdateAndRender)->Unit(benchmark::kMicrosecond);

} // namespace
