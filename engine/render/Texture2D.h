#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"

namespace eng {

// A picture the painter can draw: the decoded pixels stay in memory so a back end can (re)create
// its own copy whenever it needs to (first use, a lost context, a shader variant).
class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(Image image, const std::string& sourcePath = std::string());

    int getPixelsWide() const { return _image.width; }
    int getPixelsHigh() const { return _image.height; }
    const Image& getImage() const { return _image; }
    const std::string& getSourcePath() const { return _sourcePath; }

    // Back-end data attached by the painter; destroyed with the texture or when invalidated.
    void* getBackendHandle() const { return _backendHandle; }
    void setBackendHandle(void* handle, void (*destroy)(void*));
    void invalidateBackend();

    ~Texture2D() override;

private:
    Texture2D() = default;
    Image _image;
    std::string _sourcePath;
    void* _backendHandle = nullptr;
    void (*_destroyBackend)(void*) = nullptr;
};

}  // namespace eng
