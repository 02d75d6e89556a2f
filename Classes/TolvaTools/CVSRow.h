#pragma once
// One row of a comma-separated table and the typed reads of its cells.

#include <istream>
#include <map>
#include <string>
#include <vector>

class CVSRow {
public:
    // Reads the next line (its newline dropped) and splits it on every comma: no quoting, empty cells
    // between commas kept, no cell after a final comma, no cell at all for an empty line. The stream's
    // failure state tells that no line was left.
    std::istream& readNextRow(std::istream& in);

    std::size_t size() const { return m_cells.size(); }
    // Where the row comes from: the number reads then log each cell that is not a number.
    void setSource(const std::string& table, std::size_t row) {
        m_table = table;
        m_row = row;
    }
    const std::vector<std::string>& cells() const { return m_cells; }

    // Cells past the end of the row read as empty. A number read of a cell that holds something else
    // than whole numbers gives their leading part (0 for none), with a log line naming the cell.
    std::string getString(std::size_t col) const;
    int getInt(std::size_t col) const;
    // A decimal number truncated toward zero; saturated at the int range.
    int getTruncatedDecimal(std::size_t col) const;
    std::vector<int> getIntList(std::size_t col, const std::string& sep) const;
    // Pieces on "|", each split on ":".
    std::vector<std::vector<int>> getPairList(std::size_t col) const;
    // A pair list as key to value; a piece with a single number maps it to -1, a later piece wins.
    std::map<int, int> getIntMap(std::size_t col) const;

private:
    // Logs the cell when a piece of it (split on any of `seps`; the whole cell for none) is not a number.
    void checkNumbers(std::size_t col, const std::string& seps) const;

    std::vector<std::string> m_cells;
    std::string m_table;
    std::size_t m_row = 0;
};
