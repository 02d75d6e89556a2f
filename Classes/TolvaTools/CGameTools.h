#pragma once
// Shared helpers: resource paths, board angles and distances, number text, the list splitters of table
// cells, the game-paused flag, and every random draw of the game.

#include "engine/base/Geometry.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// The folder put in front of a resource name.
enum RealURL { kRealUrlSpine = 0, kRealUrlUi = 1, kRealUrlDiamond = 2 };

// How getMyRandem reads its table.
enum RandemType : int {
    kRandemPlain = 0,
    // Skips the keys of the table's entry 0.
    kRandemExclude = 1,
    // Weighs the range by the table's entry 1 through the weight cache.
    kRandemWeighted = 2,
    // Both colour items in play: the exclusion wins, the weights are not read.
    kRandemExcludeBoth = 3,
};

// Entry 0: the values to exclude (keys only). Entry 1: value (or the wildcard 7) to weight.
using RandemTable = std::map<int, std::map<int, int>>;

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

    // One value of [min, max). An empty range, or every value excluded, gives min with an assertion
    // report; a mode outside RandemType gives -1.
    int getMyRandem(int min, int max, RandemTable table, RandemType mode);
    // count distinct values of [min, max) in the order drawn; at most as many as the range holds.
    std::vector<int> getMyRandemVect(int min, int max, int count);
    // Forgets the weights, so the next weighted draw builds them (and its wildcard value) anew.
    void clearAddRiskList() { m_addRiskList.clear(); }
    const std::map<int, int>& getAddRiskList() const { return m_addRiskList; }

    void setGamePause(bool pause) { m_gamePause = pause; }
    bool getGamePause() const { return m_gamePause; }

private:
    CGameTools();
    static int rangeStep(int min, int max);
    int drawExcluding(int min, int max, const std::map<int, int>& excluded);
    int drawWeighted(int min, int max, RandemTable& table);
    void buildAddRiskList(int min, int max, const std::map<int, int>& weights, std::size_t wildcards);

    bool m_gamePause = false;
    // Weights by value, kept from the first weighted draw until clearAddRiskList.
    std::map<int, int> m_addRiskList;
};
