/*
 * Loads one hero kind from the table stream and answers for it: stats at a level, display texts,
 * file names and the order in hero lists. Table numbers stay masked in the members and are
 * unmasked by their getters, through which the other methods read them. Text fields that pack
 * several values are split once, at load, into plain members. Projectile settings and the player's
 * card are not stored here but looked up at each call, so those answers follow the registry and
 * the player's current cards.
 */
#include "Data/HeroPrototype.h"

#include <cstdlib>
#include <vector>

#include "Data/PlayerInfo.h"
#include "Data/TableRead.h"
#include "Manager/GlobalManager.h"
#include "Utils/GameHelper.h"
#include "Utils/Utils.h"

HeroPrototype* HeroPrototype::createWithByteStream(ByteStream* stream) {
    return TableRead::create<HeroPrototype>(stream);
}

const TableLayout& HeroPrototype::layout() {
    // Built on the first call and then shared by all records. initWithByteStream asks for the
    // fields by these names, so a renamed field has to change in both places.
    static const TableLayout fields = {
        {"prototype_id", TableFieldKind::MaskedInt},
        {"title", TableFieldKind::MaskedInt},
        {"attack_range", TableFieldKind::MaskedInt},
        {"body_range", TableFieldKind::MaskedInt},
        {"height", TableFieldKind::MaskedInt},
        {"attack_pre_time", TableFieldKind::MaskedInt},
        {"attack_after_time", TableFieldKind::MaskedInt},
        {"move_speed", TableFieldKind::MaskedInt},
        {"training_cd", TableFieldKind::MaskedInt},
        {"train_energy_cost", TableFieldKind::MaskedInt},
        {"flag", TableFieldKind::Text1},
        {"population", TableFieldKind::MaskedInt},
        {"recommend_population", TableFieldKind::Text1},
        {"hp_base", TableFieldKind::MaskedInt},
        {"attack_base", TableFieldKind::MaskedInt},
        {"armor_base", TableFieldKind::MaskedInt},
        {"projectile_cfg_name", TableFieldKind::Text1},
        {"projectile_pos", TableFieldKind::Text1},
        {"attack_sounds", TableFieldKind::Text1},
        {"skill1_flag", TableFieldKind::Text1},
        {"skill2_flag", TableFieldKind::Text1},
        {"tier", TableFieldKind::MaskedInt},
    };
    return fields;
}

bool HeroPrototype::initWithByteStream(ByteStream* stream) {
    TableRead in(stream, layout());
    // Numbers are stored as the masked words they arrive in, since their getters decrypt them.
    // Texts go through a setter or, where one text packs several values, through a parser.
    _prototypeId = in.word("prototype_id");
    _title = in.word("title");
    _attackRange = in.word("attack_range");
    _bodyRange = in.word("body_range");
    _height = in.word("height");
    _attackPreTime = in.word("attack_pre_time");
    _attackAfterTime = in.word("attack_after_time");
    _moveSpeed = in.word("move_speed");
    _trainingCd = in.word("training_cd");
    _trainEnergyCost = in.word("train_energy_cost");
    setFlag(in.text("flag"));
    _population = in.word("population");
    parseRecommendPopulation(in.text("recommend_population"));
    _hpBase = in.word("hp_base");
    _attackBase = in.word("attack_base");
    _armorBase = in.word("armor_base");
    setProjectileCfgName(in.text("projectile_cfg_name"));
    parseProjectilePos(in.text("projectile_pos"));
    parseAttackSounds(in.text("attack_sounds"));
    setSkill1Flag(in.text("skill1_flag"));
    setSkill2Flag(in.text("skill2_flag"));
    _tier = in.word("tier");
    return in.done();
}

// "PowerRatio:120" weighs the hero by 120; "AltarHero" marks an altar hero; anything else gives
// no recommendation.
void HeroPrototype::parseRecommendPopulation(const std::string& text) {
    // Relies on the split returning at least one piece even for an empty text, since pieces[0] is
    // read without a size check. parseAttackSounds needs the same.
    const std::vector<std::string> pieces = Utils::splitStringToVector(text, ":");
    // Cleared first, so the number differs from 0 only when a PowerRatio text brings a second
    // piece. "PowerRatio:120" gives kPowerRatio with 120, while "PowerRatio" alone gives
    // kPowerRatio with 0.
    setRecommendPopulationExtraInt(0);
    if (pieces[0] == "PowerRatio") {
        setRecommendPopulationType(kPowerRatio);
        if (pieces.size() > 1) setRecommendPopulationExtraInt(std::atoi(pieces[1].c_str()));
    } else if (pieces[0] == "AltarHero") {
        setRecommendPopulationType(kAltarHero);
    } else {
        setRecommendPopulationType(kNoRecommendation);
    }
}

// "x,y"; the empty text leaves (0, 0).
void HeroPrototype::parseProjectilePos(const std::string& text) {
    if (text.empty()) return;
    const std::vector<std::string> pieces = Utils::splitStringToVector(text, ",");
    const float x = static_cast<float>(std::atoi(pieces[0].c_str()));
    // A lone number sets x only: "12" gives (12, 0) and "12,-30" gives (12, -30). atoi stops at a
    // decimal point, so the offsets are whole numbers.
    const float y = pieces.size() > 1 ? static_cast<float>(std::atoi(pieces[1].c_str())) : 0.0f;
    setProjectilePos(eng::Vec2(x, y));
}

// "file:time".
void HeroPrototype::parseAttackSounds(const std::string& text) {
    const std::vector<std::string> pieces = Utils::splitStringToVector(text, ":");
    setAttackSoundsFile(pieces[0]);
    // "hit:35" gives the file "hit" and the time 35. Without a colon the whole text is the file
    // and the time is 0.
    setAttackSoundsPlayTime(pieces.size() > 1 ? std::atoi(pieces[1].c_str()) : 0);
}

HeroPrototype* HeroPrototype::getHeroPrototype(int id) { return GlobalManager::getInstance()->getHeroPrototype(id); }

int HeroPrototype::getPrototypeId() const { return Utils::decryptIntValue(_prototypeId); }
int HeroPrototype::getTitle() const { return Utils::decryptIntValue(_title); }
int HeroPrototype::getAttackRange() const { return Utils::decryptIntValue(_attackRange); }
int HeroPrototype::getBodyRange() const { return Utils::decryptIntValue(_bodyRange); }
int HeroPrototype::getHeight() const { return Utils::decryptIntValue(_height); }
int HeroPrototype::getAttackPreTime() const { return Utils::decryptIntValue(_attackPreTime); }
int HeroPrototype::getAttackAfterTime() const { return Utils::decryptIntValue(_attackAfterTime); }
int HeroPrototype::getMoveSpeed() const { return Utils::decryptIntValue(_moveSpeed); }
int HeroPrototype::getTrainingCd() const { return Utils::decryptIntValue(_trainingCd); }
int HeroPrototype::getTrainEnergyCost() const { return Utils::decryptIntValue(_trainEnergyCost); }
int HeroPrototype::getPopulation() const { return Utils::decryptIntValue(_population); }
int HeroPrototype::getHpBase() const { return Utils::decryptIntValue(_hpBase); }
int HeroPrototype::getAttackBase() const { return Utils::decryptIntValue(_attackBase); }
int HeroPrototype::getArmorBase() const { return Utils::decryptIntValue(_armorBase); }
// The two recommendation numbers and the sound time were parsed from text, so they are held plain
// and returned without decryption. Passing them through decryptIntValue like the table numbers
// would garble them.
int HeroPrototype::getRecommendPopulationType() const { return _recommendPopulationType; }
void HeroPrototype::setRecommendPopulationType(int type) { _recommendPopulationType = type; }
int HeroPrototype::getRecommendPopulationExtraInt() const { return _recommendPopulationExtraInt; }
void HeroPrototype::setRecommendPopulationExtraInt(int value) { _recommendPopulationExtraInt = value; }
int HeroPrototype::getAttackSoundsPlayTime() const { return _attackSoundsPlayTime; }
void HeroPrototype::setAttackSoundsPlayTime(int time) { _attackSoundsPlayTime = time; }
const std::string& HeroPrototype::getProjectileCfgName() const { return _projectileCfgName; }
void HeroPrototype::setProjectileCfgName(const std::string& name) { _projectileCfgName = name; }
const eng::Vec2& HeroPrototype::getProjectilePos() const { return _projectilePos; }
void HeroPrototype::setProjectilePos(const eng::Vec2& pos) { _projectilePos = pos; }
const std::string& HeroPrototype::getFlag() const { return _flag; }
void HeroPrototype::setFlag(const std::string& flag) { _flag = flag; }
const std::string& HeroPrototype::getAttackSoundsFile() const { return _attackSoundsFile; }
void HeroPrototype::setAttackSoundsFile(const std::string& file) { _attackSoundsFile = file; }
const std::string& HeroPrototype::getSkill1Flag() const { return _skill1Flag; }
void HeroPrototype::setSkill1Flag(const std::string& flag) { _skill1Flag = flag; }
const std::string& HeroPrototype::getSkill2Flag() const { return _skill2Flag; }
void HeroPrototype::setSkill2Flag(const std::string& flag) { _skill2Flag = flag; }
int HeroPrototype::getTier() const { return Utils::decryptIntValue(_tier); }

namespace {
// Takes an unmasked base, grows it in floating point and cuts the result to a whole number at the
// end. A base of 10 at level 3 is 10 x 1.15 x 1.15 = 13.225, so 13; level 1 gives the base itself.
int grownWithLevel(int base, int level) {
    return static_cast<int>(GameHelper::getValueWithLevel(static_cast<float>(base), level, 1.15f));
}
}  // namespace

int HeroPrototype::getHp(int level) const { return grownWithLevel(getHpBase(), level); }
int HeroPrototype::getAttack(int level) const { return grownWithLevel(getAttackBase(), level); }
int HeroPrototype::getArmor(int level) const { return grownWithLevel(getArmorBase(), level); }

std::string HeroPrototype::getHeroName() const { return Utils::getString("hero_name%d", getPrototypeId()); }

std::string HeroPrototype::getMoveSpeedStr() const {
    const int speed = getMoveSpeed();
    // Both limits belong to the middle band: 69 picks text 1, 70 and 89 pick text 2, and 90 picks
    // text 3.
    return Utils::getString("speed_str_%d", speed < 70 ? 1 : (speed > 89 ? 3 : 2));
}

std::string HeroPrototype::getAttackRangeStr() const {
    // The melee test comes first, so a range of 100 or less, negative ones included, is shown as a
    // word and the number appears from 101 upwards.
    if (isMeleeHero()) return Utils::getString("label_melee");
    return Utils::formatString("%d", getAttackRange());
}

bool HeroPrototype::isMeleeHero() const { return getAttackRange() < 101; }

float HeroPrototype::getAttackOnceSec() const {
    // Both times are hundredths of a second, so 40 + 80 gives 1.2. HeroInfo::refreshPower uses the
    // inverse of this same cycle.
    return static_cast<float>(getAttackPreTime() + getAttackAfterTime()) / 100.0f;
}

std::string HeroPrototype::getIconFileName() const {
    // The flag is part of the file name, so a flag of "archer" asks for hero_icon_archer.png. The
    // armature name is built from the same flag, so changing a flag in the table means renaming
    // both resources.
    return Utils::formatString("studio/hero_icon/hero_icon_%s.png", getFlag().c_str());
}

std::string HeroPrototype::getCardFileName() const { return getIconFileName(); }

std::string HeroPrototype::getArmatureFileName() const { return Utils::formatString("hero_%s", getFlag().c_str()); }

std::string HeroPrototype::getCardTitleStr() const {
    // Splits the titles the same way as HeroInfo::getCardSortStr, which returns the table letters
    // W, G, B and P. A new quality has to be added to both.
    switch (getTitle()) {
        case 2: return "green";
        case 3: return "blue";
        case 4: return "purple";
        default: return "white";
    }
}

ProjectileConfig* HeroPrototype::getProjectileConfig() const {
    // An empty name marks a hero without a projectile, so the registry is not asked.
    if (getProjectileCfgName().empty()) return nullptr;
    return GlobalManager::getInstance()->getProjectileConfig(getProjectileCfgName());
}

// Asks the player anew at each call, so the answer changes as soon as the player gains the card.
HeroCardInfo* HeroPrototype::getHeroCardInfo() const { return PlayerInfo::getInstance()->getHeroCardInfo(getPrototypeId()); }

bool HeroPrototype::compareWithHeroCardPriority(HeroPrototype* a, HeroPrototype* b) {
    // Ownership is looked up for both heroes in each comparison, so the player's cards must not
    // change while a list is being sorted.
    const bool aOwned = a->getHeroCardInfo() != nullptr;
    const bool bOwned = b->getHeroCardInfo() != nullptr;
    // When just one of the two is owned, that one goes first whatever its tier: an owned hero of
    // tier 3 stands before an unowned one of tier 1.
    if (aOwned != bOwned) return aOwned;
    if (a->getTier() != b->getTier()) return a->getTier() < b->getTier();
    // The last tie-break runs downwards, so with equal ownership and tier id 20 comes before id
    // 12. Different ids never tie, which makes the order of a list repeatable, and a record
    // compared with itself gives false, as a sort requires.
    return a->getPrototypeId() > b->getPrototypeId();
}
