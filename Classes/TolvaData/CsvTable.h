#pragma once
// The rows of one configuration table, its header line dropped.

#include "TolvaTools/CVSRow.h"

#include <memory>
#include <string>
#include <vector>

class CsvTable {
public:
    // Reads the asset file; a missing or empty file gives no rows and a log line. Rows with fewer than
    // `columns` cells are logged; their missing cells read as empty.
    static CsvTable read(const char* path, std::size_t columns);
    static CsvTable fromText(const std::string& text, const std::string& name, std::size_t columns);

    const std::string& name() const { return m_name; }
    const std::vector<CVSRow>& rows() const { return m_rows; }

    // One zero-filled record per row, filled by position.
    template <class Record>
    std::vector<std::unique_ptr<Record>> makeRecords(void (*fill)(Record&, const CVSRow&)) const {
        std::vector<std::unique_ptr<Record>> records;
        records.reserve(m_rows.size());
        for (const auto& row : m_rows) {
            auto record = std::make_unique<Record>();
            fill(*record, row);
            records.push_back(std::move(record));
        }
        return records;
    }

    // Hands the records to the model in table order; returns how many there were.
    template <class Record, class Model>
    std::size_t handRecords(void (*fill)(Record&, const CVSRow&), Model* model,
                            void (Model::*add)(std::unique_ptr<Record>)) const {
        auto records = makeRecords(fill);
        for (auto& record : records)
            (model->*add)(std::move(record));
        return records.size();
    }

private:
    std::string m_name;
    std::vector<CVSRow> m_rows;
};
