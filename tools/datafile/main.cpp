// datafile: the data files of the game, ciphered with the build's key, made readable and back.
//
//   datafile decipher IN [OUT]   a ciphered data-directory or package file, deciphered
//   datafile encipher IN [OUT]   a plain file, enciphered
//   datafile config [FILE]       a "game_config" shown as text (default: the one in the data
//                                directory, PEBBLEMARCH_DATA_DIR or ~/.local/share/pebblemarch/)
//
// OUT absent or "-" means standard output. Exit status 0 on success, 1 on bad input (the message
// names the file), 2 on bad usage.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "ConfigDump.h"
#include "ToolFiles.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"

namespace {

const unsigned char* key() { return reinterpret_cast<const unsigned char*>(PEBBLEMARCH_CIPHER_KEY); }

int usage() {
    std::cerr << "usage: datafile decipher IN [OUT]\n"
                 "       datafile encipher IN [OUT]\n"
                 "       datafile config [FILE]\n";
    return 2;
}

int fail(const std::string& path, const std::string& message) {
    std::cerr << "datafile: " << path << ": " << message << "\n";
    return 1;
}

// The whole file; false with a message when it cannot be read or holds nothing.
bool readInput(const std::string& path, std::vector<unsigned char>& out, std::string& error) {
    std::string bytes;
    if (!toolfiles::readFile(path, bytes, error)) return false;
    if (bytes.empty()) {
        error = "the file is empty";
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
}

int writeOutput(const std::string& path, const std::vector<unsigned char>& bytes) {
    const std::string data(bytes.begin(), bytes.end());
    std::string error;
    if (path.empty() || path == "-") {
        return toolfiles::writeStandardOutput(data, error) ? 0 : fail("standard output", error);
    }
    return toolfiles::writeFile(path, data, error) ? 0 : fail(path, error);
}

int cipher(bool encipher, const std::string& in, const std::string& out) {
    if (!out.empty() && out != "-" && toolfiles::sameFile(in, out))
        return fail(in, "is also the output, which would replace it");
    std::vector<unsigned char> bytes;
    std::string error;
    if (!readInput(in, bytes, error)) return fail(in, error);
    const int size = static_cast<int>(bytes.size());
    if (encipher) {
        Utils::encrypt(bytes.data(), bytes.data(), size, key(), PEBBLEMARCH_CIPHER_KEY_LENGTH);
    } else {
        Utils::decrypt(bytes.data(), size, key(), PEBBLEMARCH_CIPHER_KEY_LENGTH);
    }
    return writeOutput(out, bytes);
}

int dumpConfig(const std::string& path) {
    std::vector<unsigned char> bytes;
    std::string error;
    if (!readInput(path, bytes, error)) return fail(path, error);
    Utils::decrypt(bytes.data(), static_cast<int>(bytes.size()), key(), PEBBLEMARCH_CIPHER_KEY_LENGTH);
    eng::AutoreleasePool pool;
    // The stream reads the vector's bytes without owning them.
    ByteStream* stream = ByteStream::createWriteStream();
    stream->Bind(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    std::ostringstream text;
    const bool whole = dumpGameConfig(stream, text, error);
    std::string why;
    if (!toolfiles::writeStandardOutput(text.str(), why)) return fail("standard output", why);
    return whole ? 0 : fail(path, error);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if ((command == "decipher" || command == "encipher") && (argc == 3 || argc == 4)) {
        return cipher(command == "encipher", argv[2], argc == 4 ? argv[3] : "");
    }
    if (command == "config" && argc <= 3) {
        return dumpConfig(argc == 3 ? std::string(argv[2])
                                    : eng::FileUtils::getInstance()->getWritablePath() + "game_config");
    }
    return usage();
}
