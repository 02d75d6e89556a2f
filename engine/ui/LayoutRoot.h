#pragma once
// The top panel of a loaded layout; it holds the layout's animations and their player.

#include "engine/ui/Layout.h"
#include "engine/ui/LayoutAnimation.h"

namespace eng::ui {

class LayoutRoot : public Layout {
public:
    static Ptr<LayoutRoot> create();

    void setAnimationClips(std::vector<LayoutAnimationClip> clips);
    LayoutAnimation* getAnimation() const { return m_animation.get(); }

    std::string describe() const override { return "LayoutRoot"; }
    void cleanup() override;
    ~LayoutRoot() override;

protected:
    LayoutRoot();
    Ptr<Widget> createCloneInstance() const override;
    void copyOwnProperties(const Widget* from) override;

private:
    Ptr<LayoutAnimation> m_animation;
};

} // namespace eng::ui
