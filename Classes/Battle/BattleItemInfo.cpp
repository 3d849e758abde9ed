#include "Battle/BattleItemInfo.h"

#include <new>

#include "Battle/BattleManager.h"
#include "Battle/BattleRecordPoint.h"
#include "Battle/CampController.h"
#include "Data/ItemInfo.h"
#include "Data/ItemPrototype.h"
#include "Data/PlayerInfo.h"
#include "Manager/SoundsHelper.h"
#include "Scenes/TipContentExtra.h"
#include "Scenes/TipManager.h"
#include "Data/JsonRead.h"
#include "Manager/GlobalManager.h"
#include "Utils/Utils.h"

BattleItemInfo* BattleItemInfo::createWithJsonValue(const Json::Value& value) {
    BattleItemInfo* item = new (std::nothrow) BattleItemInfo();
    if (item && item->init() && item->initWithJsonValue(value)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool BattleItemInfo::init() {
    // The setters are used so that the zeros are stored encoded, as the getters expect.
    setPrototypeId(0);
    setItemCount(0);
    return true;
}

bool BattleItemInfo::initWithJsonValue(const Json::Value& value) {
    if (!value.isObject()) return false;
    // The JSON holds words that are already encoded, so they are assigned directly; the setters
    // would encode them a second time. That is also why the cached prototype is cleared by hand
    // below.
    _prototypeId = JsonRead::getInt(value, "prototype_id", _prototypeId);
    _itemCount = JsonRead::getInt(value, "item_count", _itemCount);
    _itemPrototype = nullptr;
    return true;
}

Json::Value BattleItemInfo::toJsonValue() const {
    Json::Value value(Json::objectValue);
    value["prototype_id"] = _prototypeId;
    value["item_count"] = _itemCount;
    return value;
}

BattleItemInfo* BattleItemInfo::copySelf() const {
    // Only the id and the count carry over: the copy starts ready, with no pending use, no
    // cool-down and no camp controller.
    BattleItemInfo* copy = BattleItemInfo::create();
    copy->setPrototypeId(getPrototypeId());
    copy->setItemCount(getItemCount());
    return copy;
}

bool BattleItemInfo::compare(BattleItemInfo* a, BattleItemInfo* b) {
    ItemPrototype* pa = a->getItemPrototype();
    ItemPrototype* pb = b->getItemPrototype();
    // With one prototype missing, the item that has one comes first. With both missing the answer
    // is false either way round, so the two count as equal, as a sort needs.
    if (!pa || !pb) return pa != nullptr;
    return ItemPrototype::compare(pa, pb);
}

void BattleItemInfo::setPrototypeId(int prototypeId) {
    _prototypeId = Utils::encryptIntValue(prototypeId);
    // The cached prototype belongs to the old id; clearing it makes getItemPrototype() look up the
    // new one.
    _itemPrototype = nullptr;
}

int BattleItemInfo::getPrototypeId() const { return Utils::decryptIntValue(_prototypeId); }
void BattleItemInfo::setItemCount(int count) { _itemCount = Utils::encryptIntValue(count); }
int BattleItemInfo::getItemCount() const { return Utils::decryptIntValue(_itemCount); }
bool BattleItemInfo::getHasDataChanged() const { return _hasDataChanged; }
void BattleItemInfo::setHasDataChanged(bool changed) { _hasDataChanged = changed; }
CampController* BattleItemInfo::getCampController() const { return _campController; }
void BattleItemInfo::setCampController(CampController* controller) { _campController = controller; }

ItemPrototype* BattleItemInfo::getItemPrototype() {
    if (!_itemPrototype) _itemPrototype = GlobalManager::getInstance()->getItemPrototype(getPrototypeId());
    return _itemPrototype;
}

// ---- battle ----

bool BattleItemInfo::fitUseConditionExceptEnergy() {
    if (isBusy() || getItemCount() < 1) return false;
    // The inventory is checked only for player A in a live battle. Side B, an item without a
    // controller and a replay pass on the item's own count alone.
    if (!_campController || !_campController->getIsPlayerA() || BattleManager::getInstance()->isReplayMode()) return true;
    ItemInfo* owned = PlayerInfo::getInstance()->getItemInfo(getPrototypeId());
    return owned && owned->getCount() != 0;
}

bool BattleItemInfo::fitEnergyCost() {
    ItemPrototype* prototype = getItemPrototype();
    return prototype && _campController && _campController->getEnergy() >= prototype->getEnergyCost();
}

bool BattleItemInfo::enableUse() { return fitUseConditionExceptEnergy() && fitEnergyCost(); }

void BattleItemInfo::nextActionUse() {
    // A request still waiting blocks another, so repeated taps neither move its time nor add a
    // second record point.
    if (_pendingActionTime > 0 || !_campController) return;
    BattleManager* manager = BattleManager::getInstance();
    _pendingActionTime = manager->getBattleGameTime();
    manager->addRecordPoint(BattleRecordPoint::RecordUseItem, _campController->getIsPlayerA(), getPrototypeId(), 0,
                            this);
}

void BattleItemInfo::gameUpdate(float) {
    // The clock must be strictly later than the request: one made at 1200 ms is carried out in the
    // update at 1300 ms. The request is cleared first, so a refused use is not tried again.
    if (_pendingActionTime > 0 && _pendingActionTime < BattleManager::getInstance()->getBattleGameTime()) {
        _pendingActionTime = 0;
        beginUseItem();
    }
    if (isBusy() && getUsingItemCdLeft() <= 0) _state = kStateReady;
}

int BattleItemInfo::getUsingItemCdLeft() const { return _cdEndTime - BattleManager::getInstance()->getBattleGameTime(); }

float BattleItemInfo::getUsingCdLeftPercentInUI() {
    ItemPrototype* prototype = getItemPrototype();
    if (!prototype || prototype->getUsingCd() == 0) return 0.0f;
    // The per-frame time lets the display move between the 100 ms ticks. With an end at 5000, a
    // time of 4000 and a cool-down of 4000 this gives 0.25; past the end it turns negative.
    return static_cast<float>(_cdEndTime - BattleManager::getInstance()->getPerFrameGameTime()) /
           static_cast<float>(prototype->getUsingCd());
}

void BattleItemInfo::beginUseItem() {
    // Conditions may have changed since the request (energy spent, inventory emptied).
    if (!enableUse()) return;
    ItemPrototype* prototype = getItemPrototype();
    BattleManager* manager = BattleManager::getInstance();
    bool isPlayerA = _campController->getIsPlayerA();
    _campController->consumeEnergy(prototype->getEnergyCost());
    _campController->setTimer(prototype->getSubType(), static_cast<float>(prototype->getValue2()), prototype->getValue1(),
                              prototype->getIconFileName());
    if (!manager->isReplayMode() && isPlayerA) PlayerInfo::getInstance()->changeItem(getPrototypeId(), -1, true);
    setItemCount(getItemCount() - 1);
    _state = kStateCoolingDown;
    _cdEndTime = manager->getBattleGameTime() + prototype->getUsingCd();
    _hasDataChanged = true;

    TipContentExtra* extra = TipContentExtra::create();
    extra->setExtraType(0);
    extra->setStringValue("img_file_name", prototype->getIconFileName());
    extra->setStringValue("label2_text", "");
    // A light red: pure red on the dark tip reads at 3:1 at best.
    if (!isPlayerA) extra->setStringValue("label1_color", "255,150,140");
    TipManager::getInstance()->showTip(Utils::getString(isPlayerA ? "label_you_have_used" : "label_enemy_has_used"), 3,
                                       extra);
    SoundsHelper::playEffect("battle_use_item.wav");
}
