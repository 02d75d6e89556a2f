#pragma once
// The game's services as a benchmark runs them: no log lines, the repository's assets, settings kept in
// memory, silent audio.

#include "AppDelegate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

#include <memory>
#include <string>

inline void openBenchServices() {
    eng::setLogSink([](const std::string&) {});
    AppDelegate::installView();
    eng::FileUtils::instance().setAssetRoot(TOLVA_BENCH_ASSETS);
    eng::UserDefault::openAt(":memory:");
    eng::AudioEngine::instance().setBackend(std::make_unique<eng::SilentAudioBackend>());
}
