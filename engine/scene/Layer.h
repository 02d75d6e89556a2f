#pragma once

#include "engine/scene/Node.h"

namespace eng {

// A full-screen node that screens derive from; its lower-left corner is the screen's.
class Layer : public Node {
public:
    static Ptr<Layer> create();
    std::string describe() const override { return "Layer"; }

protected:
    Layer();
};

} // namespace eng
