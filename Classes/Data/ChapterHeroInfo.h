#pragma once
#include "Data/HeroInfo.h"

// An enemy hero of a campaign chapter.
class ChapterHeroInfo : public HeroInfo {
public:
    // Made without init(): the chapter reader sets the chapter, the prototype and the level.
    static ChapterHeroInfo* create();
    // The chapter's hero: that prototype and level, each skill at level + the prototype's title - 1.
    static ChapterHeroInfo* createWithChapter(int chapterId, int prototypeId, int level);

    virtual void setChapterId(int chapterId);
    virtual int getChapterId() const;

protected:
    int _chapterId = 0;
};
