#include "Battle/CampController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Battle/BattleFieldRect.h"
#include "Battle/BattleInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecordPoint.h"
#include "Battle/BattleStatisticsInfo.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampControllerTimerInfo.h"
#include "Battle/ConsumeEnergyAction.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Battle/HeroBattleUnitItemSummaryInfo.h"
#include "Battle/HeroCreatingInfo.h"
#include "Battle/BattleItemInfo.h"
#include "Data/BuildingInfo.h"
#include "Data/HeroInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/ItemPrototype.h"
#include "Manager/SoundsHelper.h"
#include "Manager/GlobalManager.h"
#include "Scenes/BattleItemStateItem.h"
#include "Scenes/BattleLayer.h"
#include "Scenes/BattleUILayer.h"
#include "Scenes/BuildingItem.h"
#include "Scenes/HeroItemSelection.h"
#include "Scenes/ItemsSelection.h"
#include "Utils/GameHelper.h"
#include "Utils/Utils.h"

bool CampController::init() {
    _energy = Utils::encryptIntValue(0);
    _curPopulation = Utils::encryptIntValue(0);
    _populationCapacity = Utils::encryptIntValue(0);
    _nextConsumeEnergyAction = ConsumeEnergyAction::create();
    if (!_nextConsumeEnergyAction) return false;
    // Held until the destructor releases it. A change of plan rewrites the type and extra of this
    // one object and does not replace it.
    _nextConsumeEnergyAction->retain();
    return true;
}

namespace {
// The camp's one one-second effect: the heal of a healing item.
constexpr int kOneSecHeal = 0;

// Player A's HUD, when the battle has one: headless battles fight without.
BattleUILayer* hudOf(const CampController* camp) {
    // Null for the other side as well, so callers need a single null check to cover both a
    // headless battle and an opponent without a HUD.
    return camp->getIsPlayerA() ? BattleManager::getInstance()->getBattleUILayer() : nullptr;
}
}  // namespace

CampController::~CampController() {
    // Damage-over-time records hold their sources: drop them so heroes that poisoned each other
    // are freed with the camp.
    for (HeroBattleUnitItem* unit : _heroBattleUnitItemArray) unit->clearDamageOverTimeSources();
    eng::releaseAndNull(_campBattleUnitItem);
    eng::releaseAndNull(_nextConsumeEnergyAction);
}

int CampController::getEnergy() const { return Utils::decryptIntValue(_energy); }
void CampController::setCurPopulation(int population) { _curPopulation = Utils::encryptIntValue(population); }
int CampController::getCurPopulation() const { return Utils::decryptIntValue(_curPopulation); }
void CampController::setPopulationCapacity(int capacity) { _populationCapacity = Utils::encryptIntValue(capacity); }
int CampController::getPopulationCapacity() const { return Utils::decryptIntValue(_populationCapacity); }

int CampController::valueOf(const std::map<int, int>& map, int key) {
    // Looks up with find because operator[] would insert the missing key and cannot be used on a
    // const map. An absent hero id therefore counts as 0.
    auto it = map.find(key);
    return it == map.end() ? 0 : it->second;
}

// ---- set-up ----

void CampController::ready() {
    BattleInfo* info = BattleManager::getInstance()->getBattleInfo();
    if (!info) return;
    // The level, and further down the hit-point buff, are stored before the castle is created,
    // because its hit points are computed from both.
    setPlayerLevel(info->getPlayerLevel(_isPlayerA));
    initBuilding();
    initHeroCreatingInfoWithHeroInfoArray(info->getHeroInfoArray(_isPlayerA));
    setBattleItemInfoArray(info->getBattleItemInfoArray(_isPlayerA));
    setEnergyGenBuff(static_cast<float>(info->getEnergyGenBuff(_isPlayerA) / 100.0));
    // The percentage becomes a plain factor: 150 gives 1.5, and a castle with 1000 hit points then
    // starts with 1500.
    setHpBuff(static_cast<float>(info->getHpBuff(_isPlayerA) / 100.0));
    initCampBattleUnitItem();
}

void CampController::initBuilding() {
    _buildingInfoArray.clear();
    for (int type = 1; type <= 5; ++type) {
        BuildingInfo* building = BuildingInfo::create();
        building->setCampController(this);
        building->setBuildingType(type);
        building->initData();
        _buildingInfoArray.pushBack(building);
        if (BattleUILayer* hud = hudOf(this)) {
            BuildingItem* item = BuildingItem::create();
            // The building is already in the camp's array here, so a button that cannot be created
            // costs the player the button but not the building.
            if (!item) continue;
            item->setCampController(this);
            item->setBuildingInfo(building);
            hud->addBuildingItem(item, type - 1, 5);
            _buildingItemArray.pushBack(item);
            item->updateInPerFrame(0.0f, 0);
        }
    }
    // Sorting waits until the buttons are placed, so a button's slot follows the building type
    // (type 1 in slot 0). The sorted order is the one in which refreshNextUpgradeBuildingAction
    // offers buildings to the AI.
    _buildingInfoArray.sort(BuildingInfo::compare);
    refreshPopulationCapacity();
}

void CampController::initHeroCreatingInfoWithHeroInfoArray(const eng::RefVector<HeroInfo>& heroes) {
    int count = static_cast<int>(heroes.size());
    int index = 0;
    for (HeroInfo* hero : heroes) {
        HeroCreatingInfo* creating = HeroCreatingInfo::create();
        creating->setHeroInfo(hero);
        creating->setCampController(this);
        _heroCreatingInfoArray.pushBack(creating);
        HeroItemSelection* selection = nullptr;
        if (BattleUILayer* hud = hudOf(this)) {
            selection = HeroItemSelection::create();
            if (selection) {
                selection->setWithHeroCreatingInfo(creating);
                creating->setHeroItemSelection(selection);
                // The name uses the position in the incoming list. The sort at the end of the
                // method reorders the entries but leaves button names and places as they are.
                selection->setName(Utils::formatString("hero_item_selection%d", index));
                hud->addHeroItemSelection(selection, index, count);
                _heroItemSelectionArray.pushBack(selection);
            }
        }
        creating->refreshUnlockCondition();
        if (selection) selection->updateInPerFrame(0.0f, 0);
        ++index;
    }
    _heroCreatingInfoArray.sort(HeroCreatingInfo::compare);
}

void CampController::setBattleItemInfoArray(const eng::RefVector<BattleItemInfo>& items) {
    BattleUILayer* hud = hudOf(this);
    int max = GlobalManager::getInstance()->_getIntConfig("battle_items_max_count");
    int index = 0;
    for (BattleItemInfo* item : items) {
        BattleItemInfo* copy = item->copySelf();
        // A failed copy is skipped before the index moves on, so it leaves no gap in the column of
        // slots.
        if (!copy) continue;
        copy->setCampController(this);
        _battleItemInfoArray.pushBack(copy);
        if (hud) {
            if (ItemsSelection* selection = ItemsSelection::create()) {
                selection->setBattleItemInfo(copy);
                hud->addItemsSelection(selection, index, max);
                _itemsSelectionArray.pushBack(selection);
            }
        }
        ++index;
    }
    // Empty slots fill the rest of the column; they are not kept.
    for (; hud && index < max; ++index) {
        if (ItemsSelection* empty = ItemsSelection::create()) {
            // A null item marks the slot as empty. With a maximum of 4 and two copied items, the
            // loop adds slots 2 and 3.
            empty->setBattleItemInfo(nullptr);
            hud->addItemsSelection(empty, index, max);
        }
    }
    _battleItemInfoArray.sort(BattleItemInfo::compare);
}

void CampController::initCampBattleUnitItem() {
    CampBattleUnitItem* castle = CampBattleUnitItem::create();
    if (!castle) return;
    eng::setRetained(_campBattleUnitItem, castle);
    castle->setWithCampHp(static_cast<int>(static_cast<float>(GameHelper::getCastleHpWithLevel(_playerLevel)) * _hpBuff));
    castle->setIsPlayerA(_isPlayerA);
    BattleManager* manager = BattleManager::getInstance();
    float y = BattleFieldRect::center().y;
    addBattleUnitItem(castle, eng::Vec2(static_cast<float>(manager->getInitPosX(_isPlayerA)), y));
    castle->initImgs();
}

// The first unlock pass. For an AI side it also sets the recommended counts and makes the first
// plan.
void CampController::start() { refreshHeroCreatingInfoUnlockedState(); }

void CampController::refreshHeroCreatingInfoUnlockedState() {
    bool newlyUnlocked = false;
    int meleeWeight = 0;
    int rangedWeight = 0;
    for (HeroCreatingInfo* creating : _heroCreatingInfoArray) {
        creating->refreshUnlockCondition();
        // The contains check keeps an entry from being added twice, as this method may run again
        // later in the battle.
        if (creating->isUnlocked() && !_unlockedArray.contains(creating)) {
            _unlockedArray.pushBack(creating);
            newlyUnlocked = true;
        }
        HeroInfo* hero = creating->getHeroInfo();
        HeroPrototype* prototype = hero->getHeroPrototype();
        // The weights cover unlocked heroes of recommend type 0, which share the capacity in
        // proportion to power times the extra factor. Type 1 heroes get a fixed count in
        // refreshRecommendCounts and must stay out of the sums.
        if (!creating->isUnlocked() || !prototype || prototype->getRecommendPopulationType() != 0) continue;
        int weight = hero->getPower() * prototype->getRecommendPopulationExtraInt();
        (prototype->isMeleeHero() ? meleeWeight : rangedWeight) += weight;
    }
    // Unlock states are kept current for every side, while the sorted list, the counts and the
    // plan matter to the AI alone.
    if (!isAiEnable()) return;
    if (newlyUnlocked) _unlockedArray.sort(HeroCreatingInfo::compare);
    refreshRecommendCounts(meleeWeight, rangedWeight);
    refreshNextConsumeEnergyAction();
}

// ---- queries ----

bool CampController::isDefeated() const { return !_campBattleUnitItem || _campBattleUnitItem->getHp() < 1; }

CampController* CampController::getEnemyCampController() const {
    return BattleManager::getInstance()->getCampController(!_isPlayerA);
}

BuildingInfo* CampController::getBuildingInfo(int type) const {
    for (BuildingInfo* building : _buildingInfoArray)
        if (building->getBuildingType() == type) return building;
    return nullptr;
}

int CampController::getBuildingLevel(int type) const {
    BuildingInfo* building = getBuildingInfo(type);
    return building ? building->getLevel() : 0;
}

HeroCreatingInfo* CampController::getHeroCreatingInfo(int prototypeId) const {
    for (HeroCreatingInfo* creating : _heroCreatingInfoArray)
        if (creating->getHeroInfo()->getPrototypeId() == prototypeId) return creating;
    return nullptr;
}

HeroBattleUnitItemSummaryInfo* CampController::getHeroBattleUnitItemSummaryInfo(int prototypeId) const {
    for (HeroBattleUnitItemSummaryInfo* summary : _summaryInfoArray)
        if (summary->getHeroInfo()->getPrototypeId() == prototypeId) return summary;
    return nullptr;
}

HeroBattleUnitItem* CampController::getHeroBattleUnitItemWithIndex(int index) const {
    // Indices come from the running training total, so units created in the same order get the
    // same index. A recorded skill finds its unit through this.
    for (HeroBattleUnitItem* unit : _heroBattleUnitItemArray)
        if (unit->getIndex() == index) return unit;
    return nullptr;
}

int CampController::getTimerValue(int type) const {
    CampControllerTimerInfo* timer = _timerDict.at(type);
    // No running timer reads as 0, which leaves the energy boost in gameUpdate at a factor of 1.
    return timer ? timer->getValue() : 0;
}

int CampController::getAltarHeroCount() const {
    int count = 0;
    // The values are 1 while the altar hero lives and 0 after its death, so their sum is the
    // number alive.
    for (const auto& entry : _altarHeroAlive) count += entry.second;
    return count;
}

int CampController::getEnableCreatingAltarHeroCount() const { return getBuildingLevel(4); }

bool CampController::hasAltarHero(int prototypeId) const { return valueOf(_altarHeroAlive, prototypeId) == 1; }

bool CampController::enableCreateAltarHero(int prototypeId) const {
    // The level of building type 4 is the number of altar heroes that may live at once. At level 2
    // with one alive, a different one is allowed and a second unit of the same one is refused.
    return getAltarHeroCount() < getBuildingLevel(4) && !hasAltarHero(prototypeId);
}

int CampController::getAltarHeroRage(int prototypeId) const { return valueOf(_altarHeroRage, prototypeId); }

int CampController::getTotalHeroTrainingCount() const {
    int count = 0;
    for (const auto& entry : _trainingCount) count += entry.second;
    return count;
}

bool CampController::isAiEnable() const {
    // A replay takes its decisions from record points, so the AI must stay silent there or it
    // would add its own. It also stops once the camp is in its end state.
    return _isAI && !BattleManager::getInstance()->isReplayMode() && _curControlState != ControlEnd;
}

// ---- energy and population ----

void CampController::changeEnergy(int delta) {
    // Energy stops at zero: 30 with a change of -50 becomes 0, not -20. Code that must not
    // overspend has to check the price before it gets here.
    _energy = Utils::encryptIntValue(std::max(0, getEnergy() + delta));
    if (BattleUILayer* hud = hudOf(this)) hud->refreshEnergy(getEnergy());
}

void CampController::addEnergy(int amount) {
    _totalEnergyGained += amount;
    changeEnergy(amount);
    // The tick calls this even when it produced no whole point, and a gain of 0 cannot make a plan
    // affordable, so the check is skipped then.
    if (amount > 0) checkNextConsumeEnergyAction();
}

void CampController::consumeEnergy(int amount) {
    changeEnergy(-amount);
    // Paying replaces the AI's plan at once, while the purchase that called this may still be
    // running. Whatever the planner reads, such as counts and population, should be updated before
    // the payment.
    refreshNextConsumeEnergyAction();
}

void CampController::refreshPopulationCapacity() {
    int capacity = 0;
    for (BuildingInfo* building : _buildingInfoArray) capacity += building->getPopulationCapacity();
    // The sum is stored as a snapshot, so a building whose capacity changes needs this method to
    // run again before the planner sees the new room.
    setPopulationCapacity(capacity);
}

void CampController::changeHeroPopulation(HeroInfo* hero, bool add) {
    // The signed amount goes to the total and to one of the two kinds, which keeps total = melee +
    // ranged. A hero without a prototype is booked as ranged on both the way in and the way out.
    int population = hero->getPopulation() * (add ? 1 : -1);
    setCurPopulation(getCurPopulation() + population);
    HeroPrototype* prototype = hero->getHeroPrototype();
    if (prototype && prototype->isMeleeHero()) _meleePopulation += population;
    else _rangedPopulation += population;
}

void CampController::changeTotalPower(int delta) { _totalPower = std::max(0, _totalPower + delta); }

// ---- control state ----

void CampController::setNextControlState(int state) {
    // Repeating the pending state does nothing, so a record point is written for changes alone and
    // the AI may call this on every notification.
    if (state == _nextControlState) return;
    BattleManager* manager = BattleManager::getInstance();
    _nextControlState = state;
    // The request is only noted here. gameUpdate applies it once the game clock has passed this
    // time: a request at 12 takes effect on a tick where the clock reads more than 12.
    _controlStateRequestTime = manager->getBattleGameTime();
    manager->addRecordPoint(BattleRecordPoint::RecordControlState, _isPlayerA, state, 0);
}

void CampController::setCurControlState(int state) {
    if (state == _curControlState) return;
    // The AI's small-army rule in refreshNextControlState reads this flag, so it is cleared when
    // the attack really starts and not when it is requested.
    if (state == ControlAttack) _neverAttacked = false;
    _curControlState = state;
    for (HeroBattleUnitItem* unit : _heroBattleUnitItemArray)
        if (!unit->isDead()) unit->setCurControlState(state);
    // The HUD offers the opposite command: an attacking camp sees the withdraw button, a defending
    // one the attack button. The sound plays even when there is no HUD.
    if (_isPlayerA) {
        BattleUILayer* hud = hudOf(this);
        if (state == ControlAttack) {
            if (hud) hud->showWithdrawBtn();
            SoundsHelper::playEffect("battle_attack.wav");
        } else if (state == ControlDefense) {
            if (hud) hud->showAttackBtn();
            SoundsHelper::playEffect("battle_defense.wav");
        }
    }
    BattleManager::getInstance()->battleLog(Utils::formatString("set control state:%d", state), _isPlayerA);
}

// ---- units ----

void CampController::addBattleUnitItem(BattleUnitItem* unit, const eng::Vec2& position) {
    unit->setCampController(this);
    // A newcomer to a defending camp starts in ControlStop. That is the state
    // refreshNextControlState demands of living heroes before an attack, so a fresh unit does not
    // delay it the way one walking home does.
    unit->setCurControlState(_curControlState == ControlDefense ? ControlStop : _curControlState);
    unit->setIsPlayerA(_isPlayerA);
    unit->setGamePos(position, true);
    unit->initOthers();
    BattleManager* manager = BattleManager::getInstance();
    // Without a battle layer the unit is not drawn, but it is still registered with the manager
    // and takes part in the fight.
    if (manager->getBattleLayer()) manager->getBattleLayer()->addChild(unit);
    manager->addBattleUnitItem(unit);
}

HeroBattleUnitItem* CampController::createHeroBattleUnitItem(HeroInfo* hero, int lineNum) {
    int prototypeId = hero->getPrototypeId();
    _lastTrainedPrototypeId = prototypeId;
    addHeroTrainingCount(prototypeId);
    changeHeroPopulation(hero, true);
    _totalPower += hero->getPower();

    HeroBattleUnitItem* unit = HeroBattleUnitItem::create();
    if (!unit) return nullptr;
    // The training count was raised above, so the first unit gets index 1.
    unit->setIndex(getTotalHeroTrainingCount());
    unit->setIsPlayerA(_isPlayerA);
    unit->setWithHeroInfo(hero);
    unit->setHpBuff(_hpBuff);
    unit->setLineNum(lineNum);
    if (hero->isAltarHero()) {
        _altarHeroAlive[prototypeId] = 1;
        // An altar hero returns with the rage saved at its last death, or 0 the first time.
        unit->setRage(getAltarHeroRage(prototypeId));
    }
    _heroBattleUnitItemArray.pushBack(unit);
    // The unit must already be in the array, since this call gives it a place in the formation,
    // and the y of that place is where it enters the field.
    refreshHeroBattleUnitItemDefensePos();

    BattleManager* manager = BattleManager::getInstance();
    float x = static_cast<float>(manager->getInitPosX(_isPlayerA) + unit->getGamePosXOffset());
    addBattleUnitItem(unit, eng::Vec2(x, unit->getDefensePosition().y));

    HeroBattleUnitItemSummaryInfo* summary = getHeroBattleUnitItemSummaryInfo(prototypeId);
    // One summary stands for all living units of a prototype. It is made with the first unit and
    // dropped when onHeroBattleUnitItemDead counts it down to zero.
    if (!summary) {
        summary = HeroBattleUnitItemSummaryInfo::create();
        summary->setHeroInfo(hero);
        _summaryInfoArray.pushBack(summary);
        _summaryInfoArray.sort(HeroBattleUnitItemSummaryInfo::compare);
    }
    summary->setCount(summary->getCount() + 1);

    // Paid after population, power and summary are updated, because the payment makes the AI
    // choose its next plan from exactly these numbers.
    consumeEnergy(hero->getTrainEnergyCost());
    manager->notify(3, unit);
    manager->battleLog(Utils::formatString("create hero:%d_%d, (%d, %d)", prototypeId, unit->getIndex(),
                                           static_cast<int>(unit->getGamePos().x), static_cast<int>(unit->getGamePos().y)),
                       _isPlayerA);
    return unit;
}

void CampController::removeHeroBattleUnitItem(HeroBattleUnitItem* unit) { _heroBattleUnitItemArray.eraseObject(unit); }

void CampController::onHeroBattleUnitItemDead(HeroBattleUnitItem* unit) {
    HeroInfo* hero = unit->getHeroInfo();
    int prototypeId = hero->getPrototypeId();
    if (hero->isAltarHero()) {
        _altarHeroAlive[prototypeId] = 0;
        // Kept for the next time this hero is trained, see createHeroBattleUnitItem.
        _altarHeroRage[prototypeId] = unit->getRage();
    }
    addHeroDeadCount(prototypeId);
    changeHeroPopulation(hero, false);
    changeTotalPower(-unit->getTotalPower());
    // Truncated hit-point changes drift; a side with no living hero has no power, so the enemy's
    // strength gap reads 2.0 instead of dividing by an empty army.
    bool anyAlive = false;
    for (HeroBattleUnitItem* other : _heroBattleUnitItemArray) anyAlive = anyAlive || other->isAlive();
    if (!anyAlive) _totalPower = 0;
    HeroBattleUnitItemSummaryInfo* summary = getHeroBattleUnitItemSummaryInfo(prototypeId);
    if (summary) {
        summary->setCount(summary->getCount() - 1);
        if (summary->getCount() <= 0) _summaryInfoArray.eraseObject(summary);
    }
    // Sent after population, power and summary are corrected: the handling of type 3 computes the
    // strength gap from them and may change both stance and plan.
    BattleManager::getInstance()->notify(3, unit);
    checkNeedRefreshNextConsumeEnergyAction();
    refreshHeroBattleUnitItemDefensePos();
}

void CampController::setHeroBattleUnitItemAlertDistance(int distance) {
    for (HeroBattleUnitItem* unit : _heroBattleUnitItemArray) unit->setAlertDistance(distance);
}

void CampController::refreshHeroBattleUnitItemDefensePos() {
    std::vector<HeroBattleUnitItem*> ranged;
    std::vector<HeroBattleUnitItem*> melee;
    for (HeroBattleUnitItem* unit : _heroBattleUnitItemArray) {
        // A dead unit can stay in the array until gameUpdate removes it, so it is passed over here
        // and its place closes up at once.
        if (unit->isDead()) continue;
        (unit->getAttackRange() > 100 ? ranged : melee).push_back(unit);
    }
    // A stable sort leaves equal units in array order. Otherwise two equal heroes could swap
    // places each time the formation is refreshed.
    std::stable_sort(melee.begin(), melee.end(), HeroBattleUnitItem::compareWithHpArmorValue);
    std::stable_sort(ranged.begin(), ranged.end(), HeroBattleUnitItem::compareWithAttackRangeOrAttack);
    // Ranged heroes fill the columns nearest the base. The returned offset is where the melee
    // block begins, further towards the enemy.
    int offset = refreshDefensePosWithArray(ranged, 0);
    refreshDefensePosWithArray(melee, offset);
}

int CampController::refreshDefensePosWithArray(const std::vector<HeroBattleUnitItem*>& units, int start) {
    int n = static_cast<int>(units.size());
    // An empty ranged block returns 0, so an army of melee heroes alone starts at the base and
    // gets the first-column correction below.
    if (n == 0) return 0;
    int rows;
    // The number of rows grows with the army between 4 and 8. With 20 units, (20 + 2) / 3 gives 7
    // rows and so three columns; 6 units still use 4 rows.
    if (n <= 16) rows = std::max(4, (n + 1) / 2);
    else if (n <= 24) rows = std::max(4, (n + 2) / 3);
    else if (n <= 32) rows = std::max(4, (n + 3) / 4);
    else rows = 8;
    int lastColumn = (n - 1) / rows;
    int dir = _isPlayerA ? 1 : -1;
    BattleManager* manager = BattleManager::getInstance();
    int centre = manager->getCenterYPos();
    int initX = manager->getInitPosX(_isPlayerA);
    int xOffset = start - 60;
    // The last column is laid first, next to the base, so the units at the head of the sorted list
    // stand furthest forward. That last column takes the remainder: 20 units in 7 rows leave 6 for
    // it, then 7 and 7.
    for (int k = lastColumn; k >= 0; --k) {
        int m = k == lastColumn ? n - rows * lastColumn : rows;
        xOffset += 60;
        // The columns lean, so the lower rows of the first one would reach behind the base line.
        // With 6 units the shift is 5 / 2 * 30 = 60, a third of which is 20. A block that follows
        // another one starts from its given offset and needs no shift.
        if (start == 0 && k == lastColumn)
            xOffset = static_cast<int>(static_cast<float>(xOffset) + static_cast<float>((m - 1) / 2 * 30) * 0.33333334f);
        // Centres the column on the middle line: 6 units start 75 above it and end 75 below, in
        // steps of 30.
        int y = centre + (((m - 1) * 30) >> 1);
        for (int i = 0; i < m; ++i) {
            // Each row moves forward by a third of its height above the centre, so the top of 6
            // units is 25 ahead and the bottom 25 behind. The sign in dir mirrors the whole shape
            // for the other side.
            float x = static_cast<float>(xOffset * dir + initX) +
                      static_cast<float>(y - centre) * 0.33333334f * static_cast<float>(dir);
            units[static_cast<size_t>(k * rows + i)]->setDefensePos(
                eng::Vec2(static_cast<float>(static_cast<int>(x)), static_cast<float>(y)));
            y -= 30;
        }
    }
    // The start for a following block, one column further on. For 20 units the columns stand at
    // 20, 80 and 140, and 200 is returned.
    return xOffset + 60;
}

// ---- statistics ----

eng::RefVector<BattleStatisticsInfo> CampController::getBattleStatisticsInfoArray(int kind) const {
    const std::map<int, int>* source = kind == 0 ? &_damageOutput : kind == 1 ? &_damageTaken : kind == 2 ? &_trainingCount : nullptr;
    eng::RefVector<BattleStatisticsInfo> rows;
    int maxValue = 0;
    for (HeroCreatingInfo* creating : _heroCreatingInfoArray) {
        HeroInfo* hero = creating->getHeroInfo();
        BattleStatisticsInfo* row = BattleStatisticsInfo::create();
        row->setHeroPrototype(hero->getHeroPrototype());
        // Heroes that were never trained still get a row with 0, as does every row for a kind
        // other than 0, 1 or 2.
        row->setValue(source ? valueOf(*source, hero->getPrototypeId()) : 0);
        row->setLevel(hero->getLevel());
        row->setIsPlayerA(_isPlayerA);
        maxValue = std::max(maxValue, row->getValue());
        rows.pushBack(row);
    }
    // A second pass, because the largest value is known only after every row has been filled.
    for (BattleStatisticsInfo* row : rows) row->setMaxValue(maxValue);
    rows.sort(BattleStatisticsInfo::compare);
    return rows;
}

// ---- timers ----

void CampController::setTimer(int type, float seconds, int value, const std::string& iconFileName) {
    CampControllerTimerInfo* timer = _timerDict.at(type);
    // A timer of the same type is reused: time and value are overwritten, not added. Two effects
    // of 30 seconds in a row therefore end 30 seconds after the second.
    if (!timer) {
        timer = CampControllerTimerInfo::create();
        timer->setTimerType(type);
        _timerDict.insert(type, timer);
    }
    timer->setLeftTime(seconds);
    timer->setValue(value);
    if (type == CampTimerAlert) {
        // Heroes on the attack keep their alert distance. For the others it grows to 350 until
        // refreshTimer sets it back to 100.
        if (_curControlState != ControlAttack) setHeroBattleUnitItemAlertDistance(350);
    } else if (type == CampTimerHeal) {
        setOneSecBuffTimer(kOneSecHeal, 0.0f);
        setOneSecBuffValue(kOneSecHeal, value);
    }
    BattleUILayer* hud = BattleManager::getInstance()->getBattleUILayer();
    // Reads the HUD directly and not through hudOf, so the timed effects of both sides are shown.
    // A renewed timer keeps the icon it already has.
    if (type < CampTimerEnergyGen || type > CampTimerHeal || !hud || timer->getBattleItemStateItem()) return;
    if (BattleItemStateItem* icon = BattleItemStateItem::create(static_cast<int>(seconds), iconFileName)) {
        timer->setBattleItemStateItem(icon);
        hud->addBattleItemStateItem(icon, _isPlayerA);
    }
}

void CampController::refreshTimer(float dt) {
    std::vector<int> expired;
    for (const auto& entry : _timerDict) {
        CampControllerTimerInfo* timer = entry.second;
        timer->gameUpdate(dt);
        if (Utils::float2Int(timer->getLeftTime()) >= 1) continue;
        if (entry.first == CampTimerAlert) setHeroBattleUnitItemAlertDistance(100);
        else if (entry.first == CampTimerHeal) setOneSecBuffValue(kOneSecHeal, 0);
        // Types are collected first and erased in a second loop, since erasing from the map while
        // walking it would break the iteration.
        expired.push_back(entry.first);
    }
    BattleUILayer* hud = BattleManager::getInstance()->getBattleUILayer();
    for (int type : expired) {
        BattleItemStateItem* icon = _timerDict.at(type)->getBattleItemStateItem();
        if (icon && hud) hud->removeBattleItemStateItem(icon, _isPlayerA);
        _timerDict.erase(type);
    }
}

void CampController::onOneSecBuffFire(int key, int value) {
    if (key != kOneSecHeal) return;
    // The value is a percentage of total hit points in whole numbers: 5 on a hero with 430 gives
    // 2150 / 100 = 21. Below 100 / value total hit points the result would be 0.
    for (HeroBattleUnitItem* unit : _heroBattleUnitItemArray)
        if (!unit->isDead()) unit->changeHp(value * unit->getTotalHp() / 100, false, true);
}

void CampController::onNotify(int type, eng::Ref*) {
    if (type != 3) return;
    // The stance is decided before the plan. Both calls return at once when the AI is off, so a
    // human side ignores the notification.
    refreshNextControlState();
    checkNeedRefreshNextConsumeEnergyAction();
}

void CampController::refreshWithRecordPoint(BattleRecordPoint* point) {
    // Turns a recorded event back into the same request the live battle made. An id that matches
    // nothing in this camp is ignored.
    switch (point->getRecordType()) {
        case BattleRecordPoint::RecordCreateHero: {
            HeroCreatingInfo* creating = getHeroCreatingInfo(point->getParam1());
            if (creating) creating->nextActionCreateHeroBattleUnitItem();
            break;
        }
        case BattleRecordPoint::RecordUpgradeBuilding: {
            BuildingInfo* building = getBuildingInfo(point->getParam1());
            if (building) building->nextActionUpgrading();
            break;
        }
        case BattleRecordPoint::RecordControlState: setNextControlState(point->getParam1()); break;
        case BattleRecordPoint::RecordPlaySkill: {
            HeroBattleUnitItem* unit = getHeroBattleUnitItemWithIndex(point->getParam1());
            if (unit) unit->nextActionPlayingSkill();
            break;
        }
        case BattleRecordPoint::RecordUseItem:
            for (BattleItemInfo* item : _battleItemInfoArray)
                if (item->getPrototypeId() == point->getParam1()) {
                    item->nextActionUse();
                    break;
                }
            break;
        default: break;
    }
}

// ---- per tick and per frame ----

void CampController::gameUpdate(float dt) {
    BattleManager* manager = BattleManager::getInstance();
    bool ai = isAiEnable();
    // Zero means that no request is pending. The strict comparison keeps a request from being
    // applied within the same game time in which it was made.
    if (_controlStateRequestTime > 0 && _controlStateRequestTime < manager->getBattleGameTime()) {
        _controlStateRequestTime = 0;
        setCurControlState(_nextControlState);
    }
    for (BattleItemInfo* item : _battleItemInfoArray) item->gameUpdate(dt);
    // Training may add units while the list is walked, so walk a snapshot.
    eng::RefVector<HeroCreatingInfo> creatingInfos = _heroCreatingInfoArray;
    for (HeroCreatingInfo* creating : creatingInfos) creating->gameUpdate(dt);

    eng::RefVector<HeroBattleUnitItem> units = _heroBattleUnitItemArray;
    std::vector<HeroBattleUnitItem*> removed;
    for (HeroBattleUnitItem* unit : units) {
        unit->gameUpdate(dt);
        if (ai) unit->checkAiNeedPlaySkill();
        if (unit->needRemoved()) removed.push_back(unit);
    }
    // Removal waits until every unit has had its tick, so units later in the list still meet the
    // others as they stood during the walk.
    for (HeroBattleUnitItem* unit : removed) unit->removeSelf();
    if (_campBattleUnitItem) _campBattleUnitItem->gameUpdate(dt);
    // After the end, units and castle go on updating, while buildings, energy and timed effects
    // stand still.
    if (_curControlState == ControlEnd) return;

    int speedSum = 0;
    eng::RefVector<BuildingInfo> buildings = _buildingInfoArray;
    for (BuildingInfo* building : buildings) {
        building->gameUpdate(dt);
        speedSum += building->getEnergyGenSpeed();
    }
    float boost = 1.0f + static_cast<float>(getTimerValue(CampTimerEnergyGen)) / 100.0f;
    // The fraction is carried over so that short ticks lose nothing. With buff 1, a boost of 20
    // percent, total speed 3 and dt 0.1, a tick gives 0.36: the third one reaches 1.08, pays 1
    // point and keeps 0.08.
    float gain = _energyGenBuff * boost * static_cast<float>(speedSum) * dt + _energyRemainder;
    float whole = std::floor(gain);
    _energyRemainder = gain - whole;
    addEnergy(static_cast<int>(whole));
    refreshOneSecBuffTimer(dt);
    // Comes after the energy step, so a boost still counts in the tick in which it runs out.
    refreshTimer(dt);
}

void CampController::updateInPerFrame(float dt, int framesSinceTick) {
    // The formation is recomputed on the first frame after a tick and left alone on the frames in
    // between.
    if (framesSinceTick == 1) refreshHeroBattleUnitItemDefensePos();
    for (HeroBattleUnitItem* unit : _heroBattleUnitItemArray) unit->updateInPerFrame(dt, framesSinceTick);
    if (_campBattleUnitItem) _campBattleUnitItem->updateInPerFrame(dt, framesSinceTick);
    for (HeroItemSelection* button : _heroItemSelectionArray) button->updateInPerFrame(dt, framesSinceTick);
    for (BuildingItem* button : _buildingItemArray) button->updateInPerFrame(dt, framesSinceTick);
    for (ItemsSelection* button : _itemsSelectionArray) button->updateInPerFrame(dt, framesSinceTick);
}

void CampController::battleEnd() {
    // Set before the heroes die, as it switches the AI off and their deaths then cause no new
    // plans.
    setCurControlState(ControlEnd);
    if (!isDefeated()) return;
    // Walks a copy, so the loop does not depend on whether dying changes the camp's own list.
    eng::RefVector<HeroBattleUnitItem> units = _heroBattleUnitItemArray;
    for (HeroBattleUnitItem* unit : units) unit->doDieAction();
}

// The camp AI: what the side spends its energy on next and whether its heroes attack or hold.
// It acts only through the next-action requests the player's controls use, so every decision is
// recorded and a replay needs none of this.
namespace {

enum PlanType { PlanNone = 0, PlanTrain = 1, PlanUpgrade = 2, PlanUseItem = 3 };

bool isMelee(HeroInfo* hero) {
    HeroPrototype* prototype = hero->getHeroPrototype();
    return prototype && prototype->isMeleeHero();
}

// No use left, or (an item that is not cooling down failing its use conditions) gone from the
// player's inventory: no amount of energy or waiting makes it usable again.
bool isUsedUp(BattleItemInfo* item) {
    return item->getItemCount() < 1 || (!item->isBusy() && !item->fitUseConditionExceptEnergy());
}

}  // namespace

// Type and extra must always be set as a pair: readers cast the extra by the type alone, to
// HeroCreatingInfo for training, BuildingInfo for an upgrade and BattleItemInfo for an item.
void CampController::setNextConsumeEnergyAction(int type, eng::Ref* extra) {
    _nextConsumeEnergyAction->setType(type);
    _nextConsumeEnergyAction->setExtra(extra);
}

// ---- strength ----

float CampController::getEnemyPopulationOrPowerGap() {
    CampController* enemy = getEnemyCampController();
    if (!enemy || enemy->getTotalPower() == 0) return 2.0f;
    // The result reads as 1 for equal strength. Power 90 against 100 and population 30 against 40
    // give 0.72 + 0.15 = 0.87, and a melee hero at the front on this side alone lifts that to
    // 1.17.
    float powerRatio = static_cast<float>(_totalPower) / static_cast<float>(enemy->getTotalPower());
    float populationRatio = static_cast<float>(getCurPopulation()) / static_cast<float>(enemy->getCurPopulation());
    bool ownMelee = hasMeleeHeroInFront();
    bool enemyMelee = enemy->hasMeleeHeroInFront();
    float frontBonus = ownMelee && !enemyMelee ? 0.3f : (enemyMelee && !ownMelee ? -0.3f : 0.0f);
    // When this side's heroes are on average 1.5 or more levels lower, population outweighs power.
    // The same figures then give 0.27 + 0.525, about 0.8, before the front bonus.
    if (getEnemyAvgHeroLevelOffset() > -1.5f) return powerRatio * 0.8f + populationRatio * 0.2f + frontBonus;
    return powerRatio * 0.3f + populationRatio * 0.7f + frontBonus;
}

bool CampController::hasMeleeHeroInFront() const {
    int initX = BattleManager::getInstance()->getInitPosX(_isPlayerA);
    HeroBattleUnitItem* front = nullptr;
    int frontDistance = 0;
    for (HeroBattleUnitItem* unit : _heroBattleUnitItemArray) {
        int distance = std::abs(static_cast<int>(unit->getGamePos().x) - initX);
        // The front hero is the one furthest from its own starting line, whichever side that is.
        // At equal distance the earlier one in the array stays.
        if (!front || distance > frontDistance) {
            front = unit;
            frontDistance = distance;
        }
    }
    return front && front->getHeroInfo() && isMelee(front->getHeroInfo());
}

float CampController::getAvgHeroLevel() const {
    if (_heroCreatingInfoArray.empty()) return 0.0f;
    float sum = 0.0f;
    for (HeroCreatingInfo* creating : _heroCreatingInfoArray) {
        HeroInfo* hero = creating->getHeroInfo();
        HeroPrototype* prototype = hero->getHeroPrototype();
        // Each title above the first counts as one more level: level 10 with title 3 counts as 12.
        // Locked heroes are included, so the average describes the whole line-up and not the units
        // on the field.
        sum += static_cast<float>(hero->getLevel() + (prototype ? prototype->getTitle() : 1) - 1);
    }
    return sum / static_cast<float>(_heroCreatingInfoArray.size());
}

float CampController::getEnemyAvgHeroLevelOffset() {
    // A value above 100 means not yet computed. Once it is filled in, the stored difference is
    // reused for later calls.
    if (_enemyLevelOffset > 100.0f) {
        CampController* enemy = getEnemyCampController();
        _enemyLevelOffset = getAvgHeroLevel() - (enemy ? enemy->getAvgHeroLevel() : 0.0f);
    }
    return _enemyLevelOffset;
}

float CampController::getEnergyBuildingChance(int level, float gap) {
    // At gap 1, level 2 gives 0.7, level 3 gives 0.91 and level 4 gives 0.4, so a level divisible
    // by 3 is left quickly. Being behind weighs more than being ahead: gap 0.9 takes off 0.3, gap
    // 1.1 adds 0.2. The result is not clamped and may leave the range 0 to 1.
    return 1.0f - static_cast<float>(level) * (level % 3 == 0 ? 0.03f : 0.15f) + (gap - 1.0f) * (gap < 1.0f ? 3.0f : 2.0f);
}

// ---- recommended army ----

void CampController::refreshRecommendCounts(int meleeWeight, int rangedWeight) {
    int capacity = getPopulationCapacity();
    int meleeBudget = 0;
    int rangedBudget = 0;
    // With both kinds available the capacity is split in half and melee takes the odd point: 45
    // gives 22 ranged and 23 melee. A kind without weight leaves everything to the other.
    if (meleeWeight >= 1 && rangedWeight >= 1) {
        rangedBudget = static_cast<int>(static_cast<float>(capacity) * 0.5f);
        meleeBudget = capacity - rangedBudget;
    } else if (rangedWeight == 0) {
        meleeBudget = capacity;
    } else {
        rangedBudget = capacity;
    }
    int altarCount = 0;
    int altarLevel = getBuildingLevel(4);
    for (HeroCreatingInfo* creating : _unlockedArray) {
        HeroInfo* hero = creating->getHeroInfo();
        HeroPrototype* prototype = hero->getHeroPrototype();
        if (!prototype) continue;
        bool melee = prototype->isMeleeHero();
        // References, so each hero draws down the budget and weight of its own kind and later
        // heroes divide what is left. The order of the unlocked list therefore affects the counts.
        int& budget = melee ? meleeBudget : rangedBudget;
        int& totalWeight = melee ? meleeWeight : rangedWeight;
        if (meleeBudget + rangedBudget < 1) {
            creating->setRecommendCount(0);
            continue;
        }
        int population = hero->getPopulation();
        switch (prototype->getRecommendPopulationType()) {
            case 0: {
                int weight = hero->getPower() * prototype->getRecommendPopulationExtraInt();
                // A kind whose weights are used up (or zero) gets one unit, as an overdrawn budget does.
                float share = population <= budget && totalWeight > 0 && population > 0
                                  ? static_cast<float>(budget) * static_cast<float>(weight) /
                                        static_cast<float>(totalWeight) / static_cast<float>(population)
                                  : 1.0f;
                // Rounded up, so rounding may overdraw the budget. With budget 50 and total weight
                // 300, weight 200 at population 5 gives 6.67, so 7 units. That leaves 15 and
                // weight 100, and a hero with weight 100 at population 4 gets 3.75, so 4, and the
                // budget ends at -1.
                int count = static_cast<int>(std::ceil(share));
                creating->setRecommendCount(count);
                budget -= count * population;
                totalWeight -= weight;
                break;
            }
            case 1:
                // These heroes are recommended once each, in list order, until the level of
                // building type 4 is reached. The rest get 0, which the training search skips.
                if (altarCount < altarLevel) {
                    creating->setRecommendCount(1);
                    ++altarCount;
                    budget -= population;
                } else {
                    creating->setRecommendCount(0);
                }
                break;
            default: break;
        }
    }
}

// ---- spending ----

void CampController::refreshNextConsumeEnergyAction() {
    if (!isAiEnable()) return;
    // The planner works by priority and stops at the first match: a usable item of subtype 1, the
    // energy building by chance, the house when room runs short, another building once the army is
    // large, then a hero.
    for (BattleItemInfo* item : _battleItemInfoArray) {
        ItemPrototype* prototype = item->getItemPrototype();
        if (prototype && prototype->getSubType() == 1 && item->fitUseConditionExceptEnergy()) {
            setNextConsumeEnergyAction(PlanUseItem, item);
            return;
        }
    }
    float gap = getEnemyPopulationOrPowerGap();
    CampController* enemy = getEnemyCampController();
    int population = getCurPopulation();
    int capacity = getPopulationCapacity();

    // An empty field facing enemy units skips the energy building, so that the next energy can go
    // to a defender.
    bool outnumbered = enemy && enemy->getCurPopulation() != 0 && population < 1;
    BuildingInfo* generator = getBuildingInfo(1);
    if (!outnumbered && generator) {
        float chance = getEnergyBuildingChance(generator->getLevel(), gap);
        if (Utils::fitProability(chance) && generator->fitUpgradeExceptEnergyCondition()) {
            setNextConsumeEnergyAction(PlanUpgrade, generator);
            return;
        }
    }

    BuildingInfo* house = getBuildingInfo(2);
    // Both limits must hold. At capacity 40 a population of 33 passes with 7 places free; at
    // capacity 60 a population of 50 is above 80 percent but still has 10 free, so the house
    // waits.
    if (house && capacity - population < 10 && static_cast<float>(population) >= static_cast<float>(capacity) * 0.8f &&
        house->fitUpgradeExceptEnergyCondition()) {
        setNextConsumeEnergyAction(PlanUpgrade, house);
        return;
    }

    int half = capacity / 2;
    if (population > half && population > 10) {
        // The extra is a building only while the plan is an upgrade, hence the type test before
        // the cast.
        auto* planned = _nextConsumeEnergyAction->getType() == PlanUpgrade
                            ? static_cast<BuildingInfo*>(_nextConsumeEnergyAction->getExtra())
                            : nullptr;
        if (planned && gap > 0.85f && planned->fitUpgradeExceptEnergyCondition()) {
            // A side that was saving for an upgrade goes on doing so while it is strong enough,
            // without drawing chance again. The building itself is chosen anew from the sorted
            // list.
            refreshNextUpgradeBuildingAction();
            return;
        }
        // Capacity 40 and population 30 give 10 / 20 = 0.5. A gap of 1.1 raises that to 0.75, a
        // gap of 0.8 lowers it to -0.2, and a waiting altar or tavern adds 0.4 each if the gap is
        // above 0.85.
        float chance = static_cast<float>(population - half) / static_cast<float>(capacity - half) +
                       (gap - 1.0f) * (gap < 1.0f ? 3.5f : 2.5f);
        if (gap > 0.85f) {
            BuildingInfo* altar = getBuildingInfo(4);
            BuildingInfo* tavern = getBuildingInfo(3);
            if (altar && altar->fitUpgradeExceptEnergyCondition()) chance += 0.4f;
            if (tavern && tavern->fitUpgradeExceptEnergyCondition()) chance += 0.4f;
        }
        if (Utils::fitProability(chance)) {
            refreshNextUpgradeBuildingAction();
            return;
        }
    }
    if (!refreshNextTrainHeroAction()) refreshNextUpgradeBuildingAction();
}

void CampController::refreshNextUpgradeBuildingAction() {
    if (!isAiEnable()) return;
    for (BuildingInfo* building : _buildingInfoArray) {
        if (building->getBuildingType() != 2 && building->fitUpgradeExceptEnergyCondition()) {
            setNextConsumeEnergyAction(PlanUpgrade, building);
            return;
        }
    }
    // Cleared before training is tried, so if neither a hero nor the house fits, no outdated plan
    // is left. The training search does not call back into this method, so the two cannot loop.
    setNextConsumeEnergyAction(PlanNone, nullptr);
    if (refreshNextTrainHeroAction()) return;
    // Nothing else to spend on: the house, whose level the other buildings may wait for, is the one
    // way left to grow (otherwise it is only built when the population nears its capacity).
    BuildingInfo* house = getBuildingInfo(2);
    if (house && house->fitUpgradeExceptEnergyCondition()) setNextConsumeEnergyAction(PlanUpgrade, house);
}

bool CampController::refreshNextTrainHeroAction() {
    if (!isAiEnable()) return false;
    int population = getCurPopulation();
    int capacity = getPopulationCapacity();
    HeroCreatingInfo* found = nullptr;
    // With nobody on the field, rotation and recommended quotas are ignored and the best defence
    // value for the cost wins. The first entry keeps a tie because the comparison is strict.
    if (population == 0) {
        float best = 0.0f;
        for (size_t i = 0; i < _unlockedArray.size(); ++i) {
            HeroCreatingInfo* creating = _unlockedArray.at(i);
            HeroInfo* hero = creating->getHeroInfo();
            if (creating->isBusy() || creating->getRecommendCount() == 0 || hero->getPopulation() > capacity ||
                !creating->fitOtherCondtion())
                continue;
            float value = hero->getDefenseCostPerformance();
            if (!found || value > best) {
                found = creating;
                best = value;
                // The list position is stored in the entry, and checkNextConsumeEnergyAction reads
                // it to know where the rotation continues.
                creating->setExtraInt(static_cast<int>(i));
            }
        }
    } else {
        if (capacity <= population) return false;
        // The search starts just after the last trained hero so that the kinds take turns. It
        // first respects the recommended counts and, if all are met, runs again without them to
        // fill the remaining places.
        found = findNextHero(_lastTrainedUnlockedIndex + 1, true);
        if (!found) found = findNextHero(_lastTrainedUnlockedIndex + 1, false);
    }
    if (!found) return false;
    setNextConsumeEnergyAction(PlanTrain, found);
    return true;
}

HeroCreatingInfo* CampController::findNextHero(int start, bool limitToRecommend) {
    // Favours the kind with less population on the field: 12 melee against 20 ranged prefers
    // melee. A missing kind comes first, and melee wins when both are missing.
    bool preferMelee = _meleePopulation == 0 ? true : (_rangedPopulation == 0 ? false : _meleePopulation < _rangedPopulation);
    int free = getPopulationCapacity() - getCurPopulation();
    int count = static_cast<int>(_unlockedArray.size());
    int index = start;
    HeroCreatingInfo* best = nullptr;
    for (int step = 0; step < count; ++step, ++index) {
        // Wraps round to the front, so a start past the end is allowed and each entry is looked at
        // once.
        if (index < 0 || index >= count) index = 0;
        HeroCreatingInfo* creating = _unlockedArray.at(static_cast<size_t>(index));
        creating->setExtraInt(index);
        HeroInfo* hero = creating->getHeroInfo();
        // A hero the altar refuses (its unit lives, or the altar holds no more) would be a plan that
        // waits for ever, since a training plan is kept.
        if (creating->getRecommendCount() == 0 || hero->getPopulation() > free || !creating->fitOtherCondtion()) continue;
        if (limitToRecommend) {
            HeroBattleUnitItemSummaryInfo* summary = getHeroBattleUnitItemSummaryInfo(hero->getPrototypeId());
            // No summary means no living unit of that hero, so it counts as 0 against the
            // recommendation.
            if ((summary ? summary->getCount() : 0) >= creating->getRecommendCount()) continue;
        }
        if (!best || creating->hasHigherTrainingPriority(best, preferMelee)) best = creating;
    }
    return best;
}

void CampController::checkNextConsumeEnergyAction() {
    if (!isAiEnable()) return;
    eng::Ref* extra = _nextConsumeEnergyAction->getExtra();
    switch (_nextConsumeEnergyAction->getType()) {
        case PlanTrain: {
            auto* creating = static_cast<HeroCreatingInfo*>(extra);
            if (creating->enableCreateHeroBattleUnitItem()) {
                // The rotation moves on when a unit is really requested; a plan still waiting for
                // energy leaves it where it was. The plan is not cleared here, as the payment for
                // the new unit makes the next one.
                _lastTrainedUnlockedIndex = creating->getExtraInt();
                creating->nextActionCreateHeroBattleUnitItem();
            }
            break;
        }
        case PlanUpgrade: {
            auto* building = static_cast<BuildingInfo*>(extra);
            if (building->enableUpgrade()) {
                building->nextActionUpgrading();
                // With no plan set, further energy gains request nothing, so the same upgrade is
                // not asked for again before a refresh chooses something new.
                setNextConsumeEnergyAction(PlanNone, nullptr);
            }
            break;
        }
        case PlanUseItem: {
            auto* item = static_cast<BattleItemInfo*>(extra);
            // The plan made while the last use was being paid for still names the item.
            if (isUsedUp(item)) {
                refreshNextConsumeEnergyAction();
                break;
            }
            if (item->enableUse()) {
                item->nextActionUse();
                setNextConsumeEnergyAction(PlanNone, nullptr);
            }
            break;
        }
        default: break;
    }
}

void CampController::checkNeedRefreshNextConsumeEnergyAction() {
    if (!isAiEnable()) return;
    int type = _nextConsumeEnergyAction->getType();
    eng::Ref* extra = _nextConsumeEnergyAction->getExtra();
    // A training plan is kept; an upgrade or item plan is kept while the gap is at least 0.9. Plans
    // that waiting for energy can never carry out (a hero the altar refuses, a used-up item) are
    // dropped.
    switch (type) {
        case PlanTrain:
            if (static_cast<HeroCreatingInfo*>(extra)->fitOtherCondtion()) return;
            break;
        case PlanUseItem:
            if (isUsedUp(static_cast<BattleItemInfo*>(extra))) break;
            if (getEnemyPopulationOrPowerGap() >= 0.9f) return;
            break;
        case PlanUpgrade:
            if (getEnemyPopulationOrPowerGap() >= 0.9f) return;
            break;
        default: break;
    }
    // Reached with no plan at all or with one that was dropped above, so every notification gives
    // an idle AI a fresh choice.
    refreshNextConsumeEnergyAction();
}

// ---- attack or hold ----

void CampController::refreshNextControlState() {
    if (!isAiEnable()) return;
    int population = getCurPopulation();
    int capacity = getPopulationCapacity();
    float gap = getEnemyPopulationOrPowerGap();
    int state;
    // An army below 9 that fills at most half the capacity holds, unless the camp has attacked
    // before and the gap is above 1.1. At capacity 40, 8 units of population fall under this rule
    // and 9 do not.
    if (2 * population <= capacity && population < 9) {
        state = !_neverAttacked && gap > 1.1f ? ControlAttack : ControlDefense;
    } else {
        // Two thresholds stop the stance from flickering: at a gap of 1.0 an attacking camp goes
        // on attacking and a defending one goes on defending.
        float threshold = _curControlState == ControlAttack ? 0.86f : 1.1f;
        BuildingInfo* house = getBuildingInfo(2);
        // With the house at its top level and at most 3 places free, waiting brings hardly any
        // growth, so the camp attacks whatever the gap.
        bool houseFull = house && house->isMaxLevel() && capacity - population <= 3;
        state = gap >= threshold || houseFull ? ControlAttack : ControlDefense;
    }
    if (state == ControlAttack && _curControlState != ControlAttack) {
        // Heroes still walking back to the formation hold the attack until all stand.
        for (HeroBattleUnitItem* unit : _heroBattleUnitItemArray)
            if (unit->isAlive() && unit->getCurControlState() != ControlStop) {
                state = ControlDefense;
                break;
            }
    }
    setNextControlState(state);
}
