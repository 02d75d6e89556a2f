#pragma once
// Where a widget's picture comes from: an image file, or a named frame of a loaded frame set.

#include "engine/sprite/SpriteFrame.h"

#include <string>

namespace eng::ui {

enum class TextureResType { File, Frame };

// The whole picture as one frame; null (reported) when it cannot be found, null silently for "".
Ptr<SpriteFrame> loadImageFrame(const std::string& name, TextureResType type);

} // namespace eng::ui
