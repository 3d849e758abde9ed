/*
 * Constructing a TInfo from a name and function also registers it.
 */
#include "UI/Trigger/TInfo.h"

#include "UI/Trigger/KelObjectFactory.h"

TInfo::TInfo() = default;

TInfo::TInfo(const std::string& type, Instance ins) : _class(type), _fun(ins) {
    KelObjectFactory::getInstance()->registerType(*this);
}
