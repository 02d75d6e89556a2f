#pragma once
// Access to the records a model owns, looked up by row position.

#include "engine/base/Log.h"

#include <memory>
#include <string>
#include <vector>

// The records in table order, still owned by the model.
template <class Record>
std::vector<Record*> recordPointers(const std::vector<std::unique_ptr<Record>>& records) {
    std::vector<Record*> list;
    list.reserve(records.size());
    for (const auto& record : records)
        list.push_back(record.get());
    return list;
}

// True the first time a missing row of a table is asked for in this run: a table that lacks a row is
// asked for it every frame, and one report says it.
bool firstMissingRowReport(const char* table, int row);

// Null, with an assertion report naming the table (once per row), for a row the table does not have.
template <class Record>
Record* recordAt(const std::vector<std::unique_ptr<Record>>& records, int row, const char* table) {
    if (row < 0 || row >= static_cast<int>(records.size())) {
        if (firstMissingRowReport(table, row))
            eng::assertReport(std::string("no row ") + std::to_string(row) + " in the " + table + " table",
                              __FILE__, __func__, __LINE__);
        return nullptr;
    }
    return records[row].get();
}
