// Bitmap fonts (text .fnt); their pages are a small real picture.
#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Label.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::writePackageFile("fuzz/font.fnt", fuzz::text(data, size), false);
    if (eng::Label* label = eng::Label::createWithBMFont("fuzz/font.fnt", "Pebblemarch 0123 +-%")) label->getContentSize();
    eng::Label::purgeFontCache();
    eng::AutoreleasePool::mainPool()->clear();
    return 0;
}
