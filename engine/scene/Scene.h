#pragma once

#include "engine/scene/Node.h"

namespace eng {

// The root of what is on screen; its size is the design size.
class Scene : public Node {
public:
    static Ptr<Scene> create();
    std::string describe() const override { return "Scene"; }

protected:
    Scene();
};

} // namespace eng
