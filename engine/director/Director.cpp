/*
 * Holds the running scene and moves the game on one fixed step at a time. A replaced scene is
 * handed to the autorelease pool, so it outlives the callbacks that replaced it and is let go when
 * mainLoop() drains the pool; m_sceneLeft carries that fact to the texture clean-up right after
 * the drain. Drawing is separate from stepping: it either draws outright or first compares a
 * recorded signature with the last one shown.
 */
#include "engine/director/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/director/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {
constexpr Color4B kClear{0, 0, 0, 255};
} // namespace

Director& Director::instance() {
    static Director d;
    return d;
}

Size Director::getWinSize() const {
    return m_view ? m_view->getDesignResolutionSize() : Size{};
}

Vec2 Director::getWinCenter() const {
    const Size s = getWinSize();
    return {s.width / 2, s.height / 2};
}

void Director::runWithScene(Ptr<Scene> scene) {
    replaceScene(std::move(scene));
}

void Director::replaceScene(Ptr<Scene> scene) {
    if (!scene || scene == m_scene)
        return;
    EventDispatcher::instance().cancelAllTouches();
    Ptr<Scene> old = m_scene;
    // m_scene already names the new scene while the old one runs onExit and cleanup, so
    // getRunningScene() called from there gives the new one.
    m_scene = scene;
    if (old) {
        old->autorelease(); // callbacks of the old scene may still be on the stack
        old->onExit();
        old->cleanup();
        m_sceneLeft = true;
    }
    m_scene->onEnter();
}

void Director::mainLoop() {
    if (!m_animating)
        return;
    const float dt = static_cast<float>(m_interval);
    Clock::instance().advance(m_interval);
    // Has to come before the actions: whatever they schedule is still marked fresh when the
    // scheduler updates below, and so waits for the next frame.
    Scheduler::instance().beginFrame();
    ActionManager::instance().update(dt);
    Scheduler::instance().update(dt);
    ++m_frames;
    AutoreleasePool::instance().drain();
    if (m_sceneLeft) {
        // The scene that went is gone now: the pictures only it drew go with it.
        m_sceneLeft = false;
        TextureCache::instance().removeUnusedTextures();
    }
    if (m_frameEnd)
        m_frameEnd(m_frames);
}

void Director::drawScene(Renderer& r) {
    r.begin(kClear);
    if (m_scene)
        m_scene->visit(r, Affine{}, 1.0f, Color3B::white());
    r.end();
}

bool Director::drawSceneIfChanged(Renderer& r, bool force) {
    r.beginRecording(kClear);
    if (m_scene)
        m_scene->visit(r, Affine{}, 1.0f, Color3B::white());
    const std::uint64_t signature = r.endRecording();
    // m_shownAny keeps a first frame whose signature happens to be 0, the starting value, from
    // passing as already shown.
    if (!force && m_shownAny && signature == m_shownSignature) {
        r.discardRecording();
        return false;
    }
    r.drawRecording(force);
    m_shownSignature = signature;
    m_shownAny = true;
    return true;
}

void Director::reset() {
    EventDispatcher::instance().cancelAllTouches();
    if (m_scene) {
        Ptr<Scene> old = std::move(m_scene);
        old->onExit();
        old->cleanup();
    }
    AutoreleasePool::instance().drain();
    ActionManager::instance().clear();
    Scheduler::instance().clear();
    EventDispatcher::instance().clear();
    m_animating = true;
    m_ending = false;
    m_frames = 0;
    m_shownAny = false;
}

} // namespace eng
