// tablec: the game's table sources (JSON) made into the .cfg files of the package, and back.
//
//   tablec --tables DIR [--lang DIR] [--reference FILE] --out DIR
//                                                every DIR/*.json checked together and compiled to
//                                                OUT/NAME.cfg (language files not ciphered); every
//                                                language text keeps the placeholders of its key's
//                                                text in FILE (default: language_1.json of the
//                                                sources)
//   tablec --decompile FILE.cfg [--out FILE]     a .cfg shown as its JSON source (default: standard
//                                                output)
//
// Exit status 0 on success, 1 on bad input (every message names file, record and field), 2 on bad
// usage.
#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "TableCompiler.h"
#include "ToolFiles.h"
#include "engine/base/AutoreleasePool.h"

namespace {

int usage() {
    std::cerr << "usage: tablec --tables DIR [--lang DIR] [--reference FILE] --out DIR\n"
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

int fail(const std::string& path, const std::string& why) {
    std::cerr << "tablec: " << path << ": " << why << "\n";
    return 1;
}

int compileAll(const std::vector<std::string>& dirs, const std::string& reference, const std::string& out) {
    tablec::Compiler compiler;
    bool ok = true;
    std::string error;
    if (!reference.empty() && !compiler.setReferenceTexts(reference, error)) {
        std::cerr << "tablec: " << error << "\n";
        ok = false;
    }
    for (const std::string& dir : dirs) {
        std::vector<std::string> paths;
        if (!listSources(dir, paths)) return fail(dir, std::strerror(errno));
        for (const std::string& path : paths) {
            if (!compiler.addFile(path, error)) {
                std::cerr << "tablec: " << error << "\n";
                ok = false;
            }
        }
    }
    std::map<std::string, std::vector<unsigned char>> outputs;
    std::vector<std::string> errors;
    if (!compiler.compile(outputs, errors) || !ok) {
        for (const std::string& error : errors) std::cerr << "tablec: " << error << "\n";
        return 1;
    }
    std::error_code made;
    std::filesystem::create_directories(out, made);
    // The first failure ends the run: a full disk would fail every later file alike.
    for (const auto& output : outputs) {
        const std::string path = out + "/" + output.first;
        if (!toolfiles::writeFile(path, std::string(output.second.begin(), output.second.end()), error))
            return fail(path, error);
    }
    return 0;
}

int decompileOne(const std::string& path, const std::string& out) {
    const bool toStandardOutput = out.empty() || out == "-";
    if (!toStandardOutput && toolfiles::sameFile(path, out)) return fail(path, "is also the output, which would replace it");
    std::string text, why;
    if (!toolfiles::readFile(path, text, why)) return fail(path, why);
    std::vector<unsigned char> bytes(text.begin(), text.end());
    std::string stem = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".cfg") == 0) stem.resize(stem.size() - 4);
    std::string json, error;
    if (!tablec::decompile(stem, std::move(bytes), json, error)) {
        std::cerr << "tablec: " << error << "\n";
        return 1;
    }
    if (toStandardOutput) return toolfiles::writeStandardOutput(json, why) ? 0 : fail("standard output", why);
    return toolfiles::writeFile(out, json, why) ? 0 : fail(out, why);
}

}  // namespace

int main(int argc, char** argv) {
    eng::AutoreleasePool pool;
    std::vector<std::string> dirs;
    std::string out, decompilePath, reference;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string value = argv[++i];
        if (arg == "--tables" || arg == "--lang")
            dirs.push_back(value);
        else if (arg == "--reference")
            reference = value;
        else if (arg == "--out")
            out = value;
        else if (arg == "--decompile")
            decompilePath = value;
        else
            return usage();
    }
    if (!decompilePath.empty()) return dirs.empty() && reference.empty() ? decompileOne(decompilePath, out) : usage();
    if (dirs.empty() || out.empty()) return usage();
    return compileAll(dirs, reference, out);
}
