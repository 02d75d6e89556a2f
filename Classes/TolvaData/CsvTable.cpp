/*
 * Parses a table's text into rows that remember the table name and their position.
 */
#include "TolvaData/CsvTable.h"

#include "TolvaTools/CFileOperate.h"
#include "engine/base/Log.h"

#include <sstream>

CsvTable CsvTable::read(const char* path, std::size_t columns) {
    const std::string text = CFileOperate::getInstance()->getFileString(path);
    if (text.empty())
        eng::log("table \"%s\" is missing or empty: no rows loaded", path ? path : "");
    return fromText(text, path ? path : "", columns);
}

CsvTable CsvTable::fromText(const std::string& text, const std::string& name, std::size_t columns) {
    CsvTable table;
    table.m_name = name;
    std::istringstream in(text);
    CVSRow row;
    // Consumes the header, so row 0 is the first data line.
    row.readNextRow(in);
    while (row.readNextRow(in)) {
        if (row.size() < columns)
            eng::log("table \"%s\": row %zu has %zu of %zu cells; the missing cells read as empty",
                     name.c_str(), table.m_rows.size(), row.size(), columns);
        // Taken before the push, the size equals this row's index. The push stores a copy, which
        // lets the loop reuse row.
        row.setSource(name, table.m_rows.size());
        table.m_rows.push_back(row);
    }
    return table;
}
