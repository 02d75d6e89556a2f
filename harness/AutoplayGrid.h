#pragma once
// The board bot's view of a board: a snapshot of the cells and what a swap or a recolouring would make,
// scored so that the bot can pick the best move.

#include "TolvaScene/MainClearScene.h"

#include <array>
#include <string>

namespace autoplay {

struct Cell {
    bool gem = false;
    int kind = -1;
    kBallSpecialType special = kSpecialNone;
    bool movable = false;
    bool joins = false; // takes part in lines: ice and item carriers do not
    bool setsOff = false;
};
using Grid = std::array<std::array<Cell, MainClearScene::kHeight>, MainClearScene::kWidth>;

struct Made {
    int score = 0;
    std::string what;
};

bool inside(int x, int y);
Grid snapshot(const MainClearScene& board);
// What the lines through one cell make, and the ice beside them they break.
Made lineMade(const Grid& grid, int x, int y);
// What swapping the gems of two neighbouring cells makes; score 0 when the board would swap them back.
Made evaluate(Grid grid, int ax, int ay, int bx, int by);

} // namespace autoplay
