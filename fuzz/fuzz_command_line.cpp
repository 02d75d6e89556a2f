// The fuzz input is a command line, one argument a line; the flag reader and the --clock reader must
// answer every one with options inside their bounds or a reason, never a crash.

#include "engine/base/Clock.h"
#include "harness/Options.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The --clock text alone, as the driver's `clock` command reads it.
    eng::Clock::parseWallClock(text);
    std::vector<std::string> args;
    std::istringstream in(text);
    for (std::string arg; std::getline(in, arg);)
        args.push_back(arg);
    Options options;
    std::string error;
    if (!parseOptions(args, options, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (!options.clock.empty() && !eng::Clock::parseWallClock(options.clock))
        std::abort();
    if (options.frames < 0 || options.seeds < 1 || (options.moves && *options.moves < 1) ||
        (options.skill && (*options.skill < 0 || *options.skill > 2)) ||
        (options.stage && *options.stage < 0))
        std::abort();
    if (options.autoplay && !options.headless)
        std::abort();
    return 0;
}
