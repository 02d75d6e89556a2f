/*
 * Drives the game from a table of rows until enough stages are won. After read has filled the
 * rows, play loops: it dumps the state, lets rowFor pick the row for the topmost screen, runs that
 * row's commands through the callback and counts the wins again. The win count comes from the
 * settings in the state dump, so progress shows as soon as it is staged.
 */
#include "harness/TapTour.h"

#include "engine/director/Director.h"
#include "engine/scene/NodeQuery.h"
#include "harness/Driver.h"
#include "harness/StateDump.h"

#include <cstdio>
#include <sstream>

namespace {
constexpr const char* kProgressKey = "iCurrentStage";

// The carriage return is cut too, so tables with Windows line ends read the same. "  tap x \r" has
// its first kept character at 2 and its last at 6, giving the 5 characters "tap x".
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}
} // namespace

int stagesWon() {
    const nlohmann::json settings = dumpState()["settings"];
    // A key that is missing or not an integer passes the search on to the next store; with
    // neither, no stage counts as won.
    for (const char* which : {"staged", "committed"})
        if (settings[which].contains(kProgressKey) && settings[which][kProgressKey].is_number_integer())
            return settings[which][kProgressKey].get<int>();
    return 0;
}

// Rows are added to those already held, and rows before a malformed line stay in place.
bool TapTour::read(std::istream& table, std::string& error) {
    std::string line;
    int number = 0;
    while (std::getline(table, line)) {
        ++number;
        if (trimmed(line).empty() || trimmed(line)[0] == '#')
            continue;
        std::istringstream in(line);
        Row row;
        std::string rest;
        in >> row.screen >> row.when;
        // The first two words are split at blanks, so a WHEN cannot contain spaces; all that
        // follows is commands.
        std::getline(in, rest);
        std::istringstream commands(rest);
        for (std::string command; std::getline(commands, command, ';');)
            if (!trimmed(command).empty())
                row.commands.push_back(splitDriverLine(trimmed(command)));
        // Blank commands were dropped above, so a closing ";" is fine, but a row with nothing
        // except ";" after its WHEN is refused.
        if (row.when.empty() || row.commands.empty()) {
            error = "line " + std::to_string(number) + ": needs SCREEN WHEN COMMAND; ...";
            return false;
        }
        m_rows.push_back(std::move(row));
    }
    return true;
}

// All the conditions must hold; the first that does not ends the check.
bool TapTour::holds(const std::string& when, const nlohmann::json& state) {
    if (when == "-")
        return true;
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    std::istringstream conditions(when);
    for (std::string c; std::getline(conditions, c, ',');) {
        if (c.empty() || c[0] != '/') {
            if (!scene || !eng::findVisibleNodeByName(scene, c))
                return false;
            continue;
        }
        // The first "=" splits: "/hero/hp=30" compares the value at /hero/hp with "30", and a
        // value may itself contain "=".
        const auto equals = c.find('=');
        try {
            const nlohmann::json::json_pointer at(c.substr(0, equals));
            if (equals == std::string::npos || !state.contains(at))
                return false;
            const nlohmann::json& v = state[at];
            // Strings are compared without quotes, other values as their JSON text, such as 30,
            // true or null.
            if ((v.is_string() ? v.get<std::string>() : v.dump()) != c.substr(equals + 1))
                return false;
        } catch (const nlohmann::json::exception&) {
            // A malformed pointer makes the condition false instead of ending the tour.
            return false;
        }
    }
    return true;
}

// The state is dumped once, so every row is judged by the same moment. When no row of a layer
// holds, the layer beneath it is tried. The result points into m_rows and lasts only while the
// rows are unchanged.
const TapTour::Row* TapTour::rowFor(const std::vector<std::string>& layers) const {
    const nlohmann::json state = dumpState();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
        for (const Row& row : m_rows)
            if (row.screen == *layer && holds(row.when, state))
                return &row;
    return nullptr;
}

bool TapTour::play(int stages, std::string& error) {
    int sameScreen = 0, won = stagesWon();
    std::string lastScreen;
    while (won < stages) {
        const nlohmann::json layers = dumpState()["layers"];
        const std::vector<std::string> shown = layers.get<std::vector<std::string>>();
        const Row* row = rowFor(shown);
        const std::string screen = layers.dump();
        if (!row) {
            error = "tour: no row for the screens " + screen + " (" + std::to_string(won) + " stages won)";
            return false;
        }
        // The count grows only while the same list of layers shows at each turn; a different list
        // starts it again at 0.
        sameScreen = screen == lastScreen ? sameScreen + 1 : 0;
        lastScreen = screen;
        if (sameScreen > kMostRowsOnAScreen) {
            error = "tour: the game stays on " + screen + " (" + std::to_string(won) + " stages won)";
            return false;
        }
        std::printf("tour: %s %s\n", screen.c_str(), row->when.c_str());
        // The words are copied because {next} is filled in below, and the table's own row must
        // keep it for later stages. With 4 stages won, "stage{next}" becomes "stage5".
        for (std::vector<std::string> words : row->commands) {
            for (std::string& w : words)
                for (auto at = w.find("{next}"); at != std::string::npos; at = w.find("{next}"))
                    w.replace(at, 6, std::to_string(won + 1));
            std::string why;
            if (!m_run(words, why)) {
                error = "tour: on " + screen + ": " + why;
                return false;
            }
        }
        // A win resets the count, so a tour that makes progress may return to one screen as often
        // as it needs.
        const int now = stagesWon();
        if (now != won)
            sameScreen = 0;
        won = now;
    }
    return true;
}
