/*
 * Sizes a layer to the director's window size when it is constructed.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace eng {

Layer::Layer() {
    setContentSize(Director::instance().getWinSize());
}

Ptr<Layer> Layer::create() {
    return Ptr<Layer>(new Layer);
}

} // namespace eng
