/*
 * Wraps decoded pixels in an autoreleased texture and ends the life of attached back-end data
 * through invalidateBackend, whether it is replaced, dropped or destroyed with the texture.
 */
#include "engine/render/Texture2D.h"

#include <utility>

namespace eng {

Texture2D* Texture2D::createWithImage(Image image, const std::string& sourcePath) {
    if (image.empty()) return nullptr;
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture) return nullptr;
    texture->_image = std::move(image);
    texture->_sourcePath = sourcePath;
    texture->autorelease();
    return texture;
}

void Texture2D::setBackendHandle(void* handle, void (*destroy)(void*)) {
    // The old handle is destroyed first, so the new one must be a different object.
    invalidateBackend();
    _backendHandle = handle;
    _destroyBackend = destroy;
}

void Texture2D::invalidateBackend() {
    if (_backendHandle && _destroyBackend) _destroyBackend(_backendHandle);
    _backendHandle = nullptr;
    _destroyBackend = nullptr;
}

Texture2D::~Texture2D() { invalidateBackend(); }

}  // namespace eng
