// Layout files: the first byte picks the binary ".csb" form (even) or the JSON form (odd), the
// rest is the file.
#include "FuzzSupport.h"
#include "UI/KelGUIReader.h"
#include "engine/base/AutoreleasePool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    if (size < 1) return 0;
    const bool binary = data[0] % 2 == 0;
    const char* name = binary ? "fuzz/layout.csb" : "fuzz/layout.json";
    fuzz::writePackageFile(name, fuzz::text(data + 1, size - 1), false);
    KelGUIReader* reader = KelGUIReader::shareReader();
    if (binary) reader->widgetFromBinaryFile(name);
    else reader->widgetFromJsonFile(name);
    eng::AutoreleasePool::mainPool()->clear();
    return 0;
}
