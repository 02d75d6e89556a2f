// The bot's skills: the skill button pressed when the energy bar pays for the chosen skill, the
// recolouring's picks chosen from the board, and the wait for the skill to play out.
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaScene/BattleView.h"
#include "TolvaScene/BoardCheck.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CSingleton.h"
#include "engine/director/Director.h"
#include "engine/scene/NodeQuery.h"
#include "engine/ui/WidgetLookup.h"
#include "harness/Autoplay.h"
#include "harness/AutoplayGrid.h"

#include <algorithm>

using namespace autoplay;

namespace {

// A skill counts as over only when these three flags and the battle's own busy flag are all off;
// skillReady and castSkill test both.
bool anySkillOn() {
    const CSkillInfo* skills = CSingleton<CSkillInfo>::getInstance();
    return skills->getSkillOn_1() || skills->getSkillOn_2() || skills->getSkillOn_3();
}

// What a skill that does not end is left doing, for a failure line.
std::string skillState(const MainClearScene& board) {
    const CSkillInfo* skills = CSingleton<CSkillInfo>::getInstance();
    auto on = [](bool flag) { return flag ? "on" : "off"; };
    return std::to_string(BattleView(board).getSkillCells().size()) + " gems recoloured, busy " +
           on(BattleView(board).getSkillBusy()) + ", board-wide clear " + on(skills->getSkillOn_1()) +
           ", multi-slash " + on(skills->getSkillOn_2()) + ", recolouring " + on(skills->getSkillOn_3());
}

// x stays -1 when no gem qualifies, which pickRecolours reads as too few gems. The score starts at
// -1, so a recolouring that lines up nothing, scored 0, still beats it and gives a usable pick.
struct Pick {
    int x = -1, y = -1, kind = -1, score = -1;
};

// The plain gem and the colour that line up the most; a gem not picked yet when nothing lines up.
Pick bestRecolour(const Grid& grid, int colours, const std::vector<std::pair<int, int>>& picked) {
    Pick best;
    for (int x = 0; x < MainClearScene::kWidth; ++x)
        for (int y = 0; y < MainClearScene::kHeight; ++y) {
            const Cell& c = grid[x][y];
            // A cell picked before is skipped, since picking it again would undo its first
            // recolouring.
            if (!c.gem || !c.movable || !c.joins || c.special != kSpecialNone || c.kind >= colours ||
                std::find(picked.begin(), picked.end(), std::pair{x, y}) != picked.end())
                continue;
            for (int kind = 0; kind < colours; ++kind) {
                if (kind == c.kind)
                    continue;
                // Each trial colour goes into a fresh copy, so that one trial never shows in the
                // next one's score.
                Grid changed = grid;
                changed[x][y].kind = kind;
                const int score = lineMade(changed, x, y).score;
                // Strictly greater, so a tie keeps the first found: lowest x, then lowest y, then
                // lowest colour.
                if (score > best.score)
                    best = {x, y, kind, score};
            }
        }
    return best;
}

} // namespace

bool Autoplay::skillReady() const {
    const CSkillInfo* skills = CSingleton<CSkillInfo>::getInstance();
    // The chosen skill is tested first, so its cost is compared only when there is one.
    return skills->getChosenSkill() && !BattleView(m_board).getSkillBusy() && !anySkillOn() &&
           CSingleton<CPlayerInfo>::getInstance()->getPlayerMP() >= skills->getChosenSkillCost();
}

// The limit is 60 s at 60 frames, 3600 frames. A battle that is ending also answers true, so
// callers must ask battleEnding() themselves; false means the limit passed or the battle left the
// screen.
bool Autoplay::waitWhile(const std::function<bool()>& busy) {
    const int limit = static_cast<int>(kSettleLimitSeconds * kFramesPerSecond);
    for (int i = 0; i < limit; ++i) {
        if (!busy() || battleEnding())
            return true;
        if (!frame())
            return false;
    }
    return false;
}

// Picks are greedy: each is scored on a grid that already holds the earlier ones, so later picks
// can extend their lines. A battle that starts to end cuts the picking short and still answers
// true.
bool Autoplay::pickRecolours() {
    const _SkillInfo* skill = CSingleton<CSkillInfo>::getInstance()->getChosenSkill();
    const int wanted = skill ? skill->recolourCount : 0;
    const int colours = BattleView(m_board).getColorCount();
    Grid grid = snapshot(m_board);
    std::vector<std::pair<int, int>> picked;
    for (int i = 0; i < wanted && !battleEnding(); ++i) {
        const Pick pick = bestRecolour(grid, colours, picked);
        if (pick.x < 0)
            return false;
        picked.emplace_back(pick.x, pick.y);
        // Each tap turns the gem to the next colour (or a drawn one while a colour is kept off the board).
        for (int tap = 0; tap <= colours; ++tap) {
            // The gem is looked up anew before each tap. The first tap is unconditional; later
            // ones stop once the wanted colour shows. With 5 colours at most 6 taps are sent, so a
            // colour that never comes up cannot hang the loop.
            const DiamondNode* gem = m_board.gemAt(pick.x, pick.y);
            if (!gem || (tap > 0 && gem->getType() == pick.kind))
                break;
            tapOnScreen(drawnCellCentre(m_board, pick.x, pick.y));
        }
        // The colour the gem really ended on is recorded, which may differ from the planned one,
        // so the next pick is scored on the true board.
        if (const DiamondNode* gem = m_board.gemAt(pick.x, pick.y))
            grid[pick.x][pick.y].kind = gem->getType();
    }
    return true;
}

int Autoplay::castSkill(bool& ended) {
    const int kind = CSingleton<CSkillInfo>::getInstance()->getNowUseSkillType();
    eng::ui::Widget* button = eng::ui::seekWidgetByName(BattleView(m_board).getUiRoot(), "role_icon");
    if (!button)
        return fail("the battle shows no skill button");
    // Read before the tap, because the only proof that the press was accepted is that the energy
    // is lower afterwards.
    const int energy = CSingleton<CPlayerInfo>::getInstance()->getPlayerMP();
    tapOnScreen(eng::worldCenterOf(button));
    if (CSingleton<CPlayerInfo>::getInstance()->getPlayerMP() >= energy)
        return fail("the skill button took no energy though the bar paid for the skill");
    ++m_casts;
    if (kind == kSkillRecolour && !pickRecolours())
        return fail("too few gems on the board to recolour");
    if (!waitWhile([this] { return BattleView(m_board).getSkillBusy() || anySkillOn(); }))
        return fail("the skill did not end within its time limit (" + skillState(m_board) + ")");
    const int limit = static_cast<int>(kSettleLimitSeconds * kFramesPerSecond);
    // The predicate stops the settling once the battle is ending, so a negative result is a
    // failure only when the battle goes on.
    const int frames = settleBoard(m_board, limit, [this] { return !battleEnding(); });
    ended = battleEnding();
    if (frames < 0 && !ended)
        return fail("the board did not settle after the skill");
    // An ended battle has its end played out instead of its board checked. Either call leaves its
    // reason in m_failure, which is put behind the prefix here.
    if (ended ? !waitForEnd() : !checkSettled())
        return fail("after the skill: " + m_failure);
    // The line is left open when the battle ended, because countEnd adds the outcome to it.
    m_out << "skill " << kind << " cast";
    if (ended)
        countEnd();
    else
        m_out << "\n";
    return 0;
}
