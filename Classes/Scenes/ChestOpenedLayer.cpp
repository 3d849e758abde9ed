#include "Scenes/ChestOpenedLayer.h"

#include <algorithm>

#include "Data/ChestInfo.h"
#include "Data/HeroCardInfo.h"
#include "Data/HeroCardLevelConfig.h"
#include "Data/HeroPrototype.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Manager/NotificationManager.h"
#include "Manager/SoundsHelper.h"
#include "UI/KelImageView.h"
#include "UI/KelLabel.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"

namespace {
constexpr float kRollSeconds = 0.8f;
const eng::Size kTouchPanelSize(4000, 4000);  // beyond every screen, whatever the panel's scale
// Gold or diamonds changed: the top bar and the prices follow.
constexpr int kNotifyResources = 8;
const char* const kHintName = "label_touch_to_open";
}  // namespace

long long ChestOpenedLayer::s_goldNotYetShown = 0;

bool ChestOpenedLayer::init() {
    if (!GameBaseLayer::init()) return false;
    initUILayer();
    if (!initRootPanel("ChestOpenedLayer.csb")) return false;
    fitRootPanel();
    // Catches a touch anywhere on the screen, drawn as nothing and silent.
    KelLayout* touchPanel = KelLayout::create();
    touchPanel->setName("panel_touch");
    touchPanel->setSize(kTouchPanelSize);
    const eng::Size& root = _rootPanel->getContentSize();
    touchPanel->setPosition(eng::Vec2((root.width - kTouchPanelSize.width) / 2, (root.height - kTouchPanelSize.height) / 2));
    touchPanel->setTouchDownSoundsFileName("");
    touchPanel->setTouchEnabled(true);
    touchPanel->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { onBgPanelTouch(sender, type); });
    _rootPanel->addChild(touchPanel, 100);
    // Over the closed chest until the first line shows.
    KelLabel* hint = KelLabel::create();
    hint->setName(kHintName);
    hint->setFontSize(40);
    hint->setColor(eng::Color3B::WHITE);
    hint->enableStroke(eng::Color3B::BLACK, 2);
    hint->setText(Utils::getString("label_touch_to_open"));
    hint->setPosition(eng::Vec2(root.width / 2, root.height / 2));
    _rootPanel->addChild(hint);
    return true;
}

void ChestOpenedLayer::holdBackGold(long long gold) {
    if (gold == 0) return;
    _goldHeldBack += gold;
    s_goldNotYetShown += gold;
    NotificationManager::notify(kNotifyResources);
}

void ChestOpenedLayer::onExit() {
    // Whatever was not revealed is the player's all the same.
    holdBackGold(-_goldHeldBack);
    GameBaseLayer::onExit();
}

void ChestOpenedLayer::setChestInfo(ChestInfo* chest) {
    if (!chest) return;
    if (KelImageView* icon = _rootPanel->getKelImageViewByName("img_chest_icon")) icon->loadTexture(chest->getIconFileName());
    // Hidden until the first touch, so the chest is seen alone at first.
    if (KelLayout* card = _rootPanel->getKelLayoutByName("panel_card")) card->setVisible(false);
}

// The chest shows first; the first touch reveals the first line.
void ChestOpenedLayer::setChestRewardInfoArray(RefArray<ChestOpenedInfo>* lines) {
    _lines.clear();
    if (lines) _lines = lines->items();
    _nextIndex = 0;
    // The chest granted its gold already: the top bar shows it as its line is revealed.
    long long gold = 0;
    for (ChestOpenedInfo* line : _lines) {
        if (line->getType() == ChestOpenedInfo::kGold) gold += line->getValue();
    }
    holdBackGold(gold - _goldHeldBack);
}

void ChestOpenedLayer::onBgPanelTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    // Only the end of a touch counts, so one tap reveals one line.
    if (type == eng::ui::TouchEventType::Ended) showNextChestOpenedInfo();
}

void ChestOpenedLayer::showNextChestOpenedInfo() {
    KelLayout* card = _rootPanel->getKelLayoutByName("panel_card");
    const int count = static_cast<int>(_lines.size());
    if (_nextIndex >= count || !card) {
        retain();
        popSelf();
        if (GameBaseLayer* mainUI = GlobalManager::getInstance()->getMainUILayer()) mainUI->showNextGuideCommand();
        release();
        return;
    }
    card->setVisible(true);
    if (eng::ui::Widget* hint = _rootPanel->getChildWidgetByName(kHintName)) hint->setVisible(false);
    if (KelLabelBMFont* left = card->getKelLabelBMFontByName("label_left_sort_count")) {
        left->setTextWithNum(std::max(0, count - _nextIndex - 1));
    }
    for (const char* name : {"img_card_bg", "img_card_count_bg", "img_gold_card", "img_gold_card_count_bg"}) {
        if (KelImageView* picture = card->getKelImageViewByName(name)) picture->setVisible(false);
    }
    ChestOpenedInfo* line = _lines.at(_nextIndex);
    if (KelLabelBMFont* lucky = card->getKelLabelBMFontByName("label_double")) {
        lucky->setVisible(line->isDouble());
        Utils::setWidgetStr(lucky);
    }
    if (line->getType() == ChestOpenedInfo::kHeroCard) {
        showCardLine(line);
    } else {
        showGoldLine(line);
    }
    SoundsHelper::playEffect("chest_open.wav");
    ++_nextIndex;
}

void ChestOpenedLayer::showGoldLine(ChestOpenedInfo* line) {
    KelLayout* card = _rootPanel->getKelLayoutByName("panel_card");
    KelImageView* goldCard = card->getKelImageViewByName("img_gold_card");
    KelImageView* countBg = card->getKelImageViewByName("img_gold_card_count_bg");
    if (goldCard) goldCard->setVisible(true);
    if (countBg) countBg->setVisible(true);
    Utils::setWidgetStr(ViewHelper::getLabelBMFontIn(countBg, "label_your_gold"));
    if (line->getType() == ChestOpenedInfo::kGold) holdBackGold(-std::min<long long>(line->getValue(), _goldHeldBack));
    if (KelLabelBMFont* held = ViewHelper::getLabelBMFontIn(countBg, "label_card_count")) {
        const long long gold = PlayerInfo::getInstance()->getGold();
        held->setNumCompact(true);
        held->startNumRolling(gold - line->getValue(), gold, kRollSeconds);
    }
    if (KelLabelBMFont* name = card->getKelLabelBMFontByName("label_card_name")) name->setText(Utils::getString("label_gold"));
    if (KelLabelBMFont* desc = card->getKelLabelBMFontByName("label_card_desc")) {
        desc->setText(Utils::getString("label_resource_card"));
    }
    if (KelLabelBMFont* reward = ViewHelper::getLabelBMFontIn(goldCard, "label_gold_reward")) {
        reward->setText(Utils::formatString("x%d", line->getValue()));
    }
}

void ChestOpenedLayer::showCardLine(ChestOpenedInfo* line) {
    KelLayout* card = _rootPanel->getKelLayoutByName("panel_card");
    KelImageView* cardBg = card->getKelImageViewByName("img_card_bg");
    KelImageView* countBg = card->getKelImageViewByName("img_card_count_bg");
    if (cardBg) cardBg->setVisible(true);
    if (countBg) countBg->setVisible(true);
    HeroCardInfo* won = line->getHeroCardInfo();
    HeroPrototype* prototype = won ? won->getHeroPrototype() : nullptr;
    // The player's own card, which already holds the cards won.
    HeroCardInfo* owned = won ? PlayerInfo::getInstance()->getHeroCardInfo(won->getPrototypeId()) : nullptr;
    if (!prototype || !owned) return;
    if (KelImageView* isNew = ViewHelper::getImageViewIn(cardBg, "img_hero_new")) isNew->setVisible(owned->getIsNewHero());
    if (KelImageView* picture = ViewHelper::getImageViewIn(cardBg, "img_card")) picture->loadTexture(prototype->getCardFileName());
    if (KelLabelBMFont* name = card->getKelLabelBMFontByName("label_card_name")) name->setText(prototype->getHeroName());
    if (KelLabelBMFont* desc = card->getKelLabelBMFontByName("label_card_desc")) desc->setText("");
    if (KelLabelBMFont* level = ViewHelper::getLabelBMFontIn(cardBg, "label_level")) {
        level->setText(Utils::formatString(Utils::getString("format_level").c_str(), owned->getLevel()));
    }
    if (KelLabelBMFont* wonCount = ViewHelper::getLabelBMFontIn(cardBg, "label_count")) {
        wonCount->setText(Utils::formatString("x%d", line->getValue()));
    }
    KelLabelBMFont* held = ViewHelper::getLabelBMFontIn(countBg, "label_card_count");
    KelImageView* arrow = ViewHelper::getImageViewIn(countBg, "img_arrow");
    KelImageView* bar = ViewHelper::getImageViewIn(countBg, "img_card_count");
    if (!held || !arrow || !bar) return;
    HeroCardLevelConfig* row = owned->getHeroCardLevelConfig();
    const int needed = row ? row->getUpgradeCardCountNeed() : 0;
    if (owned->isMaxLevel() || needed <= 0) {
        held->stopNumRolling();
        held->setText("1/1");
        arrow->loadTexture("img_max_level_flag.png");
        bar->stopPercentChangeAction();
        bar->loadTexture("img_progress4.png");
        bar->setSizeWidthPercent(1.0f);
        return;
    }
    // The card already holds every line of the chest: the lines still to come are taken off, so a
    // hero shown twice counts up from its count before the chest, then on from there.
    int now = owned->getCardCount();
    for (size_t later = static_cast<size_t>(_nextIndex) + 1; later < _lines.size(); ++later) {
        ChestOpenedInfo* next = _lines.at(later);
        if (next->getType() == ChestOpenedInfo::kHeroCard && next->getHeroCardInfo() &&
            next->getHeroCardInfo()->getPrototypeId() == owned->getPrototypeId()) {
            now -= next->getValue();
        }
    }
    const int before = now - line->getValue();
    held->startNumRolling(before, now, kRollSeconds, Utils::formatString("%%d/%d", needed).c_str());
    const float from = std::min(1.0f, static_cast<float>(before) / static_cast<float>(needed));
    const float to = std::min(1.0f, static_cast<float>(now) / static_cast<float>(needed));
    const bool ready = to >= 1.0f;
    arrow->loadTexture(ready ? "img_arrow_green.png" : "img_arrow_blue.png");
    bar->loadTexture(ready ? "img_progress2.png" : "img_progress1.png");
    bar->setPercentChangeType(1);
    bar->startPercentChangeFromTo(from, to, kRollSeconds);
}
