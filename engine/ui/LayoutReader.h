#pragma once
// Loads a layout file (docs/formats.md, "UI layouts") into a widget tree. The frame sets the layout
// names are loaded first; parsed files are kept until releaseCaches(), so screens built again and
// again (list rows, dialogs) read their file once.

#include "engine/ui/LayoutRoot.h"

#include <string>

namespace eng::ui {

class LayoutReader {
public:
    // The layout's root (a LayoutRoot), or null with an assertion report when the file is missing or
    // is not a layout. Bad parts inside a good file are logged and left out or defaulted.
    static Ptr<Widget> load(const std::string& path);
    // The animation player of a loaded layout's root; null for any other widget.
    static LayoutAnimation* animationsOf(Widget* root);
    // Forgets every parsed file (a screen is leaving).
    static void releaseCaches();
    static std::size_t cachedFileCount();
};

} // namespace eng::ui
