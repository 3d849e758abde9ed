#pragma once
#include <map>
#include <string>

#include "Data/TableRead.h"
#include "engine/base/Ref.h"

class ByteStream;

// The cards a chest of one tier and quality gives. File rows of "config/chest.cfg" need one key;
// the rows derived from them (createAnotherChestConfig) need two. Numbers are held masked.
class ChestConfig : public eng::Ref {
public:
    ENG_CREATE_FUNC(ChestConfig)
    static ChestConfig* createWithByteStream(ByteStream* stream);
    bool init();
    bool initWithByteStream(ByteStream* stream);
    // The fields of one record, in the order the table file holds them.
    static const TableLayout& layout();

    // A row of this tier with the given quality: the card counts of this row times the integer
    // setting "chest_quality_%d_count_ratio" (intConfig holds masked values), the same sort counts.
    ChestConfig* createAnotherChestConfig(int quality, const std::map<std::string, int>& intConfig) const;

    virtual void setTier(int value);
    virtual int getTier() const;
    virtual void setQuality(int value);
    virtual int getQuality() const;
    virtual void setWhiteCardCount(int value);
    virtual int getWhiteCardCount() const;
    virtual void setWhiteCardSortCount(int value);
    virtual int getWhiteCardSortCount() const;
    virtual void setGreenCardCount(int value);
    virtual int getGreenCardCount() const;
    virtual void setGreenCardSortCount(int value);
    virtual int getGreenCardSortCount() const;
    virtual void setBlueCardCount(int value);
    virtual int getBlueCardCount() const;
    virtual void setBlueCardSortCount(int value);
    virtual int getBlueCardSortCount() const;
    virtual void setPurpleCardCount(int value);
    virtual int getPurpleCardCount() const;
    virtual void setPurpleCardSortCount(int value);
    virtual int getPurpleCardSortCount() const;
    virtual void setKeyCountNeed(int value);
    virtual int getKeyCountNeed() const;
    virtual void setCountRatio(int value);
    virtual int getCountRatio() const;

private:
    int _tier = 0;
    int _quality = 0;
    int _whiteCardCount = 0;
    int _whiteCardSortCount = 0;
    int _greenCardCount = 0;
    int _greenCardSortCount = 0;
    int _blueCardCount = 0;
    int _blueCardSortCount = 0;
    int _purpleCardCount = 0;
    int _purpleCardSortCount = 0;
    int _keyCountNeed = 0;
    int _countRatio = 0;
};
