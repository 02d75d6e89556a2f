#pragma once
// One gem of the battle board: its identity, the flags the board rules read and write, its look (a
// skeleton per kind and a selection ring) and its own moves. The rules themselves live in the board.

#include "TolvaScene/board/BoardTypes.h"
#include "TolvaScene/board/DiamondListener.h"
#include "engine/action/Action.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"

#include <string>

class DiamondNode : public eng::Node {
public:
    // Tag of the swap move and of the swap-back move.
    static constexpr int kMoveActionTag = 99;
    static constexpr int kMoveBackActionTag = 88;
    static constexpr int kSelectedZOrder = 111;
    static constexpr int kIdleZOrder = 100;
    // Height every gem starts from before its entry move.
    static constexpr float kEntryStartY = 594.0f;

    // Null when the gem's skeleton cannot be built.
    static eng::Ptr<DiamondNode> createDiamond(DiamondListener* scene, int id, KBallType type, int row,
                                               int col, int downType, int delayIndex);
    // Without an entry move: the caller moves the gem.
    static eng::Ptr<DiamondNode> createDiamond_s(DiamondListener* scene, int id, KBallType type, int row,
                                                 int col);

    // Centre of a cell in the board layer.
    static eng::Vec2 cellCentre(int x, int y);
    static int cellNumber(int x, int y) { return x + 7 * y + 1; }
    // The running serial number handed to every new gem.
    static int takeOnlyId();

    // Look: the kind's skeleton (or its plain fallback).
    void initSpine();
    void changeDiamond(KBallType type);
    void setDiamondSType(bool special, kBallSpecialType s);
    void setClickIconVisibal(bool visible);
    void setClickFlag(bool selected);
    // Unselected, leaving its z order to the caller: the idle one it returns.
    int deselect();
    void diamondClickActoin();
    void setMyZorder(int z);

    // Moves.
    void diamondMove(int x, int y);
    void diamondMoveDownInfoSet(int x, int y);
    void diamondMoveOnle(int x, int y);
    void diamondRebound(MOVEDIR dir);
    void diamondMoveDown(int x, int y, int delayIndex);
    void diamondMoveDown(eng::Ptr<eng::FiniteTimeAction> sequence, int fromX, int fromY, int toX, int toY);
    void initDownType(int delayIndex);
    void initDiamondDown(int x, int y);
    void clearAllRemove(int x, int y);

    // Removal; `notify` tells the scene when the gem has left the board.
    void diamondRemove(bool notify);

    // Logic map of the scene.
    void inLogicPos(int x, int y);
    void outLogicPos(int x, int y);
    void setLogicPos(int x, int y);

    // Accessors.
    void setId(int id) { m_id = id; }
    int getId() const { return m_id; }
    void setOnlyId(int id) { m_onlyId = id; }
    int getOnlyId() const { return m_onlyId; }
    void setItemId(int id) { m_itemId = id; }
    int getItemId() const { return m_itemId; }
    void setType(KBallType type) { m_type = type; }
    KBallType getType() const { return m_type; }
    void setRow(int row) { m_row = row; }
    int getRow() const { return m_row; }
    void setCol(int col) { m_col = col; }
    int getCol() const { return m_col; }
    void setLogicRow(int row) { m_logicRow = row; }
    int getLogicRow() const { return m_logicRow; }
    void setLogicCol(int col) { m_logicCol = col; }
    int getLogicCol() const { return m_logicCol; }
    void setRemoveFlag(bool flag) { m_removeFlag = flag; }
    bool getRemoveFlag() const { return m_removeFlag; }
    void setIsSpecail(bool special) { m_isSpecail = special; }
    bool getIsSpecail() const { return m_isSpecail; }
    kBallSpecialType getDiamondSType() const { return m_diamondSType; }
    bool getClickFlag() const { return m_clickFlag; }
    void setRowRight(int n) { m_rowRight = n; }
    int getRowRight() const { return m_rowRight; }
    void setLineRight(int n) { m_lineRight = n; }
    int getLineRight() const { return m_lineRight; }
    void setRowIndex(int n) { m_rowIndex = n; }
    int getRowIndex() const { return m_rowIndex; }
    void setLineIndex(int n) { m_lineIndex = n; }
    int getLineIndex() const { return m_lineIndex; }
    void setUsedFlag(bool flag) { m_usedFlag = flag; }
    bool getUsedFlag() const { return m_usedFlag; }
    void setDiamCanMove(bool flag) { m_diamCanMove = flag; }
    bool getDiamCanMove() const { return m_diamCanMove; }
    void setDiamCanDown(bool flag) { m_diamCanDown = flag; }
    bool getDiamCanDown() const { return m_diamCanDown; }
    void setIsRemove(bool flag) { m_isRemove = flag; }
    bool getIsRemove() const { return m_isRemove; }
    void setDownType(int type) { m_downType = type; }
    int getDownType() const { return m_downType; }
    void setDiaMoveFlag(MOVEDIR dir, bool flag);
    DiamondMoveFlag getDiaMoveFlag() const { return {m_moveFlag, m_moveRow, m_moveCol, m_moveDir}; }

    eng::Sprite* getClickIcon() const { return m_clickIcon.get(); }
    eng::SkeletonAnimation* getSkeleton() const { return m_skeleton.get(); }
    // The glow of the colour gem, or null.
    eng::SkeletonAnimation* getGlow() const { return m_glow.get(); }
    // The effect of the special look, or null.
    eng::Node* getLookEffect() const { return m_lookEffect.get(); }
    // The carried item's icon, or null.
    eng::Sprite* getItemIcon() const { return m_itemIcon.get(); }

    std::string describe() const override { return "DiamondNode"; }
    void onExit() override;

private:
    DiamondNode() = default;
    static eng::Ptr<DiamondNode> build(DiamondListener* scene, int id, KBallType type, int row, int col);
    void initNode();
    // Stops the running moves unless the removal has started.
    void stopMoves();
    void dropSkeleton();
    // The gem's skeleton, or its plain fallback look when the art cannot be built.
    void buildSkeleton(const std::string& folder, const std::string& atlas, const std::string& animation);
    // `kind` is an EffectType, kept an int so the board does not see the effect names. The effect added,
    // or null when the gem pulsed instead.
    eng::Ptr<eng::Node> addGemEffect(int kind, int colour, int depth, float rotation);
    void playSound(int id) const;
    void leaveBoard(bool notify);

    eng::Ptr<eng::Sprite> m_clickIcon;
    eng::Ptr<eng::SkeletonAnimation> m_skeleton;
    // Drawn in place of a skeleton that could not be built.
    eng::Ptr<eng::Node> m_fallback;
    eng::Ptr<eng::SkeletonAnimation> m_glow;
    eng::Ptr<eng::Sprite> m_itemIcon;
    eng::Ptr<eng::Node> m_lookEffect;
    DiamondListener* m_parent = nullptr;
    int m_id = -1;
    int m_onlyId = -1;
    int m_itemId = -1;
    int m_row = -1;
    int m_col = -1;
    KBallType m_type = kBallNone;
    kBallSpecialType m_diamondSType = kSpecialNone;
    bool m_diamCanMove = true;
    bool m_diamCanDown = true;
    bool m_removeFlag = true;
    bool m_isSpecail = false;
    bool m_clickFlag = false;
    bool m_usedFlag = false;
    bool m_isRemove = false;
    int m_rowRight = 0;
    int m_lineRight = 0;
    int m_rowIndex = 0;
    int m_lineIndex = 0;
    int m_logicRow = -1;
    int m_logicCol = -1;
    int m_downType = 0;
    bool m_moveFlag = false;
    int m_moveRow = -1;
    int m_moveCol = -1;
    MOVEDIR m_moveDir = kMoveNone;
};
