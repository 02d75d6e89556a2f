// The stage map, headless: building its 100 buttons from the layout a loading run has made ready, that
// loading step itself (pictures cached, and read from disk), and one frame with the map on screen
// (update alone, and update plus an offscreen render).

#include "BenchSetup.h"
#include "TolvaData/CGameData.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "TolvaTools/UiLayoutCache.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/LayoutReader.h"
#include "layers/StageLayer.h"

#include <benchmark/benchmark.h>

namespace {

// Halfway through the journey: 40 stages won, so buttons of every look are built.
class MapServices {
public:
    MapServices() {
        openBenchServices();
        m_host.start();
        CGameData::getInstance()->loadBattleTables();
        CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
        stages->setCurrnetStage(40);
        for (int i = 0; i < 40; ++i)
            stages->setStageStar(i, i % 3);
        prepareLayout();
    }
    ~MapServices() {
        eng::Director::instance().reset();
        UiLayoutCache::getInstance()->clearAll();
        eng::UserDefault::close();
    }
    // As the menu's loading run does before the menu is built.
    static void prepareLayout() {
        UiLayoutCache::getInstance()->clearAll();
        const std::string path = CGameTools::getInstance()->getResRealUrl(kRealUrlUi, StageLayer::kLayout);
        UiLayoutCache::getInstance()->createUi(path.c_str());
    }
    void show() {
        auto scene = eng::Scene::create();
        scene->addChild(StageLayer::create().get());
        eng::Director::instance().runWithScene(scene);
        m_host.step(2);
    }

private:
    eng::HeadlessHost m_host;
};

void BM_StageMapBuild(benchmark::State& state) {
    MapServices services;
    for (auto _ : state) {
        state.PauseTiming();
        MapServices::prepareLayout();
        state.ResumeTiming();
        benchmark::DoNotOptimize(StageLayer::create());
    }
}
BENCHMARK(BM_StageMapBuild)->Unit(benchmark::kMillisecond);

void BM_StageMapLayoutLoadingStep(benchmark::State& state) {
    MapServices services;
    for (auto _ : state)
        MapServices::prepareLayout();
}
BENCHMARK(BM_StageMapLayoutLoadingStep)->Unit(benchmark::kMillisecond);

// The first loading run of a start, when the map's pictures are read from disk.
void BM_StageMapLayoutLoadingStepCold(benchmark::State& state) {
    MapServices services;
    for (auto _ : state) {
        state.PauseTiming();
        UiLayoutCache::getInstance()->clearAll();
        eng::TextureCache::instance().removeUnusedTextures();
        eng::SpriteFrameCache::instance().removeAll();
        eng::ui::LayoutReader::releaseCaches();
        state.ResumeTiming();
        MapServices::prepareLayout();
    }
}
BENCHMARK(BM_StageMapLayoutLoadingStepCold)->Unit(benchmark::kMillisecond);

void BM_StageMapFrameUpdate(benchmark::State& state) {
    MapServices services;
    services.show();
    for (auto _ : state)
        eng::Director::instance().mainLoop();
}
BENCHMARK(BM_StageMapFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_StageMapFrameUpdateAndRender(benchmark::State& state) {
    MapServices services;
    services.show();
    auto renderer = eng::Renderer::createOffscreen(540, 960, {540, 960});
    for (auto _ : state) {
        eng::Director::instance().mainLoop();
        eng::Director::instance().drawScene(*renderer);
    }
    reportFill(state, *renderer);
}
BENCHMARK(BM_StageMapFrameUpdateAndRender)->Unit(benchmark::kMicrosecond);

} // namespace
