// One frame of the title screen, headless: the update alone, and the update plus an offscreen render,
// drawn whole or as a window draws it; with the notice a new run opens over it, and after the player
// closed the notice.

#include "BenchSetup.h"
#include "TolvaScene/GameStartScene.h"
#include "TolvaTools/UiLayoutCache.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Renderer.h"
#include "engine/scene/NodeQuery.h"
#include "engine/storage/UserDefault.h"
#include "harness/Autoplay.h"

#include <benchmark/benchmark.h>

namespace {

// The title after its intro: "Still" looping, fireflies flying; the notice still open or closed by a tap
// on its close button.
class TitleOnScreen {
public:
    explicit TitleOnScreen(bool noticeOpen = true) {
        openBenchServices();
        m_host.start();
        eng::Director& director = eng::Director::instance();
        director.runWithScene(GameStartScene::createScene());
        m_host.step(300);
        eng::Node* close = eng::findVisibleNodeByName(director.getRunningScene(), "closeLogo");
        if (close && !noticeOpen)
            tapOnScreen(eng::worldCenterOf(close));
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

// Drawn directly, whole, as the shots are; or as a window draws it (Director::drawSceneIfChanged).
void runTitleFrames(benchmark::State& state, bool asAWindow) {
    TitleOnScreen title(state.range(0) != 0);
    auto renderer = eng::Renderer::createOffscreen(540, 960, {540, 960});
    eng::Director& director = eng::Director::instance();
    for (auto _ : state) {
        director.mainLoop();
        if (asAWindow)
            director.drawSceneIfChanged(*renderer);
        else
            director.drawScene(*renderer);
    }
    reportFill(state, *renderer);
}

void BM_TitleFrameUpdateAndRender(benchmark::State& state) {
    runTitleFrames(state, false);
}
BENCHMARK(BM_TitleFrameUpdateAndRender)->ArgName("notice")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_TitleFrameUpdateAndPresent(benchmark::State& state) {
    runTitleFrames(state, true);
}
BENCHMARK(BM_TitleFrameUpdateAndPresent)->ArgName("notice")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
