/*
 * Draws one hero slot and keeps it in step with the hero it holds. setIndex works out from the
 * player's data whether the slot is locked and which troop card belongs there, then hands the card
 * to setHeroInfo, which can also be called alone for a hero outside the troops. Both end in
 * refreshUI, which derives the labels, the background and the hero panel from _heroInfo, _index
 * and _locked, so these must be set before it runs.
 */
#include "Scenes/HeroItem1.h"

#include "Data/HeroCardInfo.h"
#include "Data/HeroInfo.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"
#include "engine/core/Actions.h"

namespace {
constexpr float kFlyTime = 0.3f;
}

bool HeroItem1::init() {
    if (!GameBaseLayout::init() || !loadTemplate("HeroItem1.csb")) return false;
    Utils::setWidgetStrWithWidgetName(this, "label_requires");
    // The resting place is read before any flight, so moveHeroPanel still ends there when an
    // earlier flight was cut short.
    if (eng::ui::Widget* panel = getChildWidgetByName("panel_hero")) _panelHome = panel->getPosition();
    setSelected(false);
    setShadowed(false);
    setHeroInfo(nullptr);
    return true;
}

HeroItem1::~HeroItem1() { eng::releaseAndNull(_heroInfo); }

void HeroItem1::setIndex(int index) {
    _index = index;
    PlayerInfo* player = PlayerInfo::getInstance();
    bool altar = isAltarSlot();
    // Altar slots count from index 0, tavern slots from index 2: with 3 tavern places, index 4
    // gives 3 < 3 and is open, index 5 gives 3 < 4 and is locked.
    _locked = altar ? index >= player->getAltarHeroMaxCount() : player->getTavernHeroMaxCount() < index - 1;
    HeroCardInfo* card = altar ? player->getHeroCardInfoInTroops(index, true) : player->getHeroCardInfoInTroops(index - 2, false);
    setHeroInfo(_locked ? nullptr : card);
}

void HeroItem1::setHeroInfo(HeroInfo* hero) {
    eng::setRetained(_heroInfo, hero);
    refreshUI();
}

void HeroItem1::refreshUI() {
    KelLayout* panel = getKelLayoutByName("panel_hero");
    if (panel) panel->setVisible(_heroInfo != nullptr);
    bool slot = _index >= 0;
    for (const char* name : {"label_requires", "label_requires_at_level"}) {
        if (eng::ui::Widget* label = getChildWidgetByName(name)) label->setVisible(slot && _locked);
    }
    if (slot && _locked) {
        if (KelLabelBMFont* level = getKelLabelBMFontByName("label_requires_at_level"))
            level->setText(Utils::formatString(Utils::getString("format_level").c_str(),
                                               GlobalManager::getInstance()->getHeroSlotUnlockNeedLevel(_index, isAltarSlot())));
    }
    // A hero picks the background by its own kind; an empty slot goes by its index, where -1
    // counts as tavern.
    bool altar = _heroInfo ? _heroInfo->isAltarHero() : isAltarSlot();
    std::string background = _heroInfo ? (altar ? "img_altar_bg2.png" : "img_tavern_bg2.png")
                                       : (_locked ? (altar ? "img_altar_bg_locked.png" : "img_tavern_bg_locked.png")
                                                  : (altar ? "img_altar_bg1.png" : "img_tavern_bg1.png"));
    if (KelImageView* bg = getKelImageViewByName("img_bg")) bg->loadTexture(background);
    if (!_heroInfo || !panel) return;
    if (KelImageView* icon = panel->getKelImageViewByName("img_icon")) icon->loadTexture(_heroInfo->getIconFileName());
    if (KelLabelBMFont* level = panel->getKelLabelBMFontByName("label_level"))
        level->setText(Utils::formatString(Utils::getString("format_level").c_str(), _heroInfo->getLevel()));
    // The new mark belongs to HeroCardInfo; for another kind of HeroInfo the cast gives null and
    // the mark is hidden.
    auto* card = dynamic_cast<HeroCardInfo*>(_heroInfo);
    if (eng::ui::Widget* mark = panel->getChildWidgetByName("img_hero_new")) mark->setVisible(card && card->getIsNewHero());
}

void HeroItem1::setShadowed(bool shadowed) {
    _shadowed = shadowed;
    if (eng::ui::Widget* shadow = getChildWidgetByName("img_shadow")) shadow->setVisible(shadowed);
}

void HeroItem1::setSelected(bool selected) {
    if (eng::ui::Widget* frame = getChildWidgetByName("img_selected")) frame->setVisible(selected);
}

void HeroItem1::moveHeroPanel(const eng::Vec2& worldPoint) {
    KelLayout* panel = getKelLayoutByName("panel_hero");
    if (!panel) return;
    // An unfinished flight would go on moving the panel after it has been put at the new start.
    panel->stopAllActions();
    panel->setPosition(convertToNodeSpace(worldPoint));
    panel->runAction(eng::MoveTo::create(kFlyTime, _panelHome));
}
