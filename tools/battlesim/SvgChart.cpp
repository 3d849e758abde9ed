/*
 * Builds line and bar charts as strings of SVG markup, one figure element per call, keeping no
 * state between calls. Both chart methods open the markup through the same helper and close it
 * themselves, writing axes first, then marks and, for lines, a legend. Ids, titles, labels and
 * series names are escaped on the way, whereas colours go into the markup as given.
 */
#include "SvgChart.h"

#include <algorithm>
#include <cmath>

#include "Utils/Utils.h"

namespace {

// The line chart's canvas and margins in pixels. They leave a plot area of 900 - 56 - 150 = 694 by
// 260 - 12 - 34 = 214. The bar chart shares only kTop.
constexpr int kWidth = 900;
constexpr int kHeight = 260;
constexpr int kLeft = 56;
constexpr int kRight = 150;  // room for the legend
constexpr int kTop = 12;
constexpr int kBottom = 34;

// Leaves the figure and svg elements open, so the caller has to append both end tags. The viewBox
// equals the pixel size, so one drawing unit is one pixel.
std::string figureStart(const std::string& id, const std::string& title, int width, int height) {
    return Utils::formatString("<figure class=\"chart\" id=\"%s\"><figcaption>%s</figcaption>"
                               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">",
                               SvgChart::escape(id).c_str(), SvgChart::escape(title).c_str(), width, height, width, height);
}

// A round upper end for the axis: 1, 2 or 5 times a power of ten.
double niceCeiling(double value) {
    if (value <= 0.0) return 1.0;
    // For 130 the power is 100 and the steps tried are 100 and 200, so the axis ends at 200; 700
    // is past 500 and gives 1000.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {1.0, 2.0, 5.0, 10.0})
        if (value <= step * power) return step * power;
    return 10.0 * power;
}

}  // namespace

// Each source character is handled once and the output is not scanned again, so the & of a fresh
// entity is not escaped a second time. Apostrophes pass unchanged, so attributes that hold escaped
// text need double quotes.
std::string SvgChart::escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string SvgChart::lines(const std::string& id, const std::string& title, const std::vector<std::string>& xLabels,
                            int labelEvery, const std::vector<Series>& series, double yMax, const char* yFormat) {
    double top = yMax;
    size_t count = xLabels.size();
    for (const Series& line : series) {
        count = std::max(count, line.values.size());
        for (double v : line.values)
            if (!std::isnan(v)) top = std::max(top, v);
    }
    // The axis ends at the asked maximum (100 %, 3 stars) unless a value goes past it.
    if (top > yMax) top = niceCeiling(top);
    const double plotW = kWidth - kLeft - kRight;
    const double plotH = kHeight - kTop - kBottom;
    // The first position lies on the left edge and the last on the right: with 5 positions, index
    // 1 is at 56 + 694 / 4 = 229.5. A lone position is centred, which also avoids a division by 0.
    auto x = [&](size_t i) { return kLeft + (count > 1 ? plotW * static_cast<double>(i) / (count - 1) : plotW / 2); };
    // SVG counts y downwards, so 0 lands at 226 and top at 12.
    auto y = [&](double v) { return kTop + plotH * (1.0 - v / top); };

    std::string svg = figureStart(id, title, kWidth, kHeight);
    svg += "<g class=\"axes\" font-size=\"11\" fill=\"#555\">";
    for (int tick = 0; tick <= 4; ++tick) {
        const double v = top * tick / 4.0;
        svg += Utils::formatString("<line x1=\"%d\" x2=\"%.1f\" y1=\"%.1f\" y2=\"%.1f\" stroke=\"#ddd\"/>", kLeft,
                                   kLeft + plotW, y(v), y(v));
        // yFormat receives a double, so it needs exactly one floating-point conversion.
        svg += Utils::formatString("<text x=\"%d\" y=\"%.1f\" text-anchor=\"end\">", kLeft - 6, y(v) + 4) +
               Utils::formatString(yFormat, v) + "</text>";
    }
    for (size_t i = 0; i < xLabels.size(); ++i) {
        // The last label is kept whatever its index: 10 labels with labelEvery 4 show 0, 4, 8 and
        // 9.
        if (labelEvery > 1 && i % labelEvery != 0 && i + 1 != xLabels.size()) continue;
        svg += Utils::formatString("<text x=\"%.1f\" y=\"%d\" text-anchor=\"middle\">%s</text>", x(i), kHeight - kBottom + 16,
                                   escape(xLabels[i]).c_str());
    }
    svg += "</g><g class=\"marks\">";
    for (size_t s = 0; s < series.size(); ++s) {
        const Series& line = series[s];
        std::string path;
        bool pen = false;
        int points = 0;
        for (size_t i = 0; i < line.values.size(); ++i) {
            // A NaN lifts the pen, so the next number starts with M and the gap stays open: 1,
            // NaN, 3, 4 gives M, M, L.
            if (std::isnan(line.values[i])) {
                pen = false;
                continue;
            }
            path += Utils::formatString("%s%.1f %.1f ", pen ? "L" : "M", x(i), y(line.values[i]));
            pen = true;
            ++points;
        }
        // A series of nothing but NaN adds no mark, though the legend below still lists it.
        if (points == 0) continue;
        svg += Utils::formatString("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"2\"><title>%s</title></path>",
                                   path.c_str(), line.color.c_str(), escape(line.name).c_str());
        // Single points (and every point of short series) are drawn as dots, so they show.
        if (points == 1 || line.values.size() <= 40) {
            for (size_t i = 0; i < line.values.size(); ++i) {
                if (std::isnan(line.values[i])) continue;
                svg += Utils::formatString("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"2.5\" fill=\"%s\"><title>%s %s: ", x(i),
                                           y(line.values[i]), line.color.c_str(), escape(line.name).c_str(),
                                           i < xLabels.size() ? escape(xLabels[i]).c_str() : "") +
                       Utils::formatString(yFormat, line.values[i]) + "</title></circle>";
            }
        }
    }
    svg += "</g><g class=\"legend\" font-size=\"12\">";
    for (size_t s = 0; s < series.size(); ++s) {
        const double ly = kTop + 14.0 + 18.0 * s;
        svg += Utils::formatString("<rect x=\"%d\" y=\"%.1f\" width=\"12\" height=\"12\" fill=\"%s\"/>"
                                   "<text x=\"%d\" y=\"%.1f\">%s</text>",
                                   kWidth - kRight + 14, ly - 10, series[s].color.c_str(), kWidth - kRight + 32, ly,
                                   escape(series[s].name).c_str());
    }
    svg += "</g></svg></figure>\n";
    return svg;
}

std::string SvgChart::bars(const std::string& id, const std::string& title, const std::vector<std::string>& labels,
                           const std::vector<double>& values, const std::string& color, const char* valueFormat) {
    constexpr int kRow = 16;
    constexpr int kLabel = 130;
    constexpr int kBarWidth = 250;
    const int height = kTop + kRow * static_cast<int>(labels.size()) + 8;
    const int width = kLabel + kBarWidth + 70;
    // Starts at 0, so when all values are 0 the bars get the fixed length 1 instead of a division
    // by 0.
    double top = 0.0;
    for (double v : values) top = std::max(top, v);
    std::string svg = figureStart(id, title, width, height);
    svg += "<g class=\"axes\" font-size=\"11\" fill=\"#333\">";
    for (size_t i = 0; i < labels.size(); ++i)
        svg += Utils::formatString("<text x=\"%d\" y=\"%zu\" text-anchor=\"end\">%s</text>", kLabel - 6,
                                   kTop + kRow * i + 11, escape(labels[i]).c_str());
    svg += "</g><g class=\"marks\" font-size=\"11\">";
    // Stops at the shorter list, so a label without a value keeps its text but gets no bar. The
    // largest value fills 250 pixels, half of it 125.
    for (size_t i = 0; i < labels.size() && i < values.size(); ++i) {
        // A zero still gets a sliver, so that the row reads as measured.
        const double length = top > 0.0 ? std::max(1.0, kBarWidth * values[i] / top) : 1.0;
        const std::string value = Utils::formatString(valueFormat, values[i]);
        svg += Utils::formatString("<rect x=\"%d\" y=\"%zu\" width=\"%.1f\" height=\"%d\" fill=\"%s\"><title>%s: %s</title></rect>",
                                   kLabel, kTop + kRow * i + 2, length, kRow - 4, color.c_str(), escape(labels[i]).c_str(),
                                   value.c_str());
        svg += Utils::formatString("<text x=\"%.1f\" y=\"%zu\" fill=\"#333\">%s</text>", kLabel + length + 4,
                                   kTop + kRow * i + 11, value.c_str());
    }
    svg += "</g></svg></figure>\n";
    return svg;
}
