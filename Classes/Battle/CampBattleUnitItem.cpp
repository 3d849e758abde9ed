#include "Battle/CampBattleUnitItem.h"

#include "Battle/AnimationConfig.h"
#include "Battle/AnimationConfigManager.h"
#include "Battle/BattleManager.h"
#include "Battle/EffectRandom.h"
#include "Battle/GameArmature.h"
#include "Manager/SoundsHelper.h"
#include "Scenes/BattleLayer.h"
#include "Utils/ImageHelper.h"
#include "engine/core/Sprite.h"

namespace {
constexpr int kCastleTag = 111;
}  // namespace

CampBattleUnitItem* CampBattleUnitItem::create() {
    CampBattleUnitItem* castle = new (std::nothrow) CampBattleUnitItem();
    if (castle && castle->init()) {
        castle->autorelease();
        return castle;
    }
    // The allocation does not throw, so this line is also reached with null, where delete does
    // nothing.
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
    float d = _isPlayerA ? 1.0f : -1.0f;
    eng::Sprite* castle = ImageHelper::createFrameSprite("battle_castle.png");
    castle->setTag(kCastleTag);
    castle->setAnchorPoint(_isPlayerA ? eng::Vec2(1.0f, 0.5f) : eng::Vec2(0.0f, 0.5f));
    castle->setPosition(-10.0f * d, 0.0f);
    if (!_isPlayerA) castle->setScaleX(-1.0f);
    addChild(castle);
    _imageArray.pushBack(castle);

    // The flags wave in the battle layer, over and under the units, out of step with each other.
    BattleLayer* layer = BattleManager::getInstance()->getBattleLayer();
    AnimationConfig* record =
        AnimationConfigManager::getInstance()->getAnimationConfig(_isPlayerA ? "battle_flag_a" : "battle_flag_b");
    if (!layer || !record) return;
    const eng::Vec2 offsets[2] = {_isPlayerA ? eng::Vec2(-19.0f, 185.0f) : eng::Vec2(61.0f, -38.0f),
                                  _isPlayerA ? eng::Vec2(-23.0f, -38.0f) : eng::Vec2(57.0f, 185.0f)};
    for (int i = 0; i < 2; ++i) {
        eng::Sprite* flag = ImageHelper::createFrameSprite(record->getFirstFileName());
        flag->setPosition(offsets[i] + getPosition() + eng::Vec2(-10.0f * d, 0.0f));
        layer->addChild(flag, i == 0 ? 10 : 10000);
        if (eng::Action* action = record->createActionWithSelf()) flag->runAction(action);
        flag->scheduleOnce(
            [flag, record](float) {
                flag->stopAllActions();
                if (eng::Action* again = record->createActionWithSelf()) flag->runAction(again);
            },
            static_cast<float>(EffectRandom::unit()), "battle_flag_restart");
        _imageArray.pushBack(flag);
    }
}

void CampBattleUnitItem::onColorChanged(const eng::Color3B& color) {
    for (eng::Node* node : _imageArray) node->setColor(color);
}

void CampBattleUnitItem::onSelfDieCallback() {
    BattleManager* manager = BattleManager::getInstance();
    manager->notify(4, nullptr);
    eng::Node* castle = getChildByTag(kCastleTag);
    GameArmature* ruin = castle ? createArmatureWithFileName("battle_castle_destroyed", _isPlayerA) : nullptr;
    // The ruin takes over the sprite's parent, anchor and draw order, so this has to come before
    // the loop that detaches the sprite.
    if (ruin && castle->getParent()) {
        ruin->setAnchorPoint(castle->getAnchorPoint());
        eng::Vec2 position = castle->getPosition();
        if (castle->getScaleX() < 0.0f) {
            ruin->setScaleX(-1.0f);
            position.x += ruin->getContentSize().width;
        }
        ruin->setPosition(position);
        castle->getParent()->addChild(ruin, castle->getLocalZOrder());
        ruin->getAnimation()->playWithIndex(0);
    }
    for (eng::Node* node : _imageArray) node->removeFromParent();
    _imageArray.clear();
    SoundsHelper::playEffect("battle_castle_destroyed.wav");
    if (manager->getBattleLayer()) manager->getBattleLayer()->runShakeAction(1.0f, 10.0f);
}
