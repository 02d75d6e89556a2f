#include "engine/ui/WidgetLookup.h"

namespace eng::ui {

namespace {
// Walks plain nodes too: a scroll view keeps its children under a clipping node.
template <class Match> Widget* seek(Node* n, const Match& match) {
    if (!n)
        return nullptr;
    if (auto* w = dynamic_cast<Widget*>(n); w && match(w))
        return w;
    for (const auto& c : n->getChildren())
        if (Widget* hit = seek(c.get(), match))
            return hit;
    return nullptr;
}
} // namespace

Widget* seekWidgetByName(Widget* root, const std::string& name) {
    return seek(root, [&](const Widget* w) { return w->getName() == name; });
}

Widget* seekWidgetByTag(Widget* root, int tag) {
    return seek(root, [&](const Widget* w) { return w->getTag() == tag; });
}

} // namespace eng::ui
