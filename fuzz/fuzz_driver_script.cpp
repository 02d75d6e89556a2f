// The fuzz input is a driver script, run on one headless game started once (virtual time, a scratch data
// folder): every line is done or refused with a reason, never a crash. Lines that write a file the
// script names (screenshot, dump) are left out, so a fuzzed name cannot write over anything.

#include "AppDelegate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/host/HeadlessHost.h"
#include "harness/Driver.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

struct Game {
    eng::HeadlessHost host;
    AppDelegate app;
    std::filesystem::path data;

    Game() {
        data = std::filesystem::temp_directory_path() / ("fuzz_driver_script-" + std::to_string(getpid()));
        std::filesystem::create_directories(data);
        auto& files = eng::FileUtils::instance();
        files.setAssetRoot(TOLVA_FUZZ_ASSETS);
        files.setDataDir(data.string());
        eng::AudioEngine::instance().setBackend(std::make_unique<eng::SilentAudioBackend>());
        if (!host.launch(app))
            std::abort();
        // The game is never torn down: models made later by the scripts are gone by the time this
        // runs, and the scene and scheduler made before would be torn down after them.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(game().data, ignored);
            std::_Exit(0);
        });
    }
    static Game& game();
};

Game& Game::game() {
    static Game* g = new Game; // kept to the end: the app's teardown needs the engine up
    return *g;
}

bool writesAFile(const std::string& line) {
    const auto words = splitDriverLine(line);
    return !words.empty() && (words[0] == "screenshot" || words[0] == "dump");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::setLogSink([](const std::string&) {});
    Game& game = Game::game();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string script;
    for (std::string line; std::getline(in, line);)
        if (!writesAFile(line))
            script += line + "\n";
    std::istringstream lines(script);
    Driver driver(game.host, game.app);
    const int code = driver.run(lines, "fuzz.script");
    if (code != 0 && driver.failure().empty())
        std::abort();
    return 0;
}
