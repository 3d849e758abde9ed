#include "Scenes/MainUILayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Data/GuideCommand.h"
#include "Data/PayPackageConfig.h"
#include "Data/PlayerInfo.h"
#include "Data/PlayerLevelConfig.h"
#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "Manager/GuideManager.h"
#include "Manager/SoundsHelper.h"
#include "Scenes/CampaignLayout.h"
#include "Scenes/ChestLayout.h"
#include "Scenes/ChestOpenedLayer.h"
#include "Scenes/CrusadeEventLayer.h"
#include "Scenes/GoldmineLayer.h"
#include "Scenes/HeroLayout.h"
#include "Scenes/OtherLayout.h"
#include "Scenes/PageManager.h"
#include "Scenes/PayShopLayer.h"
#include "Scenes/ReplayLayout.h"
#include "Scenes/ShopLayout.h"
#include "Scenes/TipManager.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/GameHelper.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"
#include "Utils/VisibleRect.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"

namespace {
constexpr float kSwitchSeconds = 0.25f;
// The menu's background is one colour: the frame is cleared with it rather than covered by a
// full-screen panel, which a software painter would blend pixel by pixel every frame.
const eng::Color4B kMenuBackground(58, 118, 196, 255);
const eng::Color4B kDefaultClear(0, 0, 0, 255);
constexpr long long kHourMs = 3600000LL;

// Tab names by page type, with the red-dot index of each (-1: none) and the creation index of
// its page (hero, campaign, chest, replay, shop, others).
struct TabInfo {
    const char* name;
    int redDotIndex;
    int pageIndex;
    const char* guideStep;  // the step the tab's touch completes, or null
};
// A row's position is its page type, because getTabBtn() indexes the table with it, while
// pageIndex follows creation order. The two differ: row 3, btn_shop, opens page 4, and row 5,
// btn_replay, opens page 3. Reordering the rows changes what each page type means.
constexpr TabInfo kTabs[] = {
    {"btn_battle", 0, 1, "TouchBattleBtn"}, {"btn_heroes", 2, 0, nullptr}, {"btn_chests", 3, 2, "TouchChestsBtn"},
    {"btn_shop", 4, 4, "TouchShopBtn"},     {"btn_others", 5, 5, nullptr}, {"btn_replay", -1, 3, nullptr},
};
// Must equal the number of rows in kTabs, since it is the bound checked before the table is
// indexed.
constexpr int kTabCount = 6;

const char* const kMenuNoviceSteps = "Introduction;TouchChestsBtn;TouchBattleBtn;TouchShopBtn";

enum Notify {
    kNotifyResources = 8,
    kNotifyExp = 9,
    kNotifyRecordAdded = 12,
    kNotifyShopUnlocked = 16,
    kNotifyAchievementDot = 17,
    kNotifyHeroDot = 18,
    kNotifyChestDot = 19,
    kNotifyShopDot = 20,
    kNotifyGoldmineCollected = 23,
};

// A hundredth of a second per unit, at most one second: a change of 30 rolls for 0.3 s, and one of
// 100 or more for a full second. The direction of the change does not matter.
float numberRollSeconds(long long from, long long to) {
    return std::min(static_cast<float>(std::llabs(to - from)) * 0.01f, 1.0f);
}
}  // namespace

bool MainUILayer::init() {
    if (!GameBaseLayer::init()) return false;
    // Creation order is the order the transition builds them in.
    MainMenuBaseLayout* pages[] = {HeroLayout::create(),   CampaignLayout::create(), ChestLayout::create(),
                                   ReplayLayout::create(), ShopLayout::create(),     OtherLayout::create()};
    for (MainMenuBaseLayout* page : pages) {
        if (!page) return false;
        _pageArray.pushBack(page);
    }
    initUILayer();
    if (!initRootPanel("MainUILayer.csb")) return false;
    // Not on the layer stack, which enables the touches of the layers it holds: the menu takes
    // its own, after every stacked layer.
    setTouchEnabled(true);
    if (KelLayout* background = _rootPanel->getKelLayoutByName("panel_bg")) background->setVisible(true);
    _topPanel = _rootPanel->getKelLayoutByName("panel_top");
    _bottomPanel = _rootPanel->getKelLayoutByName("panel_bottom");
    if (!_topPanel || !_bottomPanel) return false;
    placeBars();
    bindTopPanel();
    bindBottomPanel();
    onMenuBtnTouched(getTabBtn(PAGE_TYPE_CAMPAIGN));
    refreshTopResoucesPanel(true);
    refreshTopExpPanel(true);
    refreshGoldminePanel();
    refreshLockState();
    refreshRedDot(PAGE_TYPE_CAMPAIGN, 0);
    refreshRedDot(PAGE_TYPE_HERO, 2);
    refreshRedDot(PAGE_TYPE_CHEST, 3);
    refreshRedDot(PAGE_TYPE_SHOP, 4);
    refreshRedDot(PAGE_TYPE_OTHERS, 5);
    GlobalManager::getInstance()->setMainUILayer(this);
    return true;
}

void MainUILayer::bindTopPanel() {
    if (KelLayout* gold = _topPanel->getKelLayoutByName("panel_gold")) {
        _goldLabel = gold->getKelLabelBMFontByName("label_gold");
        if (KelButton* add = gold->getKelButtonByName("btn_add_gold"))
            add->addTouchDownListener(this, &MainUILayer::onAddGoldBtnTouched);
    }
    if (KelLayout* diamond = _topPanel->getKelLayoutByName("panel_diamond")) {
        _diamondLabel = diamond->getKelLabelBMFontByName("label_diamond");
        if (KelButton* add = diamond->getKelButtonByName("btn_add_diamond"))
            add->addTouchDownListener(this, &MainUILayer::onAddDiamondBtnTouched);
    }
    KelLayout* exp = _topPanel->getKelLayoutByName("panel_exp");
    if (exp) {
        _levelLabel = exp->getKelLabelBMFontByName("label_level");
        if (auto* expBg = dynamic_cast<KelImageView*>(exp->getChildByName("img_exp_bg"))) {
            _expBar = dynamic_cast<KelImageView*>(expBg->getChildByName("img_exp"));
            _expLabel = dynamic_cast<KelLabelBMFont*>(expBg->getChildByName("label_exp"));
        }
    }
    _goldmineBtn = _topPanel->getKelButtonByName("btn_goldmine");
    if (_goldmineBtn) _goldmineBtn->addTouchDownListener(this, &MainUILayer::onGoldmineBtnTouched);
    _goldmineProgressBg = _topPanel->getKelImageViewByName("img_goldemine_progress_bg");
    KelLayout* hourSpeed = _topPanel->getKelLayoutByName("panel_hour_speed");
    if (!GameConfig::enableFunc(GameFuncTimeTravel)) {
        if (hourSpeed) hourSpeed->removeFromParent();
        // Only the development switch gives the panel a touch of its own.
        if (exp) exp->setTouchEnabled(false);
        return;
    }
    if (hourSpeed) {
        for (eng::ui::Widget* child : hourSpeed->getChildWidgets()) {
            if (auto* button = dynamic_cast<KelButton*>(child))
                button->addTouchDownListener(this, &MainUILayer::onHourSpeedBtnTouched);
        }
    }
    if (exp) {
        // A panel is no button: its touches end in a listener of the widget's own.
        exp->setTouchEnabled(true);
        exp->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) onExpPanelTouched(nullptr);
        });
    }
}

void MainUILayer::bindBottomPanel() {
    for (const TabInfo& info : kTabs) {
        KelButton* tab = _bottomPanel->getKelButtonByName(info.name);
        if (!tab) continue;
        tab->setBtnTitle(Utils::getString(info.name));
        // onMenuBtnTouched() reads the page back from the tab itself, so a tab without this object
        // would open nothing.
        tab->setUserObject(_pageArray.at(static_cast<size_t>(info.pageIndex)));
        _tabBtnArray.pushBack(tab);
        _bottomPanel->addTabBtn(tab);
        // One highlight image serves all the tabs: the first one found is kept here and later
        // moved to whichever tab is selected.
        if (!_selectedImg) _selectedImg = dynamic_cast<KelImageView*>(tab->getChildByName("img_selected"));
    }
    _bottomPanel->addTabBtnTouchedListener(this, &MainUILayer::onMenuBtnTouched);
    _menuMusk = _bottomPanel->getKelImageViewByName("img_menu_musk");
}

MainMenuBaseLayout* MainUILayer::getPageAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_pageArray.size())) return nullptr;
    return _pageArray.at(static_cast<size_t>(index));
}

// Searches by name rather than by position, because bindBottomPanel() skips a tab it cannot find
// and the array's positions would then no longer match the page types. Returns null for such a tab
// or for a type out of range.
KelButton* MainUILayer::getTabBtn(int pageType) const {
    if (pageType < 0 || pageType >= kTabCount) return nullptr;
    for (KelButton* tab : _tabBtnArray)
        if (tab->getName() == kTabs[pageType].name) return tab;
    return nullptr;
}

void MainUILayer::onEnter() {
    GameBaseLayer::onEnter();
    // The clear colour belongs to the director, not to this layer, so onExit() has to put the
    // default back. The update resumed below is paired with the pause there in the same way.
    eng::Director::getInstance()->setClearColor(kMenuBackground);
    GlobalManager::getInstance()->resumeUpdate();
    showNextGuideCommand();
}

void MainUILayer::onExit() {
    unscheduleUpdate();
    _expAnimating = false;
    GlobalManager::getInstance()->pauseUpdate();
    eng::Director::getInstance()->setClearColor(kDefaultClear);
    GameBaseLayer::onExit();
}

// ---- pages ----

void MainUILayer::onMenuBtnTouched(KelButton* tab) {
    if (!tab || _runningSwitchAnimation) return;
    finishGuideOfTab(tab);
    if (tab == _curTabBtn) {
        // No slide follows, so the next step (the current page's) is shown here.
        showNextGuideCommand();
        return;
    }
    auto* page = dynamic_cast<MainMenuBaseLayout*>(tab->getUserObject());
    if (!page) return;
    _bottomPanel->onTabBtnTouched(tab);
    // The current tab stays touchable, so a guide step that points at it can be completed.
    tab->setTouchEnabled(true);
    while (!page->getLazyInitFinshed()) page->lazyInit();
    if (!page->getParent()) _rootPanel->addChild(page);
    const eng::Vec2 rest = placePage(page);
    const eng::Vec2 tabPosition(tab->getPosition().x, _menuMusk ? _menuMusk->getPosition().y : 0.0f);
    if (_curPage) {
        // The pages slide by the whole screen's width, so each starts or ends beyond its edge.
        const float d = tab->getPosition().x > _curTabBtn->getPosition().x ? 1.0f : -1.0f;
        const float width = VisibleRect::getWidth();
        page->stopAllActions();
        page->setPosition(rest + eng::Vec2(d * width, 0));
        page->runAction(eng::Sequence::create({eng::MoveTo::create(kSwitchSeconds, rest),
                                               eng::CallFunc::create([this, page] { onSelectedLayoutMovingFinshed(page); })}));
        _oldPage = _curPage;
        _oldPage->stopAllActions();
        _oldPage->runAction(eng::MoveTo::create(kSwitchSeconds, _oldPage->getPosition() - eng::Vec2(d * width, 0)));
        if (_menuMusk) _menuMusk->runAction(eng::MoveTo::create(kSwitchSeconds, tabPosition));
        _runningSwitchAnimation = true;
    } else {
        page->setPosition(rest);
        _curPage = page;
        if (_menuMusk) _menuMusk->setPosition(tabPosition);
    }
    _curTabBtn = tab;
    if (_selectedImg) {
        _selectedImg->retain();
        _selectedImg->removeFromParent();
        _selectedImg->setScale(1.0f);
        tab->addChild(_selectedImg, -1);
        _selectedImg->release();
    }
}

void MainUILayer::placeBars() {
    const eng::Rect safe = VisibleRect::getSafeAreaRect();
    ViewHelper::stretchBar(_topPanel, safe.getMinX(), safe.size.width);
    _topPanel->setPositionY(safe.getMaxY() - _topPanel->getContentSize().height);
    ViewHelper::stretchBar(_bottomPanel, safe.getMinX(), safe.size.width);
    _bottomPanel->setPositionY(safe.getMinY());
}

eng::Vec2 MainUILayer::placePage(MainMenuBaseLayout* page) {
    const eng::Rect safe = VisibleRect::getSafeAreaRect();
    const float bottom = _bottomPanel->getPositionY() + _bottomPanel->getContentSize().height;
    const float top = _topPanel->getPositionY();
    ViewHelper::fitNodeInRect(page, eng::Rect(safe.getMinX(), bottom, safe.size.width, top - bottom), 0.0f);
    return page->getPosition();
}

void MainUILayer::placeOnScreen() {
    GameBaseLayer::placeOnScreen();
    if (_runningSwitchAnimation && _curTabBtn) {
        if (_oldPage) _oldPage->stopAllActions();
        if (_menuMusk) _menuMusk->stopAllActions();
        if (auto* page = dynamic_cast<MainMenuBaseLayout*>(_curTabBtn->getUserObject())) {
            page->stopAllActions();
            onSelectedLayoutMovingFinshed(page);
        }
    }
    placeBars();
    if (_curPage) placePage(_curPage);
    if (_menuMusk && _curTabBtn) _menuMusk->setPositionX(_curTabBtn->getPositionX());
}

// The switch is settled before anyone is told: the flag is cleared, the old page leaves the tree
// and _curPage is replaced. Only then do the page's hook and the guide run, since
// showNextGuideCommand() passes the call on to _curPage.
void MainUILayer::onSelectedLayoutMovingFinshed(MainMenuBaseLayout* page) {
    _runningSwitchAnimation = false;
    if (_oldPage && _oldPage != page) _oldPage->removeFromParent();
    _oldPage = nullptr;
    _curPage = page;
    page->onSwitchAnimationMoveFinished();
    showNextGuideCommand();
}

// A tab page takes the same path as a touch, so a request made during a slide is dropped too. The
// crusade event screen is pushed a tenth of a second later, and other numbers do nothing.
void MainUILayer::swithToPage(int page) {
    if (page >= 0 && page < kTabCount) {
        onMenuBtnTouched(getTabBtn(page));
    } else if (page == PAGE_TYPE_CRUSADE_EVENT) {
        scheduleOnce(
            [](float) {
                if (CrusadeEventLayer* layer = CrusadeEventLayer::create()) {
                    GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
                }
            },
            0.1f, "show_crusade_event");
    }
}

bool MainUILayer::initLayoutWithIndex(int index) {
    MainMenuBaseLayout* page = getPageAt(index);
    // A missing page counts as finished, so a caller that repeats until it gets true does not wait
    // for it forever.
    if (!page) return true;
    if (!page->getLazyInitFinshed()) page->lazyInit();
    return page->getLazyInitFinshed();
}

void MainUILayer::setAllLayoutInitFinished() {
    _allLayoutInitFinished = true;
    showNextGuideCommand();
}

// ---- guide ----

void MainUILayer::showNextGuideCommand() {
    GuideManager* guide = GuideManager::getInstance();
    if (guide->isGuide(kMenuNoviceSteps, false, true)) {
        // "TouchBattleBtn" is also a step of the campaign page and of the preparation screen:
        // the menu shows a step only when it points at one of its own widgets (or at none).
        GuideCommand* command = guide->getCurNoviceGuideCommand();
        eng::ui::Widget* node = command->needShowTouchArea() ? command->getTouchNode(_rootPanel) : nullptr;
        if (node && node == _curTabBtn) {
            // Its page is open already: the step is done, and the page's own step follows.
            guide->finishCommand(command);
            showNextGuideCommand();
            return;
        }
        if (!command->needShowTouchArea() || node) guide->showNext(_rootPanel, command);
    } else {
        guide->checkGuideAndShow("TouchGoldmine", _rootPanel, false, false);
    }
    if (_curPage) _curPage->showNextGuideCommand();
}

void MainUILayer::finishGuideOfTab(KelButton* tab) {
    const char* step = nullptr;
    for (const TabInfo& info : kTabs)
        if (tab->getName() == info.name) step = info.guideStep;
    if (!step) return;
    GuideManager* guide = GuideManager::getInstance();
    // The step may be pending in the novice guide, in the other one or in both, so each is tried.
    // It is finished only if its command points at this very tab, as the same step name can mean a
    // button on another screen.
    for (bool novice : {true, false}) {
        if (!guide->isGuide(step, false, novice)) continue;
        GuideCommand* command = novice ? guide->getCurNoviceGuideCommand() : guide->getOtherGuideCommand(step, false);
        if (command && command->getTouchNode(_rootPanel) == tab) guide->finishCommand(command);
    }
}

// ---- top bar ----

void MainUILayer::refreshTopResoucesPanel(bool immediate) {
    PlayerInfo* player = PlayerInfo::getInstance();
    struct Resource {
        KelLabelBMFont* label;
        long long value;
        const char* sound;
    };
    const Resource resources[] = {{_goldLabel, player->getGold() - ChestOpenedLayer::getGoldNotYetShown(), "get_gold.wav"},
                                  {_diamondLabel, player->getDiamond(), "get_diamond.wav"}};
    for (const Resource& resource : resources) {
        if (!resource.label) continue;
        resource.label->setNumCompact(true);
        if (immediate) {
            resource.label->stopNumRolling();
            resource.label->setTextWithNum(resource.value);
            continue;
        }
        const long long shown = resource.label->getShownNum();
        resource.label->startNumRolling(shown, resource.value, numberRollSeconds(shown, resource.value));
        if (resource.value > shown && GameHelper::isInMainScene()) SoundsHelper::playEffect(resource.sound);
    }
}

void MainUILayer::refreshTopExpPanel(bool immediate) {
    PlayerInfo* player = PlayerInfo::getInstance();
    _expAnimating = false;
    unscheduleUpdate();
    if (immediate) {
        _showExp = static_cast<float>(player->getExp());
        _showLevel = player->getLevel();
        if (_expLabel) _expLabel->setText(player->getExpStr());
        if (_expBar) _expBar->setSizeWidthPercent(player->getCurLevelExpPercent());
        if (_levelLabel) _levelLabel->setTextWithNum(_showLevel);
        return;
    }
    // Twice the gap per second, so a gain fills in about half a second whatever its size: from 100
    // to 300 the speed is 400 per second. The floor of 1 keeps the speed above zero when there is
    // no gap, and the first update() then ends the animation.
    _expSpeed = std::max(2.0f * (static_cast<float>(player->getExp()) - _showExp), 1.0f);
    _expAnimating = true;
    scheduleUpdate();
}

void MainUILayer::update(float dt) {
    if (!_expAnimating) return;
    PlayerInfo* player = PlayerInfo::getInstance();
    const float target = static_cast<float>(player->getExp());
    const float step = dt * _expSpeed;
    // The step that would reach or pass the target lands exactly on it. The level is then taken
    // from the player, which also covers a gain that crossed more levels than refreshCurExpUI()
    // had time to climb.
    if (std::fabs(step) >= std::fabs(target - _showExp)) {
        _showExp = target;
        _showLevel = player->getLevel();
        _expAnimating = false;
        unscheduleUpdate();
    } else {
        _showExp += step;
    }
    refreshCurExpUI();
}

void MainUILayer::refreshCurExpUI() {
    GlobalManager* global = GlobalManager::getInstance();
    PlayerLevelConfig* config = global->getPlayerLevelConfig(_showLevel);
    if (!config) return;
    const int levelCount = static_cast<int>(global->getPlayerLevelConfigArray().size());
    // The total needed is counted from the very start, so it is compared with the whole displayed
    // experience. The displayed level rises by at most one per call, and a gain over several
    // levels climbs them over successive frames.
    if (_showExp >= static_cast<float>(config->getTotalExpToNextLevel()) && _showLevel < levelCount - 1) {
        ++_showLevel;
        if (PlayerLevelConfig* next = global->getPlayerLevelConfig(_showLevel)) config = next;
    }
    // The base is the total at which the displayed level began, and stays 0 for level 1. If level
    // 1 ends at a total of 100 and level 2 needs 150 more, a displayed 130 gives level 2, the text
    // 30/150 and a bar at 0.2.
    long long base = 0;
    if (_showLevel >= 2) {
        if (PlayerLevelConfig* previous = global->getPlayerLevelConfig(_showLevel - 1)) base = previous->getTotalExpToNextLevel();
    }
    const long long toNext = config->getExpToNextLevel();
    const long long inLevel = static_cast<long long>(_showExp) - base;
    if (_expLabel) _expLabel->setText(Utils::formatString("%d/%d", static_cast<int>(inLevel), static_cast<int>(toNext)));
    if (_expBar && toNext > 0) _expBar->setSizeWidthPercent(static_cast<float>(_showExp - base) / toNext);
    if (_levelLabel) _levelLabel->setTextWithNum(_showLevel);
}

void MainUILayer::refreshGoldminePanel() {
    PlayerInfo* player = PlayerInfo::getInstance();
    const bool unlocked = player->isGoldmineUnlocked();
    if (_goldmineProgressBg) _goldmineProgressBg->setVisible(unlocked);
    if (_goldmineBtn) _goldmineBtn->setVisible(unlocked);
    // A locked mine has its button and its progress bar hidden, so there is nothing further to
    // fill in.
    if (!unlocked) return;
    if (_goldmineBtn) {
        if (auto* dot = dynamic_cast<eng::ui::Widget*>(_goldmineBtn->getChildByName("img_red_dot")))
            dot->setVisible(player->isGoldStorageFull());
    }
    if (!_goldmineProgressBg) return;
    const long long reward = player->getCurGoldmineGoldReward();
    const int capacity = player->getGoldStorageCapacity();
    // The cast keeps the fraction that whole-number division would lose: 50 of 200 gives 0.25, not
    // 0. A capacity of 0 shows an empty bar instead of being divided by.
    if (auto* bar = dynamic_cast<KelImageView*>(_goldmineProgressBg->getChildByName("img_goldemine_progress")))
        bar->setSizeWidthPercent(capacity > 0 ? static_cast<float>(reward) / capacity : 0.0f);
    if (auto* count = dynamic_cast<KelLabelBMFont*>(_goldmineProgressBg->getChildByName("label_gold_count")))
        count->setTextWithNum(static_cast<int>(reward));
}

void MainUILayer::refreshLockState() {
    KelButton* shop = getTabBtn(PAGE_TYPE_SHOP);
    if (!shop) return;
    const bool active = PlayerInfo::getInstance()->isShopChestActive();
    shop->setTouchEnabled(active);
    shop->setRefusalTip(active ? "" : Utils::getString("tip_shop_locked"));
    if (auto* lock = dynamic_cast<eng::ui::Widget*>(shop->getChildByName("img_lock"))) lock->setVisible(!active);
}

// The page type picks the tab and the dot index picks the player's counter. They are separate
// numberings, so init() and onNotify() must pass the same pair for a page.
void MainUILayer::refreshRedDot(int pageType, int redDotIndex) {
    KelButton* tab = getTabBtn(pageType);
    if (!tab) return;
    ViewHelper::setRedDotCount(dynamic_cast<eng::ui::Widget*>(tab->getChildByName("img_red_dot")),
                               PlayerInfo::getInstance()->getRedDotCount(redDotIndex));
}

// ---- ticks and notifications ----

void MainUILayer::refresh1s() {
    // Only the current page is ticked; the mine is refreshed here as well, because its reward is
    // shown on the bar above every page.
    if (_curPage) _curPage->refresh1s();
    refreshGoldminePanel();
}

void MainUILayer::onNotify(int code, eng::Ref* object) {
    if (_curPage) _curPage->onNotify(code, object);
    switch (code) {
        case kNotifyResources: refreshTopResoucesPanel(false); break;
        case kNotifyExp: refreshTopExpPanel(false); break;
        case kNotifyRecordAdded: {
            MainMenuBaseLayout* replay = getPageAt(3);
            // The replay page hears of a new record even while it is hidden. When it is the
            // current page it was already told at the top, and the check keeps it from handling
            // the same record twice.
            if (replay && replay != _curPage) replay->onNotify(code, object);
            break;
        }
        case kNotifyShopUnlocked: refreshLockState(); break;
        case kNotifyAchievementDot: refreshRedDot(PAGE_TYPE_CAMPAIGN, 0); break;
        case kNotifyHeroDot: refreshRedDot(PAGE_TYPE_HERO, 2); break;
        case kNotifyChestDot: refreshRedDot(PAGE_TYPE_CHEST, 3); break;
        case kNotifyShopDot: refreshRedDot(PAGE_TYPE_SHOP, 4); break;
        case kNotifyGoldmineCollected: refreshGoldminePanel(); break;
        default: break;
    }
}

// ---- buttons ----

void MainUILayer::onGoldmineBtnTouched(KelButton* /*button*/) {
    GuideManager::getInstance()->checkGuideAndFinish("TouchGoldmine", false, false);
    if (GoldmineLayer* layer = GoldmineLayer::create()) GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
}

void MainUILayer::onAddGoldBtnTouched(KelButton* /*button*/) {
    if (PayShopLayer* shop = PayShopLayer::create(PayPackageConfig::kGold)) {
        GlobalManager::getInstance()->pushLayer(shop, PUSH_OR_POP_LAYER_POPUP);
    }
}

void MainUILayer::onAddDiamondBtnTouched(KelButton* /*button*/) {
    if (PayShopLayer* shop = PayShopLayer::create(PayPackageConfig::kDiamond)) {
        GlobalManager::getInstance()->pushLayer(shop, PUSH_OR_POP_LAYER_POPUP);
    }
}

void MainUILayer::onHourSpeedBtnTouched(KelButton* button) {
    // The button's own title holds the number of hours: a title starting with 8 moves time by
    // 28,800,000 ms. Reading stops at the first character that is not a digit, and a title with no
    // leading number gives 0.
    GlobalManager::getInstance()->speedTime(std::atoll(button->getTitleText().c_str()) * kHourMs);
}

void MainUILayer::onExpPanelTouched(KelButton* /*button*/) {
    PlayerInfo* player = PlayerInfo::getInstance();
    // The account time is in milliseconds. 93,784 seconds, for example, splits into 1 day, 2
    // hours, 3 minutes and 4 seconds and reads "1d #02:#03:#04".
    const long long seconds = player->getAccountTotalTime() / 1000;
    const std::string total = Utils::formatString("%dd #%02d:#%02d:#%02d", static_cast<int>(seconds / 86400),
                                                  static_cast<int>(seconds / 3600 % 24),
                                                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    TipManager::getInstance()->showTip(
        Utils::formatString("Total time:%s, repeated count:%d", total.c_str(), player->getChapterVictoryRepeatedCount()), 0);
}
