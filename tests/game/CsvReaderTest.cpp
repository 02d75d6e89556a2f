/*
 * Pins down how CSV text becomes rows, cells and numbers, working from the lowest layer up. The
 * first tests feed lines to the row splitter, the next cover the helpers that cut a cell into
 * pieces and turn them into integers, and later ones reach the same parsing through a row's typed
 * getters. The table tests then add header removal, column counts and log messages, which a
 * fixture captures by swapping the process's log sink. Most cases sit in small tables of input and
 * expected result, with the input streamed into the failure message.
 */
#include "TolvaData/CsvTable.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CVSRow.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

using Cells = std::vector<std::string>;

struct RowCase {
    const char* line;
    Cells cells;
};

TEST(CVSRow, SplitsEveryCommaWithoutQuoting) {
    // A trailing comma ends the last cell and does not open another, so "a,b," has two cells and
    // "a,," has two, the second empty. Quotes are ordinary characters, and spaces and a carriage
    // return stay in their cell.
    const RowCase cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b"}},
        {"a,,", {"a", ""}},
        {",a", {"", "a"}},
        {",", {""}},
        {"", {}},
        {" a , b ", {" a ", " b "}},
        {"\"x,y\"", {"\"x", "y\""}},
        {"a,b\r", {"a", "b\r"}},
        {"a,\r", {"a", "\r"}},
        {"第1关,吸血鬼之血", {"第1关", "吸血鬼之血"}},
    };
    for (const auto& c : cases) {
        // The added newline gives the "" case a blank line to read; with no characters at all the
        // read would fail.
        std::istringstream in(std::string(c.line) + "\n");
        CVSRow row;
        ASSERT_TRUE(row.readNextRow(in)) << c.line;
        EXPECT_EQ(row.cells(), c.cells) << c.line;
    }
}

TEST(CVSRow, ReadsLineByLineUntilTheStreamFails) {
    std::istringstream in("h1,h2\n1,2\n\n3,4");
    CVSRow row;
    ASSERT_TRUE(row.readNextRow(in));
    EXPECT_EQ(row.cells(), (Cells{"h1", "h2"}));
    ASSERT_TRUE(row.readNextRow(in));
    EXPECT_EQ(row.cells(), (Cells{"1", "2"}));
    ASSERT_TRUE(row.readNextRow(in));
    // A blank line is a successful read with no cells, so a size of 0 must not be taken as the end
    // of input.
    EXPECT_EQ(row.size(), 0u);
    // A last line without a newline is still a row.
    ASSERT_TRUE(row.readNextRow(in));
    EXPECT_EQ(row.cells(), (Cells{"3", "4"}));
    EXPECT_FALSE(row.readNextRow(in));
    // The failed read also clears the row, so the cells 3 and 4 do not linger.
    EXPECT_EQ(row.size(), 0u);
}

struct SplitCase {
    const char* text;
    const char* sep;
    Cells pieces;
};

TEST(CGameToolsSplit, KeepsEmptyPiecesAndNeverLoops) {
    // Unlike the row splitter, a trailing separator here yields a final empty piece, and empty
    // text yields one empty piece. Matching runs left to right without overlap, so "a:::b" on "::"
    // leaves ":b". An empty separator returns the text whole.
    const SplitCase cases[] = {
        {"a|b", "|", {"a", "b"}},      {"", "|", {""}},
        {"a||b", "|", {"a", "", "b"}}, {"a|", "|", {"a", ""}},
        {"|", "|", {"", ""}},          {"abc", "|", {"abc"}},
        {"a::b", "::", {"a", "b"}},    {"a:::b", "::", {"a", ":b"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CGameTools::split(c.text, c.sep), c.pieces) << '"' << c.text << "\" on \"" << c.sep << '"';
}

struct IntCase {
    const char* cell;
    int value;
};

TEST(CGameToolsSplit, CellNumbersAreTheirLeadingDecimalPrefix) {
    // Leading blanks and one sign are accepted, then digits up to the first other character. No
    // digits gives 0, as in "- 5", where a space follows the sign, and values out of range clamp
    // to the int limits.
    const IntCase cases[] = {
        {"12", 12},
        {"  7", 7},
        {"\t-8x", -8},
        {"+4", 4},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"1.9", 1},
        {"5\r", 5},
        {"- 5", 0},
        {"0x1F", 0},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CGameTools::cellToInt(c.cell), c.value) << '"' << c.cell << '"';
}

TEST(CGameToolsSplit, ListsOfCellNumbers) {
    // The empty piece after the last separator counts as a 0, so the list has three entries.
    EXPECT_EQ(CGameTools::StringSplit1("1|2|", "|"), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(CGameTools::StringSplit1("", "|"), (std::vector<int>{0}));
    EXPECT_EQ(CGameTools::StringSplit1("3|x|-4", "|"), (std::vector<int>{3, 0, -4}));
    EXPECT_EQ(CGameTools::StringSplit1("18:2\r", ":"), (std::vector<int>{18, 2}));

    using Pairs = std::vector<std::vector<int>>;
    // The first separator cuts the groups and the second cuts the numbers inside each. Groups may
    // differ in length, and empty text still gives one group holding a 0.
    EXPECT_EQ(CGameTools::StringSplit2("3:5|7", "|", ":"), (Pairs{{3, 5}, {7}}));
    EXPECT_EQ(CGameTools::StringSplit2("", "|", ":"), (Pairs{{0}}));
    EXPECT_EQ(CGameTools::StringSplit2("1:2:3|", "|", ":"), (Pairs{{1, 2, 3}, {0}}));
}

CVSRow rowOf(const std::string& line) {
    std::istringstream in(line);
    CVSRow row;
    row.readNextRow(in);
    return row;
}

TEST(CVSRowCells, PairCellsAsMaps) {
    using Map = std::map<int, int>;
    // A key without a value maps to -1. Below, a repeated key keeps its last value and a third
    // number in a group is ignored.
    EXPECT_EQ(rowOf("3:5|7").getIntMap(0), (Map{{3, 5}, {7, -1}}));
    // "x," has only one cell, so index 1 lies past the row and reads as empty text: key 0, value
    // -1.
    EXPECT_EQ(rowOf("x,").getIntMap(1), (Map{{0, -1}}));
    EXPECT_EQ(rowOf("1:2|1:4").getIntMap(0), (Map{{1, 4}}));
    EXPECT_EQ(rowOf("2:9:9").getIntMap(0), (Map{{2, 9}}));
}

TEST(CVSRowCells, DecimalCellsTruncateTowardZero) {
    // Exponents count here, so "1e3" is 1000, whereas the plain integer rule would stop at the "e"
    // and give 1.
    const IntCase cases[] = {
        {"12.9", 12}, {"-3.7", -3},      {" 7.5", 7},        {"", 0},        {"abc", 0}, {"1e3", 1000},
        {"nan", 0},   {"1e30", INT_MAX}, {"-1e30", INT_MIN}, {"12.9\r", 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowOf(std::string("x,") + c.cell).getTruncatedDecimal(1), c.value) << '"' << c.cell << '"';
}

TEST(CVSRowCells, CellsPastTheRowReadAsEmpty) {
    const CVSRow row = rowOf("5,name");
    EXPECT_EQ(row.getString(2), "");
    EXPECT_EQ(row.getInt(7), 0);
    // Empty text still splits into one piece, so a missing cell gives a list with one 0, not an
    // empty list.
    EXPECT_EQ(row.getIntList(3, "|"), (std::vector<int>{0}));
    EXPECT_EQ(row.getPairList(3), (std::vector<std::vector<int>>{{0}}));
    EXPECT_EQ(row.getTruncatedDecimal(3), 0);
}

class CsvTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so the previous one is kept and must be put back before
        // the fixture is destroyed.
        m_oldSink = eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override { eng::setLogSink(m_oldSink); }
    bool logged(const std::string& part) const {
        for (const auto& line : m_log) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }
    std::vector<std::string> m_log;
    eng::LogSink m_oldSink;
};

TEST_F(CsvTableTest, TheHeaderLineIsDropped) {
    EXPECT_TRUE(CsvTable::fromText("id,name\n", "t.csv", 2).rows().empty());
    EXPECT_TRUE(CsvTable::fromText("id,name", "t.csv", 2).rows().empty());
    EXPECT_TRUE(CsvTable::fromText("", "t.csv", 2).rows().empty());
    const CsvTable table = CsvTable::fromText("id,name\n0,a\n1,b", "t.csv", 2);
    ASSERT_EQ(table.rows().size(), 2u);
    EXPECT_EQ(table.rows()[1].cells(), (Cells{"1", "b"}));
    // Text with a header only, or no text at all, is not reported by fromText.
    EXPECT_TRUE(m_log.empty());
}

TEST_F(CsvTableTest, WindowsLineEndsStayInTheLastCell) {
    const CsvTable table = CsvTable::fromText("id,file\r\n0,bgm\r\n1,hit\r\n", "t.csv", 2);
    ASSERT_EQ(table.rows().size(), 2u);
    // String cells keep the carriage return, so a file name in the last column carries it; number
    // cells stop before it.
    EXPECT_EQ(table.rows()[0].getString(1), "bgm\r");
    EXPECT_EQ(table.rows()[1].getInt(0), 1);
    EXPECT_EQ(rowOf("0,12\r").getInt(1), 12);
}

TEST_F(CsvTableTest, ShortAndBlankRowsAreKeptAndLogged) {
    const CsvTable table = CsvTable::fromText("a,b,c\n0,x\n\n2,y,z\n", "Info/Short.csv", 3);
    // The blank line keeps its place as row 1, so "2,y,z" is still found at index 2. Row numbers
    // in the log start at 0 after the header.
    ASSERT_EQ(table.rows().size(), 3u);
    EXPECT_EQ(table.rows()[0].getString(2), "");
    EXPECT_EQ(table.rows()[1].size(), 0u);
    ASSERT_EQ(m_log.size(), 2u);
    EXPECT_NE(m_log[0].find("\"Info/Short.csv\": row 0 has 2 of 3 cells"), std::string::npos) << m_log[0];
    EXPECT_NE(m_log[1].find("row 1 has 0 of 3 cells"), std::string::npos) << m_log[1];
}

TEST_F(CsvTableTest, ANonNumberInANumberColumnIsLoggedOncePerCell) {
    const CsvTable table =
        CsvTable::fromText("id,n,list,pairs\n0,5x,1|a,3:5\n1,,2|3,7:b|2\nx,7,4,1:1\r\n", "Info/Bad.csv", 4);
    ASSERT_EQ(table.rows().size(), 3u);
    // Each row has its four cells, so loading logs nothing; bad numbers are reported only when a
    // getter reads them.
    ASSERT_TRUE(m_log.empty());
    std::vector<int> numbers;
    for (const CVSRow& row : table.rows()) {
        numbers.push_back(row.getInt(0));
        numbers.push_back(row.getInt(1));
        numbers.push_back(static_cast<int>(row.getIntList(2, "|").size()));
        numbers.push_back(static_cast<int>(row.getPairList(3).size()));
    }
    // The values are the rules' leading digits as before; only the bad cells are told.
    EXPECT_EQ(numbers, (std::vector<int>{0, 5, 2, 1, 1, 0, 2, 2, 0, 7, 1, 1}));
    // Four of the twelve cells are reported, in reading order. The empty cell in row 1 reads as 0
    // silently, and the carriage return after "1:1" is not an error either.
    ASSERT_EQ(m_log.size(), 4u);
    EXPECT_NE(m_log[0].find("\"Info/Bad.csv\": row 0, column 1: \"5x\" is not a number"), std::string::npos)
        << m_log[0];
    EXPECT_NE(m_log[1].find("row 0, column 2: \"1|a\""), std::string::npos) << m_log[1];
    EXPECT_NE(m_log[2].find("row 1, column 3: \"7:b|2\""), std::string::npos) << m_log[2];
    EXPECT_NE(m_log[3].find("row 2, column 0: \"x\""), std::string::npos) << m_log[3];
}

TEST_F(CsvTableTest, AMissingFileIsAnEmptyTableAndALogLine) {
    auto& files = eng::FileUtils::instance();
    const std::string oldRoot = files.assetRoot();
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("tolva-csv-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    files.setAssetRoot(dir.string());
    const CsvTable table = CsvTable::read("Info/Nothing.csv", 4);
    // The asset root belongs to a shared instance, so it is restored for the tests that follow.
    files.setAssetRoot(oldRoot);
    std::filesystem::remove_all(dir);

    EXPECT_TRUE(table.rows().empty());
    EXPECT_EQ(table.name(), "Info/Nothing.csv");
    EXPECT_TRUE(logged("\"Info/Nothing.csv\" is missing or empty"));
}

} // namespace
