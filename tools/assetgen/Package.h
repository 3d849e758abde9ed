#pragma once
#include <set>
#include <string>

#include "Canvas.h"

namespace assetgen {

// The package folder being filled. Names are those the game asks for: a name under one of the
// package's own folders ("studio/", "animation/", "armature/", "shader/", "sounds/") is taken from
// the package root, any other one is found below "studio" (the game's search path).
class Package {
public:
    explicit Package(std::string root) : _root(std::move(root)) {}

    std::string pathOf(const std::string& name) const;

    bool savePng(const std::string& name, const Canvas& canvas);
    bool saveJpg(const std::string& name, const Canvas& canvas, int quality);
    bool saveText(const std::string& name, const std::string& text);
    bool saveBinary(const std::string& name, const void* data, size_t size);

    bool has(const std::string& name) const { return _written.count(name) > 0; }
    bool ok() const { return _ok; }

private:
    bool record(const std::string& name, bool ok);
    std::string _root;
    std::set<std::string> _written;
    bool _ok = true;
};

}  // namespace assetgen
