/*
 * Sizes a scene from the director's window size, so the director must be usable first.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace eng {

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
