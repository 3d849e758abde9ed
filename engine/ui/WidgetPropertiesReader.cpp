/*
 * Turns a parsed layout document into a widget tree, and holds the typed option getters that
 * property readers use. createWidgetFromDocument() prepares the context and the sprite sheets,
 * then widgetFromRecord() recurses: make the widget, find its reader, check the record, apply its
 * options, add its children. An unknown class or a missing reader ends the whole build with a
 * message, while a record out of range is only noted in _problems and the build goes on.
 */
#include "engine/ui/WidgetPropertiesReader.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLimits.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

const Json::Value& optionValue(const Json::Value& options, const char* key) {
    // One shared null value lets the function return a reference even when the key is absent or
    // options is not an object. A reference to a found value lives only as long as options does.
    static const Json::Value absent;
    const Json::Value* found = options.isObject() ? options.find(key, key + std::strlen(key)) : nullptr;
    return found ? *found : absent;
}

// Values a float or an int cannot hold read as the fallback: jsoncpp would throw.
float optionFloat(const Json::Value& options, const char* key, float fallback) {
    const Json::Value& v = optionValue(options, key);
    if (!v.isNumeric()) return fallback;
    // The range is checked as a double before narrowing: 1e300 is a valid double but does not fit
    // a float, so it gives the fallback.
    double value = v.asDouble();
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : fallback;
}

int optionInt(const Json::Value& options, const char* key, int fallback) {
    const Json::Value& v = optionValue(options, key);
    // jsoncpp counts a whole real number as an int, so 3.0 reads as 3, while 3.5 and 3000000000
    // give the fallback.
    return v.isInt() ? v.asInt() : fallback;
}

bool optionBool(const Json::Value& options, const char* key, bool fallback) {
    const Json::Value& v = optionValue(options, key);
    return v.isBool() ? v.asBool() : fallback;
}

std::string optionString(const Json::Value& options, const char* key) {
    const Json::Value& v = optionValue(options, key);
    return v.isString() ? v.asString() : std::string();
}

int layoutVersionInteger(const std::string& version) {
    if (version.size() <= 6) return 0;
    // Each part is a small number in a real file; a huge one is held at a bound so the sum cannot
    // overflow, and such a file reads as a very new version.
    constexpr long kPartLimit = 99999;
    long long parts[4] = {0, 0, 0, 0};
    size_t start = 0;
    // Parts that are missing stay 0, and anything after a fourth dot is ignored.
    for (int i = 0; i < 4 && start <= version.size(); ++i) {
        size_t dot = version.find('.', start);
        const std::string part = version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // strtol gives 0 for a part without leading digits and stops at the first other character,
        // so "5b" reads as 5. Its result for a number too large for a long is caught by the limit
        // below.
        const long value = std::strtol(part.c_str(), nullptr, 10);
        parts[i] = value < 0 ? 0 : (value > kPartLimit ? kPartLimit : value);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    const long long sum = parts[0] * 1000 + parts[1] * 100 + parts[2] * 10 + parts[3];
    return static_cast<int>(std::min<long long>(sum, INT_MAX));
}

void WidgetReader::setPropsFromOptions(Widget* widget, const Json::Value& options, const ReadContext& context) {
    setCommonProps(widget, options, context);
}

void WidgetReader::setCommonProps(Widget* widget, const Json::Value& options, const ReadContext& context) {
    const bool isPanel = dynamic_cast<Layout*>(widget) != nullptr;
    widget->setName(optionString(options, "name"));
    widget->setTag(optionInt(options, "tag", -1));
    float defaultAnchor = isPanel ? 0.0f : 0.5f;
    // For old files the anchor keys are not even looked at; the default is used for both axes.
    if (context.oldAnchors) {
        widget->setAnchorPoint(Vec2(defaultAnchor, defaultAnchor));
    } else {
        widget->setAnchorPoint(Vec2(optionFloat(options, "anchorPointX", defaultAnchor),
                                    optionFloat(options, "anchorPointY", defaultAnchor)));
    }
    float width = optionFloat(options, "width", 0.0f);
    float height = optionFloat(options, "height", 0.0f);
    // One positive side is enough: width 120 without a height gives 120 x 0. With neither,
    // setSize() is not called, so the widget is not marked as custom-sized and can still take its
    // content's size.
    if (width > 0 || height > 0) widget->setSize(Size(width, height));
    widget->setPosition(Vec2(optionFloat(options, "x", 0.0f), optionFloat(options, "y", 0.0f)));
    widget->setScaleX(optionFloat(options, "scaleX", 1.0f));
    widget->setScaleY(optionFloat(options, "scaleY", 1.0f));
    widget->setRotation(optionFloat(options, "rotation", 0.0f));
    widget->setVisible(optionBool(options, "visible", true));
    widget->setColor(Color3B(static_cast<uint8_t>(optionInt(options, "colorR", 255)),
                             static_cast<uint8_t>(optionInt(options, "colorG", 255)),
                             static_cast<uint8_t>(optionInt(options, "colorB", 255))));
    widget->setOpacity(static_cast<uint8_t>(optionInt(options, "opacity", 255)));
    widget->setLocalZOrder(optionInt(options, "ZOrder", 0));
    // The fallback is the widget's present setting, so a kind that turns touch on when it is
    // created keeps it if the file says nothing.
    widget->setTouchEnabled(optionBool(options, "touchAble", widget->isTouchEnabled()));
}

WidgetReader* WidgetPropertiesReader::readerFor(const std::string& className) {
    const std::string name = getWidgetReaderClassName(className);
    // One reader serves every widget that maps to its name, so a reader must not keep state from
    // one widget to the next. A failed creation is not stored and is tried again next time.
    if (WidgetReader* known = _readers.at(name)) return known;
    WidgetReader* reader = createReader(name);
    if (reader) _readers.insert(name, reader);
    return reader;
}

Widget* WidgetPropertiesReader::createWidgetFromDocument(const LayoutDocument& doc, const std::string& folder,
                                                         std::string& error) {
    ReadContext context;
    context.folder = folder;
    context.version = layoutVersionInteger(doc.version);
    context.oldAnchors = readsOldFiles();
    _problems.clear();
    // Image names of the widgets may be frames of these sheets.
    for (const std::string& sheet : doc.textures) {
        FileUtils* files = FileUtils::getInstance();
        // A sheet found beside the layout file wins; otherwise the bare name is left to the cache
        // to resolve.
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            !folder.empty() && files->isFileExist(folder + sheet) ? folder + sheet : sheet);
    }
    return widgetFromRecord(doc.root, "widgetTree", context, error);
}

Widget* WidgetPropertiesReader::widgetFromRecord(const LayoutRecord& record, const std::string& place,
                                                 const ReadContext& context, std::string& error) {
    Widget* widget = createGUI(record.className);
    if (!widget) {
        error = "unknown widget class \"" + record.className + "\"";
        return nullptr;
    }
    WidgetReader* reader = readerFor(record.className);
    if (!reader) {
        error = "no property reader for widget class \"" + record.className + "\"";
        return nullptr;
    }
    LayoutProblem problem;
    // The problem is recorded before the children are visited, which gives the list its tree
    // order. The children of such a record are still built and checked on their own.
    if (findRecordProblem(record, place, problem)) {
        // The screen still finds the widget by its name, but nothing of a record out of range is used.
        _problems.push_back(problem);
        widget->setName(optionString(record.options, "name"));
    } else {
        reader->setPropsFromOptions(widget, record.options, context);
    }
    for (size_t i = 0; i < record.children.size(); ++i) {
        const LayoutRecord& childRecord = record.children[i];
        Widget* child = widgetFromRecord(childRecord, place + "/" + std::to_string(i), context, error);
        // One failing child fails the whole tree, so the caller gets a complete tree or null. The
        // message was already set at the record that failed.
        if (!child) return nullptr;
        // The child's z order comes from its options, so the child must be filled before it is
        // added.
        widget->addChild(child, child->getLocalZOrder());
    }
    return widget;
}

}  // namespace eng::ui
