#pragma once
#include "Scenes/MainMenuBaseLayout.h"
#include "engine/base/RefMap.h"
#include "engine/base/RefVector.h"
#include "engine/ui/Widget.h"

class HeroCardItem;
class HeroPrototype;
class KelButton;
class KelLayout;
class KelListView;

// The heroes page of the main menu: every hero kind as a card in a grid (owned cards first) and the
// selected card's numbers, card count, timed upgrade and the way to its skills.
class HeroLayout : public MainMenuBaseLayout {
public:
    ENG_CREATE_FUNC(HeroLayout)
    bool init() override;

    // One card a call until every hero kind has one.
    void lazyInit() override;
    void onEnter() override;
    void refresh1s() override;
    void onNotify(int code, eng::Ref* object) override;
    void showNextGuideCommand() override;
    void onSwitchAnimationMoveFinished() override;
    void refreshHeroPrototypeArray();
    void refreshAllHeros();
    void onHeroCardItemTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void onHeroCardItemSelected(HeroCardItem* item);
    void showCurSelectedHeroCardItem();
    // "+N" right after the value, shown only for N above 0.
    void refreshValueAndAddedValueLabel(KelLayout* panel, int value, int added);
    void refreshResourcesEnoughState();
    void onSkillBtnTouched(KelButton* button);
    void onUpgradeBtnTouched(KelButton* button);
    void onFinishNowBtnTouched(KelButton* button);
    void onEquipBtnTouched(KelButton* button) {}

    HeroCardItem* getSelectedItem() const { return _selectedItem; }
    HeroCardItem* getHeroCardItem(int prototypeId) const;
    const eng::RefVector<HeroPrototype>& getHeroPrototypeArray() const { return _heroPrototypeArray; }
    KelLayout* getDetailPanel() const;

protected:
    HeroLayout();
    ~HeroLayout() override;

    HeroCardItem* createItem(HeroPrototype* prototype);
    KelListView* getListView() const;
    static eng::ui::Widget* widgetChild(eng::ui::Widget* parent, const char* name);

    eng::RefVector<HeroPrototype> _heroPrototypeArray;
    eng::RefIntMap<HeroCardItem> _heroCardItemDict;
    HeroCardItem* _selectedItem = nullptr;  // held by the dictionary
    int _builtCount = 0;
    bool _prototypesSorted = false;
};
