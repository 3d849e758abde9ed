#pragma once
#include <map>
#include <string>

#include "engine/base/Geometry.h"

namespace eng::ui {
class Widget;
class WidgetPropertiesReader;
struct LayoutDocument;
}

// Reads the game's layout files (binary ".csb" and JSON) into trees of the "Kel" widget classes.
class KelGUIReader {
public:
    static KelGUIReader* shareReader();
    static void purge();

    // The tree of the file (autoreleased), or null when it is missing, damaged, of an unsupported
    // version or holds an unknown widget class; the reason is logged. A widget holding a value out
    // of type or range (assets/layouts/FORMAT.md, "Limits") is logged and left empty.
    eng::ui::Widget* widgetFromBinaryFile(const char* fileName);
    eng::ui::Widget* widgetFromJsonFile(const char* fileName);

    // "a.b.c.d" (more than 6 characters) gives a*1000 + b*100 + c*10 + d, shorter texts 0.
    int getVersionInteger(const char* version);

    // The design size a file was drawn for, kept as "{%f,%f}".
    void storeFileDesignSize(const char* fileName, const eng::Size& size);
    eng::Size getFileDesignSize(const char* fileName) const;
    // The folder of the file being read, where its image names are looked for first.
    const std::string& getFilePath() const { return _filePath; }

private:
    KelGUIReader();
    void rememberFolder(const std::string& fullPath);
    // The tree of a read document, its problems logged under the file's name.
    eng::ui::Widget* buildTree(const char* fileName, const eng::ui::LayoutDocument& doc,
                               eng::ui::WidgetPropertiesReader& reader);

    std::string _filePath;
    std::map<std::string, std::string> _fileDesignSizes;
};
