#pragma once

#include <string>

namespace eng {

// A sound as the game names it, plus where it lives on disk. Backends load from fullPath and
// report by name, so logs and recorded requests read the same whatever the asset root is.
struct AudioAsset {
    std::string name;
    std::string fullPath;
};

} // namespace eng
