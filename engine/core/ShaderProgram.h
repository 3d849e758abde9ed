#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Painter.h"

namespace eng {

// A named way of colouring textured content. Back ends realise each as a colour transform of the
// texture (ShaderEffect), so a program is its name and its effect.
class ShaderProgram : public Ref {
public:
    static ShaderProgram* create(const std::string& name, ShaderEffect effect);

    const std::string& getName() const { return _name; }
    ShaderEffect getEffect() const { return _effect; }

private:
    ShaderProgram() = default;
    std::string _name;
    ShaderEffect _effect = ShaderEffect::Default;
};

}  // namespace eng
