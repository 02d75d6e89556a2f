#pragma once
// The board bot: plays the battle on show one move at a time through the player's touch path, waits on
// virtual time until each resolution settles, checks the settled board, and prints a line per move. A
// battle that ends, won or lost, is started again, so that the bot plays on for as many moves as asked.
// Its choice: the best move by what it makes (special swaps, colour gems, bombs, line gems, lines of
// three, plus the specials a line sets off); the hint's move wins a tie; other ties are broken by the
// seed. When the energy bar pays for the hero's chosen skill, the bot presses the skill button first, as a
// player would, and picks the recolouring's gems by what they line up.

#include "TolvaScene/board/BoardTypes.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>

class MainClearScene;

struct AutoplayMove {
    int x = -1;
    int y = -1;
    MOVEDIR dir = kMoveNone;
    int score = 0;
    bool hint = false;
    std::string why;
    bool found() const { return dir != kMoveNone; }
};

class Autoplay {
public:
    static constexpr int kDefaultMoves = 200;
    // Longer than any resolution takes: a colour bomb's chain of a dozen gems and a long cascade after it.
    static constexpr float kSettleLimitSeconds = 60;
    // How long a board with no move is given to be dealt again.
    static constexpr float kReshuffleWaitSeconds = 30;
    static constexpr int kFramesPerSecond = 60;
    static constexpr int kGuideWaitFrames = 3 * kFramesPerSecond;

    Autoplay(MainClearScene& board, std::uint32_t seed, std::ostream& out);
    // Called with every settled board, after the bot's own checks held.
    void setOnSettled(std::function<void(const MainClearScene&)> hook) { m_onSettled = std::move(hook); }
    // Plays `moves` moves: 0 when every check held, 1 at the first failed check, whose reason is printed
    // and kept in failure().
    int play(int moves);
    // Plays the battle on show until it ends (the results due), or for at most `maxMoves` moves or
    // `maxSeconds` of battle time, without starting it again: 0 when every check held, 1 at the first
    // failed check. The board's getters tell how it went.
    int playBattle(int maxMoves, int maxSeconds);
    // The move the bot would play on the board now; found() is false when the board has none.
    AutoplayMove chooseMove();

    const std::string& failure() const { return m_failure; }
    int movesPlayed() const { return m_moves; }
    int boardsChecked() const { return m_checked; }
    int reshuffles() const { return m_reshuffles; }
    int cleared() const { return m_cleared; }
    int specialsMade() const { return m_made; }
    int itemsDelivered() const { return m_items; }
    int longestCombo() const { return m_longestCombo; }
    int skillsCast() const { return m_casts; }
    // On by default; off, the bot only ever swaps.
    void setCastSkills(bool on) { m_castSkills = on; }
    int battlesWon() const { return m_won; }
    int battlesLost() const { return m_lost; }

private:
    struct Totals {
        int cleared = 0, made = 0, items = 0;
    };
    Totals totals() const;
    // Waits for the dealt board to land and checks it.
    int begin();
    // One move, or one wait for a new deal when the board has none; `ended` is set when the move ended
    // the battle. 0 when the checks held, 1 (with the failure printed) when one failed.
    int step(bool& ended);
    // The checks of a settled board; false with m_failure set when one fails.
    bool checkSettled();
    // Waits for a board without a move to be dealt again and land; false with m_failure set when not.
    bool waitForReshuffle();
    // The battle has decided its end, won or lost: the board stops and waits for the results.
    bool battleEnding() const;
    // Waits until the battle is over (the end bonus played out, the results due).
    bool waitForEnd();
    // Starts the stage again and checks the new deal: after a win through the results screen's retry
    // button, as a player would; after a loss (whose screen offers no retry) straight away, under the
    // retry's own rule that a new battle needs stamina. False with m_failure set when it did not start,
    // or with m_outOfStamina set when there was no stamina for it.
    bool restartBattle();
    // Waits for the results screen and touches its retry button.
    bool pressRetry(int limitFrames);
    // Before the first move no resolution has ended and marked the board stable: it is ready once no
    // pass runs and every gem has landed.
    int waitForDeal(int limitFrames);
    // The reason, or that the battle left the screen when it did, is printed and kept in failure().
    int fail(const std::string& reason);
    // The battle is still the running scene: a press before the bot started may have sent it away.
    bool onShow() const;
    // Runs one frame; false when the battle is no longer on show after it.
    bool frame();
    // Runs frames while `more` holds, at most `limitFrames`, and stops when the battle leaves the screen.
    void runWhile(int limitFrames, const std::function<bool()>& more);
    // Counts the battle that ended, won or lost, and says which on the move's line.
    void countEnd();
    // The chosen skill's cost is in the energy bar and no skill runs.
    bool skillReady() const;
    // Presses the skill button, plays the skill out and waits for the board to settle; `ended` and the
    // answer as in step.
    int castSkill(bool& ended);
    // Taps the recolouring's picks, one at a time the gem and colour that line up the most; false when the
    // board had too few gems to recolour.
    bool pickRecolours();
    // Runs frames while `busy` holds and the battle goes on, at most kSettleLimitSeconds: false on the limit.
    bool waitWhile(const std::function<bool()>& busy);

    MainClearScene& m_board;
    // Held so that a battle sent away while the bot plays stays alive until the bot has noticed.
    eng::Ptr<eng::Ref> m_held;
    std::mt19937 m_random;
    std::ostream& m_out;
    std::function<void(const MainClearScene&)> m_onSettled;
    std::string m_failure;
    bool m_outOfStamina = false;
    // Set by chooseMove when the hint's move would be swapped back.
    std::string m_hintFault;
    int m_moves = 0, m_checked = 0, m_reshuffles = 0;
    int m_cleared = 0, m_made = 0, m_items = 0, m_longestCombo = 0, m_won = 0, m_lost = 0, m_casts = 0;
    bool m_castSkills = true;
    float m_slowestSettle = 0;
};

// Where the gem of a cell is drawn, in touch coordinates.
eng::Vec2 drawnCellCentre(const MainClearScene& board, int x, int y);
// A drag from the drawn centre of a cell by (dx, dy) points through the touch dispatcher: eight moves,
// a frame each.
void dragOnBoard(const MainClearScene& board, int x, int y, float dx, float dy);
// A finger down and up at a point, a frame apart, and a frame after.
void tapOnScreen(eng::Vec2 at);
