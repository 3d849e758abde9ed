#include "Utils/ShaderCacheExt.h"

namespace {
ShaderCacheExt* instance = nullptr;

// The engine realises a program as a colour transform of the texture; a program is its name and effect.
eng::ShaderProgram* buildProgram(const std::string& name) {
    if (name == "Gray.shader") return eng::ShaderProgram::create(name, eng::ShaderEffect::Gray);
    return eng::ShaderProgram::create(name, eng::ShaderEffect::Bright);
}
}  // namespace

ShaderCacheExt* ShaderCacheExt::sharedShaderCacheExt() {
    if (!instance) {
        instance = new ShaderCacheExt();
        instance->init();
    }
    return instance;
}

void ShaderCacheExt::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool ShaderCacheExt::init() {
    reloadAllExtShaders();
    return true;
}

// The objects stay the same, so nodes that use a program keep it; our programs have no compiled
// state to lose, so only a missing one is made.
void ShaderCacheExt::reloadAllExtShaders() {
    for (const char* name : {"Bright.shader", "Gray.shader"}) {
        if (!_programs.contains(name)) _programs.insert(name, buildProgram(name));
    }
}
