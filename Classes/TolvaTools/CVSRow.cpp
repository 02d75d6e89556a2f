/*
 * Cuts a line into text cells and converts them to numbers only when they are read. The integer
 * reads first let checkNumbers log a malformed cell, then convert through CGameTools; the check
 * never alters the result. getIntMap builds on getPairList, while getTruncatedDecimal parses by
 * itself and logs nothing.
 */
#include "TolvaTools/CVSRow.h"

#include "TolvaTools/CGameTools.h"
#include "engine/base/Log.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

std::istream& CVSRow::readNextRow(std::istream& in) {
    // Cleared before reading, so a failed read leaves an empty row and not the previous one.
    m_cells.clear();
    std::string line;
    if (!std::getline(in, line))
        return in;
    std::size_t start = 0;
    // After a final comma start equals the line's length and the loop ends: "a,,b," gives "a", ""
    // and "b".
    while (start < line.size()) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string::npos) {
            m_cells.push_back(line.substr(start));
            break;
        }
        m_cells.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    return in;
}

std::string CVSRow::getString(std::size_t col) const {
    return col < m_cells.size() ? m_cells[col] : std::string();
}

namespace {
// An empty piece reads as 0 by the table rules and is no fault; a number may have blanks before it and
// the carriage return of a Windows line end after it.
bool isWholeNumber(const std::string& piece) {
    std::size_t i = piece.find_first_not_of(" \t");
    if (i == std::string::npos)
        return true;
    if (piece[i] == '+' || piece[i] == '-')
        ++i;
    const std::size_t digits = i;
    while (i < piece.size() && std::isdigit(static_cast<unsigned char>(piece[i])))
        ++i;
    // At least one digit is required, so " -12\r" passes while "-" and "12x" do not.
    return i > digits && (i == piece.size() || piece.substr(i) == "\r");
}
} // namespace

void CVSRow::checkNumbers(std::size_t col, const std::string& seps) const {
    // Without a table name from setSource there is nothing to report against, so the check is
    // skipped.
    if (m_table.empty())
        return;
    const std::string cell = getString(col);
    std::size_t start = 0;
    while (true) {
        // Empty seps match nothing, which makes the whole cell one piece. The first bad piece ends
        // the check, so one read logs a cell at most once.
        const std::size_t end = cell.find_first_of(seps, start);
        if (!isWholeNumber(cell.substr(start, end == std::string::npos ? std::string::npos : end - start))) {
            eng::log("table \"%s\": row %zu, column %zu: \"%s\" is not a number; its leading digits are read",
                     m_table.c_str(), m_row, col, cell.c_str());
            return;
        }
        if (end == std::string::npos)
            return;
        start = end + 1;
    }
}

int CVSRow::getInt(std::size_t col) const {
    checkNumbers(col, "");
    return CGameTools::cellToInt(getString(col));
}

int CVSRow::getTruncatedDecimal(std::size_t col) const {
    const std::string cell = getString(col);
    const double value = std::strtod(cell.c_str(), nullptr);
    if (std::isnan(value))
        return 0;
    // Converting a double outside the int range is undefined, so NaN and both ends are handled
    // before the cast.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

std::vector<int> CVSRow::getIntList(std::size_t col, const std::string& sep) const {
    checkNumbers(col, sep);
    return CGameTools::StringSplit1(getString(col), sep);
}

std::vector<std::vector<int>> CVSRow::getPairList(std::size_t col) const {
    checkNumbers(col, "|:");
    return CGameTools::StringSplit2(getString(col), "|", ":");
}

std::map<int, int> CVSRow::getIntMap(std::size_t col) const {
    std::map<int, int> map;
    // Each piece holds at least one number, so pair[0] exists. "1:5|2" gives {1: 5, 2: -1}, and an
    // empty cell gives {0: -1}, not an empty map.
    for (const auto& pair : getPairList(col))
        map[pair[0]] = pair.size() > 1 ? pair[1] : -1;
    return map;
}
