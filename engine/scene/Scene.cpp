/*
 * Sizes a scene to the director's window size when it is constructed.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace eng {

Scene::Scene() {
    setContentSize(Director::instance().getWinSize());
}

Ptr<Scene> Scene::create() {
    return Ptr<Scene>(new Scene);
}

} // namespace eng
