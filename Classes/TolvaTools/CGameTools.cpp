/*
 * Gathers stateless helpers for paths, geometry and cell text with the game's random draws.
 * StringSplit2 rests on StringSplit1, which rests on split and cellToInt. The draws share one
 * lrand48 sequence, seeded when the singleton is built; getMyRandem checks mode and range before
 * handing over to the plain, excluding or weighted draw. Weighted draws also share m_addRiskList,
 * which outlives the call, so their result depends on what was built earlier.
 */
#include "TolvaTools/CGameTools.h"

#include "engine/base/Log.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <set>

namespace {
std::optional<long>& seedOverride() {
    static std::optional<long> seed;
    return seed;
}
// The weight list's key that stands for one value drawn at random.
constexpr int kWildcardColour = 7;
} // namespace

void CGameTools::setSeedOverride(std::optional<long> seed) {
    seedOverride() = seed;
}

CGameTools* CGameTools::getInstance() {
    static CGameTools tools;
    return &tools;
}

CGameTools::CGameTools() {
    // The override is read here once, so setting it after the first getInstance changes nothing.
    srand48(seedOverride() ? *seedOverride() : static_cast<long>(std::time(nullptr)));
}

std::string CGameTools::getResRealUrl(int url, const std::string& name) const {
    switch (url) {
    case kRealUrlSpine:
        return "Res/Spine/" + name;
    case kRealUrlUi:
        return "Res/UI/" + name;
    case kRealUrlDiamond:
        return "Diamond/" + name;
    default:
        return name;
    }
}

float CGameTools::getAnWithPoint(eng::Vec2 a, eng::Vec2 b) const {
    // x goes first in atan2, so the angle is measured from +y toward +x: (0,0) to (1,0) gives 90,
    // to (-1,0) gives -90.
    const float radians = std::atan2(b.x - a.x, b.y - a.y);
    return static_cast<float>(radians * (180 / 3.1415926));
}

float CGameTools::getDisWithPoint(eng::Vec2 a, eng::Vec2 b) const {
    // Each axis counts its gap less one cell, at 66 per cell. From (0,0) to (3,4) that is 132 and
    // 198, about 238 in a straight line, and 33 more because both axes differ: about 271.
    const float dx = (std::fabs(b.x - a.x) - 1) * 66;
    const float dy = (std::fabs(b.y - a.y) - 1) * 66;
    float d = std::sqrt(dx * dx + dy * dy);
    if (a.x != b.x && a.y != b.y)
        d += 33;
    return d;
}

std::string CGameTools::intToChar(int n) const {
    return std::to_string(n);
}

std::vector<std::string> CGameTools::split(const std::string& s, const std::string& sep) {
    // An empty separator would be found at every position without moving i on, and the loop would
    // not end.
    if (sep.empty())
        return {s};
    // The added separator closes the last piece, so the loop needs no special case: "1,2" becomes
    // "1,2," and gives "1" and "2".
    const std::string text = s + sep;
    std::vector<std::string> pieces;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t next = text.find(sep, i);
        // Only a separator overlapping itself can leave the tail without one.
        if (next == std::string::npos)
            break;
        pieces.push_back(text.substr(i, next - i));
        i = next + sep.size();
    }
    return pieces;
}

std::vector<int> CGameTools::StringSplit1(const std::string& s, const std::string& sep) {
    std::vector<int> numbers;
    for (const auto& piece : split(s, sep))
        numbers.push_back(cellToInt(piece));
    return numbers;
}

std::vector<std::vector<int>> CGameTools::StringSplit2(const std::string& s, const std::string& sep1,
                                                       const std::string& sep2) {
    std::vector<std::vector<int>> lists;
    for (const auto& piece : split(s, sep1))
        lists.push_back(StringSplit1(piece, sep2));
    return lists;
}

int CGameTools::cellToInt(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    long long value = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
        value = value * 10 + (s[i] - '0');
        // Clamping at each digit keeps value from overflowing however long the number is. The
        // limit is one above INT_MAX so that INT_MIN can still come out exactly after the sign is
        // applied.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}

// Needs max > min, as the span is a divisor. For 3 and 7 the span is 4, the remainder 0 to 3, and
// the result 3 to 6.
int CGameTools::rangeStep(int min, int max) {
    const long span = static_cast<long>(max) - min;
    return static_cast<int>(min + lrand48() % span);
}

int CGameTools::getMyRandem(int min, int max, RandemTable table, RandemType mode) {
    if (mode < kRandemPlain || mode > kRandemExcludeBoth)
        return -1;
    if (max <= min) {
        ENG_FAIL("empty draw range [" + std::to_string(min) + ", " + std::to_string(max) + ")");
        return min;
    }
    switch (mode) {
    case kRandemPlain:
        return rangeStep(min, max);
    case kRandemWeighted:
        return drawWeighted(min, max, table);
    default:
        // Both excluding modes end here. The table is the call's own copy, so a missing entry 0 is
        // added as an empty map without touching the caller's table, and excludes nothing.
        return drawExcluding(min, max, table[0]);
    }
}

int CGameTools::drawExcluding(int min, int max, const std::map<int, int>& excluded) {
    const auto first = excluded.lower_bound(min);
    const auto last = excluded.lower_bound(max);
    // Only keys inside [min, max) are counted. With all values excluded, the redraw loop below
    // would never end.
    if (std::distance(first, last) >= static_cast<long>(max) - min) {
        ENG_FAIL("every value of the draw range is excluded");
        return min;
    }
    int v = rangeStep(min, max);
    while (excluded.contains(v))
        v = rangeStep(min, max);
    return v;
}

void CGameTools::buildAddRiskList(int min, int max, const std::map<int, int>& weights,
                                  std::size_t wildcards) {
    // The map is sorted, so the first entry is the one with the smallest key; its weight is used
    // for all weighted values. Over [0, 6), {2: 5} gives the weights 1, 1, 5, 1, 1, 1.
    const int w = weights.empty() ? 1 : weights.begin()->second;
    std::set<int> weighted;
    if (!weights.empty() && weights.begin()->first == kWildcardColour) {
        const std::size_t span = static_cast<std::size_t>(static_cast<long>(max) - min);
        // The set can hold no more than span different values, so a larger count would keep the
        // loop below running for ever.
        if (wildcards > span) {
            ENG_FAIL("more wildcard values asked for than the draw range holds");
            wildcards = span;
        }
        while (weighted.size() < wildcards)
            weighted.insert(rangeStep(min, max));
    } else {
        for (const auto& entry : weights)
            weighted.insert(entry.first);
    }
    // Every weighted value takes the first entry's weight: the colour item weighs all it lists alike.
    for (int k = min; k < max; ++k)
        m_addRiskList[k] = weighted.contains(k) ? w : 1;
}

int CGameTools::drawWeighted(int min, int max, RandemTable& table) {
    // Built only when empty: later weighted draws keep the range and weights of the first one,
    // whatever they pass in, until clearAddRiskList is called.
    if (m_addRiskList.empty()) {
        const std::map<int, int>& weights = table[1];
        // The number of table entries serves as the wildcard count, so a table with entry 1 alone
        // picks one value at random.
        buildAddRiskList(min, max, weights, table.size());
    }
    long sum = 0;
    for (const auto& entry : m_addRiskList)
        sum += entry.second;
    // sum - min is the divisor below and must be positive.
    if (sum <= 0 || sum - min <= 0) {
        ENG_FAIL("weight total " + std::to_string(sum) + " leaves nothing to draw");
        return min;
    }
    long c = min + lrand48() % (sum - min);
    // The total is positive, so each full turn of the walk lowers c and the walk ends.
    for (auto it = m_addRiskList.begin();; ++it) {
        if (it == m_addRiskList.end())
            it = m_addRiskList.begin();
        // With min 0 and weights 1, 1, 5 for the values 0, 1, 2, a c of 3 drops to 2, then 1,
        // which is below 5, so 2 is drawn.
        if (c < it->second)
            return it->first;
        c -= it->second;
    }
}

std::vector<int> CGameTools::getMyRandemVect(int min, int max, int count) {
    const long span = std::max(0L, static_cast<long>(max) - min);
    // A range with max below min counts as holding nothing. The request is cut to the span because
    // the loop below could not find more distinct values.
    if (count > span) {
        ENG_FAIL("asked for " + std::to_string(count) + " distinct values of a range of " +
                 std::to_string(span));
        count = static_cast<int>(span);
    }
    std::vector<int> values;
    std::set<int> drawn;
    while (static_cast<int>(values.size()) < count) {
        const int v = rangeStep(min, max);
        // The set turns repeats away, while the vector keeps the order of drawing.
        if (drawn.insert(v).second)
            values.push_back(v);
    }
    return values;
}
