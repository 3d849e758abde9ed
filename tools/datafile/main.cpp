// datafile: the data files of the game, ciphered with the build's key, made readable and back.
//
//   datafile decipher IN [OUT]   a ciphered data-directory or package file, deciphered
//   datafile encipher IN [OUT]   a plain file, enciphered
//   datafile config [FILE]       a "game_config" shown as text (default: the one in the data
//                                directory, PEBBLEMARCH_DATA_DIR or ~/.local/share/pebblemarch/)
//
// OUT absent or "-" means standard output. Exit status 0 on success, 1 on bad input (the message
// names the file), 2 on bad usage.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "ConfigDump.h"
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
bool readFile(const std::string& path, std::vector<unsigned char>& out, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    unsigned char chunk[65536];
    size_t count;
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) out.insert(out.end(), chunk, chunk + count);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "read error";
        return false;
    }
    if (out.empty()) {
        error = "the file is empty";
        return false;
    }
    return true;
}

int writeOutput(const std::string& path, const std::vector<unsigned char>& bytes) {
    const char* data = reinterpret_cast<const char*>(bytes.data());
    if (path.empty() || path == "-") {
        if (std::fwrite(data, 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
            return fail("standard output", "write error");
        }
        return 0;
    }
    if (!Utils::saveFileWithBuff(data, static_cast<int>(bytes.size()), path.c_str())) {
        return fail(path, "cannot be written");
    }
    return 0;
}

int cipher(bool encipher, const std::string& in, const std::string& out) {
    std::vector<unsigned char> bytes;
    std::string error;
    if (!readFile(in, bytes, error)) return fail(in, error);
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
    if (!readFile(path, bytes, error)) return fail(path, error);
    Utils::decrypt(bytes.data(), static_cast<int>(bytes.size()), key(), PEBBLEMARCH_CIPHER_KEY_LENGTH);
    eng::AutoreleasePool pool;
    // The stream reads the vector's bytes without owning them.
    ByteStream* stream = ByteStream::createWriteStream();
    stream->Bind(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    const bool whole = dumpGameConfig(stream, std::cout, error);
    std::cout.flush();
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
