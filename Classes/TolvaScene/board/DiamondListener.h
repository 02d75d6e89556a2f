#pragma once
// What a gem asks of the board that holds it; the battle scene implements it.

class DiamondNode;

class DiamondListener {
public:
    // Marks a cell of the logic map: 1 occupied, 0 free.
    virtual void setLogicMap(int x, int y, int value) = 0;
    // Moves a gem's mark in the logic map when it starts a fall path.
    virtual void changeDiamondMapPos(int fromX, int fromY, int toX, int toY) = 0;
    // The gem has finished its removal and left the board layer; it is still allocated.
    virtual void onDiamondRemoved(DiamondNode* node) = 0;

protected:
    ~DiamondListener() = default;
};
