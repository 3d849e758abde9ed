#pragma once
#include <string>

struct ReportData;

// The report as one self-contained HTML page ("report.html"): the win-rate table by tier, win
// rate, battle length, stars, distinct battles and the reference player's level by chapter, the
// crusade ladders, the heroes' damage, deaths and win share, and the course of one battle per
// tier. Charts are inline SVG; the page's only script is its own, inline, which checks that every
// chart was drawn and says so at the bottom of the page.
class ReportPage {
public:
    static std::string html(const ReportData& data);
    static bool write(const std::string& dir, const ReportData& data, std::string& error);
};
