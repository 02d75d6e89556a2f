#pragma once
// Sends the process's stderr to /dev/null while it lives. System libraries that SDL loads (the sound
// server clients, the display probes) print their own complaints there; the caller logs one line of its
// own instead.

namespace eng {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved = -1;
};

} // namespace eng
