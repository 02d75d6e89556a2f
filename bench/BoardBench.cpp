// The match board of a battle, headless on a plain stage: marking and grouping, the hint search, one
// cascade resolved, one battle frame with a cascade and its effects running, and the board bot playing
// whole stages to their end.

#include "BenchSetup.h"
#include "TolvaData/CGameData.h"
#include "TolvaData/CItemInfo.h"
#include "TolvaData/CMonsterInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaManager/GameManager.h"
#include "TolvaManager/LoadingTaskQueune.h"
#include "TolvaScene/BattleView.h"
#include "TolvaScene/BoardCheck.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "TolvaTools/SpineHelper.h"
#include "TolvaTools/UiLayoutCache.h"
#include "engine/anim/ParticleConfigCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/LayoutReader.h"
#include "harness/Autoplay.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

constexpr long kSeed = 20261223;
constexpr int kPlainStage = 1; // five colours, kinds 0..4
constexpr int kFrameLimit = 60 * 30;
constexpr int kMonsterHP = 1000000;

// Full boards, rows from the top (y = 7) down, one digit per kind.
using Rows = std::array<const char*, 8>;

// Six lines: a row of three and a column of three of kind 0 apart, a column of four (1), an L (2), a T (3)
// and a row of five (4); every other cell joins nothing.
constexpr Rows kLinesBoard = {"0002411", "3444441", "0234021", "1233301",
                              "1043244", "2413401", "2242302", "2223300"};
constexpr int kLinesBoardCells = 25;

// Every column is made of same-kind pairs (26 pairs), yet no swap makes a line: the search visits every
// pair and finds nothing.
constexpr Rows kNoMoveBoard = {"0312421", "0312434", "4203134", "4203120",
                               "1342020", "1342031", "0213431", "0213420"};

// No line; the gem at (1,3) moved up makes a row of three of kind 1 at y = 4.
constexpr Rows kSwapBoard = {"4321201", "2040030", "2414334", "4211023",
                             "1120023", "2104244", "2324141", "3302433"};

// No line; specials go on top of it (see laySpecials).
constexpr Rows kSpecialsBoard = {"4224242", "1440414", "3141101", "3431004",
                                 "1122313", "0121211", "4040032", "1331323"};

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The battle of the plain stage on screen, its deal landed, with a fixed random seed. The tables are
// loaded once per process: their loaders append rows.
class BattleOnScreen {
public:
    BattleOnScreen() {
        openBenchServices();
        m_host.start();
        CGameData::getInstance()->loadBattleTables();
        start();
    }
    ~BattleOnScreen() {
        stop();
        SpineHelper::clearCache();
        eng::AudioEngine::instance().setBackend(nullptr);
        eng::UserDefault::close();
    }
    // A new battle of a stage in place of the one on screen, drawn from the same seed. Ending a battle
    // empties the skeleton cache, as in the game.
    void restart(int stage = kPlainStage) {
        stop();
        start(stage);
    }
    // As a player's first battle of a run: every picture, frame set, layout and skeleton read afresh.
    void leaveAndForgetEverything() {
        stop();
        SpineHelper::clearCache();
        eng::SpriteFrameCache::instance().removeAll();
        eng::ParticleConfigCache::instance().removeAll();
        eng::TextureCache::instance().removeUnusedTextures();
        eng::ui::LayoutReader::releaseCaches();
    }
    // The battle scene built and its first frame run; the deal then flies in over simulated time.
    void enter(int stage = kPlainStage) {
        CGameTools::getInstance(); // seeds the draws on first use; the seed below replaces that
        srand48(kSeed);
        CGameTools::getInstance()->clearAddRiskList();
        CSingleton<CItemInfo>::getInstance()->clearUsedItemList(2);
        CSingleton<CStageInfo>::getInstance()->setClickStage(stage);
        keepFighting();
        m_board = nullptr;
        if (auto scene = MainClearScene::createScene()) {
            eng::Director::instance().runWithScene(scene);
            m_board = dynamic_cast<MainClearScene*>(scene->getChildren().front().get());
        }
        m_host.step(1);
    }
    BattleOnScreen(const BattleOnScreen&) = delete;
    BattleOnScreen& operator=(const BattleOnScreen&) = delete;

    MainClearScene* board() const { return m_board; }

    void lay(const Rows& rows) const {
        m_board->clearBoard();
        for (int y = 0; y < MainClearScene::kHeight; ++y)
            for (int x = 0; x < MainClearScene::kWidth; ++x)
                m_board->placeGem(x, y, static_cast<KBallType>(rows[7 - y][x] - '0'));
    }

    // kSpecialsBoard with a bomb at (3,4) beside a row gem at (4,4): swapped they fire three rows and three
    // columns, which reach a colour gem at (0,4) (a timed colour clear) and a column gem at (6,3).
    void laySpecials() const {
        lay(kSpecialsBoard);
        m_board->gemAt(3, 4)->setDiamondSType(true, kSpecialBomb);
        m_board->gemAt(4, 4)->setDiamondSType(true, kSpecialRowLine);
        m_board->gemAt(0, 4)->setDiamondSType(true, kSpecialColour);
        m_board->gemAt(6, 3)->setDiamondSType(true, kSpecialColumnLine);
    }

    // The hero back to full health and the monster given more than any run takes, so that the fight
    // around the board goes on (the plain stage's monster falls to one special combination).
    static void keepFighting() {
        CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
        hero->setPlayerHP(hero->getPlayerAllHP());
        CMonsterInfo* monsters = CSingleton<CMonsterInfo>::getInstance();
        monsters->setMonsterHP(monsters->getNowMonsterID(), kMonsterHP);
    }

    // A quick swipe from a cell's centre, as a finger gives it: the board swaps on the move.
    void swipe(int x, int y, MOVEDIR dir) const {
        const eng::Vec2 c = drawnCellCentre(*m_board, x, y);
        const eng::Vec2 d = dir == kMoveUp     ? eng::Vec2{0, 40}
                            : dir == kMoveDown ? eng::Vec2{0, -40}
                            : dir == kMoveLeft ? eng::Vec2{-40, 0}
                                               : eng::Vec2{40, 0};
        auto& input = eng::EventDispatcher::instance();
        input.touchBegan(0, c);
        input.touchMoved(0, c + d);
        input.touchEnded(0, c + d);
    }

private:
    void start(int stage = kPlainStage) {
        enter(stage);
        m_host.step(119); // the deal's entry moves land
    }
    static void stop() {
        eng::Director::instance().reset();
        UiLayoutCache::getInstance()->clearAll(); // the battle layout tree is shared by every battle
    }

    eng::HeadlessHost m_host;
    MainClearScene* m_board = nullptr;
};

// The marked gems of each kind in grid order, as getEmptyVect groups them for clearCard.
std::array<GemList, 8> groupsOf(const MainClearScene* board) {
    std::array<GemList, 8> groups;
    for (int x = 0; x < MainClearScene::kWidth; ++x)
        for (int y = 0; y < MainClearScene::kHeight; ++y)
            if (DiamondNode* g = board->gemAt(x, y);
                g && g->getType() >= 0 && g->getType() < 8 && (g->getRowRight() > 1 || g->getLineRight() > 1))
                groups[g->getType()].push_back(g);
    return groups;
}

// The grouping work of one resolution pass: the marks, the groups by kind, and for every group of four or
// more (a line of three clears plainly) the check that it is one shape and the cell and kind of its
// special. markDiamond starts by clearing every mark, so each iteration starts from the same state.
void BM_BoardMarkAndGroup(benchmark::State& state) {
    BattleOnScreen battle;
    MainClearScene* board = battle.board();
    if (!board) {
        state.SkipWithError("the battle scene could not be built");
        return;
    }
    battle.lay(kLinesBoard);
    board->getEmptyVect(nullptr, kMoveNone);
    const std::array<GemList, 8> groups = groupsOf(board);
    std::size_t marked = 0, shapes = 0;
    for (const GemList& group : groups) {
        marked += group.size();
        shapes += group.size() >= 4 && board->checkAllDiamondNeedClear(group).first;
    }
    // Column of four, L, T and row of five make specials; the two apart lines of kind 0 do not.
    if (marked != kLinesBoardCells || shapes != 4) {
        state.SkipWithError("the lines board does not group as laid");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(board->getEmptyVect(nullptr, kMoveNone));
        for (const GemList& group : groups)
            if (group.size() >= 4 && board->checkAllDiamondNeedClear(group).first)
                benchmark::DoNotOptimize(board->calculateShape(group));
    }
    state.counters["marked"] = static_cast<double>(marked);
    state.counters["shapes"] = static_cast<double>(shapes);
}
BENCHMARK(BM_BoardMarkAndGroup)->Unit(benchmark::kMicrosecond);

// The hint search on the board the stage deals (it stops at the first move found), and on a board full of
// pairs that holds no move (it tries every pair).
void BM_BoardHintSearch(benchmark::State& state) {
    BattleOnScreen battle;
    MainClearScene* board = battle.board();
    if (!board) {
        state.SkipWithError("the battle scene could not be built");
        return;
    }
    const bool noMove = state.range(0) == 1;
    if (noMove)
        battle.lay(kNoMoveBoard);
    board->getGameTipsVect();
    if (BattleView(board).getTipsMap().empty() != noMove) {
        state.SkipWithError(noMove ? "the no-move board gives a hint" : "the dealt board gives no hint");
        return;
    }
    for (auto _ : state) {
        board->getGameTipsVect();
        benchmark::DoNotOptimize(BattleView(board).getTipsMap().size());
    }
}
BENCHMARK(BM_BoardHintSearch)->ArgName("nomove")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

struct CascadeRun {
    Clock::duration work{};
    int frames = 0;
    bool settled = false;
};

// Steps frames until the board has been at rest kSettleQuietFrames frames in a row. The work and the frames
// counted end with the frame on which the board came to rest for good.
CascadeRun resolve(const BattleOnScreen& battle) {
    CascadeRun run;
    Clock::duration sum{};
    int quiet = 0;
    for (int i = 0; i < kFrameLimit; ++i) {
        const Clock::time_point t0 = Clock::now();
        eng::Director::instance().mainLoop();
        sum += Clock::now() - t0;
        if (!boardAtRest(*battle.board())) {
            quiet = 0;
            continue;
        }
        if (quiet++ == 0) {
            run.work = sum;
            run.frames = i + 1;
        }
        if (quiet >= kSettleQuietFrames) {
            run.settled = true;
            return run;
        }
    }
    return run;
}

// Lays a board and makes its swap: a plain line of three (specials = 0), or the bomb and row gem pair of
// laySpecials (specials = 1). The same seed every time, so every run refills the same way.
void layAndSwap(const BattleOnScreen& battle, bool specials) {
    srand48(kSeed);
    BattleOnScreen::keepFighting();
    if (specials) {
        battle.laySpecials();
        battle.swipe(3, 4, kMoveRight);
    } else {
        battle.lay(kSwapBoard);
        battle.swipe(1, 3, kMoveUp);
    }
}

// One whole cascade: from the accepted swap until the board rests, the update work of every frame. Every
// run starts a new battle (not measured), so that the fight around the board and the refills draw the
// same numbers each time. A battle reads the skeleton files of an effect the first time it plays (the
// battle's end empties the cache): first = 1 measures that first cascade of a battle, first = 0 the same
// board and swap played again after it (the refills differ: the fight has drawn numbers in between).
void BM_BoardCascade(benchmark::State& state) {
    BattleOnScreen battle;
    if (!battle.board()) {
        state.SkipWithError("the battle scene could not be built");
        return;
    }
    const bool specials = state.range(0) == 1;
    const bool first = state.range(1) == 1;
    long frames = 0, runs = 0;
    Clock::duration work{};
    for (auto _ : state) {
        battle.restart();
        if (!first) {
            layAndSwap(battle, specials);
            resolve(battle);
        }
        const int steps = BattleView(battle.board()).getStepCount();
        layAndSwap(battle, specials);
        const CascadeRun run = resolve(battle);
        if (!run.settled || BattleView(battle.board()).getStepCount() != steps + 1 ||
            BattleView(battle.board()).getGameOver()) {
            state.SkipWithError("the swap was refused, the board did not settle or the battle ended");
            break;
        }
        state.SetIterationTime(secondsOf(run.work));
        frames += run.frames;
        work += run.work;
        ++runs;
    }
    if (runs == 0)
        return;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(runs);
    state.counters["us_per_frame"] = secondsOf(work) * 1e6 / static_cast<double>(frames);
}
BENCHMARK(BM_BoardCascade)
    ->ArgNames({"specials", "first"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Battle frames with a cascade of special clears always running: whenever the board rests, the specials
// board is laid and swapped again outside the measured time. The battle's loading run and one cascade run
// first, unmeasured. Reports the median, the 99th percentile and the costliest frame too.
enum class Drawing { None, Direct, AsAWindow };

void runBattleFrames(benchmark::State& state, Drawing drawing) {
    const bool render = drawing != Drawing::None;
    BattleOnScreen battle;
    if (!battle.board()) {
        state.SkipWithError("the battle scene could not be built");
        return;
    }
    const auto renderer = render ? eng::Renderer::createOffscreen(540, 960, {540, 960}) : nullptr;
    if (render && !renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    // A player's battle follows its loading run, which reads every skeleton the battle shows and, for a
    // window, decodes their pictures.
    eng::TextureCache::instance().setDecodeAhead(render);
    GameManager::getInstance()->createLoadingQuene(kStateBattle, false, 0)->allAtOnce();
    eng::TextureCache::instance().setDecodeAhead(false);
    SpineHelper::autoClear();
    layAndSwap(battle, true);
    resolve(battle);
    if (renderer)
        eng::Director::instance().drawScene(*renderer); // pictures are decoded when first drawn
    long cascades = 0;
    std::vector<double> took;
    double filled = 0;
    long presented = 0;
    for (auto _ : state) {
        if (boardAtRest(*battle.board())) {
            if (BattleView(battle.board()).getGameOver()) {
                state.SkipWithError("the battle ended");
                break;
            }
            layAndSwap(battle, true);
            ++cascades;
        }
        const Clock::time_point t0 = Clock::now();
        eng::Director::instance().mainLoop();
        if (drawing == Drawing::Direct)
            eng::Director::instance().drawScene(*renderer);
        else if (drawing == Drawing::AsAWindow && eng::Director::instance().drawSceneIfChanged(*renderer))
            filled += renderer->screensFilled(), ++presented;
        took.push_back(secondsOf(Clock::now() - t0));
        state.SetIterationTime(took.back());
    }
    state.counters["cascades"] = static_cast<double>(cascades);
    if (presented)
        state.counters["screens_filled_presented"] = filled / static_cast<double>(presented);
    if (renderer)
        reportFill(state, *renderer);
    if (took.empty())
        return;
    std::sort(took.begin(), took.end());
    state.counters["median_us"] = took[took.size() / 2] * 1e6;
    state.counters["p99_us"] = took[took.size() * 99 / 100] * 1e6;
    state.counters["worst_us"] = took.back() * 1e6;
}

void BM_BoardFrameUpdate(benchmark::State& state) {
    runBattleFrames(state, Drawing::None);
}
BENCHMARK(BM_BoardFrameUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Drawn directly, whole, as the shots are.
void BM_BoardFrameUpdateAndRender(benchmark::State& state) {
    runBattleFrames(state, Drawing::Direct);
}
// About two cascades of frames: the software renderer takes milliseconds a frame.
BENCHMARK(BM_BoardFrameUpdateAndRender)->UseManualTime()->Iterations(450)->Unit(benchmark::kMicrosecond);

// The same frames drawn as a window draws them (Director::drawSceneIfChanged), offscreen.
void BM_BoardFrameUpdateAndPresent(benchmark::State& state) {
    runBattleFrames(state, Drawing::AsAWindow);
}
BENCHMARK(BM_BoardFrameUpdateAndPresent)->UseManualTime()->Iterations(450)->Unit(benchmark::kMicrosecond);

// Headless stage entry from a cold start of the battle's assets.
void BM_BattleStageEntryCold(benchmark::State& state) {
    BattleOnScreen battle;
    for (auto _ : state) {
        state.PauseTiming();
        battle.leaveAndForgetEverything();
        state.ResumeTiming();
        battle.enter();
    }
}
BENCHMARK(BM_BattleStageEntryCold)->Unit(benchmark::kMillisecond);

// The bot plays one whole stage headless, from the landed deal to the end, with the stage's own monster
// and a hero at the first level who casts the recolouring whenever the bar pays for it: a plain stage on
// the monster's clock, a stage with a move limit and two colour goals, an ice stage and an item stage.
void BM_BotWholeStage(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    BattleOnScreen battle;
    std::ostringstream quiet;
    long moves = 0;
    double played = 0, wall = 0;
    for (auto _ : state) {
        battle.restart(stage);
        // A player's battle follows its loading run, which has read every skeleton the battle shows (the
        // skills' effects among them); reading files is stage entry, not the battle's simulation.
        GameManager::getInstance()->createLoadingQuene(kStateBattle, false, 0)->allAtOnce();
        SpineHelper::autoClear();
        MainClearScene* board = battle.board();
        if (!board) {
            state.SkipWithError("the battle scene could not be built");
            return;
        }
        CMonsterInfo* monsters = CSingleton<CMonsterInfo>::getInstance();
        monsters->setMonsterHP(monsters->getNowMonsterID(),
                               monsters->getMonsterAllHP(monsters->getNowMonsterID()));
        Autoplay bot(*board, static_cast<std::uint32_t>(kSeed), quiet);
        const auto begun = Clock::now();
        const unsigned long framesBefore = eng::Director::instance().frameCount();
        const int code = bot.playBattle(300, 600);
        const double took = secondsOf(Clock::now() - begun);
        state.SetIterationTime(took);
        played += (eng::Director::instance().frameCount() - framesBefore) *
                  eng::Director::instance().getAnimationInterval();
        wall += took;
        if (code != 0 || !(BattleView(board).getEndReason() >= 0 || BattleView(board).getGameOver())) {
            state.SkipWithError(("the stage did not end: " + bot.failure()).c_str());
            return;
        }
        moves += BattleView(board).getStepCount();
        quiet.str("");
    }
    state.counters["moves"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
    // The bot's virtual seconds over the wall seconds they took: how much faster than real time.
    state.counters["x_realtime"] = wall > 0 ? played / wall : 0;
}
BENCHMARK(BM_BotWholeStage)
    ->ArgName("stage")
    ->Arg(1)
    ->Arg(7)
    ->Arg(20)
    ->Arg(30)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
