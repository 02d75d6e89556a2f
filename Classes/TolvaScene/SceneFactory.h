#pragma once
// Every screen of the application core is a full-screen layer in a scene of its own; the scene is
// null when the layer's set-up fails.

#include "engine/scene/Scene.h"

template <class L> eng::Ptr<eng::Scene> createSceneWith() {
    eng::Ptr<L> layer(new L);
    if (!layer->init())
        return nullptr;
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(layer.get());
    return scene;
}
