#include "Battle/BattleDigest.h"

#include <cstdio>
#include <cstring>

#include "Battle/BattleManager.h"
#include "Battle/CampController.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Data/BuildingInfo.h"
#include "engine/platform/FileUtils.h"

void BattleDigest::addInt(int64_t value) {
    for (int i = 0; i < 8; ++i) {
        _hash ^= static_cast<uint64_t>(value >> (8 * i)) & 0xffu;
        _hash *= 1099511628211ull;
    }
}

void BattleDigest::addFloat(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    addInt(bits);
}

void BattleDigest::addBytes(const unsigned char* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        _hash ^= bytes[i];
        _hash *= 1099511628211ull;
    }
}

std::string BattleDigest::hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(_hash));
    return text;
}

void BattleDigest::beginObject(const char* kind, long long id) {
    // The kind's first eight letters as one word.
    uint64_t word = 0;
    for (size_t i = 0; i < 8 && kind[i]; ++i) word |= static_cast<uint64_t>(static_cast<unsigned char>(kind[i])) << (8 * i);
    mixWord(word);
    mixWord(static_cast<uint64_t>(id));
}

void BattleDigest::floatField(const char*, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    mixWord(bits);
}

void BattleDigest::timerField(const char*, int type, float seconds) {
    mixWord(static_cast<uint64_t>(type));
    floatField(nullptr, seconds);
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
        if (unit->isHeroBattleUnitItem()) {
            auto* hero = static_cast<HeroBattleUnitItem*>(unit);
            digest.addInt(hero->getIndex());
            digest.addInt(hero->getRage());
            digest.addInt(hero->getLevel());
        }
    }
    return digest.hex();
}

DigestTrail::Entry BattleDigest::trailEntry(BattleManager* manager) {
    DigestTrail::Entry entry;
    BattleDigest units, camps, projectiles;
    BattleStateWalk::units(manager, units);
    BattleStateWalk::camps(manager, camps);
    BattleStateWalk::projectiles(manager, projectiles);
    entry.words[DigestTrail::Units] = units.word();
    entry.words[DigestTrail::Camps] = camps.word();
    entry.words[DigestTrail::Projectiles] = projectiles.word();
    return entry;
}

const std::string& BattleDigest::ofBattleTables() {
    // What the battle reads of the package; the progression and screen tables may change freely.
    static const char* const kTables[] = {
        "config/hero_prototype.cfg", "config/skill_prototype.cfg", "config/skill_level.cfg",
        "config/projectile.cfg",     "config/building.cfg",        "config/player_level.cfg",
        "config/player_level_unlock.cfg", "config/item_prototype.cfg",
    };
    static const std::string digest = [] {
        BattleDigest tables;
        eng::FileUtils* files = eng::FileUtils::getInstance();
        for (const char* name : kTables) {
            const std::vector<unsigned char> bytes = files->getDataFromFile(name);
            tables.addBytes(reinterpret_cast<const unsigned char*>(name), std::strlen(name));
            tables.addInt(static_cast<int64_t>(bytes.size()));
            tables.addBytes(bytes.data(), bytes.size());
        }
        return tables.hex();
    }();
    return digest;
}
