#pragma once
#include <string>

#include <json/json.h>

#include "engine/base/Ref.h"

// The luck record of one kind of draw ("chest_%d", "video_reward5"): draws made and lucky draws.
class PlayerProabilityInfo : public eng::Ref {
public:
    ENG_CREATE_FUNC(PlayerProabilityInfo)
    // "type", then "index" and "successful_times" as the masked words; null for a non-object.
    static PlayerProabilityInfo* createWithJsonValue(const Json::Value& value);
    bool init();
    Json::Value toJsonValue() const;

    virtual const std::string& getProabilityType() const { return _proabilityType; }
    virtual void setProabilityType(const std::string& type) { _proabilityType = type; }
    virtual void setIndex(int index);
    virtual int getIndex() const;
    virtual void setSuccessFullTimes(int times);
    virtual int getSuccessFullTimes() const;

    void addIndex(int n) { setIndex(getIndex() + n); }
    void addSuccessFullTimes(int n) { setSuccessFullTimes(getSuccessFullTimes() + n); }

private:
    std::string _proabilityType;
    int _index = 0;
    int _successFullTimes = 0;
};
