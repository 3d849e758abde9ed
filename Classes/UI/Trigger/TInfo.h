#pragma once
#include <string>

#include "engine/base/Ref.h"

// A class name and the function that makes a new object of it; constructing one registers the pair
// with KelObjectFactory (a name registered twice keeps its first function).
class TInfo {
public:
    using Instance = eng::Ref* (*)();

    TInfo();
    TInfo(const std::string& type, Instance ins);

    std::string _class;
    Instance _fun = nullptr;
};
