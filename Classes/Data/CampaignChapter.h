#pragma once
#include <string>

#include "Data/TableRead.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

class BattleItemInfo;
class ByteStream;
class ChapterHeroInfo;

// One campaign chapter of "config/campaign_chapter.cfg": the enemy's bonuses, heroes and items.
class CampaignChapter : public eng::Ref {
public:
    static CampaignChapter* createWithByteStream(ByteStream* stream);
    bool initWithByteStream(ByteStream* stream);
    // The fields of one record, in the order the table file holds them.
    static const TableLayout& layout();

    virtual int getChapterId() const;
    virtual int getTier() const;
    virtual int getEnergyGenBuff() const;
    virtual int getHpBuff() const;
    virtual int getChapterLevel() const;
    // "Chapter %d".
    std::string getChapterName() const;
    // The first chapter, or one whose previous chapter has stars.
    bool isUnlocked() const;
    virtual const eng::RefVector<BattleItemInfo>& getBattleItemInfoArray() const;

    const eng::RefVector<ChapterHeroInfo>& getChapterHeroInfoArray() const { return _chapterHeroInfoArray; }

private:
    int _chapterId = 0;
    int _tier = 0;
    int _energyGenBuff = 0;
    int _chapterLevel = 0;
    int _hpBuff = 0;
    eng::RefVector<ChapterHeroInfo> _chapterHeroInfoArray;
    eng::RefVector<BattleItemInfo> _battleItemInfoArray;
};
