#include "Scenes/ChestDetailLayer.h"

#include "Data/ChestConfig.h"
#include "Data/ChestInfo.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Manager/GuideManager.h"
#include "Scenes/ChestOpenedLayer.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/Actions.h"

namespace {
constexpr float kPanelDrop = 50.0f;
constexpr float kLightDegreesPerSecond = 30.0f;
}  // namespace

bool ChestDetailLayer::init() {
    if (!GameBaseLayer::init()) return false;
    initUILayer();
    if (!initRootPanel("ChestDetailLayer.csb")) return false;
    fitRootPanel(eng::Vec2(0.0f, -kPanelDrop));
    placeCloseBtn(_rootPanel, true);
    if (KelImageView* light = _rootPanel->getKelImageViewByName("img_split_light")) {
        light->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, kLightDegreesPerSecond)));
    }
    _openBtn = _rootPanel->getKelButtonByName("btn_open");
    _buyBtn = _rootPanel->getKelButtonByName("btn_buy");
    if (_openBtn) _openBtn->addTouchDownListener(this, &ChestDetailLayer::onOpenBtnTouched);
    if (_buyBtn) _buyBtn->addTouchDownListener(this, &ChestDetailLayer::onBuyBtnTouched);
    return true;
}

ChestDetailLayer::~ChestDetailLayer() {
    // Balances the retain in setChestInfo.
    if (_chestInfo) _chestInfo->release();
}

void ChestDetailLayer::onEnter() {
    GameBaseLayer::onEnter();
    GuideManager::getInstance()->checkGuideAndFinish("TouchChestItem", false, true);
    showNextGuideCommand();
}

void ChestDetailLayer::setChestInfo(ChestInfo* chest) {
    // The new chest is retained before the old one is released, so setting the same chest again
    // cannot free it in between. Null drops the chest and leaves the widgets as they were, since
    // refreshUI then returns at once.
    if (chest) chest->retain();
    if (_chestInfo) _chestInfo->release();
    _chestInfo = chest;
    refreshUI();
}

void ChestDetailLayer::refreshUI() {
    if (!_chestInfo) return;
    if (KelLabelBMFont* name = _rootPanel->getKelLabelBMFontByName("label_chest_name")) {
        name->setText(_chestInfo->getChestName());
    }
    if (KelImageView* icon = _rootPanel->getKelImageViewByName("img_chest")) icon->loadTexture(_chestInfo->getIconFileName());
    if (KelImageView* gold = _rootPanel->getKelImageViewByName("img_gold")) {
        if (auto* label = dynamic_cast<KelLabelBMFont*>(gold->getChildWidgetByName("label_gold"))) {
            label->setText(Utils::formatString("%d - %d", _chestInfo->getGoldRewardMin(), _chestInfo->getGoldRewardMax()));
        }
    }
    // The config row may be null; the card counts and the key count then show as 0.
    ChestConfig* row = _chestInfo->getChestConfig();
    setCardIcon("img_icon_white", row ? row->getWhiteCardCount() : 0);
    setCardIcon("img_icon_green", row ? row->getGreenCardCount() : 0);
    setCardIcon("img_icon_blue", row ? row->getBlueCardCount() : 0);
    setCardIcon("img_icon_purple", row ? row->getPurpleCardCount() : 0);
    // Both buttons are hidden first, so that after a change of chest only the one that fits its
    // type is left visible.
    if (_openBtn) _openBtn->setVisible(false);
    if (_buyBtn) _buyBtn->setVisible(false);
    if (_chestInfo->getChestType() == ChestInfo::kShopChest) {
        if (_buyBtn) {
            _buyBtn->setVisible(true);
            _buyBtn->setBtnTitleAndResourceCount(Utils::getString("btn_buy"), _chestInfo->getPrice(), KEL_RESOURCE_DIAMOND);
        }
    } else if (_openBtn) {
        _openBtn->setVisible(true);
        _openBtn->setBtnTitleAndResourceCount(Utils::getString("btn_open"), row ? row->getKeyCountNeed() : 0,
                                              KEL_RESOURCE_KEY);
    }
    refresh1s();
    // Comes last, when the visible button already carries its resource and count.
    refreshResourcesEnoughState();
}

void ChestDetailLayer::setCardIcon(const std::string& name, int count) {
    KelImageView* icon = _rootPanel->getKelImageViewByName(name);
    if (!icon) return;
    if (auto* label = dynamic_cast<KelLabelBMFont*>(icon->getChildWidgetByName("label_card_count"))) {
        label->setText(Utils::formatString("x %d", count));
    }
}

void ChestDetailLayer::refreshResourcesEnoughState() {
    PlayerInfo::getInstance()->refreshButtonResouceEnough(_openBtn);
    PlayerInfo::getInstance()->refreshButtonResouceEnough(_buyBtn);
}

void ChestDetailLayer::onNotify(int code, eng::Ref* object) {
    if (code == 2 || code == 8) refreshResourcesEnoughState();
}

void ChestDetailLayer::onOpenBtnTouched(KelButton* button) {
    // A refusal leaves the dialog open and the guide step unfinished.
    if (!_chestInfo || !PlayerInfo::getInstance()->enalbeOpenChest(_chestInfo)) return;
    showChestOpenedLayer();
    GuideManager::getInstance()->checkGuideAndFinish("TouchOpenBtn", false, true);
}

void ChestDetailLayer::onBuyBtnTouched(KelButton* button) {
    if (!_chestInfo || !PlayerInfo::getInstance()->checkDiamondEnough(_chestInfo->getPrice())) return;
    showChestOpenedLayer();
}

// This dialog leaves the stack before the sequence comes on, so the sequence is the top layer.
void ChestDetailLayer::showChestOpenedLayer() {
    retain();
    ChestInfo* chest = _chestInfo;
    // The chest gets a hold of its own because this dialog's hold ends with its destructor, while
    // the chest is still needed for the icon and for openChest. The retain of the dialog itself
    // covers popSelf, which may drop the last other reference to it.
    chest->retain();
    popSelf();
    ChestOpenedLayer* opened = ChestOpenedLayer::create();
    if (opened) {
        opened->setChestInfo(chest);
        // The chest is opened only once the next layer exists, so a failed create leaves it
        // unopened. The lines must be set before the push, as the first touch already reads them.
        opened->setChestRewardInfoArray(PlayerInfo::getInstance()->openChest(chest, true));
        GlobalManager::getInstance()->pushLayer(opened, PUSH_OR_POP_LAYER_POPUP);
    }
    chest->release();
    release();
}

void ChestDetailLayer::showNextGuideCommand() {
    GuideManager::getInstance()->checkGuideAndShow("TouchOpenBtn", _rootPanel, false, true);
}
