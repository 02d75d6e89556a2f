/*
 * Drives a recorded run through the live game from two hooks: an input tap on the event dispatcher
 * and a frame-end callback on the director. start() installs both and sends what was recorded up
 * to the current frame. After that each frame end picks the check in force, compares the state,
 * sends that frame's inputs and, at the recording's last frame, compares the full dumps. Either
 * verdict goes through stop(), which takes the hooks out and ends the director.
 */
#include "harness/ReplayPlayer.h"

#include "engine/director/Director.h"
#include "harness/ReplayState.h"
#include "harness/StateDump.h"

#include <cstdio>

namespace {
// The first places where two dumps differ, as JSON pointers with both values.
std::string dumpDifference(const nlohmann::json& recorded, const nlohmann::json& replayed) {
    std::string out;
    int shown = 0;
    // diff gives JSON patch operations. The path of an added value is missing on the recorded side
    // and that of a removed one on the replayed side, hence the contains() tests before indexing.
    // Eight are listed, and a ninth turns into the dots.
    for (const nlohmann::json& op : nlohmann::json::diff(recorded, replayed)) {
        if (++shown > 8) {
            out += "  ...\n";
            break;
        }
        const std::string path = op["path"].get<std::string>();
        const nlohmann::json::json_pointer at(path);
        out += "  " + path + ": recorded " + (recorded.contains(at) ? recorded[at].dump() : "(none)") +
               ", replayed " + (replayed.contains(at) ? replayed[at].dump() : "(none)") + "\n";
    }
    return out;
}
} // namespace

void ReplayPlayer::start() {
    m_installed = true;
    // The tap answers true just while deliver() runs, so recorded events pass and those of the
    // host do not.
    eng::EventDispatcher::instance().setInputTap([this](const eng::InputEvent&) { return m_delivering; });
    eng::Director::instance().setFrameEndHook([this](unsigned long frame) { frameEnded(frame); });
    deliver(eng::Director::instance().frameCount());
}

void ReplayPlayer::deliver(unsigned long frame) {
    auto& input = eng::EventDispatcher::instance();
    m_delivering = true;
    // Inputs must be in frame order, since the index moves forward and stops at the first later
    // one.
    for (; m_nextInput < m_replay.inputs.size() && m_replay.inputs[m_nextInput].frame <= frame;
         ++m_nextInput) {
        const ReplayInput& in = m_replay.inputs[m_nextInput];
        const eng::InputEvent& e = in.event;
        using Type = eng::InputEvent::Type;
        if (in.app == ReplayInput::App::Background)
            m_game.applicationDidEnterBackground();
        else if (in.app == ReplayInput::App::Foreground)
            m_game.applicationWillEnterForeground();
        else if (e.type == Type::TouchBegan)
            input.touchBegan(e.id, e.location);
        else if (e.type == Type::TouchMoved)
            input.touchMoved(e.id, e.location);
        else if (e.type == Type::TouchEnded)
            input.touchEnded(e.id, e.location);
        else if (e.type == Type::TouchCancelled)
            input.touchCancelled(e.id);
        else if (e.type == Type::KeyPressed)
            input.keyPressed(e.key);
        else
            input.keyReleased(e.key);
    }
    m_delivering = false;
}

void ReplayPlayer::frameEnded(unsigned long frame) {
    if (m_done)
        return;
    m_lastFrame = frame;
    // Checks exist just for frames where the state changed, so the last one stays in force: with
    // checks at 10 and 25, frames 11 to 24 are held against the one of 10.
    while (m_nextCheck < m_replay.checks.size() && m_replay.checks[m_nextCheck].frame <= frame)
        m_expected = &m_replay.checks[m_nextCheck++];
    const std::string state = replayState();
    if (!m_battleShown && runningBattle()) {
        m_battleShown = std::chrono::steady_clock::now();
        m_battleFrame = frame;
    }
    if (m_expected && replayChecksum(state) != m_expected->sum) {
        stop(1, "the replay diverges at frame " + std::to_string(frame) +
                    "\n  recorded: " + m_expected->state + "\n  replayed: " + state + "\n");
        return;
    }
    // Sent after the comparison because the recorder takes its check at the frame end and stamps
    // the inputs that follow with the same frame.
    deliver(frame);
    if (frame < m_replay.endFrame)
        return;
    const nlohmann::json recorded = nlohmann::json::parse(m_replay.endDump);
    const nlohmann::json replayed = dumpState();
    if (replayed.dump() == m_replay.endDump)
        stop(0, "the replay matches the recording: " + std::to_string(frame) + " frames, " +
                    std::to_string(m_replay.inputs.size()) + " inputs, the same end state\n" + speed(frame));
    else
        stop(1, "the replay reaches frame " + std::to_string(frame) +
                    " with every check held, but its end state differs:\n" +
                    dumpDifference(recorded, replayed));
}

std::string ReplayPlayer::speed(unsigned long frame) const {
    // Without a battle, or with no frame after its first, there is nothing to time. 1200 frames at
    // an interval of 1/60 s are 20 s of play; replayed in 0.5 s they give 40 times real time.
    if (!m_battleShown || frame <= m_battleFrame)
        return {};
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - *m_battleShown).count();
    const double played = (frame - m_battleFrame) * eng::Director::instance().getAnimationInterval();
    char line[160];
    std::snprintf(line, sizeof line,
                  "the battle: %lu frames (%.1f s of play) replayed in %.1f ms, %.0f times real time\n",
                  frame - m_battleFrame, played, seconds * 1000, played / seconds);
    return line;
}

void ReplayPlayer::stop(int result, std::string report) {
    m_done = true;
    m_result = result;
    m_report = std::move(report);
    eng::EventDispatcher::instance().setInputTap(nullptr);
    eng::Director::instance().setFrameEndHook(nullptr);
    m_installed = false;
    eng::Director::instance().end();
}

std::string ReplayPlayer::report() const {
    if (m_done)
        return m_report;
    return "the game ended at frame " + std::to_string(m_lastFrame) +
           ", before the recording's end at frame " + std::to_string(m_replay.endFrame) + "\n";
}

ReplayPlayer::~ReplayPlayer() {
    // After stop() the hooks are already cleared, and a player that was never started must not
    // clear those of someone else.
    if (m_installed) {
        eng::EventDispatcher::instance().setInputTap(nullptr);
        eng::Director::instance().setFrameEndHook(nullptr);
    }
}
