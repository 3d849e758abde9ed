#pragma once
#include "Data/TableRead.h"
#include "engine/base/Ref.h"

class ByteStream;

// One player level of "config/player_level.cfg". Numbers are held masked.
class PlayerLevelConfig : public eng::Ref {
public:
    static PlayerLevelConfig* createWithByteStream(ByteStream* stream);
    bool initWithByteStream(ByteStream* stream);
    // The fields of one record, in the order the table file holds them.
    static const TableLayout& layout();

    virtual int getLevel() const;
    virtual long long getExpToNextLevel() const;
    virtual long long getTotalExpToNextLevel() const;
    virtual int getGoldGenPerHour() const;
    virtual int getGoldStorageCapacity() const;

private:
    int _level = 0;
    long long _expToNextLevel = 0;
    long long _totalExpToNextLevel = 0;
    int _goldGenPerHour = 0;
    int _goldStorageCapacity = 0;
};
