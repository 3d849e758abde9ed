/*
 * Fills one ranking row from a statistics record and animates its number and bar together.
 * setBattleStatisticsInfo() sets the fixed parts and puts the progress back to zero; update() then
 * raises the shared progress to 1 and showProgress() draws it. The record should be set before the
 * row enters the scene, because onEnter() is what schedules the updates.
 */
#include "Scenes/BattleStatisticsItem.h"

#include <algorithm>

#include "Battle/BattleStatisticsInfo.h"
#include "Data/HeroPrototype.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "Utils/Utils.h"

namespace {
// The altar's heroes are of this title.
constexpr int kAltarTitle = 4;
}

bool BattleStatisticsItem::init() { return GameBaseLayout::init() && loadTemplate("BattleStatisticsItem.csb"); }

BattleStatisticsItem::~BattleStatisticsItem() { eng::releaseAndNull(_info); }

void BattleStatisticsItem::setBattleStatisticsInfo(BattleStatisticsInfo* info) {
    eng::setRetained(_info, info);
    if (!info) return;
    HeroPrototype* prototype = info->getHeroPrototype();
    if (prototype) {
        if (KelImageView* icon = getKelImageViewByName("img_icon")) icon->loadTexture(prototype->getIconFileName());
        if (KelLabelBMFont* name = getKelLabelBMFontByName("label_hero_name")) name->setText(prototype->getHeroName());
        if (prototype->getTitle() == kAltarTitle) {
            if (KelImageView* background = getKelImageViewByName("img_icon_bg")) background->loadTexture("img_altar_bg2.png");
        }
    }
    if (KelLabelBMFont* level = getKelLabelBMFontByName("label_level"))
        level->setText(Utils::formatString(Utils::getString("format_level").c_str(), info->getLevel()));
    // mirror() reflects the positions as they are now, so it is meant to run once per row; a
    // second run would turn the layout back.
    if (!info->isPlayerA()) mirror();
    _progress = 0.0f;
    showProgress();
}

void BattleStatisticsItem::mirror() {
    float width = getContentSize().width;
    for (const char* name : {"img_icon_bg", "img_icon", "label_value", "label_hero_name", "label_level", "img_percent_bar_bg"}) {
        eng::ui::Widget* widget = getChildWidgetByName(name);
        if (!widget) continue;
        // Position and anchor flip together, so the box keeps its size. In a row 400 wide, a
        // widget at x 30 with anchor 0 goes to x 370 with anchor 1.
        widget->setPositionX(width - widget->getPositionX());
        const eng::Vec2& anchor = widget->getAnchorPoint();
        widget->setAnchorPoint(eng::Vec2(1.0f - anchor.x, anchor.y));
    }
    // The bar grows to the left from the background's right end.
    KelImageView* background = getKelImageViewByName("img_percent_bar_bg");
    eng::ui::Widget* bar = background ? background->getChildWidgetByName("img_percent_bar") : nullptr;
    if (bar) {
        bar->setPositionX(background->getContentSize().width - bar->getPositionX());
        bar->setAnchorPoint(eng::Vec2(1.0f - bar->getAnchorPoint().x, bar->getAnchorPoint().y));
    }
}

void BattleStatisticsItem::onEnter() {
    GameBaseLayout::onEnter();
    if (_progress < 1.0f) scheduleUpdate();
}

void BattleStatisticsItem::update(float dt) {
    // Capped at 1 so that the last step shows the full count and not more.
    _progress = std::min(1.0f, _progress + dt);
    showProgress();
    if (_progress >= 1.0f) unscheduleUpdate();
}

void BattleStatisticsItem::showProgress() {
    if (!_info) return;
    if (KelLabelBMFont* value = getKelLabelBMFontByName("label_value"))
        value->setText(Utils::formatSectionMarkStr(static_cast<int>(static_cast<float>(_info->getValue()) * _progress)));
    KelImageView* background = getKelImageViewByName("img_percent_bar_bg");
    eng::ui::Widget* bar = background ? background->getChildWidgetByName("img_percent_bar") : nullptr;
    if (!bar) return;
    // No damage at all: an empty bar, not a division by nothing.
    int max = _info->getMaxValue();
    // With a value of 300 and a maximum of 1200 the scale is 0.125 at half progress and 0.25 at
    // the end.
    bar->setScaleX(max > 0 ? _progress * static_cast<float>(_info->getValue()) / static_cast<float>(max) : 0.0f);
}
