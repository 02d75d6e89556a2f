/*
 * Sets up recording or replaying around a run, in the order prepare(), begin(), wrap(), end().
 * prepare() settles the seed, clock, stage and data folder in the caller's options. begin()
 * creates the recorder that wrap() then looks for; without one, wrap() makes a player if a replay
 * was named, or hands the game back as it is. end() closes the recording and merges the outcome
 * into the exit code.
 */
#include "harness/ReplaySession.h"

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/UserDefault.h"
#include "harness/ReplayApp.h"

#include <ctime>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace {
std::string wallClockNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}
} // namespace

int ReplaySession::prepare(Options& o, std::string& error) {
    if (!o.record.empty()) {
        m_recordPath = o.record;
        // Settled here so that begin() can dereference the seed and the header holds the values
        // the run uses.
        if (!o.seed)
            o.seed = static_cast<long>(std::time(nullptr));
        if (o.clock.empty())
            o.clock = wallClockNow();
    }
    if (o.replay.empty()) {
        m_options = o;
        return 0;
    }
    std::ifstream in(o.replay);
    if (!in) {
        error = "cannot read the replay " + o.replay;
        return kBadReplay;
    }
    std::string why;
    if (!readReplay(in, m_replay, why)) {
        error = "the replay " + o.replay + " cannot be played: " + why;
        return kBadReplay;
    }
    const ReplayHeader& h = m_replay.header;
    if (h.stage && !o.headless) {
        error = "the replay " + o.replay + " went straight into a stage headless: play it with --headless";
        return kBadReplay;
    }
    if (!eng::Clock::parseWallClock(h.clock)) {
        error = "the replay " + o.replay + " cannot be played: its clock \"" + h.clock + "\" is not a time";
        return kBadReplay;
    }
    // The process id keeps two replays running at once apart; remove_all clears what an earlier
    // process with the same id may have left.
    m_scratch = std::filesystem::temp_directory_path() / ("tolva-replay-" + std::to_string(getpid()));
    std::filesystem::remove_all(m_scratch);
    std::filesystem::create_directories(m_scratch);
    {
        eng::SettingsStore store([](const std::string&) {});
        if (!store.open((m_scratch / eng::UserDefault::kFileName).string()) || !store.commit(h.saved)) {
            error = "cannot restore the replay's saved game in " + m_scratch.string();
            return 1;
        }
    }
    o.seed = h.seed;
    o.clock = h.clock;
    o.stage = h.stage;
    o.dataDir = m_scratch.string();
    m_options = o;
    return 0;
}

bool ReplaySession::begin(std::string& error) {
    if (!recording())
        return true;
    ReplayHeader h;
    h.build = TOLVA_VERSION;
    h.seed = *m_options.seed;
    h.clock = m_options.clock;
    h.stage = m_options.stage;
    h.saved = eng::UserDefault::instance().entries();
    m_recorder = std::make_unique<ReplayRecorder>();
    if (!m_recorder->open(m_recordPath, h, error)) {
        m_recorder.reset();
        return false;
    }
    m_recorder->start(!m_options.headless);
    return true;
}

eng::Application& ReplaySession::wrap(eng::Application& game) {
    if (m_recorder) {
        m_app = std::make_unique<ReplayApp>(game, nullptr, [this](ReplayInput::App what) {
            m_recorder->appEvent(what);
            return true;
        });
    } else if (!m_options.replay.empty()) {
        m_player = std::make_unique<ReplayPlayer>(m_replay, game);
        // Answers false for the host's app events: the recorded ones reach the game straight from
        // ReplayPlayer::deliver.
        m_app = std::make_unique<ReplayApp>(
            game, [this] { m_player->start(); }, [](ReplayInput::App) { return false; });
    } else {
        return game;
    }
    return *m_app;
}

void ReplaySession::playHeadless(eng::HeadlessHost& host) {
    // Also stops when the game ends by itself; the report then says that it ended before the
    // recording did.
    while (!m_player->done() && !eng::Director::instance().isEnding())
        host.step(1);
}

int ReplaySession::end(int code) {
    if (m_recorder) {
        if (!m_recorder->finish()) {
            std::fprintf(stderr, "tolva: the replay %s could not be written whole\n", m_recordPath.c_str());
            // A failure code of the run itself is kept; just a 0 gives way, here to 1 and below to
            // the player's result.
            code = code == 0 ? 1 : code;
        }
        m_recorder.reset();
    }
    if (m_player) {
        std::cout << m_player->report();
        code = code == 0 ? m_player->result() : code;
    }
    return code;
}

ReplaySession::~ReplaySession() {
    if (!m_scratch.empty()) {
        // The error_code overload reports a failed removal instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_scratch, ignored);
    }
}
