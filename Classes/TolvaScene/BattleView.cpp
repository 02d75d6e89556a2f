/*
 * Derives from the battle's raw counters the figures that need more than a plain read: moves and
 * goals left, the monster's attack clock and the tutorial's open spot. Nothing is stored, so each
 * call reflects the battle at that moment.
 */
#include "TolvaScene/BattleView.h"

#include "TolvaData/CMonsterInfo.h"
#include "TolvaTools/CSingleton.h"
#include "layers/PlayerGuideLayer.h"

#include <algorithm>

namespace {
// The clear key of broken ice: its goal counts the blocks broken, not the gems cleared.
constexpr int kKeyIce = 1009;
} // namespace

// With a limit of 20, 18 steps leave 2 and 23 leave 0; a limit of 0 gives -1.
int BattleView::getMovesLeft() const {
    const int limit = m_battle.moveLimit();
    return limit > 0 ? std::max(0, limit - m_battle.m_stepCount) : -1;
}

std::vector<std::pair<int, int>> BattleView::getGoalsLeft() const {
    std::vector<std::pair<int, int>> left;
    if (!m_battle.m_stageInfo)
        return left;
    for (const std::vector<int>& goal : m_battle.m_stageInfo->goals) {
        if (goal.size() < 2 || goal[0] < 0)
            continue;
        const int key = goal[0];
        const auto cleared = m_battle.m_clearTotals.find(key);
        const int done = key == kKeyIce                            ? m_battle.m_iceTotalNum
                         : cleared != m_battle.m_clearTotals.end() ? cleared->second
                                                                   : 0;
        // A goal of 12 with 5 done leaves 7, and overshooting it leaves 0.
        left.emplace_back(key, std::max(0, goal[1] - done));
    }
    return left;
}

int BattleView::getMonsterAttackEvery() const {
    // The floor of 1 keeps the modulo in getMonsterAttackIn off zero.
    return m_battle.moveLimit() > 0
               ? 0
               : std::max(1, CSingleton<CMonsterInfo>::getInstance()->getMonsterAtkTime());
}

int BattleView::getMonsterAttackIn() const {
    const int every = getMonsterAttackEvery();
    if (every == 0 || m_battle.m_actionTick < 0)
        return -1;
    // With an attack every 50 ticks, tick 120 gives 30 and tick 100 gives 50, so this is never 0.
    return every - m_battle.m_actionTick % every;
}

eng::Rect BattleView::getGuideSpot() const {
    const auto* guide = m_battle.m_uiRoot ? dynamic_cast<const PlayerGuideLayer*>(
                                                m_battle.m_uiRoot->getChildByTag(MainClearScene::kGuideTag))
                                          : nullptr;
    return guide && !guide->getShield().empty() ? guide->getSpot() : eng::Rect{};
}
