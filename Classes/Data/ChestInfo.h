#pragma once
#include <string>

#include <json/json.h>

#include "engine/base/Ref.h"

class ChestConfig;

// A chest the player owns (types 0, 1 and 4 wait in a slot) or is about to open at once (2, 3).
// Every number is held masked.
class ChestInfo : public eng::Ref {
public:
    enum ChestType { kChapterChest = 0, kEventChest = 1, kShopChest = 2, kGiftChest = 3, kGoldChest = 4 };

    // A new chest with a fresh per-player id.
    ENG_CREATE_FUNC(ChestInfo)
    // A gift chest of the tier (quality 101), to be opened at once: the free chest and the gift
    // chest of a reward line.
    static ChestInfo* createGiftChest(int tier);
    // The words as stored; null for a value that is not an object.
    static ChestInfo* createWithJsonValue(const Json::Value& value);
    bool init();
    Json::Value toJsonValue() const;

    virtual void setId(int id);
    virtual int getId() const;
    virtual void setTier(int tier);
    virtual int getTier() const;
    virtual void setQuality(int quality);
    virtual int getQuality() const;
    virtual void setChapterId(int chapterId);
    virtual int getChapterId() const;
    virtual void setEventIndex(int eventIndex);
    virtual int getEventIndex() const;
    virtual void setChestType(int chestType);
    virtual int getChestType() const;
    // Chapter chests: the one hero whose cards they give (0 for random heroes); gold chests: the
    // gold base.
    virtual void setExtraInt(int extraInt);
    virtual int getExtraInt() const;

    // The table row of this tier and quality; null when there is none.
    ChestConfig* getChestConfig() const;
    // Diamond price of a shop chest.
    int getPrice() const;
    int getGoldRewardBase() const;
    int getGoldRewardMin() const;
    int getGoldRewardMax() const;
    // A draw in [min, max).
    int getGoldReward() const;
    std::string getChestName() const;
    std::string getIconFileName() const;
    // The luck record this chest's openings count in, and its nominal odds (one in n).
    std::string getProabilityType() const;
    int getProabilityNum() const;

private:
    int _id = 0;
    int _tier = 0;
    int _quality = 0;
    int _chapterId = 0;
    int _eventIndex = 0;
    int _chestType = 0;
    int _extraInt = 0;
};
