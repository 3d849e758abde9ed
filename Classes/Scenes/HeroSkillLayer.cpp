#include "Scenes/HeroSkillLayer.h"

#include "Data/HeroCardInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/SkillInfo.h"
#include "Manager/GuideManager.h"
#include "Scenes/HeroSkillItemController.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"

bool HeroSkillLayer::init() {
    if (!GameBaseLayer::init()) return false;
    initUILayer();
    return initRootPanel("HeroSkillLayer.csb");
}

HeroSkillLayer::~HeroSkillLayer() {
    if (_heroCardInfo) _heroCardInfo->release();
    if (_skill1) _skill1->release();
    if (_skill2) _skill2->release();
}

void HeroSkillLayer::setHeroCardInfo(HeroCardInfo* card) {
    if (!card || _heroCardInfo) return;
    card->retain();
    _heroCardInfo = card;
    KelLayout* hero = _rootPanel->getKelLayoutByName("panel_hero");
    KelLayout* first = _rootPanel->getKelLayoutByName("panel_skill1");
    if (!hero || !first) return;
    if (KelLabelBMFont* level = hero->getKelLabelBMFontByName("label_level")) {
        level->setText(Utils::formatString(Utils::getString("format_level").c_str(), card->getLevel()));
    }
    if (KelImageView* icon = hero->getKelImageViewByName("img_hero_icon")) {
        if (card->getHeroPrototype()) icon->loadTexture(card->getHeroPrototype()->getIconFileName());
    }
    // A second skill: a copy of the panel takes the template's place at the bottom, the template,
    // the hero panel and the whole layer move up by one panel.
    if (card->getSkillInfo2()) {
        KelLayout* second = KelLayout::createWithAnotherLayout(first);
        if (second) {
            second->setName("panel_skill2");
            second->setPosition(first->getPosition());
            _rootPanel->addChild(second);
            const float height = first->getContentSize().height;
            first->setPositionY(height);
            hero->setPositionY(hero->getPositionY() + height);
            _rootPanel->setHeight(_rootPanel->getContentSize().height + height);
            _skill2 = HeroSkillItemController::create();
            _skill2->retain();
            _skill2->setSkillPanel(second);
            _skill2->setSkillInfo(card->getSkillInfo2());
        }
    }
    _skill1 = HeroSkillItemController::create();
    _skill1->retain();
    _skill1->setSkillPanel(first);
    _skill1->setSkillInfo(card->getSkillInfo1());
    fitRootPanel();
    placeCloseBtn(_rootPanel, true);
}

void HeroSkillLayer::onEnter() {
    GameBaseLayer::onEnter();
    // The step that led here is reported as finished before the next one is asked for.
    GuideManager::getInstance()->checkGuideAndFinish("TouchHeroSkillBtn", false, false);
    showNextGuideCommand();
}

void HeroSkillLayer::refresh1s() {
    if (_skill1) _skill1->refresh1s();
    if (_skill2) _skill2->refresh1s();
}

void HeroSkillLayer::onNotify(int code, eng::Ref* object) {
    if (code == 8) {
        if (_skill1) _skill1->refreshResourcesEnoughState();
        if (_skill2) _skill2->refreshResourcesEnoughState();
    } else if (code == 11 && _heroCardInfo) {
        // The skills are fetched from the card again, and setSkillInfo repeats the price check
        // too, so this covers what code 8 does.
        if (_skill1) _skill1->setSkillInfo(_heroCardInfo->getSkillInfo1());
        if (_skill2) _skill2->setSkillInfo(_heroCardInfo->getSkillInfo2());
    }
}

void HeroSkillLayer::showNextGuideCommand() {
    GuideManager::getInstance()->checkGuideAndShow("ShowSkillDetail", _rootPanel, false, false);
}
