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

#include <algorithm>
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
// offscreen shots are); drawn whole as a window draws a frame it cannot start from the last one (recorded,
// what an opaque full-screen picture covers skipped); and, over the next `frames` frames, as a window draws
// them (only where they changed from the last one shown): the mean over the frames presented, and the most.
inline void reportFill(benchmark::State& state, eng::Renderer& renderer, int frames = 60) {
    eng::Director& director = eng::Director::instance();
    director.drawScene(renderer);
    state.counters["screens_filled_direct"] = renderer.screensFilled();
    director.drawSceneIfChanged(renderer, true);
    state.counters["screens_filled_whole"] = renderer.screensFilled();
    double sum = 0, most = 0;
    int presented = 0;
    for (int i = 0; i < frames; ++i) {
        director.mainLoop();
        if (director.drawSceneIfChanged(renderer)) {
            sum += renderer.screensFilled();
            most = std::max(most, renderer.screensFilled());
            ++presented;
        }
    }
    state.counters["screens_filled"] = presented ? sum / presented : 0;
    state.counters["screens_filled_max"] = most;
    state.counters["frames_presented"] = presented;
}
