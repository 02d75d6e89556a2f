/*
 * Turns a live run into replay lines through the dispatcher's input tap and the director's
 * frame-end hook. Inputs gather in a pending string and reach the file at the next frame end,
 * followed by a check if the state changed. open() must come before start(), and finish() removes
 * the hooks before it writes the end line.
 */
#include "harness/ReplayRecorder.h"

#include "engine/director/Director.h"
#include "harness/ReplayState.h"
#include "harness/StateDump.h"

bool ReplayRecorder::open(const std::string& path, const ReplayHeader& header, std::string& error) {
    m_out.open(path, std::ios::trunc);
    m_out << replayHeaderLine(header) << "\n";
    m_out.flush();
    if (!m_out) {
        error = "cannot write the replay " + path;
        return false;
    }
    return true;
}

void ReplayRecorder::start(bool dumpEachFrame) {
    m_dumpEachFrame = dumpEachFrame;
    m_recording = true;
    m_frame = eng::Director::instance().frameCount();
    eng::EventDispatcher::instance().setInputTap([this](const eng::InputEvent& e) {
        input({eng::Director::instance().frameCount(), e, ReplayInput::App::None});
        return true;
    });
    eng::Director::instance().setFrameEndHook([this](unsigned long frame) { frameEnded(frame); });
}

void ReplayRecorder::appEvent(ReplayInput::App what) {
    ReplayInput in;
    in.frame = eng::Director::instance().frameCount();
    in.app = what;
    input(in);
}

void ReplayRecorder::input(ReplayInput in) {
    if (m_recording)
        m_pending += replayInputLine(in) + "\n";
}

void ReplayRecorder::frameEnded(unsigned long frame) {
    m_frame = frame;
    // Written before this frame's check to keep the file in frame order: an input stamped 7 goes
    // ahead of the check of frame 8.
    m_out << m_pending;
    m_pending.clear();
    std::string state = replayState();
    if (state != m_lastState) {
        m_out << replayCheckLine({frame, replayChecksum(state), state}) << "\n";
        m_lastState = std::move(state);
    }
    if (m_dumpEachFrame)
        m_dump = dumpState().dump();
}

bool ReplayRecorder::finish() {
    if (!m_recording)
        return false;
    stop();
    // A headless run takes its dump now, so the pending inputs are kept and the frame number is
    // read again; a window uses the dump and the number of its last finished frame.
    if (!m_dumpEachFrame || m_dump.empty()) {
        m_out << m_pending;
        m_frame = eng::Director::instance().frameCount();
        m_dump = dumpState().dump();
    }
    m_out << replayEndLine(m_frame, m_dump) << "\n";
    m_out.flush();
    return static_cast<bool>(m_out);
}

void ReplayRecorder::stop() {
    m_recording = false;
    eng::EventDispatcher::instance().setInputTap(nullptr);
    eng::Director::instance().setFrameEndHook(nullptr);
}

ReplayRecorder::~ReplayRecorder() {
    if (m_recording)
        stop();
}
