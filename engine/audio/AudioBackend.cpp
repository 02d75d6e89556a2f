/*
 * Hands log lines to the sink, or drops them without one.
 */
#include "engine/audio/AudioBackend.h"

namespace eng {

void AudioBackend::log(const std::string& line) const {
    if (m_log) {
        m_log(line);
    }
}

} // namespace eng
