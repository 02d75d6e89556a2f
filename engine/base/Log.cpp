/*
 * Sends log text to one replaceable sink. log() formats its arguments and assertReport() builds
 * its sentence with sourceName(), and both end in logLine(), so a replaced sink sees both kinds.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace eng {

namespace {
// A function-local static is built on first use, so logging works even from the initialisers of
// other globals.
LogSink& sink() {
    static LogSink s = [](const std::string& line) {
        std::fputs(line.c_str(), stderr);
        std::fputc('\n', stderr);
    };
    return s;
}
} // namespace

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void logLine(const std::string& line) {
    // An empty sink drops the line; calling it would throw.
    if (sink())
        sink()(line);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
    // second pass.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        text.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    logLine(text);
}

std::string sourceName(const char* file) {
    std::string s = file ? file : "";
    // The build maps the source root away; trim any absolute prefix left by other build setups.
    for (const char* root :
         {"/engine/", "/Classes/", "/layers/", "/effects/", "/platform/", "/harness/", "/src/", "/tests/"}) {
        // The first root in list order that matches wins, at its last place in the path:
        // "/home/engine/base/Log.cpp" becomes "engine/base/Log.cpp".
        const auto at = s.rfind(root);
        if (at != std::string::npos) {
            s = s.substr(at + 1);
            break;
        }
    }
    const auto dot = s.rfind('.');
    if (dot != std::string::npos && s.find('/', dot) == std::string::npos)
        s.resize(dot);
    return s;
}

void assertReport(const std::string& message, const char* file, const char* function, int line) {
    logLine("Assert failed: " + message + " (" + sourceName(file) + ", " + (function ? function : "?") +
            ", line " + std::to_string(line) + ")");
}

} // namespace eng
