#pragma once
// Finding widgets in a tree by name or tag: depth-first, the root itself included, first match wins.

#include "engine/ui/Widget.h"

#include <string>

namespace eng::ui {

Widget* seekWidgetByName(Widget* root, const std::string& name);
Widget* seekWidgetByTag(Widget* root, int tag);

// The named widget when it is of the wanted kind, else null.
template <class T> T* seekWidget(Widget* root, const std::string& name) {
    return dynamic_cast<T*>(seekWidgetByName(root, name));
}

} // namespace eng::ui
