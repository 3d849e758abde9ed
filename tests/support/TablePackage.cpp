/*
 * Gives one test a temporary package folder and writes table files into its config subfolder,
 * where the game's readers find them through PEBBLEMARCH_PACKAGE_DIR. SetUp() has to run before
 * anything is written, since it creates that subfolder. TearDown() puts the variable back as it
 * was and drops the managers, so their tables do not reach the next test.
 */
#include "support/TablePackage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "BuildSettings.h"
#include "Manager/GlobalManager.h"
#include "Manager/LanguageHelper.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"

namespace pmtest {

void TablePackageTest::SetUp() {
    DataDirTest::SetUp();
    _package = new TempDir();
    const char* old = std::getenv("PEBBLEMARCH_PACKAGE_DIR");
    // The flag tells a variable that was set but empty from one that was not set. The text is
    // copied because setenv() may invalidate the pointer that getenv() returned.
    _hadPackageDir = old != nullptr;
    if (old) _oldPackageDir = old;
    setenv("PEBBLEMARCH_PACKAGE_DIR", _package->path().c_str(), 1);
    std::filesystem::create_directories(_package->path() + "config");
}

void TablePackageTest::TearDown() {
    GlobalManager::destroyInstance();
    LanguageHelper::destroyInstance();
    if (_hadPackageDir)
        setenv("PEBBLEMARCH_PACKAGE_DIR", _oldPackageDir.c_str(), 1);
    else
        unsetenv("PEBBLEMARCH_PACKAGE_DIR");
    delete _package;
    _package = nullptr;
    DataDirTest::TearDown();
}

ByteStream* TablePackageTest::newStream() { return ByteStream::createWriteStream(); }

void TablePackageTest::writeTable(const std::string& name, ByteStream* stream, bool cipher) {
    unsigned char* bytes = nullptr;
    const int size = stream->GetResult(&bytes);
    std::vector<unsigned char> out(static_cast<size_t>(size));
    if (cipher) {
        Utils::encrypt(out.data(), bytes, size, reinterpret_cast<const unsigned char*>(PEBBLEMARCH_CIPHER_KEY),
                       PEBBLEMARCH_CIPHER_KEY_LENGTH);
    } else {
        std::copy(bytes, bytes + size, out.begin());
    }
    // GetResult() hands over an array that this function has to free; by now its bytes are in out,
    // ciphered or copied.
    delete[] bytes;
    writeFile(name, out);
}

void TablePackageTest::writeFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    // An existing table of the same name is replaced, not appended to.
    std::ofstream file(_package->path() + "config/" + name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace pmtest
