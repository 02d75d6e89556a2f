#pragma once
// One row of "Info/ShopInfo.csv". Models own their records and take them as std::unique_ptr.

#include <string>
#include <vector>

struct _ShopInfo {
    int id = 0;
    int kind = 0;
    std::string name;
    int tab = 0;
    std::string text;
    std::string text2;
    std::string icon;
    // Pairs item : amount granted when bought.
    std::vector<std::vector<int>> contents;
    int value1 = 0;
    // Vampire blood (item 2); the cell may hold a decimal, truncated.
    int price = 0;
};
