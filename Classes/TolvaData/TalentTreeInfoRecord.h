#pragma once
// One row of "Info/TalentTreeInfo.csv"; the row number is the `_TalentID`. Models own their records and
// take them as std::unique_ptr.

#include <string>
#include <vector>

struct _TalentTreeInfo {
    int id = 0;
    int kind = 0;
    std::string name;
    std::string desc;
    int value1 = 0;
    int value2 = 0;
    int effect1 = 0;
    int effect2 = 0;
    int effect3 = 0;
    // -1: no star condition.
    int starNeed = 0;
    // Item : amount; a first number of -1 means no item condition.
    std::vector<int> itemNeed;
    std::string image;
    // The unlit icon carries the prefix "g_".
    std::string icon;
    int layout = 0;
    // From "TalentOn%d".
    bool on = false;
    // From "TalentPaid%d": the item requirement was paid.
    bool paid = false;
};
