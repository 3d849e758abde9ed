/*
 * Builds one campaign chapter from a table record and answers queries about it.
 * initWithByteStream() reads the scalars first, then the hero list, then the item list, in the
 * order layout() gives, and turns each entry into an object the chapter keeps. The five scalar
 * words stay masked in the fields just as they were read, and their getters unmask them on every
 * call. isUnlocked() depends on the player's star record as well as on the chapter id.
 */
#include "Data/CampaignChapter.h"

#include "Battle/BattleItemInfo.h"
#include "Data/ChapterHeroInfo.h"
#include "Data/PlayerInfo.h"
#include "Data/TableRead.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"

CampaignChapter* CampaignChapter::createWithByteStream(ByteStream* stream) {
    return TableRead::create<CampaignChapter>(stream);
}

const TableLayout& CampaignChapter::layout() {
    static const TableLayout fields = {
        {"chapter_id", TableFieldKind::MaskedInt},
        {"tier", TableFieldKind::MaskedInt},
        {"energy_gen_buff", TableFieldKind::MaskedInt},
        {"chapter_level", TableFieldKind::MaskedInt},
        {"hp_buff", TableFieldKind::MaskedInt},
        {"heroes",
         TableFieldKind::List,
         {},
         {{"prototype_id", TableFieldKind::MaskedInt}, {"level", TableFieldKind::MaskedInt}}},
        {"items",
         TableFieldKind::List,
         {},
         {{"prototype_id", TableFieldKind::PlainInt}, {"count", TableFieldKind::PlainInt}}},
    };
    return fields;
}

bool CampaignChapter::initWithByteStream(ByteStream* stream) {
    TableRead in(stream, layout());
    _chapterId = in.word("chapter_id");
    _tier = in.word("tier");
    _energyGenBuff = in.word("energy_gen_buff");
    _chapterLevel = in.word("chapter_level");
    _hpBuff = in.word("hp_buff");
    const int heroCount = in.listCount("heroes");
    for (int i = 0; i < heroCount; ++i) {
        TableRead entry = in.entry();
        // Hero words are masked in the layout while createWithChapter() takes plain numbers, so
        // they are unmasked first. The chapter id passed along is already valid because it was
        // read above.
        const int prototypeId = Utils::decryptIntValue(entry.word("prototype_id"));
        const int level = Utils::decryptIntValue(entry.word("level"));
        ChapterHeroInfo* hero = ChapterHeroInfo::createWithChapter(getChapterId(), prototypeId, level);
        if (!hero || !entry.done()) return false;
        _chapterHeroInfoArray.pushBack(hero);
    }
    const int itemCount = in.listCount("items");
    for (int i = 0; i < itemCount; ++i) {
        TableRead entry = in.entry();
        BattleItemInfo* item = BattleItemInfo::create();
        // Item words are plain in the layout, so unlike the hero words they are handed on without
        // unmasking.
        item->setPrototypeId(entry.word("prototype_id"));
        item->setItemCount(entry.word("count"));
        if (!entry.done()) return false;
        _battleItemInfoArray.pushBack(item);
    }
    return in.done();
}

int CampaignChapter::getChapterId() const { return Utils::decryptIntValue(_chapterId); }
int CampaignChapter::getTier() const { return Utils::decryptIntValue(_tier); }
int CampaignChapter::getEnergyGenBuff() const { return Utils::decryptIntValue(_energyGenBuff); }
int CampaignChapter::getHpBuff() const { return Utils::decryptIntValue(_hpBuff); }
int CampaignChapter::getChapterLevel() const { return Utils::decryptIntValue(_chapterLevel); }
const eng::RefVector<BattleItemInfo>& CampaignChapter::getBattleItemInfoArray() const { return _battleItemInfoArray; }

std::string CampaignChapter::getChapterName() const { return Utils::formatString("Chapter %d", getChapterId()); }

// Chapter 1 returns before the star lookup, so no record is asked for chapter 0. Chapter 5, for
// example, opens once the star record of chapter 4 is above 0.
bool CampaignChapter::isUnlocked() const {
    return getChapterId() == 1 || PlayerInfo::getInstance()->getChapterStarRecord(getChapterId() - 1) > 0;
}
