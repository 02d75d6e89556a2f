#pragma once
// Runs a driver script against the headless game: one command a line, '#' starts a comment.
//   frames N | wait S | tap X Y | drag X1 Y1 X2 Y2 | press NAME | key back
//   background | foreground | clock "YYYY-MM-DD HH:MM"
//   expect scene NAME | expect visible NAME | expect hidden NAME
//   expect staged KEY VALUE | expect committed KEY VALUE | expect screen LAYER KEY VALUE
//   expect dump /POINTER VALUE (a value of the dump, e.g. /hero/hp)
//   dump FILE | screenshot FILE | exit
//   stage N (the game data loaded, then the battle of stage index N) | swap X Y up|down|left|right
//   play [MOVES] (the board bot plays the battle on show by touches until it ends, 200 moves at most)
//   tour TABLE STAGES (plays on by a table of screens and taps until STAGES stages are won; TapTour.h)
// Coordinates are design points, (0, 0) at the lower left.

#include "engine/director/Application.h"
#include "engine/host/HeadlessHost.h"

#include <istream>
#include <string>
#include <vector>

class Driver {
public:
    // The most one `frames` or `wait` may run: an hour of game time; a script needing more is a mistake.
    static constexpr int kMaxFrames = 60 * 60 * 60;
    static constexpr float kMaxWaitSeconds = 3600;
    static constexpr int kMaxStage = 9999;
    static constexpr int kMaxPlayMoves = 100000;

    Driver(eng::HeadlessHost& host, eng::Application& app) : m_host(host), m_app(app) {}
    // 0 when every command ran and every expectation held; 1 on a failed expectation; 2 on a bad script.
    int run(std::istream& script, const std::string& name);
    const std::string& failure() const { return m_failure; }
    // Loads the game data when it is not loaded yet, then runs the loading into the battle of stage n.
    bool enterStage(int n);

private:
    // Battle time after which `play` gives up on a battle that does not end.
    static constexpr int kPlaySecondsLimit = 1800;
    enum class Outcome { Ok, Failed, Bad };
    Outcome execute(const std::vector<std::string>& words);
    Outcome expect(const std::vector<std::string>& words);
    Outcome fail(std::string reason, Outcome how);
    void touch(float x1, float y1, float x2, float y2, int moves);

    eng::HeadlessHost& m_host;
    eng::Application& m_app;
    std::string m_failure;
    bool m_exit = false;
};

// Splits a line into words; double quotes group words ("2026-01-01 08:00").
std::vector<std::string> splitDriverLine(const std::string& line);
