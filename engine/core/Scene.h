#pragma once
#include "engine/core/Node.h"

namespace eng {

// The root of what the director shows: the size of the visible design area, placed at the origin.
class Scene : public Node {
public:
    ENG_CREATE_FUNC(Scene)
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace eng
