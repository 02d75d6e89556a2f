/*
 * Appends each report as a line stamped with the engine clock's local time, opening and closing
 * the file on every call.
 */
#include "platform/analytics/AnalyticsSink.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <ctime>
#include <fstream>

void JsonLinesSink::record(const std::string& operation, const nlohmann::json& arguments) {
    std::tm t = eng::Clock::instance().localTime();
    char at[32];
    std::strftime(at, sizeof at, "%Y-%m-%d %H:%M:%S", &t);
    std::ofstream out(m_path, std::ios::app);
    // Without an indent dump() writes no line breaks and escapes those inside strings.
    out << nlohmann::json{{"op", operation}, {"args", arguments}, {"at", at}}.dump() << "\n";
    if (!out && !m_reported) {
        m_reported = true; // once: a full disk must not flood the log
        eng::log("analytics: cannot write %s; reports are dropped", m_path.c_str());
    }
}
