#pragma once
// Texts the menu's screens write over their layouts' text widgets: a system-font label in the screens'
// brown, laid over the emptied widget at its font size and in its box. No outline: the label draws an
// outline opaque whatever its alpha, and on wrapped lines out of step with the text.

#include "engine/text/Label.h"
#include "engine/ui/Text.h"

#include <string>

namespace ScreenText {

// Replaces the label written before; nothing happens without a widget.
void write(eng::ui::Text* widget, const std::string& text, eng::TextHAlignment align);
void clear(eng::ui::Text* widget);
// What write() put there, empty when nothing was written.
std::string read(const eng::ui::Text* widget);

} // namespace ScreenText
