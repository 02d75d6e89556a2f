/*
 * Ties a layout's top panel to its animation player, which exists from construction with no clips
 * and is replaced whole when clips are set or copied to a clone.
 */
#include "engine/ui/LayoutRoot.h"

namespace eng::ui {

LayoutRoot::LayoutRoot() : m_animation(LayoutAnimation::create(this, {})) {}

LayoutRoot::~LayoutRoot() {
    m_animation->detach();
}

Ptr<LayoutRoot> LayoutRoot::create() {
    return Ptr<LayoutRoot>(new LayoutRoot);
}

void LayoutRoot::setAnimationClips(std::vector<LayoutAnimationClip> clips) {
    // The old player was made with this root and may have other owners, so it is detached before
    // being replaced. Pointers taken earlier from getAnimation() do not follow to the new player.
    m_animation->detach();
    m_animation = LayoutAnimation::create(this, std::move(clips));
}

void LayoutRoot::cleanup() {
    m_animation->stop();
    Layout::cleanup();
}

Ptr<Widget> LayoutRoot::createCloneInstance() const {
    return create();
}

void LayoutRoot::copyOwnProperties(const Widget* from) {
    Layout::copyOwnProperties(from);
    if (const auto* src = dynamic_cast<const LayoutRoot*>(from))
        setAnimationClips(src->m_animation->getClips());
}

} // namespace eng::ui
