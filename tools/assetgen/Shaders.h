#pragma once
#include "Package.h"

namespace assetgen {

// The fragment shaders "shader/Bright.shader" (a brightened texture) and "shader/Gray.shader"
// (the texture's luminance), GLSL ES over the engine's position-texture-colour vertex shader.
void writeShaders(Package& package);

}  // namespace assetgen
