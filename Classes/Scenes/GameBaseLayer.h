#pragma once
#include <string>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/core/Layer.h"

namespace eng::ui {
class Widget;
}

class KelButton;
class KelLayout;
class KelUILayer;

// How a layer was pushed on the layer stack, and so how it is popped.
enum PushOrPopLayerType {
    PUSH_OR_POP_LAYER_PLAIN = 0,  // full screen, no animation
    PUSH_OR_POP_LAYER_SAME = 1,   // as 0
    PUSH_OR_POP_LAYER_POPUP = 2,  // a dialog: scale bounce, the mask fades in when it is alone
};

// The base of every full-screen layer and dialog: a touch group with its widgets, a root panel
// from a layout file, an optional close button that may also close on a touch outside the panel.
// It claims every touch that reaches it, so nothing below the top layer is ever touched.
class GameBaseLayer : public eng::Layer {
public:
    ENG_CREATE_FUNC(GameBaseLayer)
    bool init() override;

    virtual void onNotify(int code, eng::Ref* object) {}
    virtual void refresh1s() {}
    virtual void showNextGuideCommand() {}
    virtual PushOrPopLayerType getPushOrPopLayerType() const { return _pushOrPopLayerType; }
    virtual void setPushOrPopLayerType(PushOrPopLayerType type) { _pushOrPopLayerType = type; }

    void initUILayer();
    // The root panel, a copy of the file's tree, added to the touch group; false when it cannot be read.
    bool initRootPanel(const char* fileName);
    void addWidget(eng::ui::Widget* widget);
    KelUILayer* getUILayer() const { return _uiLayer; }
    KelLayout* getRootPanel() const { return _rootPanel; }

    // A close button at the panel's top-right corner; with closeOnOutsideTouch a touch that starts
    // outside the panel closes the layer too.
    void placeCloseBtn(KelLayout* panel, bool closeOnOutsideTouch);
    // A dialog's set-up: the touch group, the root panel from the file fitted in the safe area
    // (fitRootPanel), and a close button that a touch outside the panel presses too.
    bool initDialogPanel(const char* fileName);
    // The root panel centred in the safe area and moved by offset, scaled down when it is larger
    // than the area; so again after every resize.
    void fitRootPanel(const eng::Vec2& offset = eng::Vec2::ZERO);
    // Places node by placeNodeAlignParent now and again from the same position after every resize.
    void alignToScreen(eng::Node* node, int first, int second = -1);
    // Everything placed from the visible area is placed again: the layer covers it, its aligned
    // nodes and its fitted root panel are placed anew. The scene calls it after a resize; screens
    // that place more by code override it and call it first.
    virtual void placeOnScreen();
    KelButton* getCloseBtn() const { return _closeBtn; }
    void onCloseBtnTouched(KelButton* button);
    // Off the layer stack, with the type it was pushed with.
    virtual void popSelf();

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
    void onExit() override;

protected:
    GameBaseLayer() = default;

    PushOrPopLayerType _pushOrPopLayerType = PUSH_OR_POP_LAYER_PLAIN;
    KelUILayer* _uiLayer = nullptr;      // children, held by the tree
    KelLayout* _rootPanel = nullptr;
    KelButton* _closeBtn = nullptr;
    bool _closeOnOutsideTouch = false;
    eng::Rect _panelRect;  // world points, taken when the close button is placed
    KelLayout* _closePanel = nullptr;  // the panel the close button stands on, held by the tree
    bool _touchBeganOutside = false;
    static constexpr int kNoTouch = -1;
    int _widgetTouchId = kNoTouch;  // the finger the widgets follow

private:
    struct Alignment {
        eng::Vec2 position;  // where the layout put the node
        int first, second;
    };
    eng::RefVector<eng::Node> _alignedNodes;
    std::vector<Alignment> _alignments;  // by the index of _alignedNodes
    bool _fitsRootPanel = false;
    eng::Vec2 _rootPanelOffset;
};
