/*
 * Shows one hero card: its picture with either the level, card count and upgrade state of an owned
 * card, or a grey look with a note for a missing one. setHeroCardInfoAndHeroPrototype() chooses
 * between the two by whether the card info is null, then ends in refresh1s(), which redraws what
 * changes over time and does nothing without a card. Both data objects are retained until they are
 * replaced or the item is destroyed.
 */
#include "Scenes/HeroCardItem.h"

#include "Data/HeroCardInfo.h"
#include "Data/HeroCardLevelConfig.h"
#include "Data/HeroPrototype.h"
#include "Data/PlayerInfo.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"

bool HeroCardItem::init() {
    if (!initWithTemplate("HeroCardItem.csb")) return false;
    ViewHelper::setChildVisible(content(), "panel_unlocks", false);
    setSelected(false);
    setHeroNewImgVisible(false);
    return true;
}

HeroCardItem::~HeroCardItem() {
    if (_heroCardInfo) _heroCardInfo->release();
    if (_heroPrototype) _heroPrototype->release();
}

KelLayout* HeroCardItem::content() const { return getKelLayoutByName("panel_content"); }

void HeroCardItem::setHeroCardInfoAndHeroPrototype(HeroCardInfo* card, HeroPrototype* prototype) {
    // Retaining before releasing keeps the object alive when the same one is passed again.
    if (card) card->retain();
    if (_heroCardInfo) _heroCardInfo->release();
    _heroCardInfo = card;
    if (prototype) prototype->retain();
    if (_heroPrototype) _heroPrototype->release();
    _heroPrototype = prototype;
    _filled = true;
    KelLayout* panel = content();
    // The references are already replaced and the item counts as filled here, even if nothing can
    // be drawn.
    if (!panel || !prototype) return;
    // The item can be filled again for another hero, so the optional parts are hidden first and
    // the branches below show only what applies.
    for (const char* name : {"img_level_bg", "label_not_found", "img_bottom_bg", "panel_unlocks", "img_card_count_bg",
                             "img_upgrade_left_time_bg", "img_fit_upgrade"}) {
        ViewHelper::setChildVisible(panel, name, false);
    }
    KelImageView* picture = panel->getKelImageViewByName("img_card");
    if (picture) picture->loadTexture(prototype->getCardFileName());
    if (card) {
        if (KelImageView* levelBg = panel->getKelImageViewByName("img_level_bg")) {
            levelBg->loadTexture(Utils::formatString("card_level_bg_%s.png", prototype->getCardTitleStr().c_str()));
            levelBg->setVisible(true);
        }
        ViewHelper::setChildVisible(panel, "img_bottom_bg", true);
        // Takes off the grey shader that an earlier missing card may have left on the picture.
        ViewHelper::resetWidgetShader(picture);
        setHeroNewImgVisible(card->getIsNewHero());
    } else {
        // With a last chapter tier of 2, a tier 3 hero shows the tier at which it unlocks, while a
        // tier 2 hero shows the "not found" text.
        if (PlayerInfo::getInstance()->getLastChapterTier() < prototype->getTier()) {
            KelLayout* unlocks = panel->getKelLayoutByName("panel_unlocks");
            if (unlocks) {
                unlocks->setVisible(true);
                Utils::setWidgetStrWithWidgetName(unlocks, "label_unlockes_at");
                if (KelLabelBMFont* tier = unlocks->getKelLabelBMFontByName("label_tier")) {
                    tier->setText(Utils::formatString(Utils::getString("format_tier").c_str(), prototype->getTier()));
                }
            }
        } else {
            ViewHelper::setChildVisible(panel, "label_not_found", true);
            Utils::setWidgetStrWithWidgetName(panel, "label_not_found");
        }
        ViewHelper::setWidgetShader(picture, "Gray.shader");
        setHeroNewImgVisible(false);
    }
    refresh1s();
}

void HeroCardItem::setSelected(bool selected) {
    ViewHelper::setChildVisible(content(), "img_selected", selected);
    // Also takes the new mark off the card info, so it does not return on the next fill. During
    // init() there is no card yet and only the highlight changes.
    if (_heroCardInfo && _heroCardInfo->getIsNewHero()) {
        _heroCardInfo->setIsNewHero(false, false);
        setHeroNewImgVisible(false);
    }
}

void HeroCardItem::setHeroNewImgVisible(bool visible) { ViewHelper::setChildVisible(content(), "img_hero_new", visible); }

void HeroCardItem::refresh1s() {
    KelLayout* panel = content();
    if (!_heroCardInfo || !panel) return;
    HeroCardInfo* card = _heroCardInfo;
    if (KelLabelBMFont* level = ViewHelper::getLabelBMFontIn(panel->getKelImageViewByName("img_level_bg"), "label_level")) {
        level->setText(Utils::formatString(Utils::getString("format_level2").c_str(), card->getLevel()));
    }
    ViewHelper::setChildVisible(panel, "img_fit_upgrade",
               card->fitUpgradeExceptResourceCondition() || card->fitSkillUpgradeExceptResourceCondition());
    KelImageView* countBg = panel->getKelImageViewByName("img_card_count_bg");
    KelImageView* upgradeBg = panel->getKelImageViewByName("img_upgrade_left_time_bg");
    // An upgrade may start or end between two refreshes, so both backgrounds are hidden and at
    // most one is shown again.
    if (countBg) countBg->setVisible(false);
    if (upgradeBg) upgradeBg->setVisible(false);
    if (card->isUpgrading()) {
        if (!upgradeBg) return;
        upgradeBg->setVisible(true);
        // The bar shows the time already spent: with 0.25 left it stands at 1 - 0.25 = 0.75.
        ViewHelper::startProgressBar(ViewHelper::getImageViewIn(upgradeBg, "img_upgrade_left_time"), 1, 1 - card->getUpgradeLeftPercent(),
                                 card->getUpgradePercentChangeSpeed());
        if (KelLabelBMFont* left = ViewHelper::getLabelBMFontIn(upgradeBg, "label_upgrade_left_time")) {
            left->setText(Utils::formatLeftTimeStr(static_cast<double>(card->getUpgradeLeftTime())));
        }
        return;
    }
    if (!countBg) return;
    KelImageView* bar = ViewHelper::getImageViewIn(countBg, "img_card_count");
    KelImageView* arrow = ViewHelper::getImageViewIn(countBg, "img_arrow");
    KelLabelBMFont* count = ViewHelper::getLabelBMFontIn(countBg, "label_card_count");
    if (!bar || !arrow || !count) return;
    // An animation still running on the bar would go on changing the width set below.
    bar->stopPercentChangeAction();
    countBg->setVisible(true);
    // There is no next level to count towards, so the bar is shown full with a fixed text.
    if (card->isMaxLevel()) {
        bar->loadTexture("img_progress4.png");
        bar->setSizeWidthPercent(1.0f);
        count->setText("1/1");
        arrow->loadTexture("img_max_level_flag.png");
        return;
    }
    HeroCardLevelConfig* row = card->getHeroCardLevelConfig();
    // Holding 3 cards of 10 needed reads "3/10"; without a config row the need is shown as 0.
    count->setText(Utils::formatString("%d/%d", card->getCardCount(), row ? row->getUpgradeCardCountNeed() : 0));
    const float percent = card->getNextLevelCardCountPercent();
    bar->setSizeWidthPercent(percent);
    // From 1.0 up the bar and arrow change pictures, to show that the cards suffice for the next
    // level.
    const bool full = percent >= 1.0f;
    bar->loadTexture(full ? "img_progress2.png" : "img_progress1.png");
    arrow->loadTexture(full ? "img_arrow_green.png" : "img_arrow_blue.png");
}
