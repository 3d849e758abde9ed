#include "ReferencePlayer.h"

#include <algorithm>
#include <vector>

#include "ReportJob.h"
#include "Data/CampaignChapter.h"
#include "Data/ChestInfo.h"
#include "Data/CrusadeEventConfig.h"
#include "Data/HeroCardInfo.h"
#include "Data/HeroCardLevelConfig.h"
#include "Data/HeroPrototype.h"
#include "Data/ItemPrototype.h"
#include "Data/PlayerInfo.h"
#include "Data/SkillInfo.h"
#include "Data/SkillLevelConfig.h"
#include "Manager/GlobalManager.h"
#include "Utils/Utils.h"

namespace {

constexpr int kCrusadeSteps = 20;
constexpr unsigned int kLadderStream = 7919;
constexpr int kLastTier = 9;
// The game's first chapter chest holds only this hero's cards.
constexpr int kFirstChestHero = 102;
constexpr int kEnergyBoostSubType = 1;

class Walk {
public:
    explicit Walk(const ReportJob& job) : _job(job), _player(PlayerInfo::getInstance()) {}

    void run() {
        const GlobalManager* registry = GlobalManager::getInstance();
        int chaptersWon = _job.chapter - 1;
        if (_job.kind == ReportJob::Kind::Crusade)
            chaptersWon = registry->getFirstChapterIdInTier(_job.tier) - 1 + (_job.index - 1) / 2;
        for (int id = 1; id <= chaptersWon; ++id) winChapter(id);
        if (_job.kind == ReportJob::Kind::Crusade) crusadeStepsUpTo(_job.tier, _job.index - 1);
        buyItems();
        // A person climbing a ladder keeps to a line-up, and the ladder's enemies are drawn after
        // it: one stream per seed and ladder, so neighbouring steps differ by what the player
        // gained and the ladder climbed, not by a new draw of both armies.
        if (_job.kind == ReportJob::Kind::Crusade) Utils::setRandomSeed(_job.seed * kLadderStream + _job.tier);
        chooseTroops();
    }

private:
    const ReportJob& _job;
    PlayerInfo* _player;
    int _wonInTier[kLastTier + 2] = {};
    int _stepsDone[kLastTier + 2] = {};
    long long _freeChestWait = 0;
    // One chest of each kind, filled anew for every opening: making a chest gives it a new id,
    // which saves the settings, hundreds of times a walk.
    ChestInfo* _chest = ChestInfo::create();
    ChestInfo* _gift = ChestInfo::create();

    int itemCount() const { return static_cast<int>(_job.seed % 3); }
    // How often the player fights a chapter again for its chest, in quarters: 0, 1, 2 or 3 of
    // every four chapters won, by the seed.
    int replayQuarters() const { return static_cast<int>((_job.seed / 3) % 4); }

    // The battle item the camp AI uses (it uses only the energy boost) that the shop sells for gold.
    static ItemPrototype* energyBoost() {
        for (ItemPrototype* item : GlobalManager::getInstance()->getItemPrototypeArrayWithType(ItemPrototype::kBattle))
            if (item->getSubType() == kEnergyBoostSubType && item->getGoldPrice() > 0) return item;
        return nullptr;
    }

    // Gold kept back for the battle items once the shop sells them.
    long long reserve() {
        ItemPrototype* item = energyBoost();
        if (!item || !_player->isShopItemsActive()) return 0;
        return static_cast<long long>(item->getGoldPrice()) * itemCount();
    }

    void winChapter(int id) {
        CampaignChapter* chapter = GlobalManager::getInstance()->getCampaignChapter(id);
        if (!chapter) return;
        _player->setChapterStarRecord(id, 3);
        _player->setChapterVictoryCount(id, 1);
        openChapterChest(chapter, id == 1 ? kFirstChestHero : 0);
        while (Utils::getRandomNum(0, 4) < replayQuarters()) {
            _player->setChapterVictoryCount(id, _player->getChapterVictoryCount(id) + 1);
            openChapterChest(chapter, 0);
        }
        // The tier's crusade event runs beside its chapters (it opens once chapter 10 is won):
        // two steps of the ladder per chapter won in the tier.
        const int tier = chapter->getTier();
        if (tier >= 2 && tier <= kLastTier) {
            ++_wonInTier[tier];
            int goal = std::min(kCrusadeSteps, 2 * _wonInTier[tier]);
            if (_job.kind == ReportJob::Kind::Crusade && tier == _job.tier) goal = std::min(goal, _job.index - 1);
            crusadeStepsUpTo(tier, goal);
        }
    }

    void openChapterChest(CampaignChapter* chapter, int forcedHero) {
        _chest->setChestType(ChestInfo::kChapterChest);
        _chest->setTier(chapter->getTier());
        _chest->setQuality(0);
        _chest->setChapterId(chapter->getChapterId());
        _chest->setExtraInt(forcedHero);
        openWithKey(_chest);
    }

    void crusadeStepsUpTo(int tier, int goal) {
        CrusadeEventConfig* config = GlobalManager::getInstance()->getCrusadeEventConfig(tier);
        while (_stepsDone[tier] < goal) {
            const int index = ++_stepsDone[tier];
            const bool milestone = index % 5 == 0;
            _chest->setChestType(ChestInfo::kEventChest);
            _chest->setTier(tier);
            _chest->setQuality(milestone ? index : 1);
            _chest->setEventIndex(index);
            _chest->setExtraInt(0);
            if (config && index == 5) _player->changeGold(config->getEvent5GoldReward());
            if (config && index == 10) _player->changeGold(config->getEvent10GoldReward());
            if (config && index == 15) _player->changeGold(config->getEvent15GoldReward());
            openWithKey(_chest);
        }
    }

    // A slot chest takes one key, and a key takes its regeneration time: the gold mine produces
    // meanwhile, and the free chest timer runs once the shop chest is open.
    void openWithKey(ChestInfo* chest) {
        _player->openChest(chest, false);
        const long long wait = _player->getOneKeyNeedTime();
        _player->changeGold(wait * _player->getGoldGenPerHour() / 3600000LL);
        if (_player->isShopChestActive()) {
            _freeChestWait += wait;
            const long long period = _player->getFreeChestPeriod();
            while (period > 0 && _freeChestWait >= period) {
                _freeChestWait -= period;
                _gift->setChestType(ChestInfo::kGiftChest);
                _gift->setQuality(101);
                _gift->setTier(_player->getLastChapterTier());
                _player->openChest(_gift, false);
            }
        }
        spendGold();
    }

    // Upgrades as long as the gold lasts, the cheapest first (a card before its skills on a tie),
    // each finished at once: the rule counts the gold, not the waiting.
    void spendGold() {
        const long long kept = reserve();
        for (;;) {
            HeroCardInfo* bestCard = nullptr;
            SkillInfo* bestSkill = nullptr;
            int bestCost = 0;
            auto consider = [&](HeroCardInfo* card, SkillInfo* skill, int cost) {
                if (bestCard && cost >= bestCost) return;
                bestCard = card;
                bestSkill = skill;
                bestCost = cost;
            };
            for (HeroCardInfo* card : _player->getHeroCardInfoArray()) {
                if (card->fitUpgradeExceptResourceCondition())
                    consider(card, nullptr, card->getHeroCardLevelConfig()->getUpgradeGoldCost());
                for (SkillInfo* skill : {card->getSkillInfo1(), card->getSkillInfo2()}) {
                    if (skill && skill->fitUpgradeExceptResourceCondition() && skill->getSkillLevelConfig())
                        consider(card, skill, skill->getSkillLevelConfig()->getUpgradeGoldCost());
                }
            }
            if (!bestCard || _player->getGold() - kept < bestCost) return;
            _player->changeGold(-bestCost);
            if (bestSkill) {
                bestSkill->finishUpgrading();
            } else {
                bestCard->setCardCount(bestCard->getCardCount() -
                                       bestCard->getHeroCardLevelConfig()->getUpgradeCardCountNeed());
                bestCard->finishUpgrading();
            }
        }
    }

    void buyItems() {
        ItemPrototype* item = energyBoost();
        if (!item || !_player->isShopItemsActive()) return;
        const int count = static_cast<int>(std::min<long long>(itemCount(), _player->getGold() / item->getGoldPrice()));
        if (count < 1) return;
        _player->changeGold(-static_cast<long long>(item->getGoldPrice()) * count);
        _player->changeItem(item->getPrototypeId(), count, false);
        _player->setBattleItemsIdVector({item->getPrototypeId()});
    }

    // A player tries the heroes they own: when more heroes than slots are at hand (strongest
    // first), the last `tried` slots go to heroes drawn from the rest.
    static void tryOthers(std::vector<HeroCardInfo*>& heroes, size_t slots, size_t tried) {
        if (slots == 0 || heroes.size() <= slots) return;
        for (size_t slot = slots - std::min(tried, slots); slot < slots; ++slot)
            std::swap(heroes[slot], heroes[slot + Utils::getRandomNum(0, static_cast<int>(heroes.size() - slot))]);
    }

    // The heroes the player's level lets into battle: the altar heroes by turns in the altar
    // slots, the strongest in half the tavern slots and others of the collection in the rest.
    void chooseTroops() {
        std::vector<HeroCardInfo*> altar;
        std::vector<HeroCardInfo*> tavern;
        for (HeroCardInfo* card : _player->getHeroCardInfoArray()) {
            if (card->getPlayerLevelRequiredInBattleField() > _player->getLevel()) continue;
            (card->isAltarHero() ? altar : tavern).push_back(card);
        }
        auto stronger = [](HeroCardInfo* a, HeroCardInfo* b) {
            if (a->getPower() != b->getPower()) return a->getPower() > b->getPower();
            return a->getPrototypeId() < b->getPrototypeId();
        };
        std::sort(altar.begin(), altar.end(), stronger);
        std::sort(tavern.begin(), tavern.end(), stronger);
        const size_t altarSlots = static_cast<size_t>(std::max(0, _player->getAltarHeroMaxCount()));
        const size_t tavernSlots = static_cast<size_t>(std::max(0, _player->getTavernHeroMaxCount()));
        // The few altar slots take every altar hero in turn; half the tavern slots (at least one)
        // go to heroes other than the strongest.
        tryOthers(altar, altarSlots, altarSlots);
        tryOthers(tavern, tavernSlots, std::max<size_t>(1, tavernSlots / 2));
        std::vector<int> ids;
        for (size_t i = 0; i < altar.size() && i < altarSlots; ++i) ids.push_back(altar[i]->getPrototypeId());
        for (size_t i = 0; i < tavern.size() && i < tavernSlots; ++i) ids.push_back(tavern[i]->getPrototypeId());
        _player->setBattleHeroIdVector(ids, false);
    }
};

}  // namespace

void ReferencePlayer::build(const ReportJob& job) {
    Utils::setRandomSeed(job.seed);
    Walk(job).run();
}
