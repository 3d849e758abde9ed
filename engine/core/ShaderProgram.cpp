/*
 * Builds an autoreleased program from a name and an effect; a caller that keeps it must retain it.
 */
#include "engine/core/ShaderProgram.h"

namespace eng {

ShaderProgram* ShaderProgram::create(const std::string& name, ShaderEffect effect) {
    auto* program = new (std::nothrow) ShaderProgram();
    if (!program) return nullptr;
    program->_name = name;
    program->_effect = effect;
    program->autorelease();
    return program;
}

}  // namespace eng
