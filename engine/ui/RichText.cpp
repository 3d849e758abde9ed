/*
 * Turns a list of styled text elements into rows of labels. Edits to the elements and size changes
 * only set _dirty; visit calls formatText before drawing, so many edits cost one layout.
 * formatText works in two passes: the first splits the elements into measured lines, the second
 * stacks those lines from the top and adds their labels to _lines.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <vector>

#include "engine/core/Label.h"

namespace eng::ui {

RichElementText* RichElementText::create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                         const std::string& fontName, float fontSize) {
    auto* element = new (std::nothrow) RichElementText();
    if (!element) return nullptr;
    element->tag = tag;
    element->color = color;
    element->opacity = opacity;
    element->text = text;
    element->fontName = fontName;
    element->fontSize = fontSize;
    // The caller gets an autoreleased element and must retain it, or push it into something that
    // does, to keep it.
    element->autorelease();
    return element;
}

bool RichText::init() {
    if (!Widget::init()) return false;
    _lines = Node::create();
    addProtectedChild(_lines, 0);
    return true;
}

void RichText::pushBackElement(RichElementText* element) {
    if (!element) return;
    _elements.pushBack(element);
    _dirty = true;
}

void RichText::insertElement(RichElementText* element, size_t index) {
    if (!element) return;
    // An index past the end appends.
    _elements.insert(std::min(index, _elements.size()), element);
    _dirty = true;
}

void RichText::removeElement(size_t index) {
    if (index >= _elements.size()) return;
    _elements.erase(index);
    _dirty = true;
}

void RichText::removeAllElements() {
    _elements.clear();
    _dirty = true;
}

namespace {

Label* makeRun(const RichElementText* element, const std::string& text) {
    Label* label = Label::create();
    label->setSystemFontName(element->fontName);
    label->setSystemFontSize(element->fontSize);
    label->setString(text);
    label->setColor(element->color);
    label->setOpacity(element->opacity);
    // formatText positions each run by its bottom left corner.
    label->setAnchorPoint(Vec2::ZERO);
    return label;
}

}  // namespace

void RichText::formatText() {
    _dirty = false;
    _lines->removeAllChildren();
    // A width of 0 means no wrapping, so without a custom size everything stays on one line.
    const float wrapWidth = _customSize ? getContentSize().width : 0.0f;
    struct Line {
        std::vector<Label*> runs;
        float width = 0, height = 0;
    };
    std::vector<Line> lines(1);
    for (RichElementText* element : _elements) {
        std::string rest = element->text;
        while (!rest.empty()) {
            Line& line = lines.back();
            Label* run = makeRun(element, rest);
            float width = run->getContentSize().width;
            // Text of a single byte cannot be cut further and is placed even if it overflows.
            if (wrapWidth > 0 && line.width + width > wrapWidth && rest.size() > 1) {
                // Cut the run at the last space (else the last byte run) that still fits.
                size_t cut = rest.size();
                Label* fitted = nullptr;
                while (cut > 1) {
                    size_t space = rest.rfind(' ', cut - 1);
                    // Tries the last space before the cut, and with none left goes back byte by
                    // byte. "red green blue" is tried as "red green", then "red", then "re". A
                    // space at position 0 is passed over, as cutting there would leave an empty
                    // run. The next step moves the cut off UTF-8 continuation bytes, so no
                    // character is split.
                    cut = space != std::string::npos && space > 0 ? space : cut - 1;
                    while (cut > 0 && (static_cast<unsigned char>(rest[cut]) & 0xC0) == 0x80) --cut;
                    fitted = makeRun(element, rest.substr(0, cut));
                    if (line.width + fitted->getContentSize().width <= wrapWidth) break;
                    fitted = nullptr;
                }
                if (!fitted && line.runs.empty()) fitted = run;  // a word wider than the line stays whole
                // When nothing fits and the line already has runs, nothing is placed here; the
                // same text is tried again on a fresh line.
                if (fitted) {
                    line.runs.push_back(fitted);
                    line.width += fitted->getContentSize().width;
                    line.height = std::max(line.height, fitted->getContentSize().height);
                    rest = fitted == run ? std::string() : rest.substr(cut);
                    // Drops the space the line was broken at: " blue" goes on as "blue".
                    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
                }
                // Growing the vector can invalidate the line reference, so the loop must go round
                // and fetch it again before more is placed.
                if (!rest.empty()) lines.emplace_back();
                continue;
            }
            line.runs.push_back(run);
            line.width += width;
            line.height = std::max(line.height, run->getContentSize().height);
            rest.clear();
        }
    }
    float totalHeight = 0, maxWidth = 0;
    for (const Line& line : lines) {
        totalHeight += line.height;
        maxWidth = std::max(maxWidth, line.width);
    }
    if (!_customSize) setContentSize(Size(maxWidth, totalHeight));
    // Starting from the larger height hangs the text from the top of a taller box: in a box of
    // 100, two lines of 20 sit at y 80 and 60.
    float y = std::max(totalHeight, getContentSize().height);
    for (const Line& line : lines) {
        y -= line.height;
        float x = 0;
        for (Label* run : line.runs) {
            run->setPosition(Vec2(x, y));
            _lines->addChild(run);
            x += run->getContentSize().width;
        }
    }
}

void RichText::visit(Painter& painter, const AffineTransform& parentTransform) {
    // Has to precede Widget::visit, which would otherwise draw the labels of the previous layout.
    if (_dirty) formatText();
    Widget::visit(painter, parentTransform);
}

Widget* RichText::createCloneInstance() { return RichText::create(); }

void RichText::copySpecialProperties(Widget* model) {
    auto* rich = dynamic_cast<RichText*>(model);
    if (!rich) return;
    for (RichElementText* element : rich->_elements) {
        // Fresh elements are made so that editing one in the clone leaves the model alone. The
        // labels are not copied; pushBackElement marks the clone dirty and it builds its own.
        pushBackElement(RichElementText::create(element->tag, element->color, element->opacity, element->text,
                                                element->fontName, element->fontSize));
    }
}

}  // namespace eng::ui
