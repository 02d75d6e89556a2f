#pragma once
// The game's services as a benchmark runs them: no log lines, the repository's assets, settings kept in
// memory, silent audio.

#include "AppDelegate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/storage/UserDefault.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

inline void openBenchServices() {
    eng::setLogSink([](const std::string&) {});
    AppDelegate::installView();
    eng::FileUtils::instance().setAssetRoot(TOLVA_BENCH_ASSETS);
    eng::UserDefault::openAt(":memory:");
    eng::AudioEngine::instance().setBackend(std::make_unique<eng::SilentAudioBackend>());
}

// Overdraw of the scene on screen: the pixels one frame fills over the screen's, drawn directly (as the
// offscreen shots are) and as a window draws it (recorded, what an opaque full-screen picture covers
// skipped).
inline void reportFill(benchmark::State& state, eng::Renderer& renderer) {
    eng::Director::instance().drawScene(renderer);
    state.counters["screens_filled_direct"] = renderer.screensFilled();
    eng::Director::instance().drawSceneIfChanged(renderer, true);
    state.counters["screens_filled"] = renderer.screensFilled();
}
