#pragma once
// Plays on through the game as a player would, by a table of screens and the taps each gets, the board
// bot making the moves of every battle, until a number of stages is won. One row a line:
//   SCREEN  WHEN  COMMAND; COMMAND; ...
// The rows of the topmost screen on show (the open layers, from the top) are tried in order; the first
// whose WHEN holds runs its driver commands. WHEN is "-" (always), or conditions joined by commas, each
// a widget that must be visible or "/POINTER=VALUE", a value of the state dump as `expect dump` reads
// it. "{next}" in a command stands for the number of the stage to play next (1 on a new game), e.g.
// "press stage{next}" on the map.

#include <functional>
#include <istream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class TapTour {
public:
    // Runs one driver command; false with the reason when it failed.
    using Run = std::function<bool(const std::vector<std::string>& words, std::string& error)>;
    // Gives up after this many rows run in a row on one screen without a stage won.
    static constexpr int kMostRowsOnAScreen = 40;

    explicit TapTour(Run run) : m_run(std::move(run)) {}
    // False with the reason (and the line) when the table is malformed.
    bool read(std::istream& table, std::string& error);
    // Plays until `stages` stages are won: false with the reason when a screen has no row, a command
    // fails, or the game stays on a screen.
    bool play(int stages, std::string& error);

private:
    struct Row {
        std::string screen, when;
        std::vector<std::vector<std::string>> commands;
    };
    const Row* rowFor(const std::vector<std::string>& layers) const;
    static bool holds(const std::string& when, const nlohmann::json& state);

    Run m_run;
    std::vector<Row> m_rows;
};

// The stages won so far: the staged progress, else the committed one.
int stagesWon();
