#pragma once
// One row of "Info/MusicInfo.csv". Models own their records and take them as std::unique_ptr.

#include <string>

struct _MusicInfo {
    int id = 0;
    int kind = 0;
    // File name or name pattern; the audio manager builds the path.
    std::string file;
};
