#pragma once
#include <string>

#include "Scenes/TouchBlockLayer.h"

class GuideCommand;
class GuideDialog;
class KelImageView;

namespace eng::ui {
class Widget;
}

// The overlay of a guide step: every touch is blocked except inside the framed widget, which a
// pulsing circle rings and a bobbing finger points at; the step's text shows in a dialog.
class GuideLayer : public TouchBlockLayer {
public:
    ENG_CREATE_FUNC(GuideLayer)
    bool init() override;
    ~GuideLayer() override;
    void onEnter() override;
    bool onTouchBegan(eng::Touch* touch) override;

    // Onto the running scene, above every stacked layer.
    void attachToRootLayer();
    bool isShowing() const { return getParent() != nullptr; }
    void setCurGuideCommand(GuideCommand* command);
    GuideCommand* getCurGuideCommand() const { return _curGuideCommand; }
    // touchAreaType 1 rings the widget with the circle; other types show the finger only. Ring
    // and finger stay wholly in the safe area as they pulse and bob: the ring is made smaller near
    // an edge, the finger moved in. A list takes touches on all of it and is pointed at through
    // its first card in view.
    void setTouchAreaWithWidget(eng::ui::Widget* widget, int touchAreaType);
    void setTouchEmptyShowNext(bool enabled) { _touchEmptyShowNext = enabled; }
    bool isTouchEmptyShowNext() const { return _touchEmptyShowNext; }
    // World rectangle of what the ring and finger point at: the framed widget, or a list's first card.
    const eng::Rect& getPointedArea() const { return _pointedArea; }
    // Centred and moved by offset, as far as it then covers nothing the step points at.
    void showGuideDialog(const std::string& text, const eng::Vec2& offset);
    void dismissGuideDialog();
    void resetAllState();
    void detachSelf();
    // The dialog centred again, the framed widget framed again where it now stands.
    void placeOnScreen() override;

    GuideDialog* getGuideDialog() const { return _dialog; }
    KelImageView* getCircleImg() const { return _circleImg; }
    KelImageView* getFingerImg() const { return _fingerImg; }

protected:
    GuideLayer() = default;
    void placeDialog();

    GuideDialog* _dialog = nullptr;         // retained
    KelImageView* _fingerImg = nullptr;     // children, held by the tree
    KelImageView* _circleImg = nullptr;
    GuideCommand* _curGuideCommand = nullptr;  // retained
    bool _touchEmptyShowNext = false;
    eng::ui::Widget* _framedWidget = nullptr;  // retained while framed
    int _touchAreaType = 0;
    eng::Vec2 _dialogOffset;
    eng::Rect _pointedArea;
    eng::Rect _describedArea;  // world rectangle of what the step points at: widget, ring, finger, cards
};
