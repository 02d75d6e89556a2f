/*
 * Reads the flags from left to right into Options, then checks which of them may go together.
 * Flags that take a value pull it from the argument list through two small helpers, one for text
 * and one for numbers within a range. The combinations are judged after the loop, so the order of
 * the flags does not matter to them. The first problem ends the parsing with its reason in error,
 * and the options read up to then stay set.
 */
#include "harness/Options.h"

#include "engine/base/Clock.h"

#include <charconv>
#include <climits>

namespace {
// The whole text must be the number: "", "12x", "+5" and a value too big for long are refused.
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
        // Takes the next argument as it stands, even with a leading dash, which is what lets
        // --seed -5 work. Moving i past it keeps the loop from reading the value as a flag.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // The flag's value as a whole number within [least, most]; otherwise the error says `needs`.
        auto number = [&](long& n, long least, long most, const char* needs) {
            // The order matters: v is filled before it is parsed, and n is compared only once it
            // holds a number.
            if (value(v) && parseNumber(v, n) && n >= least && n <= most)
                return true;
            // A "needs a value" message already set by value() is kept. This relies on error being
            // empty when parseOptions is called. For --moves 0 the text ends in: got "0".
            error = error.empty() ? std::string(needs) + "\"" + v + "\"" : error;
            return false;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--script") {
            if (!value(o.script))
                return false;
            o.headless = true;
        } else if (a == "--frames") {
            long n = 0;
            if (!number(n, 0, 100000000, "--frames needs a whole number of frames, got "))
                return false;
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            long n = 0;
            // The limits are those of long itself, so whatever number parses is accepted, negative
            // ones included.
            if (!number(n, LONG_MIN, LONG_MAX, "--seed needs a whole number, got "))
                return false;
            o.seed = n;
        } else if (a == "--stage") {
            long n = 0;
            if (!number(n, 0, 9999, "--stage needs a stage index, got "))
                return false;
            o.stage = static_cast<int>(n);
        } else if (a == "--autoplay") {
            o.autoplay = true;
            o.headless = true;
        } else if (a == "--moves") {
            long n = 0;
            if (!number(n, 1, 100000000, "--moves needs a whole number of moves, got "))
                return false;
            o.moves = static_cast<int>(n);
        } else if (a == "--skill") {
            long n = 0;
            if (!number(n, 0, 2, "--skill needs 0, 1 or 2, got "))
                return false;
            o.skill = static_cast<int>(n);
        } else if (a == "--stage-report") {
            if (!value(o.stageReport))
                return false;
            o.headless = true;
        } else if (a == "--seeds") {
            long n = 0;
            if (!number(n, 1, 1000, "--seeds needs a whole number of seeds, got "))
                return false;
            o.seeds = static_cast<int>(n);
            seedsGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir))
                return false;
            // An empty folder name would quietly mean the player's own save folder.
            if (o.dataDir.empty()) {
                error = "--data-dir needs a folder name";
                return false;
            }
        } else if (a == "--assets") {
            if (!value(o.assets))
                return false;
        } else if (a == "--clock") {
            if (!value(o.clock))
                return false;
            // Only the form is checked here; the option keeps the text.
            if (!eng::Clock::parseWallClock(o.clock)) {
                error = "--clock needs \"YYYY-MM-DD HH:MM\", got \"" + o.clock + "\"";
                return false;
            }
        } else if (a == "--kill-at-frame") {
            long n = 0;
            if (!number(n, 1, 100000000, "--kill-at-frame needs a frame number, got "))
                return false;
            o.killAtFrame = static_cast<unsigned long>(n);
        } else if (a == "--record" || a == "--replay") {
            // The conditional yields a reference to one of the two strings, so value() writes
            // straight into the chosen option.
            if (!value(a == "--record" ? o.record : o.replay))
                return false;
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    // These optionals are tested for being given, not for their number, so --skill 0 without
    // --autoplay is refused too. The same holds for a stage, seed or kill frame in the tests
    // below.
    if ((o.moves || o.skill) && !o.autoplay) {
        error = o.moves ? "--moves needs --autoplay" : "--skill needs --autoplay";
        return false;
    }
    if (o.autoplay && !o.script.empty()) {
        error = "--autoplay and --script cannot run together";
        return false;
    }
    // The count has a default of 3, so its value cannot tell whether the flag was given;
    // seedsGiven can.
    if (seedsGiven && o.stageReport.empty()) {
        error = "--seeds needs --stage-report";
        return false;
    }
    if (!o.stageReport.empty() && (o.autoplay || !o.script.empty() || o.stage)) {
        error = "--stage-report runs alone: not with --autoplay, --script or --stage";
        return false;
    }
    if (!o.replay.empty() && (!o.record.empty() || !o.script.empty() || o.autoplay || o.stage || o.seed ||
                              !o.clock.empty() || !o.dataDir.empty() || !o.stageReport.empty())) {
        error = "--replay takes its seed, clock, stage and saved game from the file: give it alone (or with "
                "--headless, --assets)";
        return false;
    }
    // Headless need not be spelled out: --script, --autoplay and --stage-report have set it by
    // now.
    if (o.killAtFrame && (!o.headless || !o.record.empty() || !o.replay.empty())) {
        error = "--kill-at-frame needs --headless and no --record or --replay";
        return false;
    }
    if (!o.record.empty() && (!o.stageReport.empty() || o.autoplay)) {
        // Both start battles again without a touch, which a replay cannot hold.
        error = "--record cannot record a stage report or --autoplay (record a script with `play` instead)";
        return false;
    }
    return true;
}
