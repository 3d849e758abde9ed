#include "engine/ui/WidgetPropertiesReader.h"

#include <cstdlib>
#include <vector>

#include "engine/core/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

int layoutVersionInteger(const std::string& version) {
    if (version.size() <= 6) return 0;
    int parts[4] = {0, 0, 0, 0};
    size_t start = 0;
    for (int i = 0; i < 4 && start <= version.size(); ++i) {
        size_t dot = version.find('.', start);
        parts[i] = std::atoi(version.substr(start, dot == std::string::npos ? std::string::npos : dot - start).c_str());
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts[0] * 1000 + parts[1] * 100 + parts[2] * 10 + parts[3];
}

void WidgetReader::setPropsFromOptions(Widget* widget, const Json::Value& options, const ReadContext& context) {
    setCommonProps(widget, options, context);
}

void WidgetReader::setCommonProps(Widget* widget, const Json::Value& options, const ReadContext& context) {
    const bool isPanel = dynamic_cast<Layout*>(widget) != nullptr;
    widget->setName(options.get("name", "").asString());
    widget->setTag(options.get("tag", -1).asInt());
    float defaultAnchor = isPanel ? 0.0f : 0.5f;
    if (context.oldAnchors) {
        widget->setAnchorPoint(Vec2(defaultAnchor, defaultAnchor));
    } else {
        widget->setAnchorPoint(Vec2(options.get("anchorPointX", defaultAnchor).asFloat(),
                                    options.get("anchorPointY", defaultAnchor).asFloat()));
    }
    float width = options.get("width", 0.0).asFloat();
    float height = options.get("height", 0.0).asFloat();
    if (width > 0 || height > 0) widget->setSize(Size(width, height));
    widget->setPosition(Vec2(options.get("x", 0.0).asFloat(), options.get("y", 0.0).asFloat()));
    widget->setScaleX(options.get("scaleX", 1.0).asFloat());
    widget->setScaleY(options.get("scaleY", 1.0).asFloat());
    widget->setRotation(options.get("rotation", 0.0).asFloat());
    widget->setVisible(options.get("visible", true).asBool());
    widget->setColor(Color3B(static_cast<uint8_t>(options.get("colorR", 255).asInt()),
                             static_cast<uint8_t>(options.get("colorG", 255).asInt()),
                             static_cast<uint8_t>(options.get("colorB", 255).asInt())));
    widget->setOpacity(static_cast<uint8_t>(options.get("opacity", 255).asInt()));
    widget->setLocalZOrder(options.get("ZOrder", 0).asInt());
    widget->setTouchEnabled(options.get("touchAble", widget->isTouchEnabled()).asBool());
}

Widget* WidgetPropertiesReader::createWidgetFromDocument(const LayoutDocument& doc, const std::string& folder,
                                                         std::string& error) {
    ReadContext context;
    context.folder = folder;
    context.version = layoutVersionInteger(doc.version);
    context.oldAnchors = readsOldFiles();
    // Image names of the widgets may be frames of these sheets.
    for (const std::string& sheet : doc.textures) {
        FileUtils* files = FileUtils::getInstance();
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            !folder.empty() && files->isFileExist(folder + sheet) ? folder + sheet : sheet);
    }
    return widgetFromRecord(doc.root, context, error);
}

Widget* WidgetPropertiesReader::widgetFromRecord(const LayoutRecord& record, const ReadContext& context,
                                                 std::string& error) {
    Widget* widget = createGUI(record.className);
    if (!widget) {
        error = "unknown widget class \"" + record.className + "\"";
        return nullptr;
    }
    WidgetReader* reader = createReader(getWidgetReaderClassName(record.className));
    if (!reader) {
        error = "no property reader for widget class \"" + record.className + "\"";
        return nullptr;
    }
    reader->setPropsFromOptions(widget, record.options, context);
    for (const LayoutRecord& childRecord : record.children) {
        Widget* child = widgetFromRecord(childRecord, context, error);
        if (!child) return nullptr;
        widget->addChild(child, child->getLocalZOrder());
    }
    return widget;
}

}  // namespace eng::ui
