/*
 * Keeps game time and answers the local wall clock, from the system or from a fixed start.
 */
#include "engine/base/Clock.h"

#include <cstdio>

namespace eng {

Clock& Clock::instance() {
    static Clock c;
    return c;
}

std::optional<std::time_t> Clock::parseWallClock(const std::string& text) {
    int y, mo, d, h, mi;
    char tail;
    // The final %c catches leftover text: "2024-01-05 10:30x" converts six items and is refused,
    // so five means a full match.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d%c", &y, &mo, &d, &h, &mi, &tail) != 5)
        return std::nullopt;
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59)
        return std::nullopt;
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_isdst = -1;
    const std::time_t epoch = std::mktime(&t);
    // mktime rolls impossible dates over: 2023-02-30 comes back as 2 March, and the changed day
    // gives it away.
    if (epoch == static_cast<std::time_t>(-1) || t.tm_mday != d)
        return std::nullopt;
    return epoch;
}

bool Clock::fixWallClock(const std::string& text) {
    auto epoch = parseWallClock(text);
    if (!epoch)
        return false;
    m_fixedEpoch = epoch;
    // localTime() adds only the game time passed since this moment.
    m_fixedAt = m_now;
    return true;
}

std::tm Clock::localTime() const {
    std::time_t t =
        m_fixedEpoch ? *m_fixedEpoch + static_cast<std::time_t>(m_now - m_fixedAt) : std::time(nullptr);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

} // namespace eng
