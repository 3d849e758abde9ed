// The language table config/language_1.cfg of the package (plain), looked up by key.
#include "FuzzSupport.h"
#include "Manager/LanguageHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::writePackageFile("config/language_1.cfg", fuzz::text(data, size), false);
    LanguageHelper* texts = LanguageHelper::getInstance();
    texts->reload();
    texts->getString("btn_buy");
    texts->reload();
    return 0;
}
