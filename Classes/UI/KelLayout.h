#pragma once
#include <functional>
#include <string>
#include <vector>

#include "UI/KelButton.h"
#include "UI/RichTextModel.h"
#include "engine/base/RefVector.h"
#include "engine/input/TouchDelegate.h"
#include "engine/ui/Layout.h"

class KelCheckBox;
class KelImageView;
class KelLabel;
class KelLabelAtlas;
class KelLabelBMFont;
class KelListView;
class KelLoadingBar;
class KelPageView;
class KelRichText;
class KelScrollView;
class KelSlider;
class KelTextField;

// How a list cell shows that it is touched (setItemSelectedType).
enum KelLayoutItemSelectedType {
    KEL_ITEM_SELECTED_NONE = 0,
    KEL_ITEM_SELECTED_IMAGE = 1,  // an overlay picture over the cell
    KEL_ITEM_SELECTED_COLOR = 2,  // the cell tinted
    KEL_ITEM_SELECTED_SCALE = 3,  // the cell shrunk a little
};

// The game's panel: made from layout templates, with typed look-ups of its children, tab buttons,
// touch feedback for list cells, its own touch routing when it sits outside a touch group, and
// coloured rich text.
class KelLayout : public eng::ui::Layout, public eng::TouchDelegate {
public:
    ENG_CREATE_FUNC(KelLayout)
    static eng::Ref* createInstance();
    bool init() override;

    // A copy of the tree of the file (read once through the layout-template cache); null when the
    // file cannot be read.
    static KelLayout* createWithTemplate(const char* fileName);
    static KelLayout* createWithAnotherLayout(eng::ui::Layout* layout);
    bool initWithTemplate(const char* fileName);
    bool loadTemplate(const char* fileName);

    // ---- typed look-ups of direct children ----
    KelButton* getKelButtonByName(const std::string& name) const;
    KelCheckBox* getKelCheckBoxByName(const std::string& name) const;
    KelImageView* getKelImageViewByName(const std::string& name) const;
    KelLabel* getKelLabelByName(const std::string& name) const;
    KelLabelAtlas* getKelLabelAtlasByName(const std::string& name) const;
    KelLabelBMFont* getKelLabelBMFontByName(const std::string& name) const;
    KelLayout* getKelLayoutByName(const std::string& name) const;
    KelListView* getKelListViewByName(const std::string& name) const;
    KelLoadingBar* getKelLoadingBarByName(const std::string& name) const;
    KelPageView* getKelPageViewByName(const std::string& name) const;
    KelScrollView* getKelScrollViewByName(const std::string& name) const;
    KelSlider* getKelSliderByName(const std::string& name) const;
    KelTextField* getKelTextFieldByName(const std::string& name) const;

    // ---- tabs ----
    void addTabBtn(KelButton* button);
    template <class T, class Arg>
    void addTabBtnTouchedListener(T* target, void (T::*handler)(Arg*)) {
        _tabListenerTarget = target;
        _tabListener = [target, handler](KelButton* button) { (target->*handler)(button); };
        applyTabListener();
    }
    // False when button is already the selected tab; else checks it, unchecks the others and is true.
    bool onTabBtnTouched(KelButton* button);
    void resertAllTabBtn();
    const eng::RefVector<KelButton>& getTabBtnArray() const { return _tabBtnArray; }
    KelButton* getSelectedTabBtn() const { return _selectedTabBtn; }

    // ---- list-cell feedback ----
    // event: 0 began (show), 2 ended (hide, click sound), 3 cancelled (hide); item: the cell shown.
    void preDealWithItemTouch(int event, eng::ui::Widget* item);
    void setItemSelectedType(int type) { _itemSelectedType = type; }
    int getItemSelectedType() const { return _itemSelectedType; }
    void setItemSelectedImgFileName(const std::string& file) { _itemSelectedImgFileName = file; }
    void setItemSelectedColor(const eng::Color3B& color) { _itemSelectedColor = color; }
    void setItemSelectedTargetScale(float scale) { _itemSelectedTargetScale = scale; }
    KelImageView* getItemSelectedImg() const { return _itemSelectedImg; }
    void setTouchDownSoundsFileName(const std::string& file) { _touchDownSound = file; }
    const std::string& getTouchDownSoundsFileName() const { return _touchDownSound; }

    // ---- custom touch routing ----
    void setCustomTouchEnabled(bool enabled);
    bool isCustomTouchEnabled() const { return _customTouchEnabled; }
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;

    // ---- rich text ----
    void setRichLabelText(const std::string& text);
    // Splits the marked-up text into its pieces (kept for the next setRichLabelText).
    void setRichTextVect(const std::string& text);
    const std::vector<RichTextModel>& getRichTextVect() const { return _richTextVect; }
    void setDefaultRichTextSize(int size) { _defaultRichTextSize = size; }
    KelRichText* getRichTextElement() const { return _richTextElement; }

    // ---- size and the rest ----
    void setWidth(float width);
    void setHeight(float height);
    void setClippingSize(const eng::Size& size);
    eng::ui::ImageRenderer* getBackGroundImage() const { return _backGroundImage; }
    void setParentListView(KelListView* list) { _parentListView = list; }
    KelListView* getParentListView() const { return _parentListView; }
    void setNormalScaleXInSize(float scale) { _normalScaleX = scale; }
    float getNormalScaleXInSize() const { return _normalScaleX; }
    void setNormalScaleYInSize(float scale) { _normalScaleY = scale; }
    float getNormalScaleYInSize() const { return _normalScaleY; }

    void onEnter() override;
    void onExit() override;
    ~KelLayout() override;

protected:
    eng::ui::Widget* createCloneInstance() override;
    // The rich text is a drawing part: a copy gets a copy of it.
    void copySpecialProperties(eng::ui::Widget* model) override;
    // Copies size, properties and clones of the children of model into this layout.
    void copyFromTemplate(eng::ui::Layout* model);
    void applyTabListener();
    void showItemSelected(eng::ui::Widget* item);
    void hideItemSelected(eng::ui::Widget* item);
    void releaseTouchedWidgets();

    float _normalScaleX = 1.0f;
    float _normalScaleY = 1.0f;
    eng::RefVector<KelButton> _tabBtnArray;
    KelButton* _selectedTabBtn = nullptr;  // one of the tabs, held by the array
    eng::Ref* _tabListenerTarget = nullptr;
    std::function<void(KelButton*)> _tabListener;
    std::string _touchDownSound = "ui_btn_click1.wav";
    KelRichText* _richTextElement = nullptr;  // a protected child
    std::vector<RichTextModel> _richTextVect;
    int _defaultRichTextSize = 20;
    bool _customTouchEnabled = false;
    bool _customTouchRegistered = false;
    int _itemSelectedType = KEL_ITEM_SELECTED_NONE;
    KelImageView* _itemSelectedImg = nullptr;  // retained while not on the layout
    std::string _itemSelectedImgFileName = "studio/common/item_selected1.png";
    eng::Color3B _itemSelectedColor = eng::Color3B(150, 150, 150);
    float _itemSelectedTargetScale = 0.9f;
    KelListView* _parentListView = nullptr;  // not retained: the list holds this cell
    eng::RefVector<eng::ui::Widget> _touchedWidgets;
    int _touchId = -1;
};
