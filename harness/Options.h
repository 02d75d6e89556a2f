#pragma once
// The tolva program's flags.

#include <optional>
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string script;
    std::optional<long> seed;
    // Headless: straight into the battle of this stage index after the game data are loaded.
    std::optional<int> stage;
    // Headless: the board bot plays the battle of --stage (stage index 1 without it) for `moves` moves.
    bool autoplay = false;
    std::optional<int> moves;
    // --autoplay: the skill the hero takes into the battle (0 recolouring, 1 board-wide clear, 2
    // multi-slash).
    std::optional<int> skill;
    // Headless: the bot plays every stage in order and writes the whole-stage report to this file.
    std::string stageReport;
    int seeds = 3;
    std::string dataDir;
    std::string assets;
    std::string clock;
    int frames = 600; // headless without a script: ten seconds of game time
    // A replay of the run to write, or one to play back.
    std::string record;
    std::string replay;
    // Headless: die by SIGKILL at the end of this frame (kill runs).
    std::optional<unsigned long> killAtFrame;

    static constexpr const char* kUsage =
        "usage: tolva [options]\n"
        "  (no options)          play in a window\n"
        "  --headless            no window, virtual time\n"
        "  --script FILE         run a driver script (implies --headless)\n"
        "  --frames N            headless without a script: frames to run (default 600)\n"
        "  --seed N              fixed random seed\n"
        "  --stage N             headless: load the game data and start the battle of stage index N\n"
        "  --autoplay            headless: a bot plays the battle (of --stage, default 1) and checks the\n"
        "                        board after every move; exit 1 when a check fails\n"
        "  --moves N             --autoplay: moves to play (default 200)\n"
        "  --skill K             --autoplay: the hero's skill, 0 recolouring, 1 board-wide clear,\n"
        "                        2 multi-slash (default: the one chosen in the saved game)\n"
        "  --stage-report FILE   headless: the bot plays a campaign through every stage per seed and\n"
        "                        writes a Markdown table of the outcomes to FILE\n"
        "  --seeds K             --stage-report: campaigns to play, seeds 1..K (default 3)\n"
        "  --data-dir DIR        folder of saved progress\n"
        "  --assets DIR          asset folder (default: the built-in Resources)\n"
        "  --clock \"YYYY-MM-DD HH:MM\"  start the local wall clock at this time\n"
        "  --record FILE         write a replay of the run (seed, clock, saved game, every input)\n"
        "  --replay FILE         play a replay back and check it frame by frame (window or --headless);\n"
        "                        exit 1 when it diverges, 2 when the file cannot be played\n"
        "  --kill-at-frame N     headless: die by SIGKILL at the end of frame N, printing the committed\n"
        "                        progress at the start and before dying\n"
        "  --help, --version\n";
};

// Fills options from argv; on a bad flag returns false with the reason in error.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);
