#pragma once
// --record FILE and --replay FILE around one run of the game. A recording fixes the seed and the wall
// clock (the given ones, else the moment it starts) and writes them with the saved game it starts from; a
// replay takes all three from its file, the saved game restored into a scratch data folder so that the
// player's own is never touched.

#include "engine/director/Application.h"
#include "engine/host/HeadlessHost.h"
#include "harness/Options.h"
#include "harness/ReplayFile.h"
#include "harness/ReplayPlayer.h"
#include "harness/ReplayRecorder.h"

#include <filesystem>
#include <memory>
#include <string>

class ReplaySession {
public:
    static constexpr int kBadReplay = 2;
    // Before the services start: reads the replay or settles what a recording fixes, and sets the run's
    // options from it. 0 to go on, else the exit code with the reason in `error`.
    int prepare(Options& options, std::string& error);
    bool recording() const { return !m_recordPath.empty(); }
    bool replaying() const { return m_player != nullptr; }
    // After the services start: a recording writes its header and starts. False with `error` when the
    // file cannot be written.
    bool begin(std::string& error);
    // The application the host runs: the game, seen through the recorder or the player.
    eng::Application& wrap(eng::Application& game);
    // Headless, after the launch (and the stage of the recording): plays the replay to its end.
    void playHeadless(eng::HeadlessHost& host);
    // Before the scene goes: a recording writes its end. The run's exit code, and for a replay its report
    // on stdout and the replay's verdict as the code.
    int end(int code);
    ~ReplaySession();

private:
    Options m_options;
    std::string m_recordPath;
    Replay m_replay;
    std::unique_ptr<ReplayPlayer> m_player;
    std::unique_ptr<ReplayRecorder> m_recorder;
    std::unique_ptr<eng::Application> m_app;
    std::filesystem::path m_scratch;
};
