#pragma once
#include <string>

#include "engine/base/RefMap.h"
#include "engine/core/ShaderProgram.h"

namespace eng {

// The named shader programs: the default "ShaderPositionTextureColor", "Gray.shader" (equal channels
// from the texture's luminance) and "Bright.shader" (a brightened texture). Others may be added.
class ShaderCache : public Ref {
public:
    static constexpr const char* DEFAULT_PROGRAM = "ShaderPositionTextureColor";
    static constexpr const char* GRAY_PROGRAM = "Gray.shader";
    static constexpr const char* BRIGHT_PROGRAM = "Bright.shader";

    static ShaderCache* getInstance();
    static void destroyInstance();

    // Null for an unknown name.
    ShaderProgram* getProgram(const std::string& name) const { return _programs.at(name); }
    void addProgram(ShaderProgram* program, const std::string& name) { _programs.insert(name, program); }
    // Restores the built-in programs (after a lost graphics context, say).
    void loadDefaultPrograms();

private:
    ShaderCache() = default;
    bool init();
    RefStringMap<ShaderProgram> _programs;
};

}  // namespace eng
