#pragma once
#include <string>
#include <vector>

// Charts as inline SVG for the report page: no script, no outside file. Every chart is a
// <figure class="chart"> whose drawn data sit in one <g class="marks">, so a reader (or the
// page's own check) can tell an empty chart from a drawn one.
class SvgChart {
public:
    struct Series {
        std::string name;
        std::string color;
        std::vector<double> values;  // one per x position; NaN leaves a gap
    };

    // Lines over x positions 0..n-1, labelled below every labelEvery-th position; the y axis runs
    // from 0 to yMax, or to a round number past the largest value when one is above yMax; its
    // ticks are formatted with yFormat ("%.0f%%").
    static std::string lines(const std::string& id, const std::string& title, const std::vector<std::string>& xLabels,
                             int labelEvery, const std::vector<Series>& series, double yMax, const char* yFormat);
    // Horizontal bars, one per label, longest first as given; values printed beside them.
    static std::string bars(const std::string& id, const std::string& title, const std::vector<std::string>& labels,
                            const std::vector<double>& values, const std::string& color, const char* valueFormat);

    static std::string escape(const std::string& text);
};
