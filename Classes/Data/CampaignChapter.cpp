#include "Data/CampaignChapter.h"

#include "Data/BattleItemInfo.h"
#include "Data/ChapterHeroInfo.h"
#include "Data/PlayerInfo.h"
#include "Data/TableRead.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"

CampaignChapter* CampaignChapter::createWithByteStream(ByteStream* stream) {
    return TableRead::create<CampaignChapter>(stream);
}

bool CampaignChapter::initWithByteStream(ByteStream* stream) {
    _chapterId = TableRead::maskedInt(stream);
    _tier = TableRead::maskedInt(stream);
    _energyGenBuff = TableRead::maskedInt(stream);
    _chapterLevel = TableRead::maskedInt(stream);
    _hpBuff = TableRead::maskedInt(stream);
    const int heroCount = stream->Read();
    for (int i = 0; i < heroCount; ++i) {
        const int prototypeId = Utils::decryptIntValue(TableRead::maskedInt(stream));
        const int level = Utils::decryptIntValue(TableRead::maskedInt(stream));
        ChapterHeroInfo* hero = ChapterHeroInfo::createWithChapter(getChapterId(), prototypeId, level);
        if (!hero) return false;
        _chapterHeroInfoArray.pushBack(hero);
    }
    const int itemCount = stream->Read();
    for (int i = 0; i < itemCount; ++i) {
        BattleItemInfo* item = BattleItemInfo::create();
        item->setPrototypeId(stream->ReadInt());
        item->setItemCount(stream->ReadInt());
        _battleItemInfoArray.pushBack(item);
    }
    return true;
}

int CampaignChapter::getChapterId() const { return Utils::decryptIntValue(_chapterId); }
int CampaignChapter::getTier() const { return Utils::decryptIntValue(_tier); }
int CampaignChapter::getEnergyGenBuff() const { return Utils::decryptIntValue(_energyGenBuff); }
int CampaignChapter::getHpBuff() const { return Utils::decryptIntValue(_hpBuff); }
int CampaignChapter::getChapterLevel() const { return Utils::decryptIntValue(_chapterLevel); }
const eng::RefVector<BattleItemInfo>& CampaignChapter::getBattleItemInfoArray() const { return _battleItemInfoArray; }

std::string CampaignChapter::getChapterName() const { return Utils::formatString("Chapter %d", getChapterId()); }

bool CampaignChapter::isUnlocked() const {
    return getChapterId() == 1 || PlayerInfo::getInstance()->getChapterStarRecord(getChapterId() - 1) > 0;
}
