#pragma once
#include <string>

#include "engine/base/RefVector.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

// One run of text of a rich text: its colour, opacity, font and size.
class RichElementText : public Ref {
public:
    static RichElementText* create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                   const std::string& fontName, float fontSize);
    int tag = 0;
    Color3B color;
    uint8_t opacity = 255;
    std::string text;
    std::string fontName;
    float fontSize = 20.0f;

private:
    RichElementText() = default;
};

// Runs of differently coloured text set one after another on a line. With a size of its own the
// runs wrap onto the next line at its width (at spaces where there are any).
class RichText : public Widget {
public:
    ENG_CREATE_FUNC(RichText)
    bool init() override;

    void pushBackElement(RichElementText* element);
    void insertElement(RichElementText* element, size_t index);
    void removeElement(size_t index);
    void removeAllElements();
    const RefVector<RichElementText>& getElements() const { return _elements; }
    // Builds the drawn lines from the elements; done before drawing whenever they changed.
    void formatText();

    void visit(Painter& painter, const AffineTransform& parentTransform) override;

protected:
    RichText() = default;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void onSizeChanged() override { _dirty = true; }

    RefVector<RichElementText> _elements;
    Node* _lines = nullptr;  // holds the labels of the formatted runs
    bool _dirty = true;
};

}  // namespace eng::ui
