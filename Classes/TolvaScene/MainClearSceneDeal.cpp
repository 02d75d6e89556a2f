// The board model and the deal: logic map, colour draws, the random and the first-stage boards.
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CGameTools.h"
#include "engine/base/Log.h"

#include <algorithm>

// Deals the opening board and answers questions about what lies on it. Both deals walk from the
// top row down and from left to right, choose a colour for each cell, redraw while checkBox
// reports a line of three, and hand the result to addDealtGem, which stores it in m_diamondGrid
// and on the board layer. Random draws depend on m_colorCount, m_randTable and m_randType, so
// initUIData has to run first. The goal colours of the stage decide which colours getExceptList
// may leave out. Grids are indexed [x][y], and setLogicMap ignores cells outside them.
void MainClearScene::setLogicMap(int x, int y, int value) {
    // The cast turns a negative index into a huge number, so one comparison catches both ends: -1
    // fails just as kWidth does.
    if (static_cast<unsigned>(x) >= kWidth || static_cast<unsigned>(y) >= kHeight)
        return;
    m_logicMap[x][y] = value;
}

// Moves the grid entry only; the gem's own row, column and position are left to the caller.
// Whatever the target cell held is replaced, and a target off the board drops the gem from the
// grid.
void MainClearScene::changeDiamondMapPos(int fromX, int fromY, int toX, int toY) {
    if (!inBoard(fromX, fromY) || (fromX == toX && fromY == toY))
        return;
    GemPtr gem = std::move(m_diamondGrid[fromX][fromY]);
    m_diamondGrid[fromX][fromY].reset();
    if (inBoard(toX, toY))
        m_diamondGrid[toX][toY] = std::move(gem);
}

// kBallNone is a special request: it counts gems with the blood special, whatever their colour.
// Types outside 0 to 7, ice and item give 0.
int MainClearScene::getDiamondNumWithType(KBallType t) const {
    const bool blood = t == kBallNone;
    if (!blood && !((t >= 0 && t <= 7) || t == kBallIce || t == kBallItem))
        return 0;
    int n = 0;
    for (const auto& column : m_diamondGrid)
        for (const GemPtr& g : column)
            if (g && (blood ? g->getDiamondSType() == kSpecialBlood : g->getType() == t))
                ++n;
    return n;
}

// Returns the first number of each goal, where a colour goal is the colour plus 1000. The list is
// empty if there is no stage, or if the first goal is empty or starts with a negative number.
std::vector<int> MainClearScene::getBallsType() const {
    std::vector<int> keys;
    if (!m_stageInfo || m_stageInfo->goals.empty() || m_stageInfo->goals.front().empty() ||
        m_stageInfo->goals.front().front() < 0)
        return keys;
    for (const auto& goal : m_stageInfo->goals)
        if (!goal.empty())
            keys.push_back(goal.front());
    return keys;
}

// Leaves its answer in m_randExcept. With goal 1003 in the list, a draw of 3 is rejected and the
// next is tried. Earlier answers can come up again, which getExceptList allows for.
void MainClearScene::setRandExcept(const std::vector<int>& protectedGoals) {
    // Drawn in a loop rather than by recursion; the caller keeps at least one colour unprotected.
    for (int tries = 0; tries < kMaxDrawsPerCell * kBallColourCount; ++tries) {
        m_randExcept =
            CGameTools::getInstance()->getMyRandem(0, m_colorCount, m_emptyRandTable, kRandemPlain);
        if (std::find(protectedGoals.begin(), protectedGoals.end(), m_randExcept + 1000) ==
            protectedGoals.end())
            return;
    }
}

// Picks up to k colours that no goal asks for. With five colours and goals for two of them, three
// are unprotected, so a request for 4 is cut to min(2, 3) = 2.
std::map<int, int> MainClearScene::getExceptList(int k) {
    std::map<int, int> excluded;
    const std::vector<int> goals = getBallsType();
    int unprotected = 0;
    for (int c = 0; c < m_colorCount; ++c)
        if (std::find(goals.begin(), goals.end(), c + 1000) == goals.end())
            ++unprotected;
    // At least two colours must stay on the board, or no deal could ever be drawn.
    k = std::min(k, std::min(unprotected - 1, m_colorCount - 2));
    // k can be negative, for instance -1 when goals cover every colour. The cast keeps the
    // comparison signed, so the loop is then skipped; an unsigned one would read -1 as a huge
    // count.
    while (static_cast<int>(excluded.size()) < k) {
        setRandExcept(goals);
        // A repeated colour overwrites its own key, so the loop goes on until k different ones are
        // held.
        excluded[m_randExcept] = 1;
    }
    return excluded;
}

// A cell off the board or empty counts as no match, so callers need not check first.
bool MainClearScene::sameKind(int x, int y, KBallType k) const {
    return inBoard(x, y) && m_diamondGrid[x][y] && m_diamondGrid[x][y]->getType() == k;
}

// Asks whether a gem of kind t at this cell would complete three in a row: as the end, the middle
// or the start, in each direction. The cell's own content is not looked at. The limits 5 and 6 are
// written for a board 7 wide and 8 high and must follow any change of size.
bool MainClearScene::checkBox(int x, int y, KBallType t) const {
    auto both = [&](int x1, int y1, int x2, int y2) { return sameKind(x1, y1, t) && sameKind(x2, y2, t); };
    return (y > 1 && both(x, y - 2, x, y - 1)) || (y >= 1 && y <= 6 && both(x, y - 1, x, y + 1)) ||
           (y < 6 && both(x, y + 1, x, y + 2)) || (x > 1 && both(x - 2, y, x - 1, y)) ||
           (x >= 1 && x <= 5 && both(x - 1, y, x + 1, y)) || (x < 5 && both(x + 1, y, x + 2, y));
}

// The upper bound is exclusive, so the result runs from 0 to m_colorCount - 1.
int MainClearScene::drawColour() {
    return CGameTools::getInstance()->getMyRandem(0, m_colorCount, m_randTable,
                                                  static_cast<RandemType>(m_randType));
}

// Unlike placeGem it does not look whether the cell is taken and leaves the logic map alone, so it
// suits a board being filled from empty.
DiamondNode* MainClearScene::addDealtGem(int x, int y, KBallType t, int downType, int delayIndex) {
    GemPtr gem = DiamondNode::createDiamond(this, getDiamondNumByPos(x, y), t, x, y, downType, delayIndex);
    if (!gem) {
        ENG_FAIL("a gem could not be built; its cell stays empty");
        return nullptr;
    }
    m_diamondGrid[x][y] = gem;
    m_boardLayer->addChild(gem.get(), kGemDepth);
    return gem.get();
}

void MainClearScene::initDiamind() {
    CGameTools* tools = CGameTools::getInstance();
    // Drawn once per deal, so all gems share the same entry type, 0 or 1.
    const int entry = tools->getMyRandem(0, 2, m_emptyRandTable, kRandemPlain);
    const std::vector<int> ice = m_gameModel == 3 && m_stageInfo ? m_stageInfo->iceCells : std::vector<int>{};
    for (int y = kHeight - 1; y >= 0; --y)
        for (int x = 0; x < kWidth; ++x) {
            if (std::find(ice.begin(), ice.end(), getDiamondNumByPos(x, y)) != ice.end()) {
                if (DiamondNode* g = addDealtGem(x, y, kBallIce, entry, 0)) {
                    g->setDiamCanMove(false);
                    g->setDiamCanDown(false);
                    g->setRemoveFlag(false);
                    g->setIsSpecail(true);
                }
                continue;
            }
            // Only the colour is redrawn: a rejected gem would never be shown.
            int colour = drawColour();
            // The cap matters when few colours remain: after kMaxDrawsPerCell draws the last
            // colour is kept even if it makes a line, so the deal always ends.
            for (int tries = 1; tries < kMaxDrawsPerCell && checkBox(x, y, static_cast<KBallType>(colour));
                 ++tries)
                colour = drawColour();
            addDealtGem(x, y, static_cast<KBallType>(colour), entry, 0);
        }
    const std::vector<int> items = getBallsType();
    // Mode 2 turns one dealt gem into the carrier of a randomly chosen goal item. The cell number
    // is drawn from 50 to 56, as the upper bound is exclusive, and the goal list must not be empty
    // because it is indexed below.
    if (m_gameModel == 2 && !items.empty()) {
        const DiamondPos cell =
            getDiamondPosByNum(tools->getMyRandem(50, 57, m_emptyRandTable, kRandemPlain));
        const int item =
            items[tools->getMyRandem(0, static_cast<int>(items.size()), m_emptyRandTable, kRandemPlain)];
        if (DiamondNode* g = gemAt(cell.x, cell.y)) {
            g->setItemId(item);
            g->setDiamondSType(true, kSpecialItem);
        }
    }
}

void MainClearScene::initDiamondInFirstLevel() {
    CGameTools* tools = CGameTools::getInstance();
    const std::vector<int> abc = tools->getMyRandemVect(0, m_colorCount, 3);
    // Each entry pairs cell numbers with an index into the three drawn colours: cells 50, 51 and
    // 53 take abc[2], while 1 and 46 both take abc[0].
    static const std::vector<std::pair<std::vector<int>, int>> kLayout = {
        {{1, 3, 4, 9, 16}, 0}, {{7, 14, 20, 28, 35}, 1}, {{50, 51, 53}, 2}, {{46, 47, 55, 49}, 0}};
    std::map<int, int> fixed;
    for (const auto& [cells, which] : kLayout)
        for (int cell : cells)
            fixed[cell] = abc[which];
    // Keeps the three layout colours out of the other cells, so the random fill cannot add to the
    // prepared pattern.
    RandTable exclusion;
    for (int c : abc)
        exclusion[0][c] = 1;
    const int entry = tools->getMyRandem(0, 2, m_emptyRandTable, kRandemPlain);
    for (int y = kHeight - 1; y >= 0; --y)
        for (int x = 0; x < kWidth; ++x) {
            const auto it = fixed.find(getDiamondNumByPos(x, y));
            int colour = 0;
            if (it != fixed.end()) {
                // Layout cells skip checkBox; their arrangement is taken as given.
                colour = it->second;
            } else {
                colour = tools->getMyRandem(0, m_colorCount, exclusion, kRandemExclude);
                for (int tries = 1;
                     tries < kMaxDrawsPerCell && checkBox(x, y, static_cast<KBallType>(colour)); ++tries)
                    colour = tools->getMyRandem(0, m_colorCount, exclusion, kRandemExclude);
            }
            addDealtGem(x, y, static_cast<KBallType>(colour), entry, 0);
        }
}

// Moves m_recolorIndex on to the next colour that is not left out, wrapping at m_colorCount. With
// five colours, 0 and 1 left out and the index at 4, it steps over 0 and 1 and stops at 2.
void MainClearScene::getDimdType() {
    const auto excluded = m_randTable.find(0);
    // Bounded walk: with every colour excluded the cursor still stops.
    for (int tries = 0; tries <= kBallColourCount; ++tries) {
        if (++m_recolorIndex >= m_colorCount)
            m_recolorIndex = 0;
        if (excluded == m_randTable.end() || !excluded->second.count(m_recolorIndex))
            return;
    }
}
