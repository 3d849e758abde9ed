/*
 * Folds the state of a battle into one 64-bit hash and writes it as hex text. ofBattle feeds the
 * clock, then camp A, camp B and the units, and each value passes through addInt, where the hash
 * is updated. Adding, dropping or reordering a value changes the result, so digests compare only
 * when made by the same sequence.
 */
#include "BattleDigest.h"

#include <cstdio>
#include <cstring>

#include "Battle/BattleManager.h"
#include "Battle/CampController.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Data/BuildingInfo.h"

void BattleDigest::addInt(int64_t value) {
    for (int i = 0; i < 8; ++i) {
        // Bytes are taken by shifting, lowest first, so the machine's byte order has no influence:
        // 258 feeds 2, 1 and six zeros. The multiplication is meant to wrap at 64 bits.
        _hash ^= static_cast<uint64_t>(value >> (8 * i)) & 0xffu;
        _hash *= 1099511628211ull;
    }
}

void BattleDigest::addFloat(float value) {
    // Bit for bit: a replay computes the very same numbers, so nothing is rounded away.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    addInt(bits);
}

std::string BattleDigest::hex() const {
    // Sixteen digits, zero-padded, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(_hash));
    return text;
}

std::string BattleDigest::ofBattle(BattleManager* manager) {
    BattleDigest digest;
    digest.addInt(manager->getBattleGameTime());
    for (bool isPlayerA : {true, false}) {
        CampController* camp = manager->getCampController(isPlayerA);
        digest.addInt(camp->getEnergy());
        digest.addFloat(camp->getEnergyRemainder());
        digest.addInt(camp->getCurPopulation());
        digest.addInt(camp->getPopulationCapacity());
        digest.addInt(camp->getTotalPower());
        digest.addInt(camp->getCurControlState());
        digest.addInt(camp->getTotalHeroTrainingCount());
        for (BuildingInfo* building : camp->getBuildingInfoArray()) digest.addInt(building->getLevel());
    }
    for (BattleUnitItem* unit : manager->getBattleUnitItemArray()) {
        digest.addInt(unit->getIsPlayerA());
        digest.addInt(unit->getPrototypeId());
        digest.addInt(unit->getHp());
        digest.addInt(unit->getTotalHp());
        digest.addFloat(unit->getGamePos().x);
        digest.addFloat(unit->getGamePos().y);
        digest.addInt(unit->getCurState());
        digest.addInt(unit->getCurControlState());
        digest.addInt(unit->isDead());
        digest.addInt(unit->getCurAttack());
        digest.addInt(unit->getCurArmor());
        // The check guards the static_cast; castles contribute only the common values.
        if (unit->isHeroBattleUnitItem()) {
            auto* hero = static_cast<HeroBattleUnitItem*>(unit);
            digest.addInt(hero->getIndex());
            digest.addInt(hero->getRage());
            digest.addInt(hero->getLevel());
        }
    }
    return digest.hex();
}
