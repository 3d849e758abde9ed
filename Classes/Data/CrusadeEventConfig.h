#pragma once
#include "Data/TableRead.h"
#include "engine/base/Ref.h"

class ByteStream;

// The crusade event of one tier, from "config/crusade_event.cfg". Numbers are held masked.
class CrusadeEventConfig : public eng::Ref {
public:
    static CrusadeEventConfig* createWithByteStream(ByteStream* stream);
    bool initWithByteStream(ByteStream* stream);
    // The fields of one record, in the order the table file holds them.
    static const TableLayout& layout();

    virtual int getTier() const;
    virtual int getMinLevel() const;
    virtual int getMaxLevel() const;
    virtual int getEvent5GoldReward() const;
    virtual int getEvent10GoldReward() const;
    virtual int getEvent15GoldReward() const;
    virtual int getEvent20DiamondReward() const;

private:
    int _tier = 0;
    int _minLevel = 0;
    int _maxLevel = 0;
    int _event5GoldReward = 0;
    int _event10GoldReward = 0;
    int _event15GoldReward = 0;
    int _event20DiamondReward = 0;
};
