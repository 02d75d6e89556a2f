/*
 * Reads an argument list into Options in one pass, stopping at the first fault with a message in
 * error. Values are checked as they are read; rules that tie options together wait until the loop
 * is done, so the order of the arguments does not matter to them. A repeated option overwrites its
 * earlier value, and fields set before a fault stay set.
 */
#include "platform/desktop/Options.h"

#include "engine/base/Clock.h"

#include <charconv>

namespace {
// The whole text must be the number: "12x" stops short of end and empty text gives an error code,
// so both fail. A minus sign is accepted, a leading plus or space is not.
bool parseNumber(const std::string& text, long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}
} // namespace

bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    bool seedsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i past it: "--script
        // --headless" makes "--headless" the script.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Only a flag: reading goes on, so a bad argument after it still fails.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--script") {
            if (!value(o.script))
                return false;
            o.headless = true;
        } else if (a == "--frames") {
            long n = 0;
            // The upper bound keeps the cast to int below exact.
            if (!value(v) || !parseNumber(v, n) || n < 0 || n > 100000000) {
                // A text already in error is the one value() left when the list ran out, and it is
                // kept. This works only if the caller passes error in empty.
                error = error.empty() ? "--frames needs a whole number of frames, got \"" + v + "\"" : error;
                return false;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            long n = 0;
            if (!value(v) || !parseNumber(v, n)) {
                error = error.empty() ? "--seed needs a whole number, got \"" + v + "\"" : error;
                return false;
            }
            o.seed = n;
        } else if (a == "--stage") {
            long n = 0;
            // Checks the range only; whether such a stage exists is not asked here.
            if (!value(v) || !parseNumber(v, n) || n < 0 || n > 9999) {
                error = error.empty() ? "--stage needs a stage index, got \"" + v + "\"" : error;
                return false;
            }
            o.stage = static_cast<int>(n);
        } else if (a == "--autoplay") {
            o.autoplay = true;
            o.headless = true;
        } else if (a == "--moves") {
            long n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 1 || n > 100000000) {
                error = error.empty() ? "--moves needs a whole number of moves, got \"" + v + "\"" : error;
                return false;
            }
            o.moves = static_cast<int>(n);
        } else if (a == "--skill") {
            long n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 0 || n > 2) {
                error = error.empty() ? "--skill needs 0, 1 or 2, got \"" + v + "\"" : error;
                return false;
            }
            o.skill = static_cast<int>(n);
        } else if (a == "--stage-report") {
            if (!value(o.stageReport))
                return false;
            o.headless = true;
        } else if (a == "--seeds") {
            long n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 1 || n > 1000) {
                error = error.empty() ? "--seeds needs a whole number of seeds, got \"" + v + "\"" : error;
                return false;
            }
            o.seeds = static_cast<int>(n);
            // Remembered apart from o.seeds, so the check after the loop can tell that the option
            // was given, whatever its value.
            seedsGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir))
                return false;
        } else if (a == "--assets") {
            if (!value(o.assets))
                return false;
        } else if (a == "--clock") {
            if (!value(o.clock))
                return false;
            // Refused here rather than when the clock is set up; o.clock keeps the text, not the
            // parsed time.
            if (!eng::Clock::parseWallClock(o.clock)) {
                error = "--clock needs \"YYYY-MM-DD HH:MM\", got \"" + o.clock + "\"";
                return false;
            }
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    if ((o.moves || o.skill) && !o.autoplay) {
        // With both options set and no --autoplay, the message names --moves.
        error = o.moves ? "--moves needs --autoplay" : "--skill needs --autoplay";
        return false;
    }
    if (o.autoplay && !o.script.empty()) {
        error = "--autoplay and --script cannot run together";
        return false;
    }
    if (seedsGiven && o.stageReport.empty()) {
        error = "--seeds needs --stage-report";
        return false;
    }
    // --seed, --frames, --data-dir, --assets and --clock may still go with a report. --moves and
    // --skill are kept out indirectly, since they need --autoplay.
    if (!o.stageReport.empty() && (o.autoplay || !o.script.empty() || o.stage)) {
        error = "--stage-report runs alone: not with --autoplay, --script or --stage";
        return false;
    }
    return true;
}
