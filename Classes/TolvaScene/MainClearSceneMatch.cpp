// Marking lines, grouping the marked gems by kind, and turning lines of four or five and crossing
// lines into special gems.
#include "TolvaData/CStageInfo.h"
#include "TolvaScene/MainClearScene.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Compares places, not objects, so two different gems that report the same cell count as equal.
bool sameCell(const DiamondNode* a, const DiamondNode* b) {
    return a->getRow() == b->getRow() && a->getCol() == b->getCol();
}
// The kinds that go off when their group is cleared. Blood drops and items are left out, so
// getClearSpecial() passes over them.
bool activatable(kBallSpecialType s) {
    return s == kSpecialBomb || s == kSpecialCross || s == kSpecialColour || s == kSpecialRowLine ||
           s == kSpecialColumnLine;
}
} // namespace

// Marks runs by counting links, not gems: a line of three has two links, hence minLinks of 2 for
// three in a row. RowRight counts along y and LineRight along x. Returns whether some run was long
// enough; gathering the gems is left to getEmptyVect().
bool MainClearScene::markDiamond(int minLinks) {
    bool found = false;
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y)
            if (DiamondNode* g = m_diamondGrid[x][y].get()) {
                g->setRowRight(0);
                g->setLineRight(0);
                g->setRowIndex(x);
                g->setLineIndex(y);
            }
    for (int k = 0; k < m_colorCount && k < 8; ++k)
        m_clearGroups[k].clear();
    // The first gem must not be null, the second may be. Both need their remove flag, so a gem
    // without it breaks a run even when the kinds match.
    auto joins = [](const DiamondNode* a, const DiamondNode* b) {
        return b && a->getRemoveFlag() && b->getRemoveFlag() && a->getType() == b->getType();
    };
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y) {
            DiamondNode* g = m_diamondGrid[x][y].get();
            if (!g || g->getType() == kBallNone)
                continue;
            DiamondNode* u = gemAt(x, y + 1);
            if (y < kHeight - 1 && joins(g, u)) {
                // The count travels forward from gem to gem, which works because the scan visits
                // lower cells first. Shorter runs leave their small count on the gem too, so
                // readers have to compare with more than 1.
                const int run = g->getRowRight() + 1;
                u->setRowRight(run);
                if (run >= minLinks) {
                    found = true;
                    // Writes the full length back over the run. For equal gems at y 2, 3 and 4,
                    // the step at y = 3 has run 2, gives it to gem 4 and then to gems 3 and 2. A
                    // fourth gem raises all of them to 3.
                    for (int yy = y; yy >= y + 1 - run; --yy)
                        m_diamondGrid[x][yy]->setRowRight(run);
                }
            }
            DiamondNode* r = gemAt(x + 1, y);
            if (x < kWidth - 1 && joins(g, r)) {
                const int run = g->getLineRight() + 1;
                r->setLineRight(run);
                if (run >= minLinks) {
                    found = true;
                    for (int xx = x; xx >= x + 1 - run; --xx)
                        m_diamondGrid[xx][y]->setLineRight(run);
                }
            }
        }
    return found;
}

// Groups go by kind alone, so two separate lines of one kind land in the same group;
// checkAllDiamondNeedClear() tells them apart later. A kind outside 0 to 7 is dropped, and a cell
// already listed is not added twice.
void MainClearScene::addToEmptyVect(DiamondNode* gem) {
    const int k = gem->getType();
    if (k < 0 || k > 7)
        return;
    GemList& group = m_clearGroups[k];
    if (std::none_of(group.begin(), group.end(), [&](const GemPtr& g) { return sameCell(g.get(), gem); }))
        group.push_back(gem);
}

// Collects what a pass has to clear: first the gems in lines, then, if a moved node is given, the
// pair made by that gem and its neighbour in the move's direction. Such a pair may clear without
// any line, so it can turn the result to true by itself.
bool MainClearScene::getEmptyVect(DiamondNode* node, MOVEDIR dir) {
    bool found = markDiamond(2);
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y)
            if (DiamondNode* g = m_diamondGrid[x][y].get();
                g && (g->getRowRight() > 1 || g->getLineRight() > 1))
                addToEmptyVect(g);
    if (!node)
        return found;
    const eng::Vec2 d = dirOffset(dir);
    DiamondNode* partner =
        gemAt(node->getRow() + static_cast<int>(d.x), node->getCol() + static_cast<int>(d.y));
    if (!partner)
        return found;
    const kBallSpecialType a = node->getDiamondSType(), b = partner->getDiamondSType();
    auto plainOrBlood = [](kBallSpecialType s) { return s == kSpecialNone || s == kSpecialBlood; };
    if ((a == kSpecialColour && plainOrBlood(b)) || (b == kSpecialColour && plainOrBlood(a))) {
        // Group 7 takes the pair when a colour special meets a plain gem or a blood drop, whatever
        // the kinds of the two.
        m_clearGroups[7].push_back(partner);
        m_clearGroups[7].push_back(node);
        found = true;
    } else if (specialsCombine(a) && specialsCombine(b) && node->getType() >= 0 && node->getType() <= 7) {
        // The partner goes under the node's kind even if its own differs, so that both specials
        // are handled as one group.
        m_clearGroups[node->getType()].push_back(partner);
        m_clearGroups[node->getType()].push_back(node);
        found = true;
    }
    return found;
}

// Takes the first special in the group's order, so a group with several reports just one. The
// empty result stands for none found.
SpecialFound MainClearScene::getClearSpecial(const GemList& group) const {
    for (const GemPtr& g : group)
        if (g->getIsSpecail() && activatable(g->getDiamondSType()))
            return {true, g->getRow(), g->getCol(), g->getType(), g->getDiamondSType()};
    return {};
}

// Clears the groups one after another, but lets at most one group with a special go off per call.
// Returning at the second leaves that group and the later ones filled and also skips the fall at
// the end.
void MainClearScene::clearCard() {
    bool fired = false;
    for (int k = 0; k < 8; ++k) {
        GemList& group = m_clearGroups[k];
        if (group.empty())
            continue;
        if (m_stageInfo && m_stageInfo->id > 2)
            addCollectEnetgyEffect(group);
        const SpecialFound s = getClearSpecial(group);
        if (s.found) {
            if (fired)
                return; // the resolution step calls again for the groups left
            fired = true;
            // The group is kept by value: a chain may clear groups while this one is handled.
            const GemList kept = group;
            clearDiamondSpecial(k, gemAt(s.x, s.y), s.special);
            // A line of four or more that contained a special still earns a new one. The chain may
            // have emptied the cell already, so what remains there is removed and a fresh gem of
            // the line's kind is put in. If the cell stays occupied, as with an item that
            // removeCardDo() refuses, no special is made.
            if (kept.size() >= 4 && checkAllDiamondNeedClear(kept).first) {
                const ShapeResult shape = calculateShape(kept);
                if (DiamondNode* there = gemAt(shape.x, shape.y))
                    removeCardDo(there, false, true);
                if (!gemAt(shape.x, shape.y))
                    if (DiamondNode* made = addDealtGem(shape.x, shape.y, shape.type, -1, 0))
                        made->setDiamondSType(true, shape.special);
            }
        } else if (group.size() < 4) {
            clearDiamond(group);
        } else if (checkAllDiamondNeedClear(group).first) {
            getDiamondTogether(group);
        } else {
            // Four or more gems that do not form one shape, such as two lines of three, clear
            // without making a special.
            clearDiamond(group);
        }
        group.clear();
    }
    scheduleFall(0.15f);
}

// Splits a group into h, the gems along x, and v, those along y, starting from the run its first
// gem lies in. The crossing gem is copied into both: with (1,3), (2,3), (3,3) and (2,4), (2,5),
// the cell (2,3) joins v as well and each list has three. If the first gem is in no run, both
// lists stay empty.
std::pair<GemList, GemList> MainClearScene::separateVector(const GemList& group) const {
    GemList h, v;
    if (group.empty())
        return {h, v};
    const GemPtr& g0 = group.front();
    if (g0->getLineRight() > 1) {
        for (const GemPtr& g : group)
            (g->getCol() == g0->getCol() ? h : v).push_back(g);
        if (!v.empty() && v.front()->getRowRight() > 1)
            for (const GemPtr& g : h)
                if (g->getRow() == v.front()->getRow()) {
                    v.push_back(g);
                    break;
                }
    } else if (g0->getRowRight() > 1) {
        for (const GemPtr& g : group)
            (g->getRow() == g0->getRow() ? v : h).push_back(g);
        if (!h.empty() && h.front()->getLineRight() > 1)
            for (const GemPtr& g : v)
                if (g->getCol() == h.front()->getCol()) {
                    h.push_back(g);
                    break;
                }
    }
    return {h, v};
}

// Expects a straight line in any order. If the first and last gem share a row the line runs along
// y and columns are compared, otherwise rows. An empty list gives null, so callers test for that
// first.
DiamondNode* MainClearScene::getMinPosDiamond(const GemList& list) {
    if (list.empty())
        return nullptr;
    const bool byY = list.front()->getRow() == list.back()->getRow();
    DiamondNode* best = list.front().get();
    for (const GemPtr& g : list)
        if ((byY ? g->getCol() < best->getCol() : g->getRow() < best->getRow()))
            best = g.get();
    return best;
}

DiamondNode* MainClearScene::getMaxPosDiamond(const GemList& list) {
    if (list.empty())
        return nullptr;
    const bool byY = list.front()->getRow() == list.back()->getRow();
    DiamondNode* best = list.front().get();
    for (const GemPtr& g : list)
        if ((byY ? g->getCol() > best->getCol() : g->getRow() > best->getRow()))
            best = g.get();
    return best;
}

// Tells whether the group is one connected shape, which is the condition for a new special.
// Callers read the bool; the list in the pair is left empty.
std::pair<bool, GemList> MainClearScene::checkAllDiamondNeedClear(const GemList& group) const {
    const auto [h, v] = separateVector(group);
    auto straight = [](const GemList& line) {
        if (line.empty())
            return false;
        const DiamondNode* lo = getMinPosDiamond(line);
        const DiamondNode* hi = getMaxPosDiamond(line);
        const int span =
            lo->getRow() == hi->getRow() ? hi->getCol() - lo->getCol() : hi->getRow() - lo->getRow();
        // A line without gaps spans one less than its count: five gems span 4. Two runs of three
        // at 0 to 2 and 4 to 6 span 6 with six gems, so they fail.
        return span == static_cast<int>(line.size()) - 1;
    };
    if (h.empty())
        return {straight(v), {}};
    if (v.empty())
        return {straight(h), {}};
    // With gems in both directions, a shared cell proves that the two lines cross.
    for (const GemPtr& a : h)
        for (const GemPtr& b : v)
            if (sameCell(a.get(), b.get()))
                return {true, {}};
    return {false, {}};
}

// Decides which special a shape earns and where it will stand. Callers have already checked that
// the group is one shape.
ShapeResult MainClearScene::calculateShape(const GemList& group) const {
    const auto [h, v] = separateVector(group);
    const DiamondNode* clicked = nullptr;
    for (const GemPtr& g : group)
        if (g->getClickFlag()) {
            clicked = g.get();
            break;
        }
    const DiamondNode* cell = nullptr;
    kBallSpecialType special = kSpecialNone;
    if (h.empty() || v.empty()) {
        const GemList& line = h.empty() ? v : h;
        if (line.empty())
            return {};
        // Five or more in line give the colour special. Four give a line special whose direction
        // depends on which list is filled.
        special = line.size() >= 5 ? kSpecialColour : h.empty() ? kSpecialRowLine : kSpecialColumnLine;
        cell = getMinPosDiamond(line);
    } else {
        // Crossing lines give a bomb, as with three and three, unless one arm has five.
        special = h.size() >= 5 || v.size() >= 5 ? kSpecialColour : kSpecialBomb;
        for (const GemPtr& a : h)
            if (std::any_of(v.begin(), v.end(), [&](const GemPtr& b) { return sameCell(a.get(), b.get()); }))
                cell = a.get();
        if (!cell)
            cell = h.back().get();
    }
    // A clicked gem outranks the line's lower end and the crossing, so the special appears where
    // the player moved.
    if (clicked)
        cell = clicked;
    return {getDiamondNumByPos(cell->getRow(), cell->getCol()), cell->getRow(), cell->getCol(),
            cell->getType(), special};
}

void MainClearScene::getDiamondTogether(const GemList& group) {
    const ShapeResult shape = calculateShape(group);
    // A special set off earlier in this pass may have cleared the cell the new special was to stand in:
    // then the line clears plainly, rather than its gems sliding to an empty cell and staying there.
    if (!gemAt(shape.x, shape.y)) {
        clearDiamond(group);
        return;
    }
    for (const GemPtr& g : group)
        g->diamondMoveOnle(shape.x, shape.y);
    makeSpecial(group, gemAt(shape.x, shape.y), shape.special);
}

// Turns the gem in the target's cell into the special and removes the rest of the group from the
// board, then lets the columns fall.
void MainClearScene::makeSpecial(const GemList& group, DiamondNode* target, kBallSpecialType s) {
    if (!target || group.empty())
        return;
    // Holds a reference so that the target outlives the removals in the loop.
    const GemPtr keep(target);
    for (const GemPtr& g : group) {
        if (sameCell(g.get(), target)) {
            clearData& record = m_clearRecord[1009 + s];
            record.key = 1009 + s;
            const int id = getDiamondNumByPos(target->getRow(), target->getCol());
            // The same cell is entered once per record, however often a special is made there.
            if (std::find(record.ids.begin(), record.ids.end(), id) == record.ids.end())
                record.ids.push_back(id);
            if (DiamondNode* there = gemAt(target->getRow(), target->getCol())) {
                there->setDiamondSType(true, s);
                clearIce(there);
            }
        } else if (DiamondNode* there = gemAt(g->getRow(), g->getCol()); there && !there->getIsRemove()) {
            removeCardDo(g.get(), false, true);
        }
    }
    autoDownDiamond();
}

// Gems already being removed are skipped here because removeCardDo() breaks ice before it looks at
// that flag, and would break it twice.
void MainClearScene::clearDiamond(const GemList& group) {
    for (const GemPtr& g : group)
        if (!g->getIsRemove())
            removeCardDo(g.get(), false, true);
}

// Takes one gem off the board. Items are exempt and keep their ice as well. The count is updated
// while the gem is still in its cell, and the removal works on whatever the grid holds there.
void MainClearScene::removeCardDo(DiamondNode* gem, bool, bool breakIce) {
    if (!gem || gem->getDiamondSType() == kSpecialItem)
        return;
    if (breakIce)
        clearIce(gem);
    if (gem->getIsRemove())
        return;
    clearNum_special(gem);
    const int x = gem->getRow(), y = gem->getCol();
    if (DiamondNode* there = gemAt(x, y)) {
        // Keeps the gem alive through its own removal, since the grid's reference is dropped on
        // the next lines.
        const GemPtr keep(there);
        there->diamondRemove(false);
        m_diamondGrid[x][y].reset();
    }
}
