#pragma once
// Plays a replay back: sends each recorded input at the end of its frame (live input is kept out),
// compares the check of every frame with the recorded one, and at the recording's end compares the state
// dump. A difference stops the game at the first frame it shows, with both states in the report.

#include "engine/director/Application.h"
#include "harness/ReplayFile.h"

#include <chrono>
#include <optional>
#include <string>

class ReplayPlayer {
public:
    ReplayPlayer(const Replay& replay, eng::Application& game) : m_replay(replay), m_game(game) {}
    // Installs the player and sends the inputs recorded before the first frame.
    void start();
    bool done() const { return m_done; }
    // 0 when the run matched the recording to its end; 1 when it diverged or ended early.
    int result() const { return m_done ? m_result : 1; }
    // What happened, for the player of the replay; the frame and both states when it diverged.
    std::string report() const;
    ~ReplayPlayer();

private:
    void frameEnded(unsigned long frame);
    void deliver(unsigned long frame);
    void stop(int result, std::string report);
    // How fast the battle's frames were replayed.
    std::string speed(unsigned long frame) const;

    const Replay& m_replay;
    eng::Application& m_game;
    std::size_t m_nextInput = 0, m_nextCheck = 0;
    const ReplayCheck* m_expected = nullptr;
    bool m_delivering = false;
    bool m_installed = false;
    bool m_done = false;
    int m_result = 1;
    unsigned long m_lastFrame = 0;
    std::string m_report;
    // When the battle first showed and at which frame, for the replay's speed.
    std::optional<std::chrono::steady_clock::time_point> m_battleShown;
    unsigned long m_battleFrame = 0;
};
