#include "harness/AutoplayGrid.h"

#include <algorithm>
#include <array>

namespace autoplay {
namespace {

// What a move is worth: what it makes, then the specials its lines set off.
constexpr int kMakesColourGem = 50, kMakesBomb = 40, kMakesLineGem = 30, kMakesLine = 10, kPerSetOff = 5;
// Breaking ice weighs more than a line gem: on ice stages the blocks are the goal or in the way.
constexpr int kPerIce = 40;

bool combinable(kBallSpecialType s) {
    return s == kSpecialBomb || s == kSpecialColour || s == kSpecialRowLine || s == kSpecialColumnLine;
}

// Cells of the board, held in place: the search looks at every swap, and a heap list for each run was
// most of its cost.
template <std::size_t N> struct Cells {
    std::array<std::pair<int, int>, N> at;
    std::size_t size = 0;
    void add(int x, int y) { at[size++] = {x, y}; }
    bool has(int x, int y) const {
        return std::find(at.begin(), at.begin() + static_cast<std::ptrdiff_t>(size), std::pair{x, y}) !=
               at.begin() + static_cast<std::ptrdiff_t>(size);
    }
};
constexpr std::size_t kLongestRun = std::max(MainClearScene::kWidth, MainClearScene::kHeight);

// The run of one kind through (x, y) along (dx, dy): its length, the specials in it, and its cells.
struct Run {
    int length = 0;
    int setsOff = 0;
    Cells<kLongestRun> cells;
};

Run run(const Grid& grid, int x, int y, int dx, int dy) {
    const Cell& c = grid[x][y];
    if (!c.gem || !c.joins)
        return {};
    Run r{1, c.setsOff ? 1 : 0, {}};
    r.cells.add(x, y);
    for (int side : {1, -1})
        for (int i = 1;; ++i) {
            const int cx = x + side * i * dx, cy = y + side * i * dy;
            if (!inside(cx, cy) || !grid[cx][cy].gem || !grid[cx][cy].joins || grid[cx][cy].kind != c.kind)
                break;
            ++r.length;
            r.setsOff += grid[cx][cy].setsOff ? 1 : 0;
            r.cells.add(cx, cy);
        }
    return r;
}

// Ice blocks beside the cells of the lines, each counted once: a clear next to ice breaks it.
int iceBeside(const Grid& grid, const Run& across, const Run& down) {
    Cells<4 * 2 * kLongestRun> ice;
    for (const Run* r : {&across, &down})
        for (std::size_t i = 0; i < r->cells.size; ++i) {
            const auto [x, y] = r->cells.at[i];
            for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
                if (inside(nx, ny) && grid[nx][ny].gem && grid[nx][ny].kind == kBallIce && !ice.has(nx, ny))
                    ice.add(nx, ny);
        }
    return static_cast<int>(ice.size);
}

// The board accepts a swap of two specials, or of a colour gem with anything, without a line.
Made specialsMade(const Cell& a, const Cell& b) {
    if (a.special == kSpecialColour || b.special == kSpecialColour) {
        const Cell& other = a.special == kSpecialColour ? b : a;
        if (other.special == kSpecialColour)
            return {100, "two colour gems: the whole board"};
        if (combinable(other.special))
            return {90, "a colour gem with a special"};
        if (other.special == kSpecialNone || other.special == kSpecialBlood)
            return {60, "a colour gem clears a colour"};
        return {1, "a colour gem beside an item"};
    }
    if (combinable(a.special) && combinable(b.special))
        return {80, "two specials together"};
    return {};
}

} // namespace

bool inside(int x, int y) {
    return x >= 0 && x < MainClearScene::kWidth && y >= 0 && y < MainClearScene::kHeight;
}

Grid snapshot(const MainClearScene& board) {
    Grid grid;
    for (int x = 0; x < MainClearScene::kWidth; ++x)
        for (int y = 0; y < MainClearScene::kHeight; ++y)
            if (const DiamondNode* g = board.gemAt(x, y)) {
                const kBallSpecialType s = g->getDiamondSType();
                grid[x][y] = {true,
                              g->getType(),
                              s,
                              g->getDiamCanMove(),
                              g->getRemoveFlag(),
                              g->getIsSpecail() && (combinable(s) || s == kSpecialCross)};
            }
    return grid;
}

// What the lines through one cell make, and the ice beside them they break.
Made lineMade(const Grid& grid, int x, int y) {
    Run across = run(grid, x, y, 1, 0), down = run(grid, x, y, 0, 1);
    for (Run* r : {&across, &down})
        if (r->length < 3)
            *r = {};
    const int h = across.length, v = down.length, hSpecials = across.setsOff, vSpecials = down.setsOff;
    if (h == 0 && v == 0)
        return {};
    // The cell itself is counted once when it lies in both lines.
    const int setsOff = hSpecials + vSpecials - (h && v && grid[x][y].setsOff ? 1 : 0);
    Made m;
    if (std::max(h, v) >= 5)
        m = {kMakesColourGem, "makes a colour gem"};
    else if (h && v)
        m = {kMakesBomb, "makes a bomb"};
    else if (std::max(h, v) == 4)
        m = {kMakesLineGem, "makes a line gem"};
    else
        m = {kMakesLine, "line of 3"};
    m.score += kPerSetOff * setsOff + h + v;
    if (setsOff)
        m.what += ", sets off " + std::to_string(setsOff) + (setsOff == 1 ? " special" : " specials");
    if (const int ice = iceBeside(grid, across, down)) {
        m.score += kPerIce * ice;
        m.what += ", breaks " + std::to_string(ice) + " ice";
    }
    return m;
}

// What swapping the gems of two neighbouring cells makes; score 0 when the board would swap them back.
Made evaluate(Grid grid, int ax, int ay, int bx, int by) {
    const Cell a = grid[ax][ay], b = grid[bx][by];
    if (!a.gem || !b.gem || !a.movable || !b.movable)
        return {};
    if (a.kind == b.kind && (a.special == kSpecialNone || b.special == kSpecialNone))
        return {};
    Made best = specialsMade(a, b);
    if (a.kind == b.kind)
        return best;
    std::swap(grid[ax][ay], grid[bx][by]);
    const Made ma = lineMade(grid, ax, ay), mb = lineMade(grid, bx, by);
    Made lines{ma.score + mb.score, ma.score >= mb.score ? ma.what : mb.what};
    if (ma.score && mb.score)
        lines.what += " and " + (ma.score >= mb.score ? mb.what : ma.what);
    return lines.score > best.score ? lines : best;
}

} // namespace autoplay
