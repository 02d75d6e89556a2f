// The tolva program: the game in a window, or headless on virtual time with an optional driver script.

#include "AppDelegate.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaManager/RequiredLayouts.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/MemoryPolicy.h"
#include "engine/director/Director.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HeadlessHost.h"
#include "engine/storage/UserDefault.h"
#include "harness/Autoplay.h"
#include "harness/DesktopActivity.h"
#include "harness/Driver.h"
#include "harness/KillSwitch.h"
#include "harness/Options.h"
#include "harness/ReplaySession.h"
#include "harness/StageReport.h"
#include "harness/StateDump.h"
#include "platform/AndroidCallBack.h"
#include "platform/analytics/Analytics.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace {

// Exit code for options, assets or a script that cannot be used, apart from the 1 of a run that
// failed.
constexpr int kBadUsage = 2;

// --assets; else the data folder of an installed program, beside its own folder (so a staged install
// finds its own); else a Resources folder here; else the source tree's.
std::string findAssets(const Options& o) {
    if (!o.assets.empty())
        return o.assets;
    std::error_code error;
    // The link names the running executable, whatever folder it was started from. With the
    // error_code overload a failure does not throw; the search just goes on to the next place.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed = self.parent_path() / TOLVA_INSTALLED_ASSETS;
        if (std::filesystem::is_directory(installed, error))
            return installed.lexically_normal().string();
    }
    // Relative to the current working folder.
    if (std::filesystem::is_directory("Resources"))
        return "Resources";
    // Returned unchecked: main tests whichever folder comes back before using it.
    return TOLVA_DEFAULT_ASSETS;
}

// Order matters here: the application name and the data folder are set before dataDir() is asked
// for, because the settings file and the analytics log are both placed in the folder it returns.
void setUpServices(const Options& o, const std::string& assets) {
    auto& files = eng::FileUtils::instance();
    files.setAppName(AppDelegate::kAppName);
    files.setAssetRoot(assets);
    if (!o.dataDir.empty())
        files.setDataDir(o.dataDir);
    eng::UserDefault::openAt(files.dataDir() + "/" + eng::UserDefault::kFileName);
    // Handed over as the optional it is, so a run without a seed passes on an empty override.
    CGameTools::setSeedOverride(o.seed);
    Analytics::setSink(std::make_unique<JsonLinesSink>(files.dataDir() + "/analytics.jsonl"));
    if (!o.clock.empty())
        eng::Clock::instance().fixWallClock(o.clock);
    auto& audio = eng::AudioEngine::instance();
    // Sound names go through the same file lookup as other assets, under the root set above.
    audio.setPathResolver([](const std::string& name) { return eng::FileUtils::instance().fullPath(name); });
    audio.setLogSink([](const std::string& line) { eng::logLine("[audio] " + line); });
    if (o.headless) {
        audio.setBackend(std::make_unique<eng::SilentAudioBackend>());
        // Headless runs never start a browser.
        AndroidCallBack::getInstance()->setHost(std::make_unique<DesktopActivity>([](const std::string& url) {
            // Logs the address and reports success, so the game carries on as if the page had been
            // opened.
            eng::log("more games: %s (not opened headless)", url.c_str());
            return true;
        }));
    } else {
        audio.setBackend(std::make_unique<eng::SdlMixerAudioBackend>());
        AndroidCallBack::getInstance()->setHost(std::make_unique<DesktopActivity>());
    }
}

// Both kinds of run call this after their AppDelegate is gone and before SDL is shut down. The
// director lets go of its scenes first, while audio and settings are still open.
void tearDown() {
    eng::Director::instance().reset();
    eng::AudioEngine::instance().setBackend(nullptr); // closes the sound device while SDL is up
    eng::UserDefault::close();
}

// The bot on the battle on show; its lines go to stdout.
int runAutoplay(const Options& o) {
    // The bot does not enter a stage itself; runHeadless has done that before calling here.
    MainClearScene* battle = runningBattle();
    if (!battle) {
        std::fprintf(stderr, "tolva: autoplay: no battle on show\n");
        return 1;
    }
    if (o.skill)
        CSingleton<CSkillInfo>::getInstance()->setNowUseSkillType(*o.skill);
    // Without a seed the bot gets 0, so its own seed is the same from run to run.
    Autoplay bot(*battle, static_cast<std::uint32_t>(o.seed.value_or(0)), std::cout);
    const int code = bot.play(o.moves.value_or(Autoplay::kDefaultMoves));
    if (code != 0)
        std::fprintf(stderr, "tolva: autoplay: %s\n", bot.failure().c_str());
    return code;
}

// Launches the game, enters a stage if one is asked for, then does exactly one job: stage report,
// bot, script, replay or plain frames, in that order of precedence. The session sees the result
// before the game is saved and taken down.
int runHeadless(const Options& o, ReplaySession& session) {
    eng::HeadlessHost host;
    int code = 0;
    // The bot needs a battle, so it falls back to stage 1; other runs enter a stage only when one
    // is given.
    const std::optional<int> stage = o.autoplay ? std::optional<int>(o.stage.value_or(1)) : o.stage;
    {
        // The inner block ends the game object's life before tearDown closes the services.
        AppDelegate game;
        eng::Application& app = session.wrap(game);
        if (!host.launch(app)) {
            std::fprintf(stderr, "tolva: the game could not start\n");
            // Entering the stage is a condition of the chain: a failure here keeps every job below
            // from running. The Driver made for it is temporary, and the jobs that need one make
            // their own.
            code = 1;
        } else if (stage && !Driver(host, app).enterStage(*stage)) {
            std::fprintf(stderr, "tolva: the battle of stage %d did not start\n", *stage);
            code = 1;
        } else if (!o.stageReport.empty()) {
            StageReportPlan plan;
            plan.seeds = o.seeds;
            Driver driver(host, app);
            code = runStageReport(driver, plan, o.stageReport, std::cout);
        } else if (o.autoplay) {
            code = runAutoplay(o);
        } else if (!o.script.empty()) {
            std::ifstream script(o.script);
            // A missing script is found only here, since checkPaths refuses just a path that
            // exists and is no regular file.
            if (!script) {
                std::fprintf(stderr, "tolva: cannot read script %s\n", o.script.c_str());
                code = kBadUsage;
            } else {
                Driver driver(host, app);
                code = driver.run(script, o.script);
                if (code != 0)
                    std::fprintf(stderr, "tolva: %s\n", driver.failure().c_str());
            }
        } else if (session.replaying()) {
            session.playHeadless(host);
        } else {
            // With no job given, the game simply runs for the chosen number of frames.
            host.step(o.frames);
        }
        // The session gets the run's code and returns the one to go on with, so its own outcome
        // can count.
        code = session.end(code);
        eng::Director::instance().reset();
        // The save comes after the scenes are gone but while the game object still lives.
        if (std::string reason; !game.saveAtExit(reason)) {
            std::fprintf(stderr, "tolva: progress could not be saved: %s\n", reason.c_str());
            // A failed save turns a good run into 1, but an earlier failure keeps its own code.
            code = code != 0 ? code : 1;
        }
    }
    tearDown();
    host.shutdown();
    return code;
}

// `started` was taken at the top of main, so the host can measure from the program's start and not
// from its own.
int runWindow(std::chrono::steady_clock::time_point started, ReplaySession& session) {
    eng::DesktopHost host(started);
    int code = 0;
    {
        AppDelegate game;
        // The view has to be in place before run launches the game.
        AppDelegate::installView();
        code = host.run(session.wrap(game));
        // The host's code 2 comes with a reason in failure(); other codes are passed on without a
        // message.
        if (code == 2)
            std::fprintf(stderr, "tolva: %s\n", host.failure().c_str());
        if (!host.exitProblem().empty())
            std::fprintf(stderr, "tolva: progress could not be saved (%s)\n", host.exitProblem().c_str());
        code = session.end(code);
    }
    tearDown();
    SDL_Quit();
    return code;
}

// Files the run will read or write, checked before anything plays: a report that cannot be written is
// found out now, not after the campaign.
bool checkPaths(const Options& o, std::string& error) {
    namespace fs = std::filesystem;
    // The overloads taking an error_code are used so that an unreadable path gives false and not
    // an exception.
    std::error_code ec;
    if (!o.script.empty() && fs::exists(o.script, ec) && !fs::is_regular_file(o.script, ec)) {
        error = "--script needs a file, and " + o.script + " is not one";
        return false;
    }
    if (!o.stageReport.empty()) {
        // "out/report.md" gives the folder "out", which must exist. A bare "report.md" gives an
        // empty folder, meaning the current one, and skips that check.
        const fs::path folder = fs::path(o.stageReport).parent_path();
        if (fs::is_directory(o.stageReport, ec)) {
            error = "--stage-report needs a file, and " + o.stageReport + " is a folder";
            return false;
        }
        if (!folder.empty() && !fs::is_directory(folder, ec)) {
            error =
                "--stage-report cannot write " + o.stageReport + ": there is no folder " + folder.string();
            return false;
        }
    }
    return true;
}

} // namespace

// Settles everything that can stop the run before the game starts: options, assets, paths, the
// session and the layouts. Only then does it hand over to the headless or the window run, whose
// code becomes the exit code.
int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    eng::returnLargeBlocksToSystem();
    Options options;
    std::string error;
    if (!parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "tolva: %s\n%s", error.c_str(), Options::kUsage);
        return kBadUsage;
    }
    if (options.help) {
        std::fputs(Options::kUsage, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("tolva %s\n", TOLVA_VERSION);
        return 0;
    }
    const std::string assets = findAssets(options);
    // The logo serves as a probe: a folder that exists but lacks it is not taken for game assets.
    if (!std::filesystem::is_directory(assets) || !std::filesystem::exists(assets + "/Image/logo.png")) {
        std::fprintf(stderr,
                     "tolva: no game assets in \"%s\" (give the Resources folder with --assets DIR)\n",
                     assets.c_str());
        return kBadUsage;
    }
    if (!checkPaths(options, error)) {
        std::fprintf(stderr, "tolva: %s\n", error.c_str());
        return kBadUsage;
    }
    // Only runHeadless enters stages, so the option is refused here instead of being ignored in a
    // window.
    if (options.stage && !options.headless) {
        std::fprintf(stderr, "tolva: --stage needs --headless\n%s", Options::kUsage);
        return kBadUsage;
    }
    // The bot and the stage report play as a new player: without a data folder their progress goes to a
    // scratch one, never over the saved game.
    std::filesystem::path scratch;
    // The process id in the name keeps runs going on at the same time apart. `scratch` stays empty
    // when the player names a data folder, and that is what later protects the folder from
    // removal.
    if ((options.autoplay || !options.stageReport.empty()) && options.dataDir.empty()) {
        scratch = std::filesystem::temp_directory_path() /
                  ((options.autoplay ? "tolva-autoplay-" : "tolva-stage-report-") + std::to_string(getpid()));
        std::filesystem::create_directories(scratch);
        options.dataDir = scratch.string();
    }
    ReplaySession session;
    // A result other than 0 is itself the exit code.
    if (const int bad = session.prepare(options, error)) {
        std::fprintf(stderr, "tolva: %s\n", error.c_str());
        return bad;
    }
    setUpServices(options, assets);
    // Runs after setUpServices, which sets the asset root, and before any scene exists, so a
    // broken layout is reported by name at the start and not in the middle of play.
    if (const std::string broken = checkRequiredLayouts(); !broken.empty()) {
        std::fprintf(stderr,
                     "tolva: the game cannot start: %s (give a whole Resources folder with --assets DIR)\n",
                     broken.c_str());
        eng::UserDefault::close();
        if (!scratch.empty())
            std::filesystem::remove_all(scratch);
        return kBadUsage;
    }
    if (!session.begin(error)) {
        std::fprintf(stderr, "tolva: %s\n", error.c_str());
        tearDown();
        return kBadUsage;
    }
    // Armed last, once every check above has passed.
    if (options.killAtFrame)
        armKillSwitch(*options.killAtFrame);
    const int code = options.headless ? runHeadless(options, session) : runWindow(started, session);
    // Removes only a folder made above; one given by the user is never touched.
    if (!scratch.empty())
        std::filesystem::remove_all(scratch);
    return code;
}
