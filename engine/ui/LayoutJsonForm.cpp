/*
 * Reads a layout document from JSON text or from a parsed value, and builds the JSON value for
 * one. Text goes through the parser and on to layoutFromJsonValue, which checks the document's own
 * fields and leaves the widgets to the recursive recordFromJson. Reading stops at the first
 * problem with a message in error, and out may then already hold part of the new document.
 */
#include "engine/ui/LayoutJsonForm.h"

#include <cmath>
#include <memory>

#include "engine/ui/LayoutLimits.h"

namespace eng::ui {

namespace {

// JSON nesting of the deepest tree the binary form holds (two levels a record, the document's own),
// with room for the editor's option values; deeper text is refused by the parser, not the stack.
constexpr int kJsonStackLimit = 2 * kLayoutMaxDepth + 16;

bool recordFromJson(const Json::Value& v, LayoutRecord& out, int depth, std::string& error) {
    if (depth > kLayoutMaxDepth) {
        error = "widget tree nests too deep";
        return false;
    }
    // Must come before the lookups below, because jsoncpp's operator[] with a key expects an
    // object or null. A missing key yields a null value, which the later tests rely on.
    if (!v.isObject()) {
        error = "widget record is not an object";
        return false;
    }
    const Json::Value& cls = v["classname"];
    if (!cls.isString() || cls.asString().empty()) {
        error = "widget record without \"classname\"";
        return false;
    }
    out.className = cls.asString();
    const Json::Value& options = v["options"];
    if (!options.isNull() && !options.isObject()) {
        error = "\"options\" of " + out.className + " is not an object";
        return false;
    }
    // Missing or null options become an empty object, the same result the binary reader gives, so
    // records from both forms compare equal.
    out.options = options.isNull() ? Json::Value(Json::objectValue) : options;
    const Json::Value& children = v["children"];
    if (!children.isNull() && !children.isArray()) {
        error = "\"children\" of " + out.className + " is not an array";
        return false;
    }
    out.children.clear();
    // A null child list has size 0 and gives a leaf. Sizing the vector up front keeps each child
    // in place while the recursion fills it.
    out.children.resize(children.size());
    for (Json::ArrayIndex i = 0; i < children.size(); ++i) {
        if (!recordFromJson(children[i], out.children[i], depth + 1, error)) return false;
    }
    return true;
}

// Options and children are written even when empty, so each record has the same three keys.
Json::Value recordToJson(const LayoutRecord& r) {
    Json::Value v(Json::objectValue);
    v["classname"] = r.className;
    v["options"] = r.options;
    Json::Value children(Json::arrayValue);
    for (const LayoutRecord& c : r.children) children.append(recordToJson(c));
    v["children"] = children;
    return v;
}

}  // namespace

bool layoutFromJsonText(const std::string& text, LayoutDocument& out, std::string& error) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // Applies to the parser's own recursion, which runs before recordFromJson can count widget
    // depth.
    builder["stackLimit"] = kJsonStackLimit;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string parseErrors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &parseErrors)) {
            error = parseErrors;
            return false;
        }
    } catch (const std::exception&) {
        // jsoncpp throws past its stack limit instead of answering false.
        error = "the JSON nests deeper than " + std::to_string(kJsonStackLimit) + " levels";
        return false;
    }
    return layoutFromJsonValue(root, out, error);
}

bool layoutFromJsonValue(const Json::Value& root, LayoutDocument& out, std::string& error) {
    if (!root.isObject()) {
        error = "layout document is not an object";
        return false;
    }
    const Json::Value& version = root["version"];
    if (!version.isString()) {
        error = "layout document without a \"version\" text";
        return false;
    }
    out.version = version.asString();
    float design[2] = {0, 0};
    const char* const designKeys[2] = {"designWidth", "designHeight"};
    for (int i = 0; i < 2; ++i) {
        const Json::Value& side = root[designKeys[i]];
        // A missing or null side keeps its 0 and is not an error.
        if (side.isNull()) continue;
        // Written as a negated <= so that NaN is refused too: comparing it gives false, which the
        // negation turns into an error. The isBool test keeps true and false from passing as 1 and
        // 0.
        if (!side.isNumeric() || side.isBool() || !(std::fabs(side.asDouble()) <= kLayoutMaxSize)) {
            error = std::string("\"") + designKeys[i] + "\": expected a number within 0.." +
                    std::to_string(static_cast<int>(kLayoutMaxSize));
            return false;
        }
        design[i] = static_cast<float>(side.asDouble());
    }
    out.designSize = Size(design[0], design[1]);
    out.textures.clear();
    const Json::Value& textures = root["textures"];
    if (!textures.isNull() && !textures.isArray()) {
        error = "\"textures\": expected a list of sprite sheet names";
        return false;
    }
    // A missing list is null and loops zero times, leaving textures empty.
    for (const Json::Value& sheet : textures) {
        if (!sheet.isString()) {
            error = "\"textures\": expected a list of sprite sheet names";
            return false;
        }
        out.textures.push_back(sheet.asString());
    }
    // Without this test a missing tree would come out as null and be reported as a widget record
    // that is not an object.
    if (!root.isMember("widgetTree")) {
        error = "layout document without \"widgetTree\"";
        return false;
    }
    // The root counts as depth 0, as in the binary reader, so both forms accept widget trees of
    // the same depth.
    return recordFromJson(root["widgetTree"], out.root, 0, error);
}

// Uses the same keys that layoutFromJsonValue looks up; a key renamed here has to be renamed there
// as well.
Json::Value layoutToJsonValue(const LayoutDocument& doc) {
    Json::Value root(Json::objectValue);
    root["version"] = doc.version;
    root["designWidth"] = doc.designSize.width;
    root["designHeight"] = doc.designSize.height;
    Json::Value textures(Json::arrayValue);
    for (const std::string& t : doc.textures) textures.append(t);
    root["textures"] = textures;
    root["widgetTree"] = recordToJson(doc.root);
    return root;
}

}  // namespace eng::ui
