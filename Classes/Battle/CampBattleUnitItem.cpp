#include "Battle/CampBattleUnitItem.h"

#include "Battle/BattleManager.h"
#include "Manager/SoundsHelper.h"
#include "Scenes/BattleLayer.h"

namespace {
constexpr int kCastleTag = 111;
}

CampBattleUnitItem* CampBattleUnitItem::create() {
    CampBattleUnitItem* castle = new (std::nothrow) CampBattleUnitItem();
    if (castle && castle->init()) {
        castle->autorelease();
        return castle;
    }
    delete castle;
    return nullptr;
}

bool CampBattleUnitItem::init() {
    if (!BattleUnitItem::init()) return false;
    setBodyRange(0);
    setHeight(400);
    setArmor(0);
    setDodge(0);
    setCrit(0);
    return true;
}

void CampBattleUnitItem::setWithCampHp(int hp) {
    setTotalHp(hp);
    setHp(hp);
}

void CampBattleUnitItem::initImgs() {
    // The castle picture stands in for its sprite until the battle sheets are drawn by the art
    // pipeline; it carries the tag the fall looks for.
    float d = _isPlayerA ? 1.0f : -1.0f;
    eng::Node* castle = eng::Node::create();
    castle->setTag(kCastleTag);
    castle->setAnchorPoint(_isPlayerA ? eng::Vec2(1.0f, 0.5f) : eng::Vec2(0.0f, 0.5f));
    castle->setPosition(-10.0f * d, 0.0f);
    if (!_isPlayerA) castle->setScaleX(-1.0f);
    addChild(castle);
    _imageArray.pushBack(castle);
}

void CampBattleUnitItem::onColorChanged(const eng::Color3B& color) {
    for (eng::Node* node : _imageArray) node->setColor(color);
}

void CampBattleUnitItem::onSelfDieCallback() {
    BattleManager* manager = BattleManager::getInstance();
    manager->notify(4, nullptr);
    for (eng::Node* node : _imageArray) node->removeFromParent();
    _imageArray.clear();
    SoundsHelper::playEffect("battle_castle_destroyed.wav");
    if (manager->getBattleLayer()) manager->getBattleLayer()->runShakeAction(1.0f, 10.0f);
}
