#pragma once
#include <string>

#include <json/json.h>

#include "engine/ui/LayoutDocument.h"

namespace eng::ui {

// The sane range of every value a layout file may hold (assets/layouts/FORMAT.md, "Limits"). One
// check serves the compiler and the game's reader, so a file that compiles is a file that loads.
constexpr int kLayoutMaxDepth = 64;           // records and nested values together, as the binary form holds
constexpr double kLayoutMaxSize = 16384;      // points: widths, heights, inner sizes, design size
constexpr double kLayoutMaxTextArea = 4096;   // points: a label's wrap box
constexpr double kLayoutMaxFontSize = 256;    // points
constexpr double kLayoutMaxPosition = 100000; // points, either way
constexpr double kLayoutMaxScale = 1000;      // either way

// What is wrong with one value: the widget (its name, else its class and place), the field and why.
struct LayoutProblem {
    std::string widget;
    std::string field;
    std::string why;
    // "widget "btn_ok" (Button): field "fontSize": 20000 is not within 1..256"
    std::string describe() const;
};

// The first value of the record (its own options, not its children) out of type or range; false
// when there is none.
bool findRecordProblem(const LayoutRecord& record, const std::string& place, LayoutProblem& problem);
// A design size out of range (a binary file holds any float there).
bool findDesignSizeProblem(const LayoutDocument& doc, LayoutProblem& problem);
// The first problem anywhere in the document: its own fields, every record, the nesting depth.
bool findDocumentProblem(const LayoutDocument& doc, LayoutProblem& problem);

// How deep a value nests (a scalar is 0, an array or object one more than its deepest member).
int layoutValueDepth(const Json::Value& value);

}  // namespace eng::ui
