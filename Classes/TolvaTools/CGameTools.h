#pragma once
// Shared helpers: resource paths, board angles and distances, number text, the list splitters of table
// cells, the game-paused flag.

#include "engine/base/Geometry.h"

#include <optional>
#include <string>
#include <vector>

// The folder put in front of a resource name.
enum RealURL { kRealUrlSpine = 0, kRealUrlUi = 1, kRealUrlDiamond = 2 };

class CGameTools {
public:
    static CGameTools* getInstance();
    // Seeds the draws with a fixed value instead of the time; must be called before first use.
    static void setSeedOverride(std::optional<long> seed);

    std::string getResRealUrl(int url, const std::string& name) const;
    // Degrees, 0 along +y and 90 along +x.
    float getAnWithPoint(eng::Vec2 a, eng::Vec2 b) const;
    // Distance between two board cells as the colour-clear effects time it.
    float getDisWithPoint(eng::Vec2 a, eng::Vec2 b) const;
    std::string intToChar(int n) const;

    // The pieces of s between occurrences of sep, in order; empty pieces are kept, so an empty s gives
    // one empty piece and a trailing sep a trailing empty piece. An empty sep gives s whole.
    static std::vector<std::string> split(const std::string& s, const std::string& sep);
    // split, each piece read as a cell number ("" gives [0]).
    static std::vector<int> StringSplit1(const std::string& s, const std::string& sep);
    // split on sep1, each piece split on sep2 and read as cell numbers ("" gives [[0]]).
    static std::vector<std::vector<int>> StringSplit2(const std::string& s, const std::string& sep1,
                                                      const std::string& sep2);
    // A cell's leading decimal number: white space skipped, an optional sign, the digits up to the first
    // other character; 0 without digits; saturated at the int range.
    static int cellToInt(const std::string& s);

    void setGamePause(bool pause) { m_gamePause = pause; }
    bool getGamePause() const { return m_gamePause; }

private:
    CGameTools();
    bool m_gamePause = false;
};
