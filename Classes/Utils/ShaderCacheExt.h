#pragma once
#include <string>

#include "engine/base/RefMap.h"
#include "engine/core/ShaderProgram.h"

// The game's own shader programs, "Bright.shader" and "Gray.shader", built once.
class ShaderCacheExt {
public:
    static ShaderCacheExt* sharedShaderCacheExt();
    // Tests only.
    static void destroyInstance();

    // Null for a name that is not one of the game's programs.
    eng::ShaderProgram* getGLProgram(const std::string& name) const { return _programs.at(name); }
    // Builds the programs again under the same names (after a lost graphics context).
    void reloadAllExtShaders();

private:
    ShaderCacheExt() = default;
    bool init();

    eng::RefStringMap<eng::ShaderProgram> _programs;
};
