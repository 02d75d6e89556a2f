#pragma once
// Small value types shared by the gems and the board: kinds, special kinds, directions and cell records.
// Board coordinates: x 0..6 from the left, y 0..7 from the bottom; cell number x + 7y + 1.

#include <vector>

// Gem kind. A stage uses the first n colours.
enum KBallType : int {
    kBallNone = -1,
    kBallColour0 = 0,
    kBallColour1 = 1,
    kBallColour2 = 2,
    kBallColour3 = 3,
    kBallColour4 = 4,
    kBallColour5 = 5,
    kBallColour6 = 6,
    // Colourless: the colour gem after it has been made.
    kBallColourless = 7,
    kBallIce = 9,
    kBallItem = 10,
};

constexpr int kBallColourCount = 7;

enum kBallSpecialType : int {
    kSpecialNone = -1,
    kSpecialBomb = 0,
    kSpecialCross = 1,
    kSpecialColour = 2,
    // Clears its row (y fixed).
    kSpecialRowLine = 3,
    // Clears its column (x fixed).
    kSpecialColumnLine = 4,
    // The monster's climbing blood drop.
    kSpecialBlood = 5,
    kSpecialAllClear = 6,
    kSpecialItem = 7,
    kSpecialBigBomb = 8,
    kSpecialColourBomb = 9,
    kSpecialBombLine = 10,
    kSpecialColourLine = 11,
};

// Two of these swapped together set each other off, with or without a line.
constexpr bool specialsCombine(kBallSpecialType s) {
    return s == kSpecialBomb || s == kSpecialColour || s == kSpecialRowLine || s == kSpecialColumnLine;
}

enum MOVEDIR : int {
    kMoveNone = -1,
    kMoveUp = 0,    // +y
    kMoveLeft = 1,  // -x
    kMoveRight = 2, // +x
    kMoveDown = 3,  // -y
};

constexpr int kBoardWidth = 7;
constexpr int kBoardHeight = 8;
constexpr float kCellSize = 66;

// A cell reference of the fall search. kind 1 is a board cell; the other kinds are search results.
struct block {
    int x = -1;
    int y = -1;
    int kind = 0;
};

// The path of a fall search: the empty target first, then every free cell passed, in order; and every
// cell tried, so that the search does not loop.
struct DownPath {
    std::vector<block> path;
    std::vector<block> visited;
};

// The cell a swap started from and its direction.
struct TempDiamondInfo {
    int x = -1;
    int y = -1;
    MOVEDIR dir = kMoveNone;
};

struct DiamondPos {
    int x = -1;
    int y = -1;
};

// The hint search's mark: the gem can make a line by moving from (row, col) in dir.
struct DiamondMoveFlag {
    bool flag = false;
    int row = -1;
    int col = -1;
    MOVEDIR dir = kMoveNone;
};
