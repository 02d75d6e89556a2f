#pragma once
// Finds a widget of a screen's layout by a path of names: "a/b" looks b up inside a, starting from the
// screen's first widget child (its layout root). A test fails on a path that finds nothing.

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLookup.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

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
