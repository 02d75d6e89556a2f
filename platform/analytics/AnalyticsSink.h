#pragma once
// Where the game's analytics reports go: one call per report, with its operation name and arguments.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void record(const std::string& operation, const nlohmann::json& arguments) = 0;
};

// Appends one JSON object a line ({"op", "args", "at"}) to a file; the desktop's sink.
class JsonLinesSink : public AnalyticsSink {
public:
    explicit JsonLinesSink(std::string path) : m_path(std::move(path)) {}
    void record(const std::string& operation, const nlohmann::json& arguments) override;

private:
    std::string m_path;
    bool m_reported = false;
};

// Keeps every report, for tests.
class RecordingSink : public AnalyticsSink {
public:
    struct Report {
        std::string operation;
        nlohmann::json arguments;
    };
    void record(const std::string& operation, const nlohmann::json& arguments) override {
        m_reports.push_back({operation, arguments});
    }
    const std::vector<Report>& reports() const { return m_reports; }

private:
    std::vector<Report> m_reports;
};
