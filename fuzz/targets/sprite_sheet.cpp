// Sprite sheets (.plist); the picture they name is a small real one.
#include "FuzzSupport.h"
#include "engine/core/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::writePackageFile("fuzz/sheet.plist", fuzz::text(data, size), false);
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("fuzz/sheet.plist");
    cache->getSpriteFrameByName("a.png");
    eng::SpriteFrameCache::destroyInstance();
    return 0;
}
