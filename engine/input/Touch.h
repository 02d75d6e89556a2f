/*
 * Holds a touch's start, previous and current points; a new touch has all three equal, so its
 * delta is zero.
 */
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

// One finger, in design points. The mouse is finger 0.
class Touch : public Ref {
public:
    Touch(int id, Vec2 location) : m_id(id), m_start(location), m_previous(location), m_location(location) {}
    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }
    // Moving from (10, 10) to (15, 10) and then (15, 12) leaves a delta of (0, 2), the last move
    // alone.
    void moveTo(Vec2 p) {
        m_previous = m_location;
        m_location = p;
    }

private:
    int m_id;
    Vec2 m_start, m_previous, m_location;
};

} // namespace eng
