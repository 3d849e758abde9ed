#pragma once
#include <functional>
#include <string>

#include "engine/ui/Button.h"

class KelImageView;
class KelLabelBMFont;

// Title styles of a button.
enum KelButtonType {
    KEL_BUTTON_TYPE_PLAIN = 0,     // the engine title, stroked
    KEL_BUTTON_TYPE_BMFONT = 1,    // a bitmap-font title "label_title"
    KEL_BUTTON_TYPE_RESOURCE = 2,  // bitmap title plus a resource icon and count
};

// What a resource button costs: 1 diamonds, 2 gold, 3 keys.
enum KelButtonResourceType { KEL_RESOURCE_NONE = 0, KEL_RESOURCE_DIAMOND = 1, KEL_RESOURCE_GOLD = 2, KEL_RESOURCE_KEY = 3 };

// The game's button: a listener called on release with a click sound, normal / checked / disabled
// states, three title styles and the cost display of resource buttons. A button that has just
// appeared (shown or enabled) ignores touches for half a second, so a second quick touch never acts
// on what the first one revealed in the same place.
class KelButton : public eng::ui::Button {
public:
    enum State { STATE_NORMAL = 0, STATE_CHECKED = 1, STATE_DISABLED = 2 };

    ENG_CREATE_FUNC(KelButton)
    static eng::Ref* createInstance();
    bool init() override;

    // Called when a touch ends on the button and it is not disabled; then the click sound plays.
    // handler takes the button (as KelButton*, or any base of it).
    template <class T, class Arg>
    void addTouchDownListener(T* target, void (T::*handler)(Arg*)) {
        setTouchDownListener(target, [target, handler](KelButton* button) { (target->*handler)(button); });
    }
    void setTouchDownListener(eng::Ref* target, std::function<void(KelButton*)> listener);
    void setTouchDownSoundsFileName(const std::string& file) { _touchDownSound = file; }
    const std::string& getTouchDownSoundsFileName() const { return _touchDownSound; }
    // The click of buttons and list cells; the empty name plays nothing.
    static void playTouchDownSound(const std::string& file);

    // ---- states ----
    int getButtonState() const { return _buttonState; }
    void setNormalState();
    void setCheckedState();
    void setDisabledState();
    void showSelf();
    void hideSelf();

    // ---- title ----
    void setKelButtonType(int type);
    int getKelButtonType() const { return _buttonType; }
    // Plain style: the engine title; the others: "label_title", scaled by 2 x font size / height.
    void setBtnTitle(const std::string& text);
    void setBtnTitleFontSize(int size);
    // A size that fills about 0.7 of the width: at most 16 (bitmap styles) or 20, at least 10.
    void autoAdjustFontSize();
    eng::ui::Widget* getTitleLabel() const { return _titleLabel; }

    // ---- resource cost ----
    void setResourceStr(const std::string& text, int resourceType);
    void setResourceCount(int count, int resourceType);
    void setBtnTitleAndResourceCount(const std::string& title, int count, int resourceType);
    // The count white when there is enough, red when not.
    void setResourceEnough(bool enough);
    void setResourceIconFileName(const std::string& file);
    int getResourceCount() const { return _resourceCount; }
    int getResourceType() const { return _resourceType; }
    bool isResourceEnough() const { return _resourceEnough; }
    KelImageView* getResourceIconImg() const { return _resourceIconImg; }
    KelLabelBMFont* getResourceCountLabel() const { return _resourceCountLabel; }

    // Why a touch cannot act while the button is disabled (or its touches are off, other than as the
    // checked tab): with a text, such a touch is taken and answered with the text as a tip and a
    // shake instead of doing nothing. Empty (the default): the touch passes it by.
    void setRefusalTip(const std::string& text) { _refusalTip = text; }
    const std::string& getRefusalTip() const { return _refusalTip; }
    bool onTouchBegan(const eng::Vec2& worldPoint) override;
    void onTouchEnded(const eng::Vec2& worldPoint) override;
    void setVisible(bool visible) override;
    // How long a newly shown button stays deaf, in milliseconds.
    static constexpr long long kAppearGuardMs = 500;
    // Forgets the title or resource widget it removes, so a button whose children were removed
    // draws and resizes without them and builds them again on the next title or cost.
    void removeChild(eng::Node* child, bool cleanup = true) override;

protected:
    eng::ui::Widget* createCloneInstance() override;
    void copySpecialProperties(eng::ui::Widget* model) override;
    void copyClonedWidgetChildren(eng::ui::Widget* model) override;
    // The normal picture's name before "_n.png", found on first use.
    const std::string& getTextureBaseName();
    // A point given from the button's anchor, in the button's own space.
    eng::Vec2 fromAnchor(const eng::Vec2& offset) const;
    void placeTitleLabel();
    void placeResourceRow();
    // Notes whether the button can now be touched; a change from not to yes, other than a hide and
    // show within one frame (a redraw), starts the guard.
    void noteTouchable();
    bool refusesTouches() const;
    void refuse();

    eng::Ref* _touchDownTarget = nullptr;  // not retained: the target holds the button
    std::function<void(KelButton*)> _touchDownListener;
    std::string _touchDownSound = "ui_btn_click1.wav";
    int _buttonState = STATE_NORMAL;
    int _resourceCount = 0;
    int _buttonType = KEL_BUTTON_TYPE_PLAIN;
    int _resourceType = KEL_RESOURCE_NONE;
    bool _resourceEnough = true;
    eng::ui::Widget* _titleLabel = nullptr;           // children, held by the tree, forgotten on removal
    KelImageView* _resourceIconImg = nullptr;
    KelLabelBMFont* _resourceCountLabel = nullptr;
    std::string _textureBaseName;
    bool _textureBaseNameFound = false;
    bool _touchable = true;  // a new button is on show, but has not just appeared
    unsigned long _untouchableFrame = 0;
    double _appearedAt = -1.0;  // Director::getTotalTime when it last appeared
    bool _ignoringTouch = false;
    std::string _refusalTip;
    bool _refusing = false;  // the touch in progress is answered with the refusal tip
    eng::Vec2 _restPosition;  // where a shake returns to
};
