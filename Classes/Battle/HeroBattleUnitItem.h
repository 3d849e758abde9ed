#pragma once
#include <string>

#include "Battle/BattleBaseObj.h"
#include "Battle/BattleUnitItem.h"

class HeroInfo;
namespace eng {
class Sprite;
}
class HeroItemSelection;
class ProjectileConfig;
class SkillInfo;

// A hero on the battlefield: built from a HeroInfo, obeys its camp's control state, picks and
// follows targets, attacks in wind-up/recovery cycles, gains rage and fires its active skills.
class HeroBattleUnitItem : public BattleUnitItem, public BattleBaseObj {
public:
    static HeroBattleUnitItem* create();
    bool init() override;
    ~HeroBattleUnitItem() override;

    void initOthers() override;
    void gameUpdate(float dt) override;
    void updateInPerFrame(float dt, int refreshSpeed) override;
    int attackWithTarget(BattleUnitItem* target, int damage, int damageType) override;
    void playGetHurtEffect() override;
    void changeHp(int delta, bool gainRage, bool showNumber) override;
    void getDizzy(float seconds) override;
    bool isHeroBattleUnitItem() const override { return true; }
    eng::Vec2 getCenterPos() const override;
    void onSelfDieCallback() override;
    void onColorChanged(const eng::Color3B& color) override;
    void setHpBarOpacity(int opacity) override;
    int getMoveSpeed() const override;
    bool enablePlayingAttack() override;

    virtual void refreshWithTimer(float dt);
    void onOneSecBuffFire(int type, int value) override {}
    virtual int getIndex() const { return _index; }
    virtual void setIndex(int index) { _index = index; }
    virtual int getAlertDistance() const { return _alertDistance; }
    virtual void setAlertDistance(int distance) { _alertDistance = distance; }
    virtual HeroInfo* getHeroInfo() const { return _heroInfo; }
    virtual int getLevel() const { return _level; }
    virtual void setRage(int rage);
    virtual int getRage() const;
    virtual void setMaxRage(int rage);
    virtual int getMaxRage() const;

    void setWithHeroInfo(HeroInfo* hero);
    void setHpBuff(float buff);
    void setDefensePos(const eng::Vec2& pos) { _defensePos = pos; }
    const eng::Vec2& getDefensePosition() const { return _defensePos; }
    eng::Vec2 getProjectileGamePos() const;
    bool needRemoved() const { return _needRemoved; }
    void removeSelf();

    void changeRage(int delta);
    bool hasEnoughRage() const { return getRage() > 999; }
    bool enablePlayingInitiativeSkill(bool requireRage) const;
    void playSkill(float dt);
    bool checkNeedPlayingSkill(float dt);
    void nextActionPlayingSkill();
    void checkAiNeedPlaySkill();
    int getQueuedSkillTime() const { return _queuedSkillTime; }
    SkillInfo* getCurSkillInfo() const { return _curSkillInfo; }
    // What an active skill does when its wind-up ends.
    void takeSkillEffect(SkillInfo* skill) {}
    void startDispalcement(int kind, float seconds);

    // Display: the HP bar with its cache and shield bars, overlays by BattleAnimationType (0 shield,
    // 1 poison, 2 fired, 3 freeze), the stun mark and the drawing order.
    void initHpBar();
    void setPreventBarVisible(bool visible);
    void setAnimationImgVisible(int type, bool visible);
    void removeAllAnimationImg();
    void setDizzySpriteVisible(bool visible);
    void reorderSelf();
    eng::Sprite* getHpSprite() const { return _hpSprite; }
    eng::Sprite* getHpCacheSprite() const { return _hpCacheSprite; }
    eng::Sprite* getPreventSprite() const { return _shieldSprite; }

    void setHeroItemSelection(HeroItemSelection* selection) { _heroItemSelection = selection; }
    HeroItemSelection* getHeroItemSelection() const { return _heroItemSelection; }
    int getTotalPower() const;
    int getHpArmorValue() const;
    bool isJustHealingHero() const;

    static bool compareWithHp(HeroBattleUnitItem* a, HeroBattleUnitItem* b);
    static bool compareWithHpPercent(HeroBattleUnitItem* a, HeroBattleUnitItem* b);
    static bool compareWithHpArmorValue(HeroBattleUnitItem* a, HeroBattleUnitItem* b);
    static bool compareWithAttackRangeOrAttack(HeroBattleUnitItem* a, HeroBattleUnitItem* b);
    static bool compareWithYPos(HeroBattleUnitItem* a, HeroBattleUnitItem* b);

private:
    HeroBattleUnitItem() = default;
    void deliverAttack();
    void dealWithStopControlState(float dt);
    void dealWithAttackControlState(float dt);
    void dealWithDefenseControlState(float dt);
    void moveToDefensePos(float dt);
    void attackOrApproach(float dt);
    // Runs when a timer reaches zero; false when the timer stays in the table.
    bool onTimerRunOut(int type, float& left);
    void stopOneSecBuff(int key);
    void refreshHpBar(float dt);

    int _index = 0;
    int _alertDistance = 100;
    HeroInfo* _heroInfo = nullptr;
    int _level = 0;
    int _rage = 0;
    int _maxRage = 0;
    ProjectileConfig* _projectileConfig = nullptr;
    eng::Vec2 _projectileLaunchPos;
    int _aiSkillChoice = 0;
    int _queuedSkillTime = 0;
    std::string _attackSoundsFile;
    SkillInfo* _curSkillInfo = nullptr;
    float _attackSoundsTime = 0.0f;
    int _displacementKind = 0;
    HeroItemSelection* _heroItemSelection = nullptr;
    eng::Vec2 _defensePos;
    bool _needRemoved = false;
    eng::Sprite* _hpBg = nullptr;
    eng::Sprite* _hpSprite = nullptr;
    eng::Sprite* _hpCacheSprite = nullptr;
    eng::Sprite* _shieldSprite = nullptr;
    eng::Sprite* _dizzySprite = nullptr;
};
