/*
 * Turns a JSON file with two sides into a battle info of the chapter type. Both sides are first
 * checked against the game's tables; then side B is written as a byte row and read back as a
 * chapter, and side A is put into the shared PlayerInfo. The later steps look up heroes and items
 * without testing them again, so the checks have to run first. PlayerInfo is changed in place and
 * is not put back if side A turns out to break a limit.
 */
#include "LineupFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include <json/json.h>

#include "Battle/BattleInfo.h"
#include "Data/CampaignChapter.h"
#include "Data/ChapterHeroInfo.h"
#include "Data/HeroCardInfo.h"
#include "Data/HeroInfo.h"
#include "Data/ItemPrototype.h"
#include "Data/PlayerInfo.h"
#include "Data/SkillInfo.h"
#include "Manager/GlobalManager.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"

namespace {

// The battle info only points at its chapter; this one lives for the rest of the run.
CampaignChapter* keptChapter = nullptr;

// The fallback also stands in for a value of the wrong kind, without a message: "level": "5" or
// "level": 2.5 gives the fallback just as a missing key does.
int intOr(const Json::Value& object, const char* key, int fallback) {
    const Json::Value& value = object[key];
    return value.isInt() ? value.asInt() : fallback;
}

// A record keeps a side's hero and item counts in a signed byte: 127 at the most.
const unsigned kMaxListLength = 127;

// Leaves the first problem found in error and changes neither the player nor the chapter. The
// name, "A" or "B", is used only in the messages.
bool checkHeroes(const Json::Value& side, const char* name, std::string& error) {
    GlobalManager* registry = GlobalManager::getInstance();
    // The size of the level table is taken as the highest level: with 30 rows, levels 1 to 30
    // pass.
    const int lastLevel = static_cast<int>(registry->getPlayerLevelConfigArray().size());
    const int sideLevel = intOr(side, "level", 1);
    if (sideLevel < 1 || sideLevel > lastLevel) {
        error = Utils::formatString("side %s: level %d is not a level of the game (1 to %d)", name, sideLevel, lastLevel);
        return false;
    }
    const Json::Value& heroes = side["heroes"];
    if (!heroes.isArray() || heroes.empty() || heroes.size() > kMaxListLength) {
        error = Utils::formatString("side %s needs a list \"heroes\" of 1 to %u heroes", name, kMaxListLength);
        return false;
    }
    // Kept per call, so a hero may stand on both sides but not twice on one.
    std::vector<int> seen;
    for (const Json::Value& hero : heroes) {
        const int id = intOr(hero, "prototype_id", 0);
        // The probe serves only for lookups: once it has an id, it gives the sort string under
        // which the maximum card level is found, and a null prototype if the game has no such
        // hero.
        HeroInfo* probe = HeroInfo::create();
        probe->setPrototypeId(id);
        const int maxLevel = registry->getHeroCardMaxLevel(probe->getCardSortStr());
        const int level = intOr(hero, "level", 1);
        // A maximum of 0 or less sets no upper limit. With a maximum of 10, level 11 is refused;
        // with 0, any level from 1 up passes.
        if (!hero.isObject() || !probe->getHeroPrototype() || level < 1 || (maxLevel > 0 && level > maxLevel)) {
            error = Utils::formatString("side %s: hero %d is not a hero of the game (or its level is not 1 to %d)", name,
                                        id, maxLevel);
            return false;
        }
        // Training points name only the prototype: a replay could not tell two of one hero apart.
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) {
            error = Utils::formatString("side %s brings hero %d twice; each hero may come once", name, id);
            return false;
        }
        seen.push_back(id);
    }
    const Json::Value& items = side["items"];
    // A side without "items" is accepted, since looping over a null JSON value does nothing; an
    // empty hero list, in contrast, was refused above.
    if (!items.isNull() && (!items.isArray() || items.size() > kMaxListLength)) {
        error = Utils::formatString("side %s: \"items\" must be a list of at most %u items", name, kMaxListLength);
        return false;
    }
    for (const Json::Value& item : items) {
        const int id = intOr(item, "prototype_id", 0);
        if (!registry->getItemPrototype(id) || intOr(item, "count", 1) < 1) {
            error = Utils::formatString("side %s: item %d is not an item of the game (or its count is below 1)", name, id);
            return false;
        }
    }
    return true;
}

// Overrides a level only where the hero has that skill and the file gives an integer. It takes the
// common HeroInfo, so chapter heroes and the player's cards go through the same code.
void applySkillLevels(HeroInfo* hero, const Json::Value& entry) {
    if (hero->getSkillInfo1() && entry["skill1_level"].isInt()) hero->getSkillInfo1()->setLevel(entry["skill1_level"].asInt());
    if (hero->getSkillInfo2() && entry["skill2_level"].isInt()) hero->getSkillInfo2()->setLevel(entry["skill2_level"].asInt());
}

// Side B as a chapter row of the campaign table, read back by the game's own reader.
CampaignChapter* makeChapter(const Json::Value& side, int tier) {
    ByteStream* row = ByteStream::createWriteStream();
    // The stream holds no field names, so the order of the writes is the format. A side of level 5
    // at tier 1 with default buffs goes in as 0, 1, 100, 5, 100.
    for (int value : {0, tier, intOr(side, "energy_gen_buff", 100), intOr(side, "level", 1), intOr(side, "hp_buff", 100)})
        row->WriteInt(Utils::encryptIntValue(value));
    const Json::Value& heroes = side["heroes"];
    row->Write(static_cast<int>(heroes.size()));
    for (const Json::Value& hero : heroes) {
        row->WriteInt(Utils::encryptIntValue(intOr(hero, "prototype_id", 0)));
        row->WriteInt(Utils::encryptIntValue(intOr(hero, "level", 1)));
    }
    const Json::Value& items = side["items"];
    row->Write(static_cast<int>(items.size()));
    for (const Json::Value& item : items) {
        // Item ids and counts are written plain, while the hero numbers above pass through
        // encryptIntValue; each list has to keep the form the chapter reader expects.
        row->WriteInt(intOr(item, "prototype_id", 0));
        row->WriteInt(intOr(item, "count", 1));
    }
    unsigned char* bytes = nullptr;
    const int size = row->GetResult(&bytes);
    CampaignChapter* chapter = CampaignChapter::createWithByteStream(ByteStream::create(bytes, size));
    if (!chapter) return nullptr;
    // The row has no place for skill levels, so they are set on the heroes read back. Heroes are
    // matched by position, and the double bound keeps the index inside both lists.
    for (unsigned i = 0; i < heroes.size() && i < chapter->getChapterHeroInfoArray().size(); ++i)
        applySkillLevels(chapter->getChapterHeroInfoArray().at(i), heroes[i]);
    return chapter;
}

// Side A as the player's troops.
bool makeTroops(const Json::Value& side, std::string& error) {
    PlayerInfo* player = PlayerInfo::getInstance();
    // The level is set before the troops are chosen, because the limits on heroes in battle depend
    // on it.
    player->setLevel(intOr(side, "level", 1));
    std::vector<int> heroIds;
    for (const Json::Value& entry : side["heroes"]) {
        const int id = intOr(entry, "prototype_id", 0);
        player->addHeroCard(id, 0);
        HeroCardInfo* card = player->getHeroCardInfo(id);
        card->setLevel(intOr(entry, "level", 1));
        applySkillLevels(card, entry);
        // The power is refreshed after the card and skill levels are set, so that it is worked out
        // from the final ones.
        card->refreshPower();
        heroIds.push_back(id);
    }
    if (!player->setBattleHeroIdVector(heroIds, false)) {
        error = Utils::formatString(
            "side A's heroes break the troop limits of level %d: at most %d heroes, %d of them altar heroes, and each "
            "hero once",
            player->getLevel(), player->getBattleHeroMaxCount(), player->getAltarHeroMaxCount());
        return false;
    }
    std::vector<int> itemIds;
    for (const Json::Value& entry : side["items"]) {
        const int id = intOr(entry, "prototype_id", 0);
        const ItemInfo* held = player->getItemInfo(id);
        // changeItem takes a difference, not a total. For a count of 2, a player holding 3 gets -1
        // and a player holding none gets +2, so the inventory ends at exactly 2.
        player->changeItem(id, intOr(entry, "count", 1) - (held ? held->getCount() : 0), false);
        itemIds.push_back(id);
    }
    if (!player->setBattleItemsIdVector(itemIds)) {
        error = Utils::formatString("side A may take at most %d items", player->getBattleItemsMaxCount());
        return false;
    }
    return true;
}

}  // namespace

BattleInfo* LineupFile::makeBattleInfo(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the line-up file " + path;
        return nullptr;
    }
    std::ostringstream text;
    text << file.rdbuf();
    Json::Value root;
    // The root is tested as an object before its keys are looked up, because the JSON library does
    // not allow a lookup by name in an array or a number.
    if (!Utils::parseJsonText(text.str(), root) || !root.isObject() || !root["a"].isObject() || !root["b"].isObject()) {
        error = path + " is not a line-up file: expected a JSON object with the sides \"a\" and \"b\"";
        return nullptr;
    }
    const int tier = intOr(root, "tier", 1);
    // A tier counts as existing when the crusade event table has a row for it, although the battle
    // itself is a chapter battle.
    if (!GlobalManager::getInstance()->getCrusadeEventConfig(tier) || tier < 1) {
        error = Utils::formatString("%s: there is no tier %d", path.c_str(), tier);
        return nullptr;
    }
    // Both sides are checked before either is built, so a file refused here leaves the player as
    // it was.
    if (!checkHeroes(root["a"], "A", error) || !checkHeroes(root["b"], "B", error)) {
        error = path + ": " + error;
        return nullptr;
    }
    CampaignChapter* chapter = makeChapter(root["b"], tier);
    if (!chapter) {
        error = path + ": side B cannot be made into a chapter";
        return nullptr;
    }
    if (!makeTroops(root["a"], error)) {
        error = path + ": " + error;
        return nullptr;
    }
    // Reached only when both sides are in place, so a failed call leaves the chapter kept before
    // alone. There is one slot: a battle info from an earlier call must not be used after the next
    // successful one.
    eng::setRetained(keptChapter, chapter);
    BattleInfo* info = BattleInfo::create();
    info->setBattleType(BattleInfo::BattleChapter);
    info->setCampaignChapter(chapter);
    return info;
}
