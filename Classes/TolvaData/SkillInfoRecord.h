#pragma once
// One row of "Info/SkillInfo.csv": one level of one skill. Models own their records and take them as
// std::unique_ptr.

#include <string>

struct _SkillInfo {
    int id = 0;
    int kind = 0;
    std::string name;
    std::string desc;
    std::string text2;
    int level = 0;
    int power = 0;
    int amount = 0;
    int energyCost = 0;
    int upgradeItem = 0;
    int upgradeCost = 0;
    std::string smallIcon;
    int value1 = 0;
    int value2 = 0;
    int recolourCount = 0;
    std::string icon;
    int value3 = 0;
};
