/*
 * Turns the options into a BattleInfo for one of four sources. make() checks and applies the
 * player level, then hands over to the builder for the source, which returns the description or
 * null with the error set. The level comes first because a builder may depend on the player's
 * data, as the crusade does for its default tier.
 */
#include "BattleSetup.h"

#include "LineupFile.h"
#include "RecordFile.h"
#include "SimOptions.h"
#include "Battle/BattleInfo.h"
#include "Data/CampaignChapter.h"
#include "Data/CrusadeEventConfig.h"
#include "Data/CrusadeEventInfo.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Utils/Utils.h"

namespace {

BattleInfo* chapterBattle(int chapterId, std::string& error) {
    GlobalManager* registry = GlobalManager::getInstance();
    CampaignChapter* chapter = registry->getCampaignChapter(chapterId);
    if (!chapter) {
        error = Utils::formatString("there is no chapter %d (the campaign has %d)", chapterId,
                                    static_cast<int>(registry->getCampaignChapterArray().size()));
        return nullptr;
    }
    BattleInfo* info = BattleInfo::create();
    info->setBattleType(BattleInfo::BattleChapter);
    info->setCampaignChapter(chapter);
    return info;
}

BattleInfo* crusadeBattle(int index, int tier, std::string& error) {
    // Tier 0 stands for the player's last chapter tier, which then has to pass the same check as a
    // given one.
    if (tier == 0) tier = PlayerInfo::getInstance()->getLastChapterTier();
    if (!GlobalManager::getInstance()->getCrusadeEventConfig(tier)) {
        error = Utils::formatString("there is no crusade tier %d", tier);
        return nullptr;
    }
    // An event of its own at that step of the ladder, its enemy made as the game makes it.
    CrusadeEventInfo* event = CrusadeEventInfo::create();
    // Tier and index are set before the enemy is made, since they say which step it belongs to.
    event->setTier(tier);
    event->setCurEventIndex(index);
    event->initCurEventHero();
    BattleInfo* info = BattleInfo::create();
    info->setBattleType(BattleInfo::BattleCrusade);
    info->setCrusadeEventInfo(event);
    return info;
}

BattleInfo* replayBattle(const SimOptions& options, Json::Value& storedOutcome, std::string& error) {
    BattleRecord* record = RecordFile::read(options.replayFile, options.replayRecordIndex, storedOutcome, error);
    // The reader was handed error, so its message is passed on as it is.
    if (!record) return nullptr;
    BattleInfo* info = BattleInfo::create();
    info->setBattleType(BattleInfo::BattleReplay);
    info->setBattleRecord(record);
    return info;
}

}  // namespace

BattleInfo* BattleSetup::make(const SimOptions& options, Json::Value& storedOutcome, std::string& error) {
    // Cleared first so that nothing from an earlier call remains; only the replay branch passes it
    // on to be filled.
    storedOutcome = Json::Value();
    const int lastLevel = static_cast<int>(GlobalManager::getInstance()->getPlayerLevelConfigArray().size());
    // With 30 level rows, 31 is refused and 30 accepted. Zero or less passes and leaves the
    // player's level as it is.
    if (options.playerLevel > lastLevel) {
        // The castle's hit points and the troop limits come from the level's row.
        error = Utils::formatString("--player-level needs a level of the game, 1 to %d, not %d", lastLevel,
                                    options.playerLevel);
        return nullptr;
    }
    if (options.playerLevel > 0) PlayerInfo::getInstance()->setLevel(options.playerLevel);
    switch (options.source) {
        case SimOptions::Source::Chapter: return chapterBattle(options.chapter, error);
        case SimOptions::Source::Crusade: return crusadeBattle(options.crusadeIndex, options.crusadeTier, error);
        case SimOptions::Source::Lineup: return LineupFile::makeBattleInfo(options.lineupFile, error);
        case SimOptions::Source::Replay: return replayBattle(options, storedOutcome, error);
        // Leaves the switch to reach the error below; the other sources return directly.
        case SimOptions::Source::None: break;
    }
    error = "nothing to fight";
    return nullptr;
}
