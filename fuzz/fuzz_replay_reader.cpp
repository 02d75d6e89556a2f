// The fuzz input is read as a replay file: the reader must never crash, and whatever it accepts must come
// back the same when written out line by line and read again.

#include "harness/ReplayFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {
bool sameInput(const ReplayInput& a, const ReplayInput& b) {
    return a.frame == b.frame && a.app == b.app && a.event.type == b.event.type && a.event.id == b.event.id &&
           a.event.location.x == b.event.location.x && a.event.location.y == b.event.location.y &&
           a.event.key == b.event.key;
}

bool sameSaved(const eng::SettingsWrite& a, const eng::SettingsWrite& b) {
    return a.key == b.key && a.kind == b.kind && a.intValue == b.intValue && a.textValue == b.textValue;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Replay replay;
    std::string error;
    if (!readReplay(in, replay, error)) {
        if (error.empty())
            std::abort(); // a refusal always says why
        return 0;
    }
    // Inputs and checks are kept apart by the reader, so each frame's checks may go first.
    std::string text = replayHeaderLine(replay.header) + "\n";
    std::size_t input = 0;
    for (const ReplayCheck& check : replay.checks) {
        for (; input < replay.inputs.size() && replay.inputs[input].frame < check.frame; ++input)
            text += replayInputLine(replay.inputs[input]) + "\n";
        text += replayCheckLine(check) + "\n";
    }
    for (; input < replay.inputs.size(); ++input)
        text += replayInputLine(replay.inputs[input]) + "\n";
    text += replayEndLine(replay.endFrame, replay.endDump) + "\n";

    std::istringstream again(text);
    Replay back;
    if (!readReplay(again, back, error))
        std::abort();
    const ReplayHeader &a = replay.header, &b = back.header;
    bool same = a.build == b.build && a.seed == b.seed && a.clock == b.clock && a.stage == b.stage &&
                a.saved.size() == b.saved.size() && replay.inputs.size() == back.inputs.size() &&
                replay.checks.size() == back.checks.size() && replay.endFrame == back.endFrame &&
                replay.endDump == back.endDump;
    for (std::size_t i = 0; same && i < a.saved.size(); ++i)
        same = sameSaved(a.saved[i], b.saved[i]);
    for (std::size_t i = 0; same && i < replay.inputs.size(); ++i)
        same = sameInput(replay.inputs[i], back.inputs[i]);
    for (std::size_t i = 0; same && i < replay.checks.size(); ++i)
        same =
            replay.checks[i].frame == back.checks[i].frame && replay.checks[i].state == back.checks[i].state;
    if (!same)
        std::abort();
    return 0;
}
