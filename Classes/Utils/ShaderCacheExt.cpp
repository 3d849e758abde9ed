/*
 * Hands out the engine shader cache's grey and bright programs through a lazily created singleton;
 * it keeps no program itself, so a reload is passed straight on to the engine cache.
 */
#include "Utils/ShaderCacheExt.h"

#include "engine/core/ShaderCache.h"

namespace {
ShaderCacheExt* instance = nullptr;
}  // namespace

ShaderCacheExt* ShaderCacheExt::sharedShaderCacheExt() {
    if (!instance) instance = new ShaderCacheExt();
    return instance;
}

void ShaderCacheExt::destroyInstance() {
    delete instance;
    instance = nullptr;
}

eng::ShaderProgram* ShaderCacheExt::getGLProgram(const std::string& name) const {
    if (name != eng::ShaderCache::GRAY_PROGRAM && name != eng::ShaderCache::BRIGHT_PROGRAM) return nullptr;
    return eng::ShaderCache::getInstance()->getProgram(name);
}

void ShaderCacheExt::reloadAllExtShaders() { eng::ShaderCache::getInstance()->loadDefaultPrograms(); }
