#pragma once
#include <string>

#include "engine/core/ShaderProgram.h"

// The game's shader programs, "Bright.shader" and "Gray.shader". They are built once, by the
// engine's shader cache; this hands out those two by name.
class ShaderCacheExt {
public:
    static ShaderCacheExt* sharedShaderCacheExt();
    // Tests only.
    static void destroyInstance();

    // Null for a name that is not one of the game's programs.
    eng::ShaderProgram* getGLProgram(const std::string& name) const;
    // Builds the programs again under the same names (after a lost graphics context).
    void reloadAllExtShaders();

private:
    ShaderCacheExt() = default;
};
