#pragma once
#include "Data/TableRead.h"
#include "engine/base/Ref.h"

class ByteStream;

// One row of "config/player_level_unlock.cfg": battle-hero slots from a player level on.
class PlayerLevelUnlockConfig : public eng::Ref {
public:
    static PlayerLevelUnlockConfig* createWithByteStream(ByteStream* stream);
    bool initWithByteStream(ByteStream* stream);
    // The fields of one record, in the order the table file holds them.
    static const TableLayout& layout();

    virtual int getLevel() const;
    virtual int getAltarHeroCount() const;
    virtual int getTavernHeroCount() const;

private:
    int _level = 0;
    int _altarHeroCount = 0;
    int _tavernHeroCount = 0;
};
