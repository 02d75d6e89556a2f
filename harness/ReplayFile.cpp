/*
 * Writes a recorded run as JSON, one object to a line, and reads it back with strict checks. A
 * header comes first, then inputs and state checks in the order of their frames, and last an end
 * line with the final dump. The writers each return one line without its line break; readReplay
 * goes through a stream, stops at the first line that breaks a rule and names it in the error.
 * Both directions share the names of the inputs, so a change to the format has to be made on both
 * sides.
 */
#include "harness/ReplayFile.h"

#include "harness/ReplayState.h"

#include <array>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {
using json = nlohmann::json;
using Type = eng::InputEvent::Type;

constexpr const char* kVersionKey = "tolva_replay";
// The line names of the inputs, in the order of InputEvent::Type, then the app's two.
constexpr std::array<const char*, 6> kInputNames = {"down", "move", "up", "cancel", "key", "keyup"};
constexpr const char* kBackground = "background";
constexpr const char* kForeground = "foreground";
// Far above any real session (ten days of frames), so that a damaged count is caught, not believed.
constexpr unsigned long kMostFrames = 60ul * 60 * 60 * 24 * 10;
// Touches lie on the screen, in design points; far beyond it a point is damage.
constexpr double kFarthestPoint = 1e5;

// Key inputs carry a key code, the others a finger id; the reader and the writer both branch on
// this, which keeps their layouts alike.
bool isKey(Type t) {
    return t == Type::KeyPressed || t == Type::KeyReleased;
}

// A whole number within [least, most] at `key`.
template <typename T> bool number(const json& j, const char* key, T least, T most, T& out) {
    // The library counts 3.0 as a float, so it is refused. out is written only after the range
    // check and keeps its old value on failure.
    if (!j.contains(key) || !j[key].is_number_integer())
        return false;
    const auto v = j[key].get<long long>();
    if (v < static_cast<long long>(least) || v > static_cast<long long>(most))
        return false;
    out = static_cast<T>(v);
    return true;
}

bool text(const json& j, const char* key, std::string& out) {
    if (!j.contains(key) || !j[key].is_string())
        return false;
    out = j[key].get<std::string>();
    return true;
}

bool readHeader(const json& j, ReplayHeader& h, std::string& error) {
    int version = 0;
    if (!j.contains(kVersionKey) || !number(j, kVersionKey, 1, 1 << 30, version)) {
        error = "not a tolva replay (its first line has no \"tolva_replay\" version)";
        return false;
    }
    // Compared before the other fields are looked at, so a replay of another version is reported
    // as that and not as a damaged header.
    if (version != ReplayHeader::kVersion) {
        error = "a replay of version " + std::to_string(version) + "; this tolva plays version " +
                std::to_string(ReplayHeader::kVersion);
        return false;
    }
    if (!text(j, "build", h.build) || !number(j, "seed", LONG_MIN, LONG_MAX, h.seed) ||
        !text(j, "clock", h.clock) || !j.contains("saved") || !j["saved"].is_array()) {
        error = "the header lacks its build, seed, clock or saved game";
        return false;
    }
    // A missing stage and a null one both leave the header's stage empty; 0 is a real stage index
    // and is kept.
    if (j.contains("stage") && !j["stage"].is_null()) {
        int stage = 0;
        if (!number(j, "stage", 0, 9999, stage)) {
            error = "the header's stage is not a stage index";
            return false;
        }
        h.stage = stage;
    }
    for (const json& w : j["saved"]) {
        std::string key, value;
        int n = 0;
        if (!w.is_object() || !text(w, "key", key)) {
            error = "a saved value without its key";
            return false;
        }
        // The field's name tells the kind, as replayHeaderLine writes it: "text" for a string,
        // "int" for an integer. An entry with neither fails the whole file, so a replay does not
        // start from a saved game with holes.
        if (text(w, "text", value))
            h.saved.push_back(eng::SettingsWrite::ofString(key, value));
        else if (number(w, "int", INT_MIN, INT_MAX, n))
            h.saved.push_back(eng::SettingsWrite::ofInteger(key, n));
        else {
            error = "the saved value of \"" + key + "\" is neither a whole number nor text";
            return false;
        }
    }
    return true;
}

bool readInput(const json& j, const std::string& name, unsigned long frame, ReplayInput& in,
               std::string& error) {
    in.frame = frame;
    // The two app inputs have no event data, so they return before the event is touched.
    if (name == kBackground || name == kForeground) {
        in.app = name == kBackground ? ReplayInput::App::Background : ReplayInput::App::Foreground;
        return true;
    }
    // The place in kInputNames is the enum's value: "move" is found at 1 and becomes the Type of
    // value 1. Changing the order of either would give existing files another meaning.
    std::size_t t = 0;
    while (t < kInputNames.size() && name != kInputNames[t])
        ++t;
    if (t == kInputNames.size()) {
        error = "an input of unknown kind \"" + name + "\"";
        return false;
    }
    in.event.type = static_cast<Type>(t);
    if (isKey(in.event.type)) {
        int code = 0;
        if (!number(j, "code", 0, 1 << 16, code)) {
            error = "a key input without its key code";
            return false;
        }
        in.event.key = static_cast<eng::KeyCode>(code);
        return true;
    }
    if (!number(j, "id", -(1 << 30), 1 << 30, in.event.id)) {
        error = "a touch without its finger id";
        return false;
    }
    // The writer gives a cancelled touch no point, so it must leave before the coordinates are
    // demanded.
    if (in.event.type == Type::TouchCancelled)
        return true;
    // Whole and fractional numbers both pass, and so do negative ones down to the same distance.
    const auto coordinate = [&](const char* key) {
        return j.contains(key) && j[key].is_number() && std::fabs(j[key].get<double>()) <= kFarthestPoint;
    };
    if (!coordinate("x") || !coordinate("y")) {
        error = "a touch without its point";
        return false;
    }
    in.event.location = {j["x"].get<float>(), j["y"].get<float>()};
    return true;
}
} // namespace

// dump() without an indent stays on one line and escapes line breaks inside strings, so saved
// texts cannot split the header.
std::string replayHeaderLine(const ReplayHeader& h) {
    json saved = json::array();
    for (const eng::SettingsWrite& w : h.saved)
        saved.push_back(w.kind == eng::SettingsKind::Integer ? json{{"key", w.key}, {"int", w.intValue}}
                                                             : json{{"key", w.key}, {"text", w.textValue}});
    return json{{kVersionKey, ReplayHeader::kVersion},
                {"build", h.build},
                {"seed", h.seed},
                {"clock", h.clock},
                {"stage", h.stage ? json(*h.stage) : json(nullptr)},
                {"saved", saved}}
        .dump();
}

std::string replayInputLine(const ReplayInput& in) {
    if (in.app != ReplayInput::App::None)
        return json{{"f", in.frame},
                    {"in", in.app == ReplayInput::App::Background ? kBackground : kForeground}}
            .dump();
    const eng::InputEvent& e = in.event;
    json line = {{"f", in.frame}, {"in", kInputNames[static_cast<std::size_t>(e.type)]}};
    if (isKey(e.type)) {
        line["code"] = static_cast<int>(e.key);
    } else {
        line["id"] = e.id;
        if (e.type != Type::TouchCancelled) {
            line["x"] = e.location.x;
            line["y"] = e.location.y;
        }
    }
    return line.dump();
}

// The sum must be replayChecksum of the state, or readReplay will refuse the line.
std::string replayCheckLine(const ReplayCheck& c) {
    return json{{"f", c.frame}, {"sum", c.sum}, {"state", c.state}}.dump();
}

std::string replayEndLine(unsigned long frame, const std::string& dump) {
    // The dump is parsed so that it is nested as an object, which readReplay demands, and not as a
    // quoted string. json::parse throws if the text is not JSON.
    return json{{"f", frame}, {"end", json::parse(dump)}}.dump();
}

// The replay is emptied first and filled as the lines come, so after a failure it holds the part
// before the bad line; use it only when the result is true.
bool readReplay(std::istream& in, Replay& replay, std::string& error) {
    replay = {};
    std::string line;
    int lineNo = 0;
    unsigned long last = 0;
    bool ended = false;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // Even a blank line after the end is refused.
        if (ended)
            return fail("a line after the end");
        // With exceptions turned off a syntax error gives a discarded value, which the next test
        // turns into an ordinary failure.
        const json j = json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object())
            return fail("not a JSON object");
        if (lineNo == 1) {
            // Passing error to fail, which assigns to error, works because the new text is built
            // in full before the assignment.
            if (!readHeader(j, replay.header, error))
                return fail(error);
            continue;
        }
        unsigned long frame = 0;
        if (!number(j, "f", 0ul, kMostFrames, frame))
            return fail("no frame number");
        // Equal frames are allowed, as one frame may hold several inputs: 5, 5, 7 passes, 5, 4
        // does not.
        if (frame < last)
            return fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(last));
        last = frame;
        std::string name;
        if (text(j, "in", name)) {
            ReplayInput input;
            if (!readInput(j, name, frame, input, error))
                return fail(error);
            replay.inputs.push_back(input);
        } else if (j.contains("sum")) {
            ReplayCheck check{frame, {}, {}};
            if (!text(j, "sum", check.sum) || !text(j, "state", check.state))
                return fail("a check without its sum or state");
            // The sum is worked out again from the state, so a line damaged in either of them is
            // caught before playback.
            if (replayChecksum(check.state) != check.sum)
                return fail("the check of frame " + std::to_string(frame) + " does not match its state");
            replay.checks.push_back(std::move(check));
        } else if (j.contains("end") && j["end"].is_object()) {
            replay.endFrame = frame;
            // Written anew from the parsed object, without blanks and with sorted keys, so it may
            // differ in form from the text given to replayEndLine.
            replay.endDump = j["end"].dump();
            ended = true;
        } else {
            return fail("neither an input, a check nor the end");
        }
    }
    if (lineNo == 0)
        return fail("an empty file");
    // The end line is the proof of a complete file; a recording cut off between two lines is
    // otherwise well formed.
    if (!ended)
        return fail("the file ends before the recording's end (cut short?)");
    return true;
}
