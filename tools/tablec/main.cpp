// tablec: the game's table sources (JSON) made into the .cfg files of the package, and back.
//
//   tablec --tables DIR [--lang DIR] --out DIR   every DIR/*.json checked together and compiled to
//                                                OUT/NAME.cfg (language files not ciphered)
//   tablec --decompile FILE.cfg [--out FILE]     a .cfg shown as its JSON source (default: standard
//                                                output)
//
// Exit status 0 on success, 1 on bad input (every message names file, record and field), 2 on bad
// usage.
#include <dirent.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "TableCompiler.h"
#include "Utils/Utils.h"
#include "engine/base/AutoreleasePool.h"

namespace {

int usage() {
    std::cerr << "usage: tablec --tables DIR [--lang DIR] --out DIR\n"
                 "       tablec --decompile FILE.cfg [--out FILE]\n";
    return 2;
}

// The *.json files of dir, sorted; false when the folder cannot be read.
bool listSources(const std::string& dir, std::vector<std::string>& paths) {
    DIR* folder = opendir(dir.c_str());
    if (!folder) return false;
    while (dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        // The length test must come first: size() - 5 would wrap around on a shorter name and
        // compare would throw. Being strict, it also skips a file called just ".json".
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) paths.push_back(dir + "/" + name);
    }
    closedir(folder);
    // readdir promises no order, so sorting keeps the load order and the messages the same from
    // run to run.
    std::sort(paths.begin(), paths.end());
    return true;
}

int compileAll(const std::vector<std::string>& dirs, const std::string& out) {
    tablec::Compiler compiler;
    bool ok = true;
    for (const std::string& dir : dirs) {
        std::vector<std::string> paths;
        if (!listSources(dir, paths)) {
            std::cerr << "tablec: " << dir << ": cannot read the folder\n";
            return 1;
        }
        for (const std::string& path : paths) {
            std::string error;
            if (!compiler.addFile(path, error)) {
                std::cerr << "tablec: " << error << "\n";
                // The loop goes on after a failure, so one run reports each file that could not be
                // added.
                ok = false;
            }
        }
    }
    std::map<std::string, std::vector<unsigned char>> outputs;
    std::vector<std::string> errors;
    // compile stands before the ok test so that its errors are collected even when a file failed
    // to load; swapped, the short circuit would skip it.
    if (!compiler.compile(outputs, errors) || !ok) {
        for (const std::string& error : errors) std::cerr << "tablec: " << error << "\n";
        return 1;
    }
    std::error_code made;
    // This overload reports through made instead of throwing, and an existing folder is no error.
    std::filesystem::create_directories(out, made);
    for (const auto& output : outputs) {
        const std::string path = out + "/" + output.first;
        const char* data = reinterpret_cast<const char*>(output.second.data());
        if (!Utils::saveFileWithBuff(data, static_cast<int>(output.second.size()), path.c_str())) {
            std::cerr << "tablec: " << path << ": cannot be written\n";
            return 1;
        }
    }
    return 0;
}

int decompileOne(const std::string& path, const std::string& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "tablec: " << path << ": cannot be read\n";
        return 1;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // For "data/items.cfg" this leaves "items.cfg", and the next line "items"; a path without a
    // slash is used whole.
    std::string stem = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".cfg") == 0) stem.resize(stem.size() - 4);
    std::string json, error;
    if (!tablec::decompile(stem, std::move(bytes), json, error)) {
        std::cerr << "tablec: " << error << "\n";
        return 1;
    }
    if (out.empty() || out == "-") {
        std::cout << json;
        return 0;
    }
    if (!Utils::saveFileWithString(json, out.c_str(), true, false)) {
        std::cerr << "tablec: " << out << ": cannot be written\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    eng::AutoreleasePool pool;
    std::vector<std::string> dirs;
    std::string out, decompilePath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option needs a value, so whatever stands last without one is a usage error.
        if (i + 1 >= argc) return usage();
        const std::string value = argv[++i];
        // Both options fill one list in command line order and may be repeated, while a repeated
        // --out keeps the last value.
        if (arg == "--tables" || arg == "--lang")
            dirs.push_back(value);
        else if (arg == "--out")
            out = value;
        else if (arg == "--decompile")
            decompilePath = value;
        else
            return usage();
    }
    if (!decompilePath.empty()) return dirs.empty() ? decompileOne(decompilePath, out) : usage();
    if (dirs.empty() || out.empty()) return usage();
    return compileAll(dirs, out);
}
