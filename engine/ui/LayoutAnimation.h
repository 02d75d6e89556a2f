#pragma once
// Plays the named animations of one loaded layout on its widget tree, one at a time, stepped by the
// scheduler every frame (it pauses with the layout's root). Values of time 0 apply at once; a clip of
// duration D that does not loop ends at the first frame whose time reaches D, showing its last values,
// and then the end callback runs.

#include "engine/base/Ref.h"
#include "engine/ui/LayoutAnimationClip.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace eng::ui {

class LayoutAnimation : public Ref {
public:
    using EndCallback = std::function<void(const std::string& name)>;

    // The root owns the player; the player only points back at it.
    static Ptr<LayoutAnimation> create(Widget* root, std::vector<LayoutAnimationClip> clips);

    // With the clip's own loop flag. False (logged) for an unknown name.
    bool play(const std::string& name);
    bool play(const std::string& name, bool loop);
    // Leaves the widgets where they are; the end callback does not run.
    void stop();
    bool isPlaying() const { return m_clip != nullptr; }
    const std::string& getPlayingName() const;
    float getTime() const { return static_cast<float>(m_time); }
    void setEndCallback(EndCallback callback) { m_onEnd = std::move(callback); }

    const LayoutAnimationClip* getClip(const std::string& name) const;
    const std::vector<LayoutAnimationClip>& getClips() const { return m_clips; }
    // The root is going away.
    void detach();

private:
    LayoutAnimation(Widget* root, std::vector<LayoutAnimationClip> clips);
    void step(float dt);
    void applyAt(float time);

    Widget* m_root;
    std::vector<LayoutAnimationClip> m_clips;
    const LayoutAnimationClip* m_clip = nullptr;
    struct Target {
        Widget* widget = nullptr; // null when the layout has no such widget
        Ptr<Widget> hold;         // descendants stay alive while played; the root is not held
    };
    std::vector<Target> m_targets; // per track of the playing clip
    bool m_loop = false;
    double m_time = 0;
    EndCallback m_onEnd;
};

} // namespace eng::ui
