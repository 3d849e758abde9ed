/*
 * Declares a widget that passes its picture, nine-patch and cap inset settings on to an
 * ImageRenderer. The getters read them back from there, so this class keeps no copy.
 */
#pragma once
#include <string>

#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

// A picture, plain or nine-patch. Without a size of its own it takes the picture's.
class ImageView : public Widget {
public:
    ENG_CREATE_FUNC(ImageView)
    bool init() override;

    void loadTexture(const std::string& name, const std::string& folder = std::string());
    // The name last asked for, even if no picture was found for it.
    const std::string& getTextureFile() const { return _renderer->getImageName(); }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _renderer->isScale9Enabled(); }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return _renderer->getCapInsets(); }
    ImageRenderer* getVirtualRenderer() const { return _renderer; }

protected:
    ImageView() = default;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void onSizeChanged() override;

    // Null until init has run, and the accessors above use it without a test.
    ImageRenderer* _renderer = nullptr;
};

}  // namespace eng::ui
