#pragma once
#include <string>

#include "engine/ui/WidgetPropertiesReader.h"

// The layout reader's tree builder with the game's classes: every widget is made by name through
// KelObjectFactory, and so is every property reader.
class KelWidgetPropertiesReader : public eng::ui::WidgetPropertiesReader {
public:
    // "Panel" -> "KelLayout", "TextArea" -> "KelLabel", "TextButton" -> "KelButton", others "Kel" + name.
    eng::ui::Widget* createGUI(const std::string& className) override;
    eng::ui::WidgetReader* createReader(const std::string& readerName) override;
    // "Panel" -> "LayoutReader", "LabelArea" and "TextArea" -> "LabelReader", "TextButton" ->
    // "ButtonReader", others name + "Reader".
    std::string getWidgetReaderClassName(const std::string& className) override;
};

// Files older than 0.2.5.0: no anchors stored.
class KelWidgetPropertiesReader0250 : public KelWidgetPropertiesReader {
protected:
    bool readsOldFiles() const override { return true; }
};

// Files of 0.2.5.0 and later, and every binary file.
class KelWidgetPropertiesReader0300 : public KelWidgetPropertiesReader {
protected:
    bool readsOldFiles() const override { return false; }
};
