#pragma once
// Log lines and the assertion report. A failed assertion is logged with where it happened and the
// program goes on: the caller answers with a neutral value.

#include <functional>
#include <string>

namespace eng {

using LogSink = std::function<void(const std::string& line)>;

// Replaces where log lines go (stderr by default); returns the previous sink.
LogSink setLogSink(LogSink sink);
void logLine(const std::string& line);
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "file" is the source path relative to the repository, without its extension.
void assertReport(const std::string& message, const char* file, const char* function, int line);
std::string sourceName(const char* file);

} // namespace eng

#define ENG_ASSERT(cond, msg)                                                                                \
    do {                                                                                                     \
        if (!(cond))                                                                                         \
            ::eng::assertReport((msg), __FILE__, __func__, __LINE__);                                        \
    } while (0)

#define ENG_FAIL(msg) ::eng::assertReport((msg), __FILE__, __func__, __LINE__)
