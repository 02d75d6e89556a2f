#include "TolvaTools/CVSRow.h"

#include "TolvaTools/CGameTools.h"

#include <climits>
#include <cmath>
#include <cstdlib>

std::istream& CVSRow::readNextRow(std::istream& in) {
    m_cells.clear();
    std::string line;
    if (!std::getline(in, line))
        return in;
    std::size_t start = 0;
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

int CVSRow::getInt(std::size_t col) const {
    return CGameTools::cellToInt(getString(col));
}

int CVSRow::getTruncatedDecimal(std::size_t col) const {
    const std::string cell = getString(col);
    const double value = std::strtod(cell.c_str(), nullptr);
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

std::vector<int> CVSRow::getIntList(std::size_t col, const std::string& sep) const {
    return CGameTools::StringSplit1(getString(col), sep);
}

std::vector<std::vector<int>> CVSRow::getPairList(std::size_t col) const {
    return CGameTools::StringSplit2(getString(col), "|", ":");
}

std::map<int, int> CVSRow::getIntMap(std::size_t col) const {
    std::map<int, int> map;
    for (const auto& pair : getPairList(col))
        map[pair[0]] = pair.size() > 1 ? pair[1] : -1;
    return map;
}
