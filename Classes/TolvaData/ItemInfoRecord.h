#pragma once
// One row of "Info/ItemInfo.csv". Models own their records and take them as std::unique_ptr.

#include <map>
#include <string>

struct _ItemInfo {
    int id = 0;
    int kind = 0;
    std::string name;
    std::string text;
    int itemType = 0;
    // Key to value; a piece of the cell with one number maps it to -1.
    std::map<int, int> params;
    int value1 = 0;
    int value2 = 0;
    std::string icon;
    std::string text2;
    // -1: never offered on the preparation screen.
    int showOrder = 0;
    int grade = 0;
    bool flag = false;
    // Number owned, from "iCount%d".
    int count = 0;
};
