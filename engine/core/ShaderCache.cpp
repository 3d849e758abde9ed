/*
 * Creates the shared cache of named shader programs on first use and fills it with the three
 * built-in ones.
 */
#include "engine/core/ShaderCache.h"

namespace eng {

namespace {
ShaderCache* s_instance = nullptr;
}

ShaderCache* ShaderCache::getInstance() {
    if (!s_instance) {
        s_instance = new ShaderCache();
        s_instance->init();
    }
    return s_instance;
}

void ShaderCache::destroyInstance() { releaseAndNull(s_instance); }

bool ShaderCache::init() {
    loadDefaultPrograms();
    return true;
}

// Builds new program objects under the built-in names, so it can run again later; programs under
// other names are not touched.
void ShaderCache::loadDefaultPrograms() {
    _programs.insert(DEFAULT_PROGRAM, ShaderProgram::create(DEFAULT_PROGRAM, ShaderEffect::Default));
    _programs.insert(GRAY_PROGRAM, ShaderProgram::create(GRAY_PROGRAM, ShaderEffect::Gray));
    _programs.insert(BRIGHT_PROGRAM, ShaderProgram::create(BRIGHT_PROGRAM, ShaderEffect::Bright));
}

}  // namespace eng
