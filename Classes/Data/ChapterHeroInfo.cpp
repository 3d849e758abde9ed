/*
 * Creates enemy heroes and sets the skills they have to a level derived from the hero's own level
 * and the prototype's title.
 */
#include "Data/ChapterHeroInfo.h"

#include <new>

#include "Data/HeroPrototype.h"
#include "Data/SkillInfo.h"
#include "Utils/Utils.h"

ChapterHeroInfo* ChapterHeroInfo::create() {
    ChapterHeroInfo* hero = new (std::nothrow) ChapterHeroInfo();
    // The caller must retain the hero to keep it beyond the autorelease pool.
    if (hero) hero->autorelease();
    return hero;
}

ChapterHeroInfo* ChapterHeroInfo::createWithChapter(int chapterId, int prototypeId, int level) {
    ChapterHeroInfo* hero = create();
    if (!hero) return nullptr;
    hero->setChapterId(chapterId);
    hero->setPrototypeId(prototypeId);
    hero->setLevel(level);
    // In 64 bits: a damaged table's level near the int range must not overflow.
    const long long wide = static_cast<long long>(level) + (hero->getHeroPrototype() ? hero->getHeroPrototype()->getTitle() : 0) - 1;
    // Level 10 with title 3 gives skill level 12; without a prototype the title counts as 0 and
    // the result is 9.
    const int skillLevel = Utils::clampToInt(wide);
    if (hero->getSkillInfo1()) hero->getSkillInfo1()->setLevel(skillLevel);
    if (hero->getSkillInfo2()) hero->getSkillInfo2()->setLevel(skillLevel);
    return hero;
}

void ChapterHeroInfo::setChapterId(int chapterId) { _chapterId = chapterId; }
int ChapterHeroInfo::getChapterId() const { return _chapterId; }
