#pragma once
// One row of "Info/MonsterInfo.csv". `hp`, `atk`, `level` and `dead` are the running battle's state;
// `maxHP` never changes after loading.

#include <string>

struct _MonsterInfo {
    int id = 0;
    int kind = 0;
    std::string name;
    int value1 = 0;
    int hp = 0;
    int maxHP = 0;
    int atk = 0;
    int value2 = 0;
    int value3 = 0;
    int value4 = 0;
    int value5 = 0;
    // Row of "Info/MonsterPathInfo.csv".
    int pathId = 0;
    std::string icon;
    int atkTime = 0;
    int level = 0;
    bool dead = false;
};
