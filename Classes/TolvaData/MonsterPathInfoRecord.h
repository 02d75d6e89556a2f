#pragma once
// One row of "Info/MonsterPathInfo.csv": the skeleton files of a monster, used as written.

#include <string>

struct _MonsterPathInfo {
    int id = 0;
    int kind = 0;
    std::string skeletonFile;
    std::string atlasFile;
};
