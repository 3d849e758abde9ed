#pragma once

struct ReportJob;

// The player a person would be on reaching a point of the campaign by playing it: level, hero
// cards and their levels, skill levels, troops and items, made from the progression tables by
// the rule written down in REFERENCE_PLAYERS.md beside this file. A table change (a chest row, a
// card ladder, gold per level) changes the reference players with it.
class ReferencePlayer {
public:
    // Turns the new player held by PlayerInfo into the reference player of the job's point of
    // the campaign. The job's seed picks the variant: chest draws and their luck, the hero left
    // out of a full troop, the battle items bought.
    static void build(const ReportJob& job);
};
