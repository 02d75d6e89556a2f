/*
 * Remembers each table and row pair, so repeated requests return false.
 */
#include "TolvaData/RecordList.h"

#include <set>
#include <utility>

bool firstMissingRowReport(const char* table, int row) {
    static std::set<std::pair<std::string, int>> reported;
    return reported.emplace(table, row).second;
}
