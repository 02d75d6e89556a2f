#include "TolvaTools/CGameTools.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {
std::optional<long>& seedOverride() {
    static std::optional<long> seed;
    return seed;
}
} // namespace

void CGameTools::setSeedOverride(std::optional<long> seed) {
    seedOverride() = seed;
}

CGameTools* CGameTools::getInstance() {
    static CGameTools tools;
    return &tools;
}

CGameTools::CGameTools() {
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
    const float radians = std::atan2(b.x - a.x, b.y - a.y);
    return static_cast<float>(radians * (180 / 3.1415926));
}

float CGameTools::getDisWithPoint(eng::Vec2 a, eng::Vec2 b) const {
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
    if (sep.empty())
        return {s};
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
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}
