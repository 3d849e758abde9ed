#pragma once
#include <string>

#include <map>
#include <vector>

#include "Battle/BattleBaseObj.h"
#include "Battle/HeroBattleUnitItemTimesObj.h"
#include "engine/base/RefMap.h"
#include "Battle/BattleUnitItem.h"

class HeroInfo;
namespace eng {
class Sprite;
}
class CampController;
class HeroItemSelection;
class ProjectileSprite;
class ProjectileConfig;
class SkillInfo;

// The overlay pictures of a hero, the keys of its animation-image dictionary.
enum BattleAnimationType { AnimationShield = 0, AnimationPoison = 1, AnimationFired = 2, AnimationFreeze = 3 };

// A hero on the battlefield: built from a HeroInfo, obeys its camp's control state, picks and
// follows targets, attacks in wind-up/recovery cycles, gains rage and fires its active skills.
class HeroBattleUnitItem : public BattleUnitItem, public BattleBaseObj {
public:
    static HeroBattleUnitItem* create();
    bool init() override;
    ~HeroBattleUnitItem() override;

    void initOthers() override;
    // The level badge, shown from level 2 on; null below.
    eng::Sprite* getLevelBadge() const { return _levelBadge; }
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
    void onBattleBufferInfoRefresh(BattleBuffInfo* buff) override;

    virtual void refreshWithTimer(float dt);
    void onOneSecBuffFire(int type, int value) override;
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
    // What an active skill does when its wind-up ends (also a healer's heal).
    void takeSkillEffect(SkillInfo* skill);
    // The first skill's effect on each normal hit of a hero.
    void takeOnHitEffect(HeroBattleUnitItem* target);
    // Living enemy heroes within range of the point, at most maxCount, the nearest kept.
    std::vector<HeroBattleUnitItem*> getRangeEnemyHeroBattleUnitItemArray(const eng::Vec2& point, int range,
                                                                           int maxCount) const;
    void takeRangeDamage(const eng::Vec2& point, int damage, int range, int maxCount);
    // A skill effect armature on the target that strikes or heals at the skill's fire moment.
    void addSkillArmatureAndPlay(BattleUnitItem* target, SkillInfo* skill);
    // Damage over time from one source: per tick, capped per source.
    void getPoisoning(int perTick, int cap, float seconds, HeroBattleUnitItem* source);
    void getFireBurned(int perTick, int cap, float seconds, HeroBattleUnitItem* source);
    HeroBattleUnitItemTimesObj* addOneSecBuffHeroBattleUnitItem(HeroBattleUnitItem* source, int key, int ticks, int perTick,
                                                               int cap);
    // The damage per tick of one source under key (0 poison, 1 burning); 0 when none.
    int getDamageOverTimeValue(int key, int sourceIndex) const;
    // Drops the damage-over-time records; a hero that leaves the battle takes no more ticks.
    void clearDamageOverTimeSources() { _damageOverTimeSources.clear(); }
    ProjectileConfig* getProjectileConfig() const { return _projectileConfig; }
    void startDispalcement(int kind, float seconds);

    // Display: the HP bar with its cache and shield bars, overlays by BattleAnimationType, the stun
    // mark and the drawing order.
    void initHpBar();
    // Camp B's banner on the figure, and the level badge at the feet.
    void initCampMarks();
    void setPreventBarVisible(bool visible);
    void setAnimationImgVisible(BattleAnimationType type, bool visible);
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
    CampController* getEnemyCampController() const;
    BattleBuffInfo* applySkillBuff(int type, float duration);
    void applyShield(int points, float duration);
    ProjectileSprite* launchSkillProjectile(const std::string& configName, BattleUnitItem* target, int damage,
                                            const eng::Vec2& from);
    void takeDamageOverTime(int key, int timerType, BattleAnimationType overlay, int perTick, int cap, float seconds,
                            HeroBattleUnitItem* source);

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
    // Key 0 poison, 1 burning -> source hero's index -> record.
    std::map<int, eng::RefIntMap<HeroBattleUnitItemTimesObj>> _damageOverTimeSources;
    eng::Vec2 _defensePos;
    bool _needRemoved = false;
    eng::Sprite* _hpBg = nullptr;
    eng::Sprite* _hpSprite = nullptr;
    eng::Sprite* _hpCacheSprite = nullptr;
    eng::Sprite* _shieldSprite = nullptr;
    eng::Sprite* _dizzySprite = nullptr;
    eng::Sprite* _levelBadge = nullptr;  // a child, from level 2
};
