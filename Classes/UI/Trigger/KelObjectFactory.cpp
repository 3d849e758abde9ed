/*
 * Keeps a map from class name to creating function and makes objects by looking names up in it.
 * TInfo constructors fill the map through registerType, and createGUI turns a layout name into a
 * registered one before asking createObject.
 */
#include "UI/Trigger/KelObjectFactory.h"

#include "engine/ui/Widget.h"

namespace {
// Null before any constructor runs, so a TInfo built during static initialisation can already call
// getInstance().
KelObjectFactory* instance = nullptr;
}

KelObjectFactory* KelObjectFactory::getInstance() {
    if (!instance) instance = new KelObjectFactory();
    return instance;
}

void KelObjectFactory::destroyInstance() {
    delete instance;
    instance = nullptr;
}

void KelObjectFactory::registerType(const TInfo& info) { _typeMap.emplace(info._class, info); }

eng::Ref* KelObjectFactory::createObject(const std::string& name) {
    auto it = _typeMap.find(name);
    if (it == _typeMap.end() || !it->second._fun) return nullptr;
    return it->second._fun();
}

std::string KelObjectFactory::getGUIClassName(const std::string& name) {
    if (name.empty()) return std::string();
    if (name == "Panel") return "KelLayout";
    if (name == "TextArea") return "KelLabel";
    if (name == "TextButton") return "KelButton";
    return "Kel" + name;
}

eng::ui::Widget* KelObjectFactory::createGUI(const std::string& name) {
    std::string className = getGUIClassName(name);
    if (className.empty()) return nullptr;
    return dynamic_cast<eng::ui::Widget*>(createObject(className));
}
