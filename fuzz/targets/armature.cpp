// Armature descriptions (the XML form of bones, movements and frames).
#include <string>

#include "FuzzSupport.h"
#include "engine/armature/ArmatureData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::ArmatureData armature;
    std::string error;
    eng::parseArmatureXml(reinterpret_cast<const char*>(data), size, armature, error);
    return 0;
}
