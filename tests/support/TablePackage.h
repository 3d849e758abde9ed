#pragma once
#include <string>
#include <vector>

#include "support/TempDataDir.h"

class ByteStream;

namespace pmtest {

// A package of its own for one test: tables written into a fresh folder that
// PEBBLEMARCH_PACKAGE_DIR points at, so GlobalManager and LanguageHelper read them.
// Tables are written as the game's files are: ciphered, or plain for the language files.
class TablePackageTest : public DataDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& packageDir() const { return _package->path(); }
    // Writes what stream holds to config/NAME in the package.
    void writeTable(const std::string& name, ByteStream* stream, bool cipher = true);
    // Writes bytes as they are (already ciphered where the game deciphers) to config/NAME.
    void writeFile(const std::string& name, const std::vector<unsigned char>& bytes);
    // A write stream to fill; the record count is the caller's first WriteInt.
    static ByteStream* newStream();

private:
    TempDir* _package = nullptr;
    std::string _oldPackageDir;
    bool _hadPackageDir = false;
};

}  // namespace pmtest
