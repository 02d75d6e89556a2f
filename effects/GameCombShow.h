#pragma once
// The combo popup: the "combo" picture, followed by the count from 2 on; it swells and goes.

#include "engine/scene/Node.h"

class GameCombShow : public eng::Node {
public:
    static eng::Ptr<GameCombShow> createCombShow(int comb);
    void setCombNum(int comb) { m_combNum = comb; }
    int getCombNum() const { return m_combNum; }

private:
    GameCombShow() = default;
    void build();

    int m_combNum = 0;
};
