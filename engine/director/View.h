#pragma once
// The window as the game sees it: a title, a design resolution stretched over the whole frame, and
// whether frame statistics are shown. Hosts make the real window from it.

#include "engine/base/Geometry.h"

#include <memory>
#include <string>

namespace eng {

enum class ResolutionPolicy { ExactFit };

class View {
public:
    static std::unique_ptr<View> create(const std::string& title, Size design) {
        return std::unique_ptr<View>(new View(title, design));
    }
    const std::string& getTitle() const { return m_title; }
    void setTitle(const std::string& t) { m_title = t; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
        m_design = {w, h};
        m_policy = policy;
    }
    Size getDesignResolutionSize() const { return m_design; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    void setFrameSize(Size s) { m_frame = s; }
    Size getFrameSize() const { return m_frame; }
    // Maps a point of the frame (pixels, top-left origin) to design points (y up).
    Vec2 frameToDesign(Vec2 pixel) const {
        return {pixel.x * m_design.width / m_frame.width,
                m_design.height - pixel.y * m_design.height / m_frame.height};
    }

private:
    View(std::string title, Size design) : m_title(std::move(title)), m_design(design), m_frame(design) {}
    std::string m_title;
    Size m_design;
    Size m_frame;
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
};

} // namespace eng
