#pragma once
// One row of "Info/PlayerGuideInfo.csv": one tutorial step. Models own their records and take them as
// std::unique_ptr.

#include <string>

struct _PlayerGuideInfo {
    int id = 0;
    int kind = 0;
    // -1 ends the chain.
    int nextIndex = 0;
    int guideKind = 0;
    int portrait = 0;
    int side = 0;
    std::string text;
    int focusX = 0;
    int focusY = 0;
    int diameter = 0;
    int width = 0;
    int height = 0;
    int shape = 0;
    int shield = 0;
    // Saved as "playerGuideFinish%d".
    bool guideOn = false;
    bool guideStart = false;
};
