/*
 * Turns lines of text into touches, keys, frames and checks on a headless game. The run loop
 * splits a line into words and hands them to execute, which does the work or passes it on to
 * expect, enterStage, the board bot or the tap tour; the tour calls back into execute for its own
 * commands. Game time moves on when the host is stepped, so an input is followed by frames in
 * which the game can react to it. A command that goes wrong leaves its reason in m_failure and its
 * kind in the outcome, and the first such command ends the script.
 */
#include "harness/Driver.h"
#include "TolvaScene/BattleView.h"

#include "TolvaData/CGameData.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaManager/GameManager.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CSingleton.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/NodeQuery.h"
#include "engine/storage/UserDefault.h"
#include "harness/Autoplay.h"
#include "harness/StateDump.h"
#include "harness/TapTour.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>

namespace {
// The whole word must be a number: strtof stops at the first character it cannot use, so "12px"
// leaves end short of the word's end and is refused. "inf" and "nan" do parse, hence the isfinite
// test.
bool toFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// from_chars takes neither leading blanks nor a plus sign and reports overflow through ec, so
// "+5", "5x" and a number too big for long are all refused.
bool toInt(const std::string& s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

constexpr int kTouchId = 0;
// A stage loading run as the preparation screen starts it, and a generous bound on its frames.
constexpr float kStageLoadingSeconds = 1.0f;
constexpr int kStageLoadingFrames = 600;
} // namespace

// Quotes are dropped and may open in the middle of a word: press "Big Button" # go gives the two
// words press and Big Button.
std::vector<std::string> splitDriverLine(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // Marks a word as begun even if nothing stands between the quotes, so "" yields an
            // empty word, which lets an expect line compare a value with the empty string.
            any = true;
        } else if (!quoted && c == '#') {
            // Outside quotes a '#' ends the line even inside a word: a#b gives a.
            break;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (any)
                words.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    // The last word has no blank after it to push it; a quote left open also ends here, with the
    // rest of the line as one word.
    if (any)
        words.push_back(cur);
    return words;
}

// Stores the reason and hands back the outcome, so that a caller can report and leave in one
// return statement.
Driver::Outcome Driver::fail(std::string reason, Outcome how) {
    m_failure = std::move(reason);
    return how;
}

// Plays one finger from press to release with a frame after each event, so the game sees them
// apart: moves + 2 frames in all, 2 for a tap and 10 for a drag of 8 moves.
void Driver::touch(float x1, float y1, float x2, float y2, int moves) {
    auto& input = eng::EventDispatcher::instance();
    input.touchBegan(kTouchId, {x1, y1});
    m_host.step(1);
    for (int i = 1; i <= moves; ++i) {
        // t ends at exactly 1, so the last move lies on the release point: from x = 100 to 180 in
        // 8 moves the finger passes 110, 120 and so on to 180. With no moves the loop is skipped
        // and nothing is divided by zero.
        const float t = static_cast<float>(i) / moves;
        input.touchMoved(kTouchId, {x1 + (x2 - x1) * t, y1 + (y2 - y1) * t});
        m_host.step(1);
    }
    input.touchEnded(kTouchId, {x2, y2});
    m_host.step(1);
}

// Expects n not to be negative; the stage command has checked that. The stage must be chosen with
// setClickStage before the battle loading starts.
bool Driver::enterStage(int n) {
    auto run = [this](GAMESRATE target) {
        // One loading run: the manager is started with the running scene's first child as owner,
        // added to that child, and stepped until it reports the end.
        if (!eng::Director::instance().getRunningScene())
            m_host.step(1);
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        if (!scene || scene->getChildren().empty())
            return false;
        eng::Node* owner = scene->getChildren().front().get();
        GameManager* manager = GameManager::getInstance();
        manager->startUpdate();
        manager->startLoading(target, owner, kStageLoadingSeconds);
        owner->addChild(manager);
        // Bounded, so that a loading that never finishes makes the command fail instead of hanging
        // the script.
        for (int i = 0; i < kStageLoadingFrames && manager->isLoading(); ++i)
            m_host.step(1);
        m_host.step(1);
        return !manager->isLoading();
    };
    CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
    if (stages->getStageInfo().empty() && !run(kStateFirstEntry))
        return false;
    // The table's size means something only after the first loading has filled it, so this test
    // cannot come earlier. With 40 stages, 0 to 39 pass.
    if (n >= static_cast<int>(stages->getStageInfo().size()))
        return false;
    stages->setClickStage(n);
    // A finished loading alone does not prove that the battle is up, so the running layer's name
    // is checked too.
    return run(kStateBattle) && runningLayerName() == "MainClearScene";
}

// The second word and the number of words select the form of the check. Values are compared as
// text, so a script must spell a number just as it is printed; a check that does not hold is
// Failed, a line that cannot be understood is Bad.
Driver::Outcome Driver::expect(const std::vector<std::string>& w) {
    auto* scene = eng::Director::instance().getRunningScene();
    if (w.size() == 3 && w[1] == "scene") {
        const std::string now = runningLayerName();
        return now == w[2] ? Outcome::Ok
                           : fail("expected scene " + w[2] + ", running " + now, Outcome::Failed);
    }
    if (w.size() == 3 && (w[1] == "visible" || w[1] == "hidden")) {
        // Without a running scene nothing counts as visible, so a "hidden" check then holds.
        const bool visible = scene && eng::findVisibleNodeByName(scene, w[2]);
        const bool want = w[1] == "visible";
        return visible == want ? Outcome::Ok : fail("expected " + w[2] + " to be " + w[1], Outcome::Failed);
    }
    if (w.size() == 4 && (w[1] == "staged" || w[1] == "committed")) {
        std::string actual;
        if (w[1] == "staged") {
            const auto& staged = CGameData::getInstance()->staged();
            auto it = staged.find(w[2]);
            actual = it == staged.end()   ? "(none)"
                     : it->second.isInt() ? std::to_string(it->second.getInt())
                                          : it->second.getString();
        } else {
            // The key is asked for as a string first and, if that comes back empty, as an integer
            // with INT32_MIN standing for absent. A key that neither finds reads as (none), which
            // a script can expect as well.
            actual = eng::UserDefault::instance().getStringForKey(w[2], "");
            if (actual.empty()) {
                const int v = eng::UserDefault::instance().getIntegerForKey(w[2], INT32_MIN);
                actual = v == INT32_MIN ? "(none)" : std::to_string(v);
            }
        }
        return actual == w[3] ? Outcome::Ok
                              : fail("expected " + w[1] + " " + w[2] + " = " + w[3] + ", found " + actual,
                                     Outcome::Failed);
    }
    if (w.size() == 4 && w[1] == "dump") {
        // An empty pointer is valid JSON Pointer syntax for the whole document, so it has to be
        // refused here; the constructor below would accept it.
        if (w[2].empty() || w[2][0] != '/')
            return fail("expect dump needs a path such as /hero/hp", Outcome::Bad);
        const nlohmann::json state = dumpState();
        std::string actual = "(none)";
        // The pointer's constructor throws on a bad escape such as "/a~2"; the catch turns that
        // into a script error. Strings are compared without their quotes, other values as JSON
        // text such as 30 or true.
        try {
            const nlohmann::json::json_pointer at(w[2]);
            if (state.contains(at))
                actual = state[at].is_string() ? state[at].get<std::string>() : state[at].dump();
        } catch (const nlohmann::json::exception&) {
            return fail("expect dump: \"" + w[2] + "\" is not a path of the dump", Outcome::Bad);
        }
        return actual == w[3]
                   ? Outcome::Ok
                   : fail("expected dump " + w[2] + " = " + w[3] + ", found " + actual, Outcome::Failed);
    }
    if (w.size() == 5 && w[1] == "screen") {
        // Copied rather than bound to a reference, because the dump is a temporary that is gone
        // after this statement.
        const nlohmann::json screens = dumpState()["screens"];
        if (!screens.contains(w[2]))
            return fail("no screen " + w[2] + " on show", Outcome::Failed);
        const nlohmann::json& state = screens[w[2]];
        const std::string actual = !state.contains(w[3])     ? "(none)"
                                   : state[w[3]].is_string() ? state[w[3]].get<std::string>()
                                                             : state[w[3]].dump();
        return actual == w[4] ? Outcome::Ok
                              : fail("expected " + w[2] + " " + w[3] + " = " + w[4] + ", found " + actual,
                                     Outcome::Failed);
    }
    return fail("bad expect", Outcome::Bad);
}

// Needs at least one word, which run ensures by skipping empty lines. Arguments are checked before
// anything is done, so a Bad outcome means the line was malformed, while Failed means the game or
// a file did not comply.
Driver::Outcome Driver::execute(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    float f[4];
    // Succeeds only with exactly n arguments, all finite numbers, and fills f[0] to f[n - 1]; the
    // rest of f stays unset.
    auto floats = [&](std::size_t n) {
        if (w.size() != n + 1)
            return false;
        for (std::size_t i = 0; i < n; ++i)
            if (!toFloat(w[i + 1], f[i]))
                return false;
        return true;
    };
    if (cmd == "frames") {
        long n = 0;
        if (w.size() != 2 || !toInt(w[1], n) || n < 0 || n > kMaxFrames)
            return fail("frames needs a count from 0 to " + std::to_string(kMaxFrames), Outcome::Bad);
        m_host.step(static_cast<int>(n));
    } else if (cmd == "wait") {
        if (!floats(1) || f[0] < 0 || f[0] > kMaxWaitSeconds)
            return fail("wait needs seconds from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds)),
                        Outcome::Bad);
        // Rounded, since the quotient of two floats may fall just below a whole number. At an
        // interval of 1/60 second, wait 0.5 runs 30 frames.
        m_host.step(static_cast<int>(std::lround(f[0] / eng::Director::instance().getAnimationInterval())));
    } else if (cmd == "tap") {
        if (!floats(2))
            return fail("tap needs X Y", Outcome::Bad);
        touch(f[0], f[1], f[0], f[1], 0);
    } else if (cmd == "drag") {
        if (!floats(4))
            return fail("drag needs X1 Y1 X2 Y2", Outcome::Bad);
        touch(f[0], f[1], f[2], f[3], 8);
    } else if (cmd == "press") {
        if (w.size() != 2)
            return fail("press needs a widget name", Outcome::Bad);
        auto* scene = eng::Director::instance().getRunningScene();
        eng::Node* n = scene ? eng::findVisibleNodeByName(scene, w[1]) : nullptr;
        if (!n)
            return fail("no visible widget named " + w[1], Outcome::Failed);
        // The press is a tap at the node's centre sent through the input dispatcher, not a call on
        // the widget itself.
        const eng::Vec2 c = eng::worldCenterOf(n);
        touch(c.x, c.y, c.x, c.y, 0);
    } else if (cmd == "key") {
        if (w.size() != 2 || w[1] != "back")
            return fail("key knows only: back", Outcome::Bad);
        eng::EventDispatcher::instance().keyPressed(eng::KeyCode::Back);
        eng::EventDispatcher::instance().keyReleased(eng::KeyCode::Back);
        m_host.step(1);
    } else if (cmd == "background") {
        m_host.goToBackground(m_app);
    } else if (cmd == "foreground") {
        m_host.comeToForeground(m_app);
    } else if (cmd == "clock") {
        if (w.size() != 2 || !eng::Clock::instance().fixWallClock(w[1]))
            return fail("clock needs \"YYYY-MM-DD HH:MM\"", Outcome::Bad);
    } else if (cmd == "expect") {
        return expect(w);
    } else if (cmd == "dump") {
        if (w.size() != 2)
            return fail("dump needs a file", Outcome::Bad);
        std::ofstream out(w[1]);
        out << dumpState().dump(2) << "\n";
        // Tested after the writing, so that a file that could not be opened is reported here as
        // well.
        if (!out)
            return fail("cannot write " + w[1], Outcome::Failed);
    } else if (cmd == "screenshot") {
        if (w.size() != 2)
            return fail("screenshot needs a file", Outcome::Bad);
        if (!m_host.screenshot(w[1]))
            return fail("cannot write " + w[1], Outcome::Failed);
    } else if (cmd == "stage") {
        long n = 0;
        if (w.size() != 2 || !toInt(w[1], n) || n < 0 || n > kMaxStage)
            return fail("stage needs a stage index from 0 to " + std::to_string(kMaxStage), Outcome::Bad);
        if (!enterStage(static_cast<int>(n)))
            return fail("the battle of stage " + w[1] + " did not start", Outcome::Failed);
    } else if (cmd == "swap") {
        static const std::map<std::string, eng::Vec2> kDirs = {
            {"up", {0, 1}}, {"down", {0, -1}}, {"left", {-1, 0}}, {"right", {1, 0}}};
        long x = 0, y = 0;
        if (w.size() != 4 || !toInt(w[1], x) || !toInt(w[2], y) || !kDirs.count(w[3]))
            return fail("swap needs X Y up|down|left|right", Outcome::Bad);
        MainClearScene* battle = runningBattle();
        if (!battle)
            return fail("swap needs the battle on show", Outcome::Failed);
        // Half a cell is added to reach the cell's middle: cell (2, 3) lies 2.5 cells right of the
        // board's origin and 3.5 above it. The drag then ends one cell further, in the middle of
        // the neighbour.
        const eng::Vec2 c =
            BattleView(battle).getBoardOrigin() + eng::Vec2{kCellSize * (x + 0.5f), kCellSize * (y + 0.5f)};
        const eng::Vec2 d = kDirs.at(w[3]);
        touch(c.x, c.y, c.x + d.x * kCellSize, c.y + d.y * kCellSize, 8);
    } else if (cmd == "play") {
        long moves = Autoplay::kDefaultMoves;
        if (w.size() > 2 || (w.size() == 2 && (!toInt(w[1], moves) || moves < 1 || moves > kMaxPlayMoves)))
            return fail("play needs nothing or a number of moves from 1 to " + std::to_string(kMaxPlayMoves),
                        Outcome::Bad);
        MainClearScene* battle = runningBattle();
        if (!battle)
            return fail("play needs the battle on show", Outcome::Failed);
        Autoplay bot(*battle, 0, std::cout);
        if (bot.playBattle(static_cast<int>(moves), kPlaySecondsLimit) != 0)
            return fail("play: " + bot.failure(), Outcome::Failed);
    } else if (cmd == "tour") {
        long stages = 0;
        // Opened before the arguments are checked, so w[1] is read only when the count is right;
        // otherwise the name is empty and the next test returns.
        std::ifstream table(w.size() == 3 ? w[1] : "");
        if (w.size() != 3 || !toInt(w[2], stages) || stages < 1)
            return fail("tour needs a table of screens and taps and a number of stages", Outcome::Bad);
        // Runs the tour's commands through this same driver. A success does not clear m_failure,
        // so why counts only when the answer is false.
        TapTour tour([this](const std::vector<std::string>& words, std::string& why) {
            const Outcome o = execute(words);
            why = m_failure;
            return o == Outcome::Ok;
        });
        std::string why;
        if (!table || !tour.read(table, why))
            return fail("tour: cannot use the table " + w[1] + (why.empty() ? "" : ": " + why), Outcome::Bad);
        if (!tour.play(static_cast<int>(stages), why))
            return fail(why, Outcome::Failed);
    } else if (cmd == "exit") {
        m_exit = true;
    } else {
        return fail("unknown command \"" + cmd + "\"", Outcome::Bad);
    }
    return Outcome::Ok;
}

// Blank and comment lines are counted too, so the number in the failure text is the line's place
// in the script. Stopping by the exit command or because the director is ending counts as success.
int Driver::run(std::istream& script, const std::string& name) {
    std::string line;
    int number = 0;
    while (!m_exit && !eng::Director::instance().isEnding() && std::getline(script, line)) {
        ++number;
        const auto words = splitDriverLine(line);
        if (words.empty())
            continue;
        const Outcome o = execute(words);
        if (o != Outcome::Ok) {
            m_failure = name + ":" + std::to_string(number) + ": " + m_failure;
            return o == Outcome::Failed ? 1 : 2;
        }
    }
    return 0;
}
