#include "LayoutAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "Data/GuideCommand.h"
#include "Manager/GlobalManager.h"
#include "Manager/GuideManager.h"
#include "Scenes/GameBaseLayer.h"
#include "Scenes/GuideLayer.h"
#include "UI/KelImageView.h"
#include "Utils/Utils.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/null/NullPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace {

constexpr float kDesignWidth = 1280.0f;
constexpr float kDesignHeight = 720.0f;
constexpr float kSmallestTouchable = 40.0f;
constexpr float kSmallestLetters = 12.0f;
constexpr float kLargeText = 24.0f;
constexpr double kContrastNormal = 4.5;
constexpr double kContrastLarge = 3.0;
constexpr float kSlack = 0.5f;    // rounding of positions: half a point is no fault
constexpr float kTouching = 1.0f;  // boxes that share an edge or a point do not overlap
constexpr int kOpaquePlate = 192;  // a plate at three quarters of full opacity hides what it covers

using eng::Rect;
using eng::Vec2;
using eng::ui::Widget;

// Where the quads of a drawing land, in design points.
struct QuadBounds : eng::NullPainter {
    Rect bounds;
    bool any = false;
    float tallest = 0.0f;
    static float quadHeight(const eng::Vertex* vertices, int count) {
        float low = vertices[0].position.y, high = low;
        for (int i = 1; i < count; ++i) {
            low = std::min(low, vertices[i].position.y);
            high = std::max(high, vertices[i].position.y);
        }
        return high - low;
    }
    void add(const eng::Vertex* vertices, int count) {
        float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
        for (int i = 1; i < count; ++i) {
            minX = std::min(minX, vertices[i].position.x);
            maxX = std::max(maxX, vertices[i].position.x);
            minY = std::min(minY, vertices[i].position.y);
            maxY = std::max(maxY, vertices[i].position.y);
        }
        if (any) {
            minX = std::min(minX, bounds.getMinX());
            maxX = std::max(maxX, bounds.getMaxX());
            minY = std::min(minY, bounds.getMinY());
            maxY = std::max(maxY, bounds.getMaxY());
        }
        tallest = std::max(tallest, quadHeight(vertices, count));
        bounds = Rect(minX, minY, maxX - minX, maxY - minY);
        any = true;
    }
    void drawQuad(const eng::Texture2D*, const eng::Vertex corners[4], eng::ShaderEffect, eng::BlendMode) override {
        add(corners, 4);
    }
    void drawTriangles(const eng::Texture2D*, const eng::Vertex* vertices, int count, eng::ShaderEffect,
                       eng::BlendMode) override {
        if (count > 0) add(vertices, count);
    }
};

Rect worldRect(const Widget* widget) { return LayoutAudit::worldRect(widget); }

bool inside(const Rect& inner, const Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

bool overlapping(const Rect& a, const Rect& b) {
    return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > kTouching &&
           std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > kTouching;
}

std::string rectText(const Rect& r) {
    return Utils::formatString("(%.0f,%.0f %.0fx%.0f)", r.origin.x, r.origin.y, r.size.width, r.size.height);
}

bool isAncestor(const eng::Node* ancestor, const eng::Node* node) {
    for (const eng::Node* at = node ? node->getParent() : nullptr; at; at = at->getParent())
        if (at == ancestor) return true;
    return false;
}

// Points per point of a node's own space, upwards, in the world.
float worldScaleY(const eng::Node* node) {
    return (node->convertToWorldSpace(Vec2(0, 1)) - node->convertToWorldSpace(Vec2::ZERO)).length();
}

// A bitmap font's em size ("info ... size=N"), read once per file.
float bitmapFontSize(const std::string& file) {
    static std::map<std::string, float> sizes;
    auto found = sizes.find(file);
    if (found != sizes.end()) return found->second;
    const std::string text = eng::FileUtils::getInstance()->getStringFromFile(file);
    float size = 0.0f;
    const size_t at = text.find(" size=");
    if (at != std::string::npos && at < text.find('\n')) size = std::fabs(std::strtof(text.c_str() + at + 6, nullptr));
    return sizes[file] = size;
}

struct TextItem {
    Widget* widget;      // the label, or the button it titles
    eng::Node* drawing;  // what draws the letters
    std::string path;
    std::string text;
    Rect drawn;
    float letters;       // em size in design points as drawn
    Widget* box;         // what the text must fit in, or null
    int order;           // place in the drawing order
};

struct TouchItem {
    Widget* widget;
    std::string path;
    Rect rect;
};

struct IconItem {
    Widget* widget;
    std::string path;
    Rect rect;
    int order;
};

// A picture a text may stand on (a tip's plate, a card), opaque enough that what it covers is not
// seen through it.
struct PlateItem {
    Rect rect;
    int order;
};

class Audit {
public:
    explicit Audit(const LayoutAudit::FrameReader& readFrame) : _readFrame(readFrame) {
        eng::GLView* view = eng::GLView::getInstance();
        _visible = view->getVisibleRect();
        _safe = view->getSafeAreaRect();
        const eng::Size frame = view->getFrameSize();
        const float scale16x9 = std::min(frame.width / kDesignWidth, frame.height / kDesignHeight);
        _toSixteenNine = scale16x9 > 0.0f ? view->getScaleY() / scale16x9 : 1.0f;
    }

    std::vector<std::string> run() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene) return {"scene -: no scene is running"};
        const auto& layers = GlobalManager::getInstance()->getLayerArray();
        const eng::Node* top = layers.empty() ? nullptr : layers.back();
        if (top && top->getParent() != scene) top = nullptr;
        for (eng::Node* child : drawOrder(scene)) {
            if (top && child->getLocalZOrder() < top->getLocalZOrder()) continue;
            walk(child, "", nullptr);
        }
        checkTouchables();
        checkTexts();
        checkContrast();
        checkGuide();
        return _findings;
    }

private:
    static std::vector<eng::Node*> drawOrder(const eng::Node* node) {
        std::vector<eng::Node*> children(node->getChildren().begin(), node->getChildren().end());
        std::stable_sort(children.begin(), children.end(), [](const eng::Node* a, const eng::Node* b) {
            return a->getLocalZOrder() < b->getLocalZOrder();
        });
        return children;
    }

    void add(const std::string& kind, const std::string& path, const std::string& what) {
        _findings.push_back(kind + " " + (path.empty() ? "-" : path) + ": " + what);
    }

    static bool isPointer(const Widget* widget) {
        GuideLayer* guide = GuideManager::getInstance()->getGuideLayer();
        return widget == guide->getCircleImg() || widget == guide->getFingerImg();
    }

    static bool isIcon(const Widget* widget) {
        auto* image = dynamic_cast<const eng::ui::ImageView*>(widget);
        if (!image || image->isScale9Enabled() || isPointer(widget)) return false;
        // Plates, bars and glows stand behind what they hold; only pictures of things are icons.
        for (const std::string& word : {widget->getName(), image->getTextureFile()})
            for (const char* plate : {"bg", "progress", "bar", "line", "light"})
                if (word.find(plate) != std::string::npos) return false;
        return true;
    }

    static bool isPlate(const Widget* widget) {
        return dynamic_cast<const eng::ui::ImageView*>(widget) && !isPointer(widget) &&
               widget->getDisplayedOpacity() >= kOpaquePlate;
    }

    // Drawn over the lower thing and under the upper one, a plate that covers where they meet hides
    // the lower one.
    bool hiddenBetween(const Rect& lower, int lowerOrder, const Rect& upper, int upperOrder) const {
        if (lowerOrder > upperOrder) return hiddenBetween(upper, upperOrder, lower, lowerOrder);
        const float left = std::max(lower.getMinX(), upper.getMinX());
        const float bottom = std::max(lower.getMinY(), upper.getMinY());
        const Rect meeting(left, bottom, std::min(lower.getMaxX(), upper.getMaxX()) - left,
                           std::min(lower.getMaxY(), upper.getMaxY()) - bottom);
        for (const PlateItem& plate : _plates)
            if (plate.order > lowerOrder && plate.order < upperOrder && inside(meeting, plate.rect)) return true;
        return false;
    }

    static bool isTouchable(const Widget* widget) {
        if (dynamic_cast<const eng::ui::ScrollView*>(widget)) return false;  // a list scrolls; its rows are touched
        return dynamic_cast<const eng::ui::Button*>(widget) || dynamic_cast<const eng::ui::CheckBox*>(widget) ||
               dynamic_cast<const eng::ui::Slider*>(widget) || dynamic_cast<const eng::ui::TextField*>(widget) ||
               widget->isTouchEnabled();
    }

    // scroll: the rectangle a scrolled list shows, for what lies in it.
    void walk(eng::Node* node, const std::string& path, const Rect* scroll) {
        if (!node->isVisible()) return;
        std::string at = path;
        Rect view;
        auto* widget = dynamic_cast<Widget*>(node);
        if (widget) {
            const Rect rect = worldRect(widget);
            if (scroll && !inside(rect, *scroll)) return;  // scrolled out of view, or part way
            if (!widget->getName().empty()) at += (at.empty() ? "" : ";") + widget->getName();
            collect(widget, at, rect);
            if (auto* list = dynamic_cast<eng::ui::ScrollView*>(widget)) {
                // Its rows sit in its inner container, which is as large as all of them.
                view = rect;
                for (eng::Node* child : drawOrder(list->getInnerContainer())) walk(child, at, &view);
                return;
            }
        }
        for (eng::Node* child : drawOrder(node)) walk(child, at, scroll);
    }

    void collect(Widget* widget, const std::string& path, const Rect& rect) {
        // A widget over the whole screen is a blocker that swallows touches, not a control.
        if (isTouchable(widget) && !inside(_visible, rect))
            _touchables.push_back({widget, path, rect});
        ++_order;
        if (isIcon(widget) && widget->getDisplayedOpacity() > 0) _icons.push_back({widget, path, rect, _order});
        else if (isPlate(widget)) _plates.push_back({rect, _order});
        if (auto* label = dynamic_cast<eng::ui::Text*>(widget)) {
            const bool boxed = label->getTextAreaSize().width > 0 || label->getTextAreaSize().height > 0 ||
                               label->hasCustomSize();
            Widget* box = boxed ? widget : dynamic_cast<eng::ui::Button*>(widget->getParent());
            addText(widget, label->getLabelRenderer(), path, label->getStringValue(), box,
                    label->getFontSize() * worldScaleY(widget));
        } else if (auto* bitmap = dynamic_cast<eng::ui::TextBMFont*>(widget)) {
            eng::Label* renderer = bitmap->getLabelRenderer();
            const float em = renderer ? bitmapFontSize(renderer->getBMFontFilePath()) : 0.0f;
            addText(widget, renderer, path, bitmap->getStringValue(), dynamic_cast<eng::ui::Button*>(widget->getParent()),
                    em * worldScaleY(renderer ? static_cast<eng::Node*>(renderer) : widget));
        } else if (auto* atlas = dynamic_cast<eng::ui::TextAtlas*>(widget)) {
            addText(widget, widget, path, atlas->getStringValue(), nullptr, -1.0f);
        } else if (auto* button = dynamic_cast<eng::ui::Button*>(widget)) {
            if (!button->getTitleText().empty())
                addText(widget, button->getTitleRenderer(), path + " title", button->getTitleText(), widget,
                        button->getTitleFontSize() * worldScaleY(widget));
        }
    }

    // letters < 0: measured from the tallest quad drawn.
    void addText(Widget* widget, eng::Node* drawing, const std::string& path, const std::string& text, Widget* box,
                 float letters) {
        if (text.empty() || !drawing || !drawing->isVisible()) return;
        if (text.find("${") != std::string::npos) add("key", path, "shows \"" + text + "\"");
        QuadBounds probe;
        const eng::AffineTransform parent =
            drawing == widget ? widget->getParent()->getNodeToWorldTransform() : widget->getNodeToWorldTransform();
        if (drawing == widget) {
            widget->draw(probe, widget->getNodeToWorldTransform());
        } else {
            drawing->visit(probe, parent);
        }
        if (!probe.any || widget->getDisplayedOpacity() == 0) return;
        _texts.push_back({widget, drawing, path, text, probe.bounds, letters < 0 ? probe.tallest : letters, box, _order});
    }

    void checkTouchables() {
        for (const TouchItem& item : _touchables) {
            if (!inside(item.rect, _safe))
                add("offscreen", item.path, rectText(item.rect) + " is not inside the visible area " + rectText(_safe));
            const float w = item.rect.size.width * _toSixteenNine, h = item.rect.size.height * _toSixteenNine;
            if (w < kSmallestTouchable - kSlack || h < kSmallestTouchable - kSlack)
                add("small", item.path, Utils::formatString("%.0fx%.0f points, under 40x40", w, h));
        }
        for (size_t i = 0; i < _touchables.size(); ++i) {
            for (size_t j = i + 1; j < _touchables.size(); ++j) {
                const TouchItem& a = _touchables[i];
                const TouchItem& b = _touchables[j];
                if (!overlapping(a.rect, b.rect) || inside(a.rect, b.rect) || inside(b.rect, a.rect)) continue;
                add("overlap", a.path, rectText(a.rect) + " overlaps " + b.path + " " + rectText(b.rect));
            }
        }
    }

    const Rect* clipOf(const Widget* widget, Rect& clip) const {
        for (const Widget* at = widget->getParentWidget(); at; at = at->getParentWidget()) {
            if (at->isClippingEnabled()) {
                clip = worldRect(at);
                return &clip;
            }
        }
        return nullptr;
    }

    void checkTexts() {
        for (const TextItem& item : _texts) {
            const std::string quoted = "\"" + item.text + "\"";
            const float letters = item.letters * _toSixteenNine;
            if (letters < kSmallestLetters - kSlack)
                add("small", item.path, quoted + Utils::formatString(" letters %.1f points, under 12", letters));
            if (item.box && !inside(item.drawn, worldRect(item.box)))
                add("overflow", item.path, quoted + " " + rectText(item.drawn) + " is not inside its box " +
                                               rectText(worldRect(item.box)));
            Rect clip;
            if (clipOf(item.widget, clip) && !inside(item.drawn, clip) && overlapping(item.drawn, clip))
                add("clipped", item.path, quoted + " " + rectText(item.drawn) + " is cut by " + rectText(clip));
            for (const IconItem& icon : _icons) {
                if (icon.widget == item.widget || isAncestor(icon.widget, item.widget) ||
                    isAncestor(item.widget, icon.widget) || !overlapping(item.drawn, icon.rect) ||
                    hiddenBetween(icon.rect, icon.order, item.drawn, item.order))
                    continue;
                add("over-icon", item.path, quoted + " " + rectText(item.drawn) + " is drawn over " + icon.path + " " +
                                                rectText(icon.rect));
            }
        }
        for (size_t i = 0; i < _texts.size(); ++i) {
            for (size_t j = i + 1; j < _texts.size(); ++j) {
                const TextItem& a = _texts[i];
                const TextItem& b = _texts[j];
                if (a.widget == b.widget || !overlapping(a.drawn, b.drawn) || hiddenBetween(a.drawn, a.order, b.drawn, b.order))
                    continue;
                add("over-text", a.path, "\"" + a.text + "\" " + rectText(a.drawn) + " and " + b.path + " \"" + b.text +
                                             "\" " + rectText(b.drawn) + " are drawn over each other");
            }
        }
    }

    // Relative luminance of an sRGB pixel, as the web's accessibility guidelines define it.
    static double luminance(const uint8_t* rgb) {
        double channel[3];
        for (int i = 0; i < 3; ++i) {
            const double c = rgb[i] / 255.0;
            channel[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return 0.2126 * channel[0] + 0.7152 * channel[1] + 0.0722 * channel[2];
    }

    // The frame with every audited text hidden, and with them: a text's own pixels are those that
    // changed, and what was there without it is what stands behind it. The strongest tenth of its
    // pixels (an outline, the core of the strokes) is what the eye reads the letters by.
    void checkContrast() {
        if (!_readFrame || _texts.empty()) return;
        eng::Image behind, drawn;
        for (const TextItem& item : _texts) item.drawing->setVisible(false);
        const bool haveBehind = _readFrame(behind);
        for (const TextItem& item : _texts) item.drawing->setVisible(true);
        if (!haveBehind || !_readFrame(drawn) || drawn.width != behind.width || drawn.height != behind.height) return;
        const eng::Viewport viewport = eng::GLView::getInstance()->getViewport();
        for (const TextItem& item : _texts) {
            // A text fading in or out is read once it stands.
            if (item.drawing->getDisplayedOpacity() < 255 || item.widget->getDisplayedOpacity() < 255) continue;
            const int left = std::max(0, static_cast<int>(std::floor(viewport.offset.x + item.drawn.getMinX() * viewport.scale)));
            const int right = std::min(drawn.width, static_cast<int>(std::ceil(viewport.offset.x + item.drawn.getMaxX() * viewport.scale)));
            const int top = std::max(0, static_cast<int>(std::floor(drawn.height - viewport.offset.y - item.drawn.getMaxY() * viewport.scale)));
            const int bottom = std::min(drawn.height, static_cast<int>(std::ceil(drawn.height - viewport.offset.y - item.drawn.getMinY() * viewport.scale)));
            std::vector<double> ratios;
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    const uint8_t* with = drawn.pixel(x, y);
                    const uint8_t* without = behind.pixel(x, y);
                    if (std::abs(with[0] - without[0]) + std::abs(with[1] - without[1]) + std::abs(with[2] - without[2]) < 12)
                        continue;
                    const double a = luminance(with), b = luminance(without);
                    ratios.push_back((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
                }
            }
            if (ratios.size() < 4) continue;  // hidden behind something drawn over it
            std::sort(ratios.begin(), ratios.end());
            const double ratio = ratios[ratios.size() * 9 / 10];
            const double needed = item.letters * _toSixteenNine >= kLargeText ? kContrastLarge : kContrastNormal;
            if (ratio < needed)
                add("contrast", item.path,
                    "\"" + item.text + "\" " + rectText(item.drawn) + Utils::formatString(" %.2f:1, under %.1f:1", ratio, needed));
        }
    }

    void checkGuide() {
        GuideLayer* layer = GuideManager::getInstance()->getGuideLayer();
        GuideCommand* command = layer->getCurGuideCommand();
        if (!layer->isShowing() || !layer->isVisible() || !command) return;
        const std::string step = "guide " + command->getCommandName();
        const std::string& path = command->getTouchNodeName();
        if (!path.empty() && !layer->getFingerImg()->isVisible())
            add("guide-path", step, "\"" + path + "\" leads to no widget on screen");
        for (Widget* pointer : {static_cast<Widget*>(layer->getCircleImg()), static_cast<Widget*>(layer->getFingerImg())}) {
            if (!pointer->isShownOnStage()) continue;
            const Rect rect = worldRect(pointer);
            if (!inside(rect, _visible))
                add("guide-offscreen", step,
                    std::string(pointer == layer->getCircleImg() ? "ring " : "finger ") + rectText(rect) +
                        " is not inside the visible area " + rectText(_visible));
        }
    }

    const LayoutAudit::FrameReader& _readFrame;
    Rect _visible;
    Rect _safe;
    float _toSixteenNine = 1.0f;
    std::vector<TouchItem> _touchables;
    std::vector<TextItem> _texts;
    std::vector<IconItem> _icons;
    std::vector<PlateItem> _plates;
    int _order = 0;
    std::vector<std::string> _findings;
};

}  // namespace

eng::Rect LayoutAudit::worldRect(const eng::ui::Widget* widget) {
    const Vec2 a = widget->convertToWorldSpace(Vec2::ZERO);
    const Vec2 b = widget->convertToWorldSpace(Vec2(widget->getSize().width, widget->getSize().height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

std::vector<std::string> LayoutAudit::run(const FrameReader& readFrame) { return Audit(readFrame).run(); }
