/*
 * Maps the class names of layout records to widgets and property readers, leaving the making of
 * both to KelObjectFactory.
 */
#include "UI/KelWidgetPropertiesReader.h"

#include "UI/Trigger/KelObjectFactory.h"
#include "engine/ui/Widget.h"

eng::ui::Widget* KelWidgetPropertiesReader::createGUI(const std::string& className) {
    return KelObjectFactory::getInstance()->createGUI(className);
}

eng::ui::WidgetReader* KelWidgetPropertiesReader::createReader(const std::string& readerName) {
    // Null when the factory's object is not a WidgetReader.
    return dynamic_cast<eng::ui::WidgetReader*>(KelObjectFactory::getInstance()->createObject(readerName));
}

std::string KelWidgetPropertiesReader::getWidgetReaderClassName(const std::string& className) {
    if (className == "Panel") return "LayoutReader";
    // "TextArea" records are labels too (the factory makes a KelLabel of them).
    if (className == "LabelArea" || className == "TextArea") return "LabelReader";
    if (className == "TextButton") return "ButtonReader";
    // Names without a special case just get the suffix: "Slider" becomes "SliderReader".
    return className + "Reader";
}
