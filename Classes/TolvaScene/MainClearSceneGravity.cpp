// Closing the gaps after a clear: a column fall and refill on plain stages, a path search around the
// fixed ice blocks on ice stages. Every settled fall runs the next clearing pass.
#include "TolvaData/CMonsterInfo.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseBounceOut.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Drops gems into the holes of the board and deals new ones, with autoDownDiamond as the way in.
// Outside model 3 gems fall straight down, the cells still empty are dealt, and updateOnceCallBack
// calls removeCard half a second later. In model 3 each hole searches upward for a gem, and each
// gem moved by startFall calls removeCard when it lands. The search methods share one DownPath and
// answer with a block whose kind tells the outcome: 1 a gem that can fall, 3 a dead end, 4 the
// space above the top row, where a new gem is made.
constexpr int kBloodLimit = 13;

bool listed(const std::vector<block>& list, int x, int y) {
    return std::any_of(list.begin(), list.end(), [&](const block& b) { return b.x == x && b.y == y; });
}
} // namespace

void MainClearScene::autoDownCallBack(float) {
    resetDiamond();
    autoDownDiamond();
}

void MainClearScene::resetDiamond() {
    // Every gem of the board back to its idle z order: placed in one go, not one reorder of the board's
    // children per gem.
    std::vector<std::pair<eng::Node*, int>> idle;
    for (auto& column : m_diamondGrid)
        for (GemPtr& g : column)
            if (g) {
                g->setUsedFlag(false);
                idle.emplace_back(g.get(), g->deselect());
                g->setClickIconVisibal(false);
            }
    eng::Node::setLocalZOrders(idle);
}

void MainClearScene::autoDownDiamond() {
    // A whole-board sweep refills once, when it has ended; the fall its own clear schedules waits.
    if (!m_fallEnabled || m_boardSweeping)
        return;
    // A fall is not idle time, so the count updateGame compares for the hint starts again.
    m_idleTicks = 0;
    // Model 3 leaves here without the half-second callback, because startFall ends each gem's own
    // move with removeCard.
    if (m_gameModel == 3) {
        diamondDown(1);
        return;
    }
    diamondDown(0);
    CGameTools* tools = CGameTools::getInstance();
    CMonsterInfo* monsters = CSingleton<CMonsterInfo>::getInstance();
    // m_fallRow carries on from the last pass of diamondDown: if that pass moved two rows, the
    // first dealt row gets 2 and the next one 3. A row with nothing to deal uses up no number.
    for (int y = 0; y < kHeight; ++y) {
        bool made = false;
        for (int x = 0; x < kWidth; ++x) {
            if (m_diamondGrid[x][y])
                continue;
            const int colour = drawColour();
            DiamondNode* g = addDealtGem(x, y, static_cast<KBallType>(colour), -1, m_fallRow);
            made = true;
            const std::vector<int> items = getBallsType();
            // Model 2 turns a dealt gem into an item only while no kBallItem gem is counted on the
            // board.
            if (g && m_gameModel == 2 && !items.empty() && getDiamondNumWithType(kBallItem) == 0 &&
                !monsters->getMonsterDie(monsters->getNowMonsterID())) {
                g->setItemId(items[tools->getMyRandem(0, static_cast<int>(items.size()), m_emptyRandTable,
                                                      kRandemPlain)]);
                g->setDiamondSType(true, kSpecialItem);
            }
        }
        if (made)
            ++m_fallRow;
    }
    if (m_gameModel == 2)
        for (int x = 0; x < kWidth; ++x)
            if (DiamondNode* g = gemAt(x, 0); g && g->getType() == kBallItem)
                itemDown(x, 0);
    if (m_gameModel == 1 && m_swapMatched && m_combNum == 1) {
        // Cleared before the limit is tested, so one matched swap gives one blood gem or one
        // prompt, not another at a later fall.
        m_swapMatched = false;
        // The limit is inclusive: a count of 13 still makes the blood gem, 14 shows the prompt.
        if (getDiamondNumWithType(kBallNone) <= kBloodLimit)
            makeRandemSpecialDiamond({tools->getMyRandem(0, kWidth, m_emptyRandTable, kRandemPlain), 0},
                                     kSpecialBlood);
        else
            showBloodLimitPrompt();
    }
    m_canSwap = true;
    scheduleOnce([this](float dt) { updateOnceCallBack(dt); }, 0.5f, "updateOnceCallBack");
}

void MainClearScene::diamondDown(int pathMode) {
    if (pathMode == 1) {
        // Rows go from the bottom up. A gem taken for a hole always comes from a higher row, so
        // the hole it leaves is met later in the same sweep.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (m_logicMap[x][y] == 0)
                    fallenBlock({x, y, 1});
        // -1 means no base row yet; the next sweep takes it from its own lowest hole.
        m_pathBaseY = -1;
        return;
    }
    // Each pass moves every gem at most one cell; passes repeat until nothing can fall.
    bool again = true;
    while (again) {
        // Numbering restarts with each pass, so after the loop it holds only the rows moved by the
        // last one.
        m_fallRow = 0;
        for (int y = 0; y < kHeight - 1; ++y) {
            bool moved = false;
            // Going upward lets a whole stack shift in one pass: with a hole at y 2 and gems at 3
            // and 4, the gem at 3 moves to 2 and the gem at 4 then finds 3 empty.
            for (int x = 0; x < kWidth; ++x) {
                DiamondNode* above = gemAt(x, y + 1);
                if (m_diamondGrid[x][y] || !above || !above->getDiamCanDown())
                    continue;
                above->diamondMoveDown(x, y, m_fallRow);
                m_diamondGrid[x][y] = std::move(m_diamondGrid[x][y + 1]);
                m_diamondGrid[x][y + 1].reset();
                setLogicMap(x, y, 1);
                setLogicMap(x, y + 1, 0);
                moved = true;
            }
            if (moved)
                ++m_fallRow;
        }
        // A hole under a gem that cannot fall does not count, otherwise the loop would never end.
        again = false;
        for (int y = 0; y < kHeight - 1 && !again; ++y)
            for (int x = 0; x < kWidth && !again; ++x)
                again = !m_diamondGrid[x][y] && gemAt(x, y + 1) && gemAt(x, y + 1)->getDiamCanDown();
    }
}

void MainClearScene::updateOnceCallBack(float) {
    playSound(16);
    if (m_gameModel == 2) {
        bool left = false;
        for (int x = 0; x < kWidth; ++x) {
            DiamondNode* g = gemAt(x, 0);
            if (!g || g->getType() != kBallItem || g->getIsRemove())
                continue;
            // Holds the gem while its grid cell lets go of it.
            const GemPtr keep(g);
            g->diamondMoveDown(x, -1, 0);
            g->diamondRemove(false);
            m_diamondGrid[x][0].reset();
            left = true;
        }
        // An item that left opens a hole in row 0, so the columns fall and are refilled again
        // before the clearing pass below.
        if (left) {
            playerHurtCount(0, m_combNum, RecordClearDiamondNum());
            autoDownDiamond();
        }
    }
    removeCard(nullptr, kMoveNone);
}

// Reads the logic map, while isGood and isNotMove read the gem grid. startFall updates the map at
// once, so holes met later in the sweep see cells already promised to a gem as taken.
bool MainClearScene::isEmpty(block b) const {
    if (b.kind != 1) {
        ENG_FAIL("根本不是块啊！");
        return true;
    }
    return logicAt(b.x, b.y) == 0;
}

bool MainClearScene::isGood(block b) const {
    if (b.kind != 1) {
        ENG_FAIL("根本不是块啊！");
        return false;
    }
    const DiamondNode* g = gemAt(b.x, b.y);
    return g && g->getDiamCanDown();
}

bool MainClearScene::isNotMove(block b) const {
    if (b.kind != 1) {
        ENG_FAIL("根本不是块啊！");
        return false;
    }
    const DiamondNode* g = gemAt(b.x, b.y);
    return g && !g->getDiamCanDown();
}

// Fills one hole or leaves it open. The path starts with the hole itself and grows toward the
// source; kind 4 makes a new gem, kind 1 moves an existing one, and the other kinds change
// nothing.
void MainClearScene::fallenBlock(block target) {
    if (m_pathBaseY == -1)
        m_pathBaseY = target.y;
    DownPath path;
    path.path.push_back(target);
    path.visited.push_back(target);
    const block r = getFallenBlockAbove(target, path);
    if (r.kind == 4)
        createNewBlock(target, path);
    else if (r.kind != 3 && r.kind != 0 && r.kind != 2)
        startFall(r, path);
}

// Climbs through empty cells, adding each to the path, until it meets a gem, a fixed block or the
// top. The visited test comes first so that the search cannot go round in circles.
block MainClearScene::getFallenBlockAbove(block cell, DownPath& path) {
    const block a{cell.x, cell.y + 1, 1};
    if (listed(path.visited, a.x, a.y))
        return {a.x, a.y, 3};
    if (cell.y >= kHeight - 1)
        return {a.x, a.y, 4};
    if (isGood(a))
        return a;
    if (isNotMove(a))
        return getFallenBlockOnNotMove(a, path);
    if (isEmpty(a)) {
        path.path.push_back(a);
        path.visited.push_back(a);
        return getFallenBlockAbove(a, path);
    }
    return {a.x, a.y, 0};
}

// Goes round a cell that blocks the way, right side first, then left. If both fail, the last path
// cell is dropped and its own neighbours are tried, so the search backs out of dead ends.
block MainClearScene::getFallenBlockOnNotMove(block b, DownPath& path) {
    for (int side : {1, -1}) {
        const block s{b.x + side, b.y, (b.x + side < 0 || b.x + side >= kWidth) ? 2 : 1};
        if (listed(path.visited, s.x, s.y))
            continue;
        const block r = getFallenBlockAsideNotMove(s, path);
        if (r.kind != 3)
            return r;
    }
    // The hole itself must stay in the path, as startFall takes its target from the front.
    if (path.path.size() <= 1)
        return {b.x, b.y, 3};
    // The dropped cell stays in visited, so it is not entered a second time.
    const block removed = path.path.back();
    path.path.pop_back();
    return getFallenBlockOnNotMove(removed, path);
}

block MainClearScene::getFallenBlockAsideNotMove(block s, DownPath& path) {
    if (s.x < 0 || s.x >= kWidth)
        return {s.x, s.y, 3};
    if (s.y >= kHeight) {
        ENG_FAIL("这不可能。。");
        return {s.x, s.y, 4};
    }
    if (isGood(s))
        return s;
    if (isNotMove(s))
        return {s.x, s.y, 3};
    if (isEmpty(s)) {
        // After backing out, the side cell may be too far from the path's end. From (3,2) a step
        // to (4,3) is allowed, as both differences are 1, but (5,3) is refused.
        const block& last = path.path.back();
        if (std::abs(last.x - s.x) > 1 || std::abs(last.y - s.y) > 1)
            return {s.x, s.y, 3};
        path.path.push_back(s);
        path.visited.push_back(s);
        return getFallenBlockAbove(s, path);
    }
    ENG_FAIL("不用改走到这里");
    return {s.x, s.y, 0};
}

void MainClearScene::startFall(block from, DownPath& path) {
    const block target = path.path.front();
    if (from.kind != 1 || from.y < target.y)
        return;
    DiamondNode* gem = gemAt(from.x, from.y);
    if (!gem)
        return;
    const GemPtr keep(gem);
    // The source is emptied before the target is filled. For a new gem made right in a top-row
    // hole both are the same cell, and the other order would leave it marked empty.
    setLogicMap(from.x, from.y, 0);
    setLogicMap(target.x, target.y, 1);
    gem->setLogicPos(target.x, target.y);
    std::vector<eng::Ptr<eng::FiniteTimeAction>> steps;
    // Higher holes start later: with the base row at 2, a gem bound for row 4 waits 0.3 seconds.
    steps.push_back(eng::DelayTime::create(std::abs(target.y - m_pathBaseY) * 0.15f));
    // The move takes 0.3 seconds whatever its length, so three path cells get 0.1 each. They are
    // played from back to front, from the source end down to the hole.
    const float each = 0.3f / static_cast<float>(path.path.size());
    for (auto it = path.path.rbegin(); it != path.path.rend(); ++it)
        steps.push_back(
            eng::EaseBounceOut::create(eng::MoveTo::create(each, DiamondNode::cellCentre(it->x, it->y))));
    steps.push_back(eng::CallFunc::create([this] { removeCard(nullptr, kMoveNone); }));
    // The gem moves its own logic mark and grid pointer from the source to the target.
    gem->diamondMoveDown(eng::Sequence::create(std::move(steps)), from.x, from.y, target.x, target.y);
}

// The last path cell lies in the top row here, since kind 4 is given just above it. The gem is
// made there and then falls along the path like any other.
void MainClearScene::createNewBlock(block target, DownPath& path) {
    const block t = path.path.back();
    GemPtr gem = DiamondNode::createDiamond_s(this, getDiamondNumByPos(t.x, t.y),
                                              static_cast<KBallType>(drawColour()), t.x, t.y);
    if (!gem)
        return;
    m_diamondGrid[t.x][t.y] = gem;
    m_boardLayer->addChild(gem.get(), kGemDepth);
    startFall({t.x, t.y, 1}, path);
}
