#pragma once
// One row of "Info/PlayerInfo.csv": one hero level. Models own their records and take them as
// std::unique_ptr.

struct _PlayerInfo {
    int id = 0;
    int kind = 0;
    int level = 0;
    int maxHP = 0;
    int baseAtk = 0;
    int expToNext = 0;
};
