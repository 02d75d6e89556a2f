/*
 * Judges a battle board from outside, by reading its grid, logic map, gem positions and running
 * actions. The checks build on one another: boardAtRest joins the idle, still and no-refill tests,
 * and settleBoard drives the director frame by frame until that answer has held long enough.
 * checkBoard is meant for the settled board that results, since in mid-cascade gems off their
 * centres are normal. In the scans x goes with a gem's row and y with its col, and a larger y is
 * higher.
 */
#include "TolvaScene/BoardCheck.h"

#include "TolvaScene/MainClearScene.h"
#include "engine/director/Director.h"

#include <cmath>

namespace {
// Half a unit of drift on either axis still counts as at the centre, so float rounding is no
// fault.
constexpr float kPositionSlack = 0.5f;
// The background tiles, a gem per cell, and room for the effects that are still fading out.
constexpr std::size_t kMaxBoardNodes = 2 * MainClearScene::kWidth * MainClearScene::kHeight + 64;

std::string at(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

// Looks only at cells higher in the same x; a gem there that cannot fall keeps those above it from
// dropping straight into the gap.
bool fixedAbove(const MainClearScene& board, int x, int y) {
    for (int above = y + 1; above < MainClearScene::kHeight; ++above)
        if (const DiamondNode* g = board.gemAt(x, above); g && !g->getDiamCanDown())
            return true;
    return false;
}
} // namespace

std::vector<std::string> checkBoard(const MainClearScene& board, bool full) {
    std::vector<std::string> problems;
    for (int x = 0; x < MainClearScene::kWidth; ++x)
        for (int y = 0; y < MainClearScene::kHeight; ++y) {
            const DiamondNode* g = board.gemAt(x, y);
            const int logic = board.logicAt(x, y);
            // The logic map must hold exactly 1 for a gem and 0 for a hole; any other number is a
            // fault too.
            if (logic != (g ? 1 : 0))
                problems.push_back("cell " + at(x, y) + ": logic map " + std::to_string(logic) + " but " +
                                   (g ? "a gem" : "no gem") + " in the grid");
            if (!g) {
                if (full)
                    problems.push_back("cell " + at(x, y) + " is empty");
                else if (!fixedAbove(board, x, y))
                    problems.push_back("cell " + at(x, y) + " is empty with no fixed block above it");
                // The tests below dereference the gem, so an empty cell ends here.
                continue;
            }
            if (g->getIsRemove())
                problems.push_back("cell " + at(x, y) + " holds a gem being removed");
            if (g->getRow() != x || g->getCol() != y)
                problems.push_back("cell " + at(x, y) + " holds the gem of cell " +
                                   at(g->getRow(), g->getCol()));
            if (g->getParent() != board.getBoardLayer())
                problems.push_back("the gem of cell " + at(x, y) + " is not on the board layer");
            const eng::Vec2 c = DiamondNode::cellCentre(x, y);
            if (std::abs(g->getPositionX() - c.x) > kPositionSlack ||
                std::abs(g->getPositionY() - c.y) > kPositionSlack)
                problems.push_back("the gem of cell " + at(x, y) + " is drawn at " +
                                   std::to_string(g->getPositionX()) + "," +
                                   std::to_string(g->getPositionY()) + ", not at its centre " +
                                   std::to_string(c.x) + "," + std::to_string(c.y));
        }
    if (const eng::Node* layer = board.getBoardLayer(); layer && layer->getChildren().size() > kMaxBoardNodes)
        problems.push_back("the board layer holds " + std::to_string(layer->getChildren().size()) +
                           " nodes: more than its tiles, its gems and a few effects");
    return problems;
}

bool boardAwaitsRefill(const MainClearScene& board) {
    for (int x = 0; x < MainClearScene::kWidth; ++x)
        for (int y = 0; y < MainClearScene::kHeight; ++y)
            if (!board.gemAt(x, y) && !fixedAbove(board, x, y))
                return true;
    return false;
}

bool boardHasLine(const MainClearScene& board) {
    // A hole or a gem that takes no part in lines becomes -1, which matches nothing because the
    // scan skips negative kinds.
    auto kind = [&](int x, int y) {
        const DiamondNode* g = board.gemAt(x, y);
        return g && g->getRemoveFlag() ? static_cast<int>(g->getType()) : -1;
    };
    for (int x = 0; x < MainClearScene::kWidth; ++x)
        for (int y = 0; y < MainClearScene::kHeight; ++y) {
            const int k = kind(x, y);
            if (k < 0)
                continue;
            // Looking only towards larger x and y is enough, as every line is found from its
            // lowest cell; the lookups go up to two cells past the edge, so gemAt must answer
            // those too.
            if (kind(x + 1, y) == k && kind(x + 2, y) == k)
                return true;
            if (kind(x, y + 1) == k && kind(x, y + 2) == k)
                return true;
        }
    return false;
}

bool boardIdle(const MainClearScene& board) {
    if (!board.getBoardStable() || board.getCombNum() != 0 || board.getColorClearLock())
        return false;
    // The pass that finds nothing may run while the last gems of a refill are still landing.
    for (int x = 0; x < MainClearScene::kWidth; ++x)
        for (int y = 0; y < MainClearScene::kHeight; ++y)
            if (const DiamondNode* g = board.gemAt(x, y)) {
                const eng::Vec2 c = DiamondNode::cellCentre(x, y);
                if (std::abs(g->getPositionX() - c.x) > kPositionSlack ||
                    std::abs(g->getPositionY() - c.y) > kPositionSlack)
                    return false;
            }
    return true;
}

bool boardStill(const MainClearScene& board) {
    for (int x = 0; x < MainClearScene::kWidth; ++x)
        for (int y = 0; y < MainClearScene::kHeight; ++y)
            if (const DiamondNode* g = board.gemAt(x, y); g && g->getNumberOfRunningActions() > 0)
                return false;
    return true;
}

bool boardAtRest(const MainClearScene& board) {
    return boardIdle(board) && boardStill(board) && !boardAwaitsRefill(board);
}

int settleBoard(const MainClearScene& board, int limitFrames, const std::function<bool()>& eachFrame) {
    int quiet = 0;
    for (int frame = 1; frame <= limitFrames; ++frame) {
        eng::Director::instance().mainLoop();
        // The callback is asked before the board is read again, so it can end the wait when the
        // frame just run has made the board unusable.
        if (eachFrame && !eachFrame())
            return frame;
        // One restless frame starts the count over: at rest from frame 10 on, the wait ends at
        // frame 54.
        quiet = boardAtRest(board) ? quiet + 1 : 0;
        if (quiet >= kSettleQuietFrames)
            return frame;
    }
    return -1;
}
