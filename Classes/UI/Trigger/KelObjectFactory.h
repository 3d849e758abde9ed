#pragma once
#include <map>
#include <string>

#include "UI/Trigger/TInfo.h"

namespace eng::ui {
class Widget;
}

// Makes objects by class name: the game's widget classes register here so the layout reader builds
// trees of them.
class KelObjectFactory {
public:
    static KelObjectFactory* getInstance();
    // Tests only: the next getInstance() starts with no registrations.
    static void destroyInstance();

    void registerType(const TInfo& info);
    // A new autoreleased object, or null for an unknown name.
    eng::Ref* createObject(const std::string& name);
    // The game's widget for a class name of a layout file ("Panel" -> "KelLayout", ...), or null
    // when no such widget class is registered.
    eng::ui::Widget* createGUI(const std::string& name);
    // "Panel" -> "KelLayout", "TextArea" -> "KelLabel", "TextButton" -> "KelButton", else "Kel" + name.
    static std::string getGUIClassName(const std::string& name);

private:
    KelObjectFactory() = default;
    std::map<std::string, TInfo> _typeMap;
};
