#pragma once
// A recorded run, one JSON object a line: a header (format version, seed, wall clock, the stage a
// headless run went straight into, the saved game it started from), then in frame order the inputs and
// the checks (the board and the fight after a frame, written whenever they changed), and last the state
// dump at the end.

#include "engine/input/EventDispatcher.h"
#include "engine/storage/SettingsWrite.h"

#include <istream>
#include <optional>
#include <string>
#include <vector>

struct ReplayHeader {
    static constexpr int kVersion = 1;
    std::string build;
    long seed = 0;
    std::string clock;
    std::optional<int> stage;
    std::vector<eng::SettingsWrite> saved;
};

// An input at the end of a frame: a touch or key, or the app going to the background and back.
struct ReplayInput {
    enum class App { None, Background, Foreground };
    unsigned long frame = 0;
    eng::InputEvent event;
    App app = App::None;
};

struct ReplayCheck {
    unsigned long frame = 0;
    std::string sum;
    std::string state;
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayInput> inputs;
    std::vector<ReplayCheck> checks;
    unsigned long endFrame = 0;
    std::string endDump;
};

std::string replayHeaderLine(const ReplayHeader& header);
std::string replayInputLine(const ReplayInput& input);
std::string replayCheckLine(const ReplayCheck& check);
std::string replayEndLine(unsigned long frame, const std::string& dump);

// Reads a whole replay; false with the reason (naming the line) when it is of another version, damaged or
// cut short.
bool readReplay(std::istream& in, Replay& replay, std::string& error);
