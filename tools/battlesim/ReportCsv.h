#pragma once
#include <string>
#include <vector>

#include <json/json.h>

struct ReportData;

// The numbers of the report page as CSV files beside it: "rows.csv" (one line per chapter and
// crusade step), "tiers.csv", "heroes.csv", "timelines.csv" and "battles.csv" (one line per battle).
class ReportCsv {
public:
    // battles: each battle's JSON in job order. False with a message when a file cannot be written.
    static bool write(const std::string& dir, const ReportData& data, const std::vector<Json::Value>& battles,
                      std::string& error);
};
