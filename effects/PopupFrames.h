#pragma once
// The frame set of the combo popup and the praise banner, put into the frame cache on first use.

#include <string>

class PopupFrames {
public:
    static constexpr const char* kFrameSet = "Res/UI/battle_popups.plist";
    // False (with the cache's report) when the set cannot be read.
    static bool load();
};
