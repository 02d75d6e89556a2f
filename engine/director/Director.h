#pragma once
// Runs the scenes: one fixed step a frame drives the clock, the actions, the scheduler, and at the end
// of the frame releases what was handed to autorelease. Drawing is the host's, through drawScene().

#include "engine/director/View.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

class Renderer;

class Director {
public:
    static Director& instance();

    void setView(std::unique_ptr<View> view) { m_view = std::move(view); }
    View* getView() const { return m_view.get(); }
    // The view's design size; none before the application installs its view.
    Size getWinSize() const;
    Vec2 getWinCenter() const;

    void runWithScene(Ptr<Scene> scene);
    // Replaces the running scene at once, with no transition.
    void replaceScene(Ptr<Scene> scene);
    Scene* getRunningScene() const { return m_scene.get(); }

    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double getAnimationInterval() const { return m_interval; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }
    // Drawing stops while the app is in the background; the game's clock stops with it.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }

    void mainLoop(); // one step of getAnimationInterval()
    void drawScene(Renderer& r);
    // The one decision every host makes before it presents: records the running scene's frame and draws
    // and presents it only when its picture differs from the last one this call presented, or when
    // `force` (the window was exposed or resized, a new device: then it is drawn whole). True when it
    // presented; the renderer's damage() tells what it changed.
    bool drawSceneIfChanged(Renderer& r, bool force = false);
    unsigned long frameCount() const { return m_frames; }
    // Runs at the very end of every frame with the frame's count (a recorder or a replay); reset() keeps it.
    void setFrameEndHook(std::function<void(unsigned long)> hook) { m_frameEnd = std::move(hook); }

    void end() { m_ending = true; } // asks the host to leave after this frame
    bool isEnding() const { return m_ending; }
    // Drops the scene and every engine registry (tests, and the host's shutdown).
    void reset();

private:
    std::unique_ptr<View> m_view;
    Ptr<Scene> m_scene;
    double m_interval = 1.0 / 60;
    bool m_displayStats = false;
    bool m_animating = true;
    bool m_ending = false;
    unsigned long m_frames = 0;
    std::function<void(unsigned long)> m_frameEnd;
    std::uint64_t m_shownSignature = 0;
    bool m_shownAny = false;
    bool m_sceneLeft = false; // a scene was replaced: its pictures are let go after the frame
};

} // namespace eng
