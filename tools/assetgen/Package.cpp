/*
 * Maps asset names to paths below the package root and writes the files there. The save methods
 * pass their result through one recorder, which keeps the names written and a failure flag that
 * nothing sets back to true.
 */
#include "Package.h"

#include <cstdio>

namespace assetgen {

std::string Package::pathOf(const std::string& name) const {
    static const char* const rootFolders[] = {"studio/", "animation/", "armature/", "shader/", "sounds/"};
    for (const char* folder : rootFolders) {
        // "armature/a.xml" stays directly below the root, while "hero/a.png" goes to
        // "studio/hero/a.png".
        if (name.compare(0, std::string(folder).size(), folder) == 0) return _root + "/" + name;
    }
    return _root + "/studio/" + name;
}

bool Package::record(const std::string& name, bool ok) {
    if (ok) {
        // The name is stored as given, not as a path, so has() must be asked with the same
        // spelling.
        _written.insert(name);
    } else {
        std::fprintf(stderr, "assetgen: cannot write %s\n", pathOf(name).c_str());
        _ok = false;
    }
    return ok;
}

bool Package::savePng(const std::string& name, const Canvas& canvas) {
    return record(name, canvas.savePng(pathOf(name)));
}

bool Package::saveJpg(const std::string& name, const Canvas& canvas, int quality) {
    return record(name, canvas.saveJpg(pathOf(name), quality));
}

bool Package::saveText(const std::string& name, const std::string& text) {
    return record(name, writeTextFile(pathOf(name), text));
}

bool Package::saveBinary(const std::string& name, const void* data, size_t size) {
    return record(name, writeBinaryFile(pathOf(name), data, size));
}

}  // namespace assetgen
