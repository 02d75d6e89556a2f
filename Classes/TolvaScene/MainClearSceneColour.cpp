// The timed colour sequences: the colour clear with its glows and bolts, and the colour bomb and colour
// line that turn every gem of a colour into a special and set them off one after another.
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CGameTools.h"
#include "effects/EffectType.h"

namespace {
constexpr float kColourStepSeconds = 0.1f;
constexpr float kChainStepSeconds = 0.4f;

// getRow() supplies x and getCol() supplies y, throughout the grid code. This point lacks the 48
// and 33 that are added for bolts and background tiles.
eng::Vec2 corner(const DiamondNode* g) {
    return {kCellSize * g->getRow(), kCellSize * g->getCol()};
}
} // namespace

// Clears every gem of m_clearColor, which the caller must set first; -1 means no colour and is
// refused, as is a call while another colour sequence holds the lock. The effects are all built
// hidden, shown one target at a time by colourClearStep, and the gems are removed together in
// colourClearFinish.
void MainClearScene::clearByColor(DiamondNode* source) {
    if (!source || m_colorClearLock || m_clearColor == -1)
        return;
    m_colorClearLock = true;
    pauseMyGame();
    m_colorTargets.clear();
    m_colorGlows.clear();
    m_colorBolts.clear();
    m_colorStep = 0;
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y)
            if (m_diamondGrid[x][y] && m_diamondGrid[x][y]->getType() == m_clearColor)
                m_colorTargets.push_back(m_diamondGrid[x][y]);
    playSound(32);
    // Glow 0 belongs to the source and is never hidden. This shifts the list by one: target i has
    // glow i + 1 but bolt i.
    m_colorGlows.push_back(addBoardEffect(kEffectClearFiveStatic, corner(source), 1001, 0));
    CGameTools* tools = CGameTools::getInstance();
    const DiamondNode* previous = source;
    for (const GemPtr& t : m_colorTargets) {
        eng::Ptr<eng::Node> glow = addBoardEffect(kEffectClearFiveStatic, corner(t.get()), 1001, 0);
        const eng::Vec2 from{static_cast<float>(previous->getRow()), static_cast<float>(previous->getCol())};
        const eng::Vec2 to{static_cast<float>(t->getRow()), static_cast<float>(t->getCol())};
        // Each bolt runs from the previous target to this one, the first from the source, so
        // together they form a chain across the board.
        eng::Ptr<eng::Node> bolt =
            addBoardEffect(kEffectClearFiveDynamic, {kCellSize * from.x + 48, kCellSize * from.y + 33}, 1000,
                           tools->getAnWithPoint(from, to));
        if (bolt) {
            // Anchored at its bottom middle, the bolt stays fixed to the earlier gem and is
            // stretched away from it.
            bolt->setAnchorPoint({0.5f, 0});
            bolt->setScaleY(tools->getDisWithPoint(from, to) / 112.0f);
        }
        for (eng::Node* n : {glow.get(), bolt.get()})
            if (n)
                n->setVisible(false);
        m_colorGlows.push_back(glow);
        m_colorBolts.push_back(bolt);
        previous = t.get();
    }
    // One step per glow; the step after the last bolt finishes, so a colour missing from the board
    // still unlocks, resumes and falls.
    colourClearStep();
    // With three targets there are four glows: the direct call shows the first, the timers at 0.1
    // and 0.2 seconds show the others, and the one at 0.3 finishes. With no target the direct call
    // has already finished and emptied the list, so nothing is queued.
    for (std::size_t i = 1; i < m_colorGlows.size(); ++i)
        scheduleAfter(kColourStepSeconds * static_cast<float>(i), [this] { colourClearStep(); });
}

void MainClearScene::colourClearStep() {
    if (m_colorStep >= static_cast<int>(m_colorTargets.size())) {
        colourClearFinish();
        return;
    }
    const std::size_t i = static_cast<std::size_t>(m_colorStep);
    // Either effect may be null if it could not be built; the step still counts, so the sequence
    // reaches its end.
    for (eng::Node* n : {m_colorGlows[i + 1].get(), m_colorBolts[i].get()})
        if (n)
            n->setVisible(true);
    ++m_colorStep;
}

void MainClearScene::colourClearFinish() {
    // A copy keeps the gems alive and the loop valid even if a special fired below alters
    // m_colorTargets.
    const GemList targets = m_colorTargets;
    for (const GemPtr& t : targets) {
        // A special set off earlier in this loop may already have taken this gem, so one that has
        // left its cell or is being removed is passed over.
        if (gemAt(t->getRow(), t->getCol()) != t.get() || t->getIsRemove())
            continue;
        const kBallSpecialType s = t->getDiamondSType();
        // Crosses, lines and bombs are set off instead of simply removed; other gems, including
        // other kinds of special, go through removeCardDo.
        if (t->getIsSpecail() &&
            (s == kSpecialCross || s == kSpecialRowLine || s == kSpecialColumnLine || s == kSpecialBomb))
            clearDiamondSpecial(0, t.get(), s);
        else
            removeCardDo(t.get(), false, true);
    }
    // The lock is released before the board is resumed, since a colour clear asked for while it is
    // still held would be ignored.
    endColourSequence();
    colourAccounting();
    resumeMyGame(false);
    scheduleFall(0.15f);
}

void MainClearScene::endColourSequence() {
    m_colorClearLock = false;
    // clearByColor refuses to run until a new colour is set.
    m_clearColor = -1;
    m_colorStep = 0;
    m_colorTargets.clear();
    for (auto* list : {&m_colorGlows, &m_colorBolts}) {
        for (const auto& n : *list)
            if (n)
                n->removeFromParent();
        list->clear();
    }
}

// Both colour sequences end their scoring here, adding the hurt for a colour special to that of
// the current combo.
void MainClearScene::colourAccounting() {
    m_roundHurt = calculateHurtSpecial(kSpecialColour) + calculateHurt(m_combNum);
    playerHurtCount(m_roundHurt, m_combNum, RecordClearDiamondNum());
}

void MainClearScene::clearByColorBomb(DiamondNode* gem) {
    startColourChain(gem, false);
}

void MainClearScene::clearByColorLine(DiamondNode* gem) {
    startColourChain(gem, true);
}

// Turns each gem of m_clearColor into a bomb, or into a random line when lines is true, then sets
// them off 0.4 seconds apart: three gems fire at about 0, 0.4 and 0.8 seconds. Unlike clearByColor
// it does not pause the game, so the board can fall between shots.
void MainClearScene::startColourChain(DiamondNode* gem, bool lines) {
    if (!gem || m_colorClearLock)
        return;
    m_colorClearLock = true;
    m_colorStep = 0;
    m_colorTargets.clear();
    std::vector<kBallSpecialType> given;
    CGameTools* tools = CGameTools::getInstance();
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y)
            if (DiamondNode* g = m_diamondGrid[x][y].get(); g && g->getType() == m_clearColor) {
                kBallSpecialType s = kSpecialBomb;
                if (lines)
                    s = tools->getMyRandem(0, 2, m_emptyRandTable, kRandemPlain) == 0 ? kSpecialColumnLine
                                                                                      : kSpecialRowLine;
                m_colorTargets.push_back(g);
                g->setDiamondSType(true, s);
                // Records which special each gem was given, so that its step can tell whether the
                // gem has changed since.
                given.push_back(s);
            }
    playSound(32);
    for (std::size_t j = 0; j < m_colorTargets.size(); ++j)
        scheduleAfter(kChainStepSeconds * static_cast<float>(j),
                      [this, j, given] { colourChainStep(j, given); });
    if (m_colorTargets.empty())
        colourChainStep(0, given);
}

// index picks the target, while m_colorStep counts the steps that have run, including those that
// fire nothing. The step that brings the count up to the number of targets does the accounting and
// unlocks.
void MainClearScene::colourChainStep(std::size_t index, std::vector<kBallSpecialType> given) {
    if (index < m_colorTargets.size()) {
        ++m_colorStep;
        const GemPtr t = m_colorTargets[index];
        // An earlier shot may have altered this gem; it fires only if it still has the special and
        // the colour it had at the start.
        if (t->getDiamondSType() == given[index] && t->getType() == m_clearColor) {
            clearDiamondSpecial(0, t.get(), given[index]);
            autoDownDiamond();
        }
    }
    // With no target of the colour the sequence ends at once.
    if (m_colorStep < static_cast<int>(m_colorTargets.size()))
        return;
    colourAccounting();
    m_colorClearLock = false;
    m_clearColor = -1;
    scheduleFall(0.6f);
    m_colorStep = 0;
}
