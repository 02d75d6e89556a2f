#pragma once
// How screen tests reach a screen as a player does: a widget of its layout found by a path of names, and
// a finger pressed on a node's centre.

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeQuery.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLookup.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

// "a/b" looks b up inside a, from the screen's first widget child (its layout root); a test fails on a
// path that finds nothing.
inline eng::ui::Widget* widgetAtPath(const eng::Node* screen, const std::string& path) {
    eng::ui::Widget* at = nullptr;
    for (const auto& child : screen->getChildren())
        if ((at = dynamic_cast<eng::ui::Widget*>(child.get())))
            break;
    for (std::size_t from = 0; at && from <= path.size();) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        at = eng::ui::seekWidgetByName(at, path.substr(from, slash - from));
        from = slash + 1;
    }
    EXPECT_TRUE(at) << path;
    return at;
}

// A finger down and up on the centre of a node, a frame apart.
inline void pressCentre(eng::Node* node) {
    ASSERT_TRUE(node);
    const eng::Vec2 at = eng::worldCenterOf(node);
    eng::EventDispatcher::instance().touchBegan(0, at);
    eng::Director::instance().mainLoop();
    eng::EventDispatcher::instance().touchEnded(0, at);
    eng::Director::instance().mainLoop();
}
