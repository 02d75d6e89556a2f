#pragma once
// Checks of a battle board after its resolution has settled, and the wait for that, shared by the tests
// and the board bot so that both hold the board to one rule; the board's own hint search asks
// boardAwaitsRefill too.

#include <functional>
#include <string>
#include <vector>

class MainClearScene;

// Frames a board must stay at rest (idle, still, no hole waiting for the fall) to count as settled. A
// board at rest may still have a timer of its resolution pending that shows nothing until it fires: the
// next pass 0.5 s after a fall that moved nothing, the fall 0.6 s after the end of a colour bomb's chain.
constexpr int kSettleQuietFrames = 45;

// What is wrong with a settled board, one line per fault; empty when nothing is. The grid and the logic
// map agree cell by cell; every gem in the grid is alive, on the board layer, and drawn at the centre of
// the cell it is stored in; the board layer holds no pile of leftover nodes. With `full` every cell holds a
// gem; without it (ice stages, where wide ice hides cells from every fall path) an empty cell must still have
// a block that cannot fall somewhere above it, or the fall would have reached it from the top.
std::vector<std::string> checkBoard(const MainClearScene& board, bool full);

// An empty cell that no block that cannot fall shields from the top: the fall will fill it, so the
// board is in the middle of a resolution.
bool boardAwaitsRefill(const MainClearScene& board);

// A line of three gems of one kind, in a row or a column, of gems that take part in lines.
bool boardHasLine(const MainClearScene& board);

// No clearing pass and no colour sequence is running.
bool boardIdle(const MainClearScene& board);

// Every gem in the grid stands still: none is swapping, falling or hopping. On ice stages a pass may
// find nothing while other gems are still on their paths, so an idle board is not always a still one.
bool boardStill(const MainClearScene& board);

// Idle, still, and with no hole that the fall is about to fill: nothing is left to happen on the board.
// (A pass may find nothing between two clears of one cascade, while the fall of the first is pending.)
bool boardAtRest(const MainClearScene& board);

// Runs frames until the board has stayed at rest for kSettleQuietFrames, at most limitFrames, calling
// eachFrame after every frame: the frames run, or -1 when the board did not settle in time. eachFrame
// answering false stops the wait early, also with the frames run.
int settleBoard(const MainClearScene& board, int limitFrames, const std::function<bool()>& eachFrame = {});
