/*
 * Creates gems and keeps the board's logic map informed of the cells they hold. Both factories go
 * through one builder, which sets identity and cell before the look is made; one of them then also
 * starts the entry move and marks the cell, while the other leaves both to its caller. Cell marks
 * go through the listener pointer, which the gem does not own.
 */
#include "TolvaScene/board/DiamondNode.h"

#include "TolvaTools/CGameTools.h"
#include "engine/base/Log.h"

namespace {
int& onlyIdCounter() {
    static int counter = 0;
    return counter;
}

constexpr int kTagBase = 11;
constexpr int kRingZOrder = 5;
} // namespace

int DiamondNode::takeOnlyId() {
    return onlyIdCounter()++;
}

// Cell (2, 3) gives 66 * 2 + 48 = 180 and 66 * 3 + 34 = 232.
eng::Vec2 DiamondNode::cellCentre(int x, int y) {
    return {kCellSize * x + 48, kCellSize * y + 34};
}

eng::Ptr<DiamondNode> DiamondNode::build(DiamondListener* scene, int id, KBallType type, int row, int col) {
    // A carried item starts as a gem of a colour; no other kind is dealt.
    if (type < kBallColour0 || type > kBallIce) {
        ENG_FAIL("no gem of kind " + std::to_string(type));
        return nullptr;
    }
    eng::Ptr<DiamondNode> node(new DiamondNode());
    node->m_id = id;
    node->m_onlyId = takeOnlyId();
    node->m_type = type;
    node->m_row = row;
    node->m_col = col;
    node->m_parent = scene;
    node->initSpine();
    node->initNode();
    return node;
}

eng::Ptr<DiamondNode> DiamondNode::createDiamond(DiamondListener* scene, int id, KBallType type, int row,
                                                 int col, int downType, int delayIndex) {
    eng::Ptr<DiamondNode> node = build(scene, id, type, row, col);
    if (!node)
        return nullptr;
    node->m_downType = downType;
    node->initDownType(delayIndex);
    // The cell counts as occupied from creation, while the gem is still falling towards it.
    node->inLogicPos(row, col);
    return node;
}

eng::Ptr<DiamondNode> DiamondNode::createDiamond_s(DiamondListener* scene, int id, KBallType type, int row,
                                                   int col) {
    return build(scene, id, type, row, col);
}

void DiamondNode::initNode() {
    setLocalZOrder(0);
    m_clickIcon = eng::Sprite::create(CGameTools::getInstance()->getResRealUrl(kRealUrlDiamond, "click.png"));
    m_clickIcon->setAnchorPoint({0.5f, 0.5f});
    m_clickIcon->setVisible(false);
    addChild(m_clickIcon.get(), kRingZOrder);
    // The gem starts in its own column at the entry height of 594, above the top row's centre at
    // 496.
    setPosition(cellCentre(m_row, 0).x, kEntryStartY);
    // Tags fall as the row rises: 11 for the bottom row, 4 for the top one.
    setTag(kTagBase - m_col);
}

// Drops the children and the references to them, so the look getters return null once the gem has
// left the scene.
void DiamondNode::onExit() {
    eng::Node::onExit();
    removeAllChildren();
    m_clickIcon.reset();
    m_skeleton.reset();
    m_fallback.reset();
    m_glow.reset();
    m_itemIcon.reset();
    m_lookEffect.reset();
}

void DiamondNode::inLogicPos(int x, int y) {
    // A coordinate of -1 means no cell, and a gem without a listener has no map to mark.
    if (x != -1 && y != -1 && m_parent)
        m_parent->setLogicMap(x, y, 1);
}

void DiamondNode::outLogicPos(int x, int y) {
    if (x != -1 && y != -1 && m_parent)
        m_parent->setLogicMap(x, y, 0);
}

void DiamondNode::setLogicPos(int x, int y) {
    m_logicRow = x;
    m_logicCol = y;
}

void DiamondNode::setDiaMoveFlag(MOVEDIR dir, bool flag) {
    m_moveFlag = flag;
    m_moveRow = m_row;
    m_moveCol = m_col;
    m_moveDir = dir;
}
