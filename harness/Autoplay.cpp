/*
 * Plays battles on a MainClearScene by sending touches to the event dispatcher and running the
 * director's main loop, and checks the board whenever it comes to rest. A run starts with begin,
 * which waits for the dealt board to land. After that, step casts a ready skill or picks a move,
 * drags it, waits for the board to settle and compares the clear totals before and after. The
 * waiting helpers leave their reason in m_failure and return false, and fail turns that reason
 * into the printed line and the return code 1. play restarts the stage after a battle ends, while
 * playBattle stops there.
 */
#include "harness/Autoplay.h"
#include "TolvaScene/BattleView.h"

#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/StageInfoRecord.h"
#include "TolvaScene/BoardCheck.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CSingleton.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/NodeQuery.h"
#include "harness/AutoplayGrid.h"

#include <algorithm>
#include <array>
#include <cstdio>

using namespace autoplay;

namespace {

constexpr int kTouchId = 0;
// The drag is cut into this many moves with a frame after each, so the board sees the finger
// travel instead of jump.
constexpr int kDragMoves = 8;
// The results screen of a won battle: its retry button.
constexpr const char* kRetryButton = "button_0";
// Clear keys of the board's totals: colours from 1000, the blood drop 1008, made specials from 1009;
// item ids lie below 1000.
constexpr int kKeyColours = 1000, kKeyMadeSpecials = 1009;
// What every failure says once something has taken the battle off the screen (a button pressed before
// the bot started, a scene change on its way): the bot stops there.
constexpr const char* kLeftTheScreen = "the battle is no longer on show";

MOVEDIR opposite(MOVEDIR d) {
    switch (d) {
    case kMoveUp:
        return kMoveDown;
    case kMoveLeft:
        return kMoveRight;
    case kMoveRight:
        return kMoveLeft;
    case kMoveDown:
        return kMoveUp;
    default:
        return kMoveNone;
    }
}

const char* dirName(MOVEDIR d) {
    switch (d) {
    case kMoveUp:
        return "up";
    case kMoveLeft:
        return "left";
    case kMoveRight:
        return "right";
    case kMoveDown:
        return "down";
    default:
        return "none";
    }
}

// Turns a frame count into game time with one decimal, so kFramesPerSecond frames read "1.0 s". It
// measures frames run, not time on the wall clock.
std::string seconds(int frames) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<float>(frames) / Autoplay::kFramesPerSecond);
    return text;
}

std::string describe(const AutoplayMove& m) {
    return std::to_string(m.x) + "," + std::to_string(m.y) + " " + dirName(m.dir);
}

// What keeps a board from settling, for a failure line.
std::string stateOf(const MainClearScene& board) {
    int moving = 0, empty = 0, fixed = 0;
    for (int x = 0; x < MainClearScene::kWidth; ++x)
        for (int y = 0; y < MainClearScene::kHeight; ++y) {
            const DiamondNode* g = board.gemAt(x, y);
            empty += !g;
            moving += g && g->getNumberOfRunningActions() > 0;
            // A kBallIce gem that cannot move is left out, so the number printed as held covers
            // only gems of other kinds. An empty cell adds to neither this count nor the moving
            // one.
            fixed += g && !g->getDiamCanMove() && g->getType() != kBallIce;
        }
    return "pass " + std::to_string(board.getCombNum()) + ", " + (board.getBoardStable() ? "" : "not ") +
           "stable, colour sequence " + (board.getColorClearLock() ? "running" : "idle") + ", touches " +
           (board.getMyTouchEnabled() ? "on" : "off") + ", " + std::to_string(moving) + " gems moving, " +
           std::to_string(fixed) + " held, " + std::to_string(empty) + " cells empty";
}

// The board's hint, gem by gem, for a failure line.
std::string hintOf(const MainClearScene& board) {
    const auto& tips = BattleView(board).getTipsMap();
    if (tips.empty())
        return ", no hint";
    std::string text = ", hint";
    // Only the first entry of the hint map is described, the same one chooseMove reads.
    for (const GemPtr& g : tips.begin()->second) {
        const DiamondMoveFlag flag = g->getDiaMoveFlag();
        text += " " + std::to_string(g->getRow()) + "," + std::to_string(g->getCol()) + " kind " +
                std::to_string(g->getType()) + (flag.flag ? std::string(" moves ") + dirName(flag.dir) : "") +
                (g->getDiamCanMove() ? "" : " fixed");
    }
    return text;
}

// The gems of the board and their kinds: a board dealt again may reuse the memory of the gems before.
std::vector<std::pair<const DiamondNode*, int>> gemsOf(const MainClearScene& board) {
    std::vector<std::pair<const DiamondNode*, int>> gems;
    for (int x = 0; x < MainClearScene::kWidth; ++x)
        for (int y = 0; y < MainClearScene::kHeight; ++y) {
            const DiamondNode* g = board.gemAt(x, y);
            // An empty cell is kept as a null pointer with kind -1. The list therefore has one
            // entry per cell in a fixed order, and comparing two lists compares the boards cell by
            // cell.
            gems.emplace_back(g, g ? g->getType() : -1);
        }
    return gems;
}

} // namespace

// cellCentre is in the board layer's own coordinates, but touches are sent in world space, so the
// point has to pass through the layer's transform.
eng::Vec2 drawnCellCentre(const MainClearScene& board, int x, int y) {
    return board.getBoardLayer()->convertToWorldSpace(DiamondNode::cellCentre(x, y));
}

// Takes ten frames: one after the press, eight for the moves and one after the release. The last
// move (i = 8) already reaches c + (dx, dy), so the release does not shift the finger any further.
void dragOnBoard(const MainClearScene& board, int x, int y, float dx, float dy) {
    const eng::Vec2 c = drawnCellCentre(board, x, y);
    auto& input = eng::EventDispatcher::instance();
    auto& director = eng::Director::instance();
    input.touchBegan(kTouchId, c);
    director.mainLoop();
    for (int i = 1; i <= kDragMoves; ++i) {
        input.touchMoved(kTouchId, {c.x + dx * i / kDragMoves, c.y + dy * i / kDragMoves});
        director.mainLoop();
    }
    input.touchEnded(kTouchId, {c.x + dx, c.y + dy});
    director.mainLoop();
}

// Press and release each get a frame of their own, so the game handles them apart.
void tapOnScreen(eng::Vec2 at) {
    auto& input = eng::EventDispatcher::instance();
    input.touchBegan(kTouchId, at);
    eng::Director::instance().mainLoop();
    input.touchEnded(kTouchId, at);
    eng::Director::instance().mainLoop();
}

Autoplay::Autoplay(MainClearScene& board, std::uint32_t seed, std::ostream& out)
    : m_board(board), m_held(&board), m_random(seed), m_out(out) {}

// The board must be a direct child of the running scene. No running scene at all also counts as
// not on show.
bool Autoplay::onShow() const {
    const eng::Scene* running = eng::Director::instance().getRunningScene();
    return running && m_board.getParent() == running;
}

// The check comes after the loop has run, because that very frame may have replaced the scene.
// False tells a waiting caller to stop.
bool Autoplay::frame() {
    eng::Director::instance().mainLoop();
    return onShow();
}

// The condition is tested before each frame, so one that is already false costs no frame. Nothing
// tells the caller whether the limit, the condition or a lost board ended the wait; waitForEnd and
// restartBattle read the condition again for that reason.
void Autoplay::runWhile(int limitFrames, const std::function<bool()>& more) {
    for (int i = 0; i < limitFrames && more() && frame(); ++i) {
    }
}

// Sums the running totals by key range, testing the highest range first: key 1009 goes to made,
// 1008 to cleared along with the colours, and 12 to items. The sums keep what earlier moves added,
// so step takes the difference of two calls.
Autoplay::Totals Autoplay::totals() const {
    Totals t;
    for (const auto& [key, n] : BattleView(m_board).getClearTotals()) {
        if (key >= kKeyMadeSpecials)
            t.made += n;
        else if (key >= kKeyColours)
            t.cleared += n;
        else
            t.items += n;
    }
    return t;
}

// Leaves the output line open: play goes on with ": the stage starts again" and playBattle with a
// line break.
void Autoplay::countEnd() {
    const bool won = CSingleton<CPlayerInfo>::getInstance()->getWinGame();
    ++(won ? m_won : m_lost);
    m_out << "  battle " << (won ? "won" : "lost");
}

int Autoplay::fail(const std::string& reason) {
    // The number is that of the move in progress, so after 4 counted moves it says "move 5".
    // Callers may pass m_failure itself as the reason; the whole text is built before it is
    // assigned, which appending in place would break.
    m_failure = "move " + std::to_string(m_moves + 1) + ": " + (onShow() ? reason : kLeftTheScreen);
    m_out << "autoplay: FAILED at " << m_failure << "\n";
    m_out.flush();
    return 1;
}

bool Autoplay::checkSettled() {
    const _StageInfo* stage = BattleView(m_board).getStage();
    // With no stage record the flag is true, as for a stage whose mode is not 3.
    const std::vector<std::string> problems = checkBoard(m_board, !stage || stage->mode != 3);
    if (!problems.empty()) {
        std::string all;
        for (const std::string& p : problems)
            all += (all.empty() ? "" : "; ") + p;
        m_failure = "the settled board is inconsistent: " + all;
        return false;
    }
    if (boardHasLine(m_board)) {
        m_failure = "the settled board still holds a line of three";
        return false;
    }
    // Only a board that passed both checks is counted and handed to the m_onSettled callback,
    // which is optional.
    ++m_checked;
    if (m_onSettled)
        m_onSettled(m_board);
    return true;
}

bool Autoplay::waitForReshuffle() {
    // A new deal is noticed by comparing against this copy: one changed pointer or kind is enough.
    // It must be taken before the first frame runs.
    const auto before = gemsOf(m_board);
    const int limit = static_cast<int>(kReshuffleWaitSeconds * kFramesPerSecond);
    for (int i = 0; i < limit && frame(); ++i) {
        if (gemsOf(m_board) == before)
            continue;
        // Landed as a deal is: before the first move no resolution has marked the board stable.
        if (waitForDeal(static_cast<int>(kSettleLimitSeconds * kFramesPerSecond)) >= 0)
            return true;
        m_failure = "no move on the board, and its new deal did not land (" + stateOf(m_board) + ")";
        return false;
    }
    // The loop also ends here early when the board leaves the screen; fail then puts its own
    // reason in place of this one.
    m_failure = "no move on the board, and it was not dealt again within " + seconds(limit) + " (" +
                stateOf(m_board) + ", search " + (m_board.isScheduled("updateGame") ? "on" : "off") +
                hintOf(m_board) + ")";
    return false;
}

// Scores the game's hint and every move the stage allows, then returns the hint if it ties with
// the best score, or else a random one of the best. A result that is not found means no move
// scores above zero. A hint that scores nothing is noted in m_hintFault, which step must look at
// before using the move.
AutoplayMove Autoplay::chooseMove() {
    m_hintFault.clear();
    const Grid grid = snapshot(m_board);
    const MoveLimit limit = BattleView(m_board).getMoveLimit();
    // A tutorial step lets only a move from its spot through, as a player's finger would have to start there.
    const eng::Rect spot = BattleView(m_board).getGuideSpot();
    const auto reachable = [&](int x, int y) {
        // A spot without width means no tutorial step is showing, so every cell may start a move.
        return spot.size.width <= 0 || spot.containsPoint(drawnCellCentre(m_board, x, y));
    };
    AutoplayMove hint;
    const auto& tips = BattleView(m_board).getTipsMap();
    // The hint's list: the pair, then the gem that moves, then the gems the move lines up with.
    if (!tips.empty() && tips.begin()->second.size() >= 3) {
        const DiamondNode* mover = tips.begin()->second[2].get();
        const DiamondMoveFlag flag = mover->getDiaMoveFlag();
        if (flag.flag && flag.dir != kMoveNone) {
            // A gem's row is the x of the grid and its column the y, here and in hintOf.
            hint.x = mover->getRow();
            hint.y = mover->getCol();
            hint.dir = flag.dir;
            hint.hint = true;
        }
    }
    if (hint.found()) {
        const eng::Vec2 d = MainClearScene::dirOffset(hint.dir);
        const Made m =
            evaluate(grid, hint.x, hint.y, hint.x + static_cast<int>(d.x), hint.y + static_cast<int>(d.y));
        hint.score = m.score;
        hint.why = "hint: " + m.what;
        if (m.score <= 0)
            m_hintFault = "the hint points at " + describe(hint) + ", which the board would swap back";
    }
    std::vector<AutoplayMove> best;
    for (int x = 0; x < MainClearScene::kWidth; ++x)
        for (int y = 0; y < MainClearScene::kHeight; ++y)
            for (MOVEDIR dir : {kMoveUp, kMoveLeft, kMoveRight, kMoveDown}) {
                // Each pair once (right and up), unless the stage allows only one direction.
                if (limit.free ? (dir == kMoveLeft || dir == kMoveDown) : dir != limit.dir)
                    continue;
                const eng::Vec2 d = MainClearScene::dirOffset(dir);
                const int tx = x + static_cast<int>(d.x), ty = y + static_cast<int>(d.y);
                if (!inside(tx, ty) || !reachable(x, y))
                    continue;
                const Made m = evaluate(grid, x, y, tx, ty);
                if (m.score <= 0 || (!best.empty() && m.score < best.front().score))
                    continue;
                // The list holds only moves that share the top score. Scores 3, 5, 4, 5 in turn
                // leave the two fives: the first 5 clears out the 3, and the 4 is skipped.
                if (!best.empty() && m.score > best.front().score)
                    best.clear();
                best.push_back({x, y, dir, m.score, false, m.what});
            }
    if (best.empty())
        return {};
    if (hint.found() && hint.score == best.front().score && (limit.free || hint.dir == limit.dir) &&
        reachable(hint.x, hint.y))
        return hint;
    AutoplayMove pick = best[m_random() % best.size()];
    // About half the free picks are dragged from the other cell of the pair, since the search
    // lists each pair from one end only. If right is an offset of (1, 0), then 2,3 right becomes
    // 3,3 left. With a tutorial spot or a fixed direction the turned move might not be allowed, so
    // it stays as found.
    if (limit.free && spot.size.width <= 0 && m_random() % 2) {
        const eng::Vec2 d = MainClearScene::dirOffset(pick.dir);
        pick.x += static_cast<int>(d.x);
        pick.y += static_cast<int>(d.y);
        pick.dir = opposite(pick.dir);
    }
    pick.why += hint.found() ? " (over the " + hint.why + ")" : " (no hint)";
    return pick;
}

// Returns the number of frames run until the board had been quiet for kSettleQuietFrames in a row,
// or -1 on the limit or when the board leaves the screen. One restless frame sets the count back
// to 0. If three quiet frames were needed and the board rested from frame 10 on, the answer would
// be 12.
int Autoplay::waitForDeal(int limitFrames) {
    int quiet = 0;
    for (int n = 1; n <= limitFrames; ++n) {
        if (!frame())
            return -1;
        const bool resting = m_board.getCombNum() == 0 && !m_board.getColorClearLock();
        quiet = resting && boardStill(m_board) && !boardAwaitsRefill(m_board) ? quiet + 1 : 0;
        if (quiet >= kSettleQuietFrames)
            return n;
    }
    return -1;
}

// An end reason of 0 or more means the end is decided, which can come before the game-over flag is
// set; waitForEnd covers the gap between the two.
bool Autoplay::battleEnding() const {
    return BattleView(m_board).getEndReason() >= 0 || BattleView(m_board).getGameOver();
}

bool Autoplay::waitForEnd() {
    const int limit = static_cast<int>(kSettleLimitSeconds * kFramesPerSecond);
    runWhile(limit, [this] { return !BattleView(m_board).getGameOver(); });
    if (BattleView(m_board).getGameOver())
        return true;
    m_failure = "the battle's end was decided but did not come within " + seconds(limit) + " (" +
                stateOf(m_board) + ")";
    return false;
}

bool Autoplay::pressRetry(int limitFrames) {
    eng::Node* retry = nullptr;
    // The results node and its button may appear some frames apart, so both are looked up again
    // after each frame. Testing retry before frame() keeps another frame from running once the
    // button is found.
    for (int i = 0; i < limitFrames && !retry && frame(); ++i) {
        if (eng::Node* results = m_board.getChildByTag(MainClearScene::kResultsTag))
            retry = eng::findVisibleNodeByName(results, kRetryButton);
    }
    if (!retry) {
        m_failure = "the results screen of the won battle showed no retry button";
        return false;
    }
    tapOnScreen(eng::worldCenterOf(retry));
    return true;
}

// A won battle restarts through the retry button, a lost one through the hero's restart flag if
// stamina is left. Without stamina it returns false with m_outOfStamina set and no new m_failure,
// so the caller must test that flag before treating false as a failure.
bool Autoplay::restartBattle() {
    const int limit = static_cast<int>(kSettleLimitSeconds * kFramesPerSecond);
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    if (hero->getWinGame()) {
        if (!pressRetry(limit))
            return false;
    } else if (hero->getPlayerTili() > 0) {
        hero->setRestartGame(true);
    } else {
        m_outOfStamina = true;
        return false;
    }
    // The game-over flag has to clear first: the old board may still lie at rest, and waitForDeal
    // could take it for the new one.
    runWhile(limit, [this] { return BattleView(m_board).getGameOver(); });
    if (BattleView(m_board).getGameOver()) {
        m_failure = "the battle did not start again";
        return false;
    }
    if (waitForDeal(limit) < 0) {
        m_failure = "the board dealt for the new battle did not land (" + stateOf(m_board) + ")";
        return false;
    }
    return checkSettled();
}

int Autoplay::begin() {
    const int limit = static_cast<int>(kSettleLimitSeconds * kFramesPerSecond);
    if (waitForDeal(limit) < 0)
        return fail("the dealt board did not land within " + seconds(limit) + " (" + stateOf(m_board) + ")");
    return checkSettled() ? 0 : fail(m_failure);
}

// Returns 0 to go on and 1 after a failure already reported. With no move on the board it waits
// for a new deal and returns 0 without raising m_moves, so a loop that counts moves gives that
// turn no weight.
int Autoplay::step(bool& ended) {
    const int limit = static_cast<int>(kSettleLimitSeconds * kFramesPerSecond);
    ended = false;
    if (m_castSkills && skillReady())
        return castSkill(ended);
    // The guided first stage shows where to move a moment after its deal; a player waits for it.
    runWhile(kGuideWaitFrames, [this] {
        return !BattleView(m_board).getMoveLimit().free && BattleView(m_board).getGuideSpot().size.width <= 0;
    });
    AutoplayMove move = chooseMove();
    if (!m_hintFault.empty())
        return fail(m_hintFault);
    if (!move.found()) {
        m_out << "no move on the board: waiting for it to be dealt again\n";
        if (!waitForReshuffle())
            return fail(m_failure);
        ++m_reshuffles;
        return checkSettled() ? 0 : fail(m_failure);
    }
    const Totals before = totals();
    const int steps = BattleView(m_board).getStepCount();
    const eng::Vec2 d = MainClearScene::dirOffset(move.dir);
    dragOnBoard(m_board, move.x, move.y, d.x * kCellSize, d.y * kCellSize);
    int passes = 0, combo = 0, comb = m_board.getCombNum();
    const int frames = settleBoard(m_board, limit, [&] {
        const int now = m_board.getCombNum();
        // Only rises of the pass number are added, as it can fall back during the wait. Readings
        // of 0, 1, 2, 0, 1 give 3 passes and a longest combo of 2.
        passes += std::max(0, now - comb);
        combo = std::max(combo, now);
        comb = now;
        // The end of the battle or the loss of the screen also ends the wait, so frames may be
        // negative without the board being stuck; ended is read again below to tell the cases
        // apart.
        return !battleEnding() && onShow();
    });
    ended = battleEnding();
    if (frames < 0 && !ended)
        return fail(describe(move) + ": the resolution did not settle within " + seconds(limit) + " (" +
                    stateOf(m_board) + ")");
    // A step count exactly one higher proves the board accepted the drag as a move and did not
    // swap it back.
    if (!ended &&
        BattleView(m_board).getStepCount() != steps + 1) // an end during the move may stop its check
        return fail("the board did not take " + describe(move) + ", which " + move.why);
    if (ended ? !waitForEnd() : !checkSettled())
        return fail(describe(move) + ": " + m_failure);
    // Counted only once the checks have passed, so that the number in fail still points at this
    // move.
    ++m_moves;
    const Totals after = totals();
    m_cleared += after.cleared - before.cleared;
    m_made += after.made - before.made;
    m_items += after.items - before.items;
    m_longestCombo = std::max(m_longestCombo, combo);
    m_out << "move " << m_moves << ": " << describe(move) << "  " << move.why << "  passes " << passes
          << "  combo " << combo << "  cleared " << after.cleared - before.cleared << "  made "
          << after.made - before.made;
    if (after.items != before.items)
        m_out << "  items " << after.items - before.items;
    if (ended) {
        countEnd();
        return 0;
    }
    const bool reshuffled = BattleView(m_board).getTipsMap().empty();
    m_reshuffles += reshuffled;
    // A move that ended the battle has returned before this point, so its frame count, which may
    // be negative, never enters the slowest time.
    m_slowestSettle = std::max(m_slowestSettle, static_cast<float>(frames) / kFramesPerSecond);
    m_out << "  settled in " << seconds(frames) << (reshuffled ? "  reshuffled" : "") << "\n";
    return 0;
}

int Autoplay::playBattle(int maxMoves, int maxSeconds) {
    if (begin())
        return 1;
    // The limit counts from here, not from zero: with 20 moves already made and maxMoves 30, the
    // loop stops at 50. Reaching either limit is a normal end and returns 0.
    const int start = m_moves;
    while (m_moves - start < maxMoves && BattleView(m_board).getBattleSeconds() < maxSeconds) {
        bool ended = false;
        if (step(ended))
            return 1;
        if (ended) {
            m_out << "\n";
            break;
        }
    }
    m_out.flush();
    return 0;
}

int Autoplay::play(int moves) {
    const _StageInfo* stage = BattleView(m_board).getStage();
    if (begin())
        return 1;
    // Unlike in playBattle, the limit is on the object's whole move count. The count carries on
    // across battles, and a battle that ends on the last move is still started again before the
    // loop stops.
    while (m_moves < moves) {
        bool ended = false;
        if (step(ended))
            return 1;
        if (ended) {
            m_out << ": the stage starts again\n";
            if (!restartBattle() && !m_outOfStamina)
                return fail(m_failure);
        }
        if (m_outOfStamina) {
            m_out << "autoplay: no stamina left to play the stage again\n";
            break;
        }
    }
    char slowest[32];
    // m_slowestSettle is already in seconds, so it cannot go through seconds(), which expects
    // frames.
    std::snprintf(slowest, sizeof slowest, "%.1f s", m_slowestSettle);
    m_out << "autoplay: " << m_moves << " moves on stage " << (stage ? stage->id : -1) << ": " << m_reshuffles
          << " reshuffles, " << m_cleared << " gems cleared, " << m_made << " specials made, " << m_items
          << " items delivered, " << m_won << " battles won and " << m_lost << " lost, longest combo "
          << m_longestCombo << ", slowest settle " << slowest << ", " << m_checked
          << " settled boards checked: every check held\n";
    m_out.flush();
    return 0;
}
