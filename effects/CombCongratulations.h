#pragma once
// The praise banner at the end of a long cascade: a plate with a word for the level (0, 1 or 2) that
// fades in swelling, holds, and goes.

#include "engine/scene/Node.h"

class CombCongratulations : public eng::Node {
public:
    static eng::Ptr<CombCongratulations> createCombShow(int level);
    void setCongratulation(int level) { m_level = level; }
    int getCongratulation() const { return m_level; }

private:
    CombCongratulations() = default;
    void build();

    int m_level = 0;
};
