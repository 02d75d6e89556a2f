#pragma once
// The one time source every engine and game clock reads, and the injectable local wall clock.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace eng {

class Clock {
public:
    static Clock& instance();

    // Seconds of game time since start; advanced by the director one fixed step per frame.
    double now() const { return m_now; }
    int64_t nowMicros() const { return static_cast<int64_t>(m_now * 1e6 + 0.5); }
    void advance(double seconds) { m_now += seconds; }
    void reset() { m_now = 0; }

    // Local wall clock. Real by default; once fixed ("YYYY-MM-DD HH:MM") it runs on with game time.
    std::tm localTime() const;
    bool fixWallClock(const std::string& text);
    void useRealWallClock() { m_fixedEpoch.reset(); }

    static std::optional<std::time_t> parseWallClock(const std::string& text);

private:
    double m_now = 0;
    std::optional<std::time_t> m_fixedEpoch;
    double m_fixedAt = 0;
};

} // namespace eng
