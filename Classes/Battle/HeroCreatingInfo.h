/*
 * Combines a hero's training rules with the small state machine that carries them out.
 * nextActionCreateHeroBattleUnitItem sets a pending time, gameUpdate consumes it and later ends
 * the busy state, while the fit checks read the camp live. refreshUnlockCondition has to succeed
 * once before any training is possible.
 */
#pragma once
#include "engine/base/Ref.h"

class CampController;
class HeroBattleUnitItem;
class HeroInfo;
class HeroItemSelection;

// One hero a side may train: its lock, its pending training request and its cool-down.
class HeroCreatingInfo : public eng::Ref {
public:
    ENG_CREATE_FUNC(HeroCreatingInfo)
    bool init() { return true; }
    ~HeroCreatingInfo() override;
    // Altar heroes first, then by cost performance.
    static bool compare(HeroCreatingInfo* a, HeroCreatingInfo* b);

    virtual HeroInfo* getHeroInfo() const { return _heroInfo; }
    virtual void setHeroInfo(HeroInfo* hero);
    virtual int getRecommendCount() const { return _recommendCount; }
    virtual void setRecommendCount(int count) { _recommendCount = count; }
    virtual int getExtraInt() const { return _extraInt; }
    virtual void setExtraInt(int value) { _extraInt = value; }
    virtual HeroItemSelection* getHeroItemSelection() const { return _heroItemSelection; }
    virtual void setHeroItemSelection(HeroItemSelection* selection) { _heroItemSelection = selection; }
    virtual CampController* getCampController() const { return _campController; }
    virtual void setCampController(CampController* camp) { _campController = camp; }

    bool fitEnergyCondition() const;
    bool fitPopulationCapacityCondition() const;
    bool fitAltarCondition() const;
    // Population for all heroes, plus the altar rule for altar heroes.
    bool fitOtherCondtion() const;
    bool isBusy() const { return _trainingState == 1; }
    bool isUnlocked() const { return _unlocked; }
    bool enableCreateHeroBattleUnitItem() const;
    void refreshUnlockCondition();

    // Records the request; the hero is trained in the next tick.
    void nextActionCreateHeroBattleUnitItem();
    // Returns null, with no state changed, when a condition fails.
    HeroBattleUnitItem* createHeroBattleUnitItem(int lineNum);
    void gameUpdate(float dt);
    int getTrainingCdState() const;
    int getNextCdTime() const { return _nextCdTime; }
    int getPendingActionTime() const { return _pendingActionTime; }
    float getTrainingCdLeftPercentInUI() const;
    // Whether the AI should train this hero rather than other.
    bool hasHigherTrainingPriority(HeroCreatingInfo* other, bool preferMelee) const;

private:
    // Retained by setHeroInfo and released in the destructor.
    HeroInfo* _heroInfo = nullptr;
    int _recommendCount = 0;
    int _extraInt = 0;
    // Not retained, unlike the hero, so its owner must keep it alive while it is set here.
    HeroItemSelection* _heroItemSelection = nullptr;
    // Also not retained; the fit checks use it without a null test.
    CampController* _campController = nullptr;
    // Battle game time at which the cool-down ends; meaningful only while busy.
    int _nextCdTime = 0;
    // 1 from creation until the cool-down ends, otherwise 0.
    int _trainingState = 0;
    bool _unlocked = false;
    // Battle game time of the waiting request, or 0 when there is none.
    int _pendingActionTime = 0;
};
