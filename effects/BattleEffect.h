#pragma once
// Base of every effect the factory builds: a node that can take itself off the board.

#include "engine/scene/Node.h"

class BattleEffect : public eng::Node {
public:
    void removeEffect() { removeFromParent(); }
    ~BattleEffect() override;

protected:
    BattleEffect() = default;
};
