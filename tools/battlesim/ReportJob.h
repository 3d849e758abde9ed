#pragma once
#include <string>

// One battle of a balance report: a campaign chapter or a crusade step, fought by the reference
// player of that point of the campaign, with one seed.
struct ReportJob {
    enum class Kind { Chapter, Crusade };

    Kind kind = Kind::Chapter;
    int chapter = 0;  // Chapter: 1..90
    int tier = 0;     // the chapter's tier, or the crusade event's
    int index = 0;    // Crusade: the step of the ladder, 1..20
    unsigned seed = 1;
    bool timeline = false;  // also sample the course of the battle

    // "chapter 12" or "crusade 4-17" (tier 4, step 17): the row the battle belongs to.
    std::string rowName() const;
};
