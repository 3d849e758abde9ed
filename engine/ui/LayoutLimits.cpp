/*
 * Checks a parsed layout document against fixed types and ranges and describes the first value
 * that breaks them. findDocumentProblem takes the design size first, then walks the widget tree
 * from the root, parents before children; at each record the options are matched by key against
 * kRules, and then their nesting is measured. Each finder returns true for a problem and fills the
 * LayoutProblem only then, so the first true ends the search and travels up unchanged.
 */
#include "engine/ui/LayoutLimits.h"

#include <climits>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace eng::ui {

namespace {

enum class Kind { Text, Bool, Number, Int };

// min and max are inclusive and read only for Number and Int, so the Text and Bool rows leave them
// at 0.
struct Rule {
    const char* key;
    Kind kind;
    double min = 0;
    double max = 0;
};

// Held as doubles so that one comparison serves both numeric kinds; a double represents each
// 32-bit int exactly, so the ends of the range are not rounded.
constexpr double kIntMin = INT_MIN;
constexpr double kIntMax = INT_MAX;

// A key means the same in every kind that has it; keys not listed here are the editor's own and
// are kept but not read.
const Rule kRules[] = {
    {"name", Kind::Text}, {"text", Kind::Text}, {"fontName", Kind::Text}, {"fileName", Kind::Text},
    {"normal", Kind::Text}, {"pressed", Kind::Text}, {"disabled", Kind::Text}, {"backGroundImage", Kind::Text},
    {"texture", Kind::Text}, {"barFileName", Kind::Text}, {"progressBarFileName", Kind::Text},
    {"ballNormal", Kind::Text}, {"ballPressed", Kind::Text}, {"ballDisabled", Kind::Text},
    {"placeHolder", Kind::Text}, {"stringValue", Kind::Text}, {"charMapFile", Kind::Text},
    {"startCharMap", Kind::Text}, {"backGroundBox", Kind::Text}, {"backGroundBoxSelected", Kind::Text},
    {"frontCross", Kind::Text}, {"backGroundBoxDisabled", Kind::Text}, {"frontCrossDisabled", Kind::Text},

    {"flipX", Kind::Bool}, {"flipY", Kind::Bool}, {"visible", Kind::Bool}, {"touchAble", Kind::Bool},
    {"backGroundScale9Enable", Kind::Bool}, {"clipAble", Kind::Bool}, {"scale9Enable", Kind::Bool},
    {"bounceEnable", Kind::Bool}, {"maxLengthEnable", Kind::Bool}, {"passwordEnable", Kind::Bool},
    {"selectedState", Kind::Bool},

    {"x", Kind::Number, -kLayoutMaxPosition, kLayoutMaxPosition},
    {"y", Kind::Number, -kLayoutMaxPosition, kLayoutMaxPosition},
    {"width", Kind::Number, 0, kLayoutMaxSize}, {"height", Kind::Number, 0, kLayoutMaxSize},
    {"innerWidth", Kind::Number, 0, kLayoutMaxSize}, {"innerHeight", Kind::Number, 0, kLayoutMaxSize},
    {"capInsetsX", Kind::Number, 0, kLayoutMaxSize}, {"capInsetsY", Kind::Number, 0, kLayoutMaxSize},
    {"capInsetsWidth", Kind::Number, 0, kLayoutMaxSize}, {"capInsetsHeight", Kind::Number, 0, kLayoutMaxSize},
    {"itemMargin", Kind::Number, 0, kLayoutMaxSize},
    {"itemWidth", Kind::Number, 0, kLayoutMaxTextArea}, {"itemHeight", Kind::Number, 0, kLayoutMaxTextArea},
    {"areaWidth", Kind::Number, 0, kLayoutMaxTextArea}, {"areaHeight", Kind::Number, 0, kLayoutMaxTextArea},
    {"fontSize", Kind::Number, 1, kLayoutMaxFontSize},
    {"anchorPointX", Kind::Number, -kLayoutMaxScale, kLayoutMaxScale},
    {"anchorPointY", Kind::Number, -kLayoutMaxScale, kLayoutMaxScale},
    {"scaleX", Kind::Number, -kLayoutMaxScale, kLayoutMaxScale},
    {"scaleY", Kind::Number, -kLayoutMaxScale, kLayoutMaxScale},
    {"rotation", Kind::Number, -36000, 36000}, {"percent", Kind::Number, 0, 100},

    {"colorR", Kind::Int, 0, 255}, {"colorG", Kind::Int, 0, 255}, {"colorB", Kind::Int, 0, 255},
    {"opacity", Kind::Int, 0, 255}, {"bgColorR", Kind::Int, 0, 255}, {"bgColorG", Kind::Int, 0, 255},
    {"bgColorB", Kind::Int, 0, 255}, {"bgColorOpacity", Kind::Int, 0, 255}, {"textColorR", Kind::Int, 0, 255},
    {"textColorG", Kind::Int, 0, 255}, {"textColorB", Kind::Int, 0, 255},
    {"ZOrder", Kind::Int, kIntMin, kIntMax}, {"tag", Kind::Int, kIntMin, kIntMax},
    {"colorType", Kind::Int, 0, 1}, {"hAlignment", Kind::Int, 0, 2}, {"vAlignment", Kind::Int, 0, 2},
    {"direction", Kind::Int, 0, 3}, {"maxLength", Kind::Int, 0, 100000},
};

// The match is exact, case included: "ZOrder" has a rule, "zorder" has none. Null means there is
// nothing to check, and findRecordProblem then skips the key.
const Rule* ruleFor(const std::string& key) {
    for (const Rule& rule : kRules)
        if (key == rule.key) return &rule;
    return nullptr;
}

std::string numberText(double value) {
    char text[64];
    // Fifteen significant digits print 16384 without a decimal part and the double 0.1 as "0.1"
    // instead of its long binary expansion.
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// Empty when the value keeps the rule, else why not.
std::string breach(const Rule& rule, const Json::Value& v) {
    switch (rule.kind) {
        case Kind::Text: return v.isString() ? std::string() : "expected a text";
        case Kind::Bool: return v.isBool() ? std::string() : "expected true or false";
        case Kind::Number:
        case Kind::Int: {
            // The separate isBool test keeps true from passing as 1, whether or not isNumeric
            // counts booleans as numbers.
            if (!v.isNumeric() || v.isBool()) return rule.kind == Kind::Int ? "expected a whole number" : "expected a number";
            double value = v.asDouble();
            // Has to come before the range test: NaN compares false with both limits and would
            // slip through it.
            if (!std::isfinite(value)) return "expected a finite number";
            if (rule.kind == Kind::Int && value != std::floor(value)) return numberText(value) + " is not a whole number";
            if (value < rule.min || value > rule.max)
                return numberText(value) + " is not within " + numberText(rule.min) + ".." + numberText(rule.max);
            return std::string();
        }
    }
    return std::string();
}

std::string widgetName(const LayoutRecord& record, const std::string& place) {
    static const char kName[] = "name";
    // options may be no object at all here, because findRecordProblem asks for the name while
    // reporting exactly that. find takes a begin and an end pointer, so kName + 4 stops before the
    // terminating zero.
    const Json::Value* name = record.options.isObject() ? record.options.find(kName, kName + 4) : nullptr;
    if (name && name->isString() && !name->asString().empty())
        return "\"" + name->asString() + "\" (" + record.className + ")";
    return record.className + " at " + place;
}

// depth is 0 for the root and grows by one for each level of children. place is the path used to
// name a widget without a name: "widgetTree/0/2" is the third child of the root's first child.
bool findTreeProblem(const LayoutRecord& record, const std::string& place, int depth, LayoutProblem& problem) {
    // Must run first: it proves that options is an object, which getMemberNames below relies on.
    if (findRecordProblem(record, place, problem)) return true;
    for (const std::string& key : record.options.getMemberNames()) {
        // A value's own nesting is added to the depth of its record: at depth 60 a value nested 4
        // deep passes and one nested 5 deep is refused. Keys without a rule are measured too.
        if (depth + layoutValueDepth(record.options[key]) > kLayoutMaxDepth) {
            problem = {widgetName(record, place), key, "nests deeper than " + std::to_string(kLayoutMaxDepth) + " levels"};
            return true;
        }
    }
    for (size_t i = 0; i < record.children.size(); ++i) {
        const std::string childPlace = place + "/" + std::to_string(i);
        // Tested before descending, so the recursion stops at the limit: a child at depth 64 is
        // still visited, one at 65 is reported.
        if (depth + 1 > kLayoutMaxDepth) {
            problem = {widgetName(record.children[i], childPlace), "children",
                       "the tree nests deeper than " + std::to_string(kLayoutMaxDepth) + " levels"};
            return true;
        }
        if (findTreeProblem(record.children[i], childPlace, depth + 1, problem)) return true;
    }
    return false;
}

}  // namespace

// An empty widget stands for the document itself, as findDesignSizeProblem leaves it, giving for
// instance: document: field "designWidth": -5 is not within 0..16384.
std::string LayoutProblem::describe() const {
    std::string text = widget.empty() ? std::string("document") : "widget " + widget;
    if (!field.empty()) text += ": field \"" + field + "\"";
    return text + ": " + why;
}

// Recurses into arrays and objects alike, since iterating an object yields its member values. An
// empty array counts 1, [[7]] counts 2.
int layoutValueDepth(const Json::Value& value) {
    if (!value.isArray() && !value.isObject()) return 0;
    int deepest = 0;
    for (const Json::Value& member : value) deepest = std::max(deepest, layoutValueDepth(member));
    return deepest + 1;
}

bool findRecordProblem(const LayoutRecord& record, const std::string& place, LayoutProblem& problem) {
    if (!record.options.isObject()) {
        problem = {widgetName(record, place), "options", "expected an object"};
        return true;
    }
    // jsoncpp keeps object members sorted by key, so with several bad values the one reported is
    // the first by key, not the first in the file.
    for (auto it = record.options.begin(); it != record.options.end(); ++it) {
        const std::string key = it.name();
        const Rule* rule = ruleFor(key);
        if (!rule) continue;
        std::string why = breach(*rule, *it);
        if (why.empty()) continue;
        problem = {widgetName(record, place), key, why};
        return true;
    }
    return false;
}

bool findDesignSizeProblem(const LayoutDocument& doc, LayoutProblem& problem) {
    const std::pair<const char*, float> sides[] = {{"designWidth", doc.designSize.width},
                                                   {"designHeight", doc.designSize.height}};
    for (const auto& [field, side] : sides) {
        // Zero is allowed. isfinite is needed because NaN would pass both comparisons.
        if (!std::isfinite(side) || side < 0 || side > kLayoutMaxSize) {
            problem = {"", field, numberText(side) + " is not within 0.." + numberText(kLayoutMaxSize)};
            return true;
        }
    }
    return false;
}

// The || stops at the first finder that returns true, so a bad design size hides tree problems
// until it is corrected.
bool findDocumentProblem(const LayoutDocument& doc, LayoutProblem& problem) {
    return findDesignSizeProblem(doc, problem) || findTreeProblem(doc.root, "widgetTree", 0, problem);
}

}  // namespace eng::ui
