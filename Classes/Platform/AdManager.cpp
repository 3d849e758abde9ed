#include "Platform/AdManager.h"

#include <new>

#include <json/json.h>

#include "Data/JsonRead.h"
#include "Data/PlayerInfo.h"
#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "Platform/PlatformCall.h"
#include "Scenes/TipManager.h"
#include "Utils/Utils.h"

namespace {
const char* const kAdFile = "data/ad_manager.db";
const char* const kLeftTimeFormat = "%dd #%02d:#%02d:#%02d";
constexpr int kRefusalTipKind = 3;
AdManager* s_instance = nullptr;
}  // namespace

AdManager* AdManager::getInstance() {
    if (!s_instance) {
        s_instance = new (std::nothrow) AdManager();
        s_instance->init();
    }
    return s_instance;
}

void AdManager::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool AdManager::init() {
    // The counter is not saved, so each start of the game begins the rhythm anew.
    _offerCounter = 0;
    Json::Value root;
    if (Utils::initJsonRootWithFile(root, kAdFile, true, true) && root.isObject()) {
        // The count is stored masked: a missing one is 0.
        setCurRoundAdPlayTimes(static_cast<int>(JsonRead::getNumber(root, "cur_round_play_times", 0, 0,
                                                                    JsonRead::kCountCeiling, JsonRead::Word::MaskedInt)));
        _curRoundStartTime = JsonRead::getNumber(root, "cur_round_start_time", 0, 0, JsonRead::kTimeCeiling);
    } else {
        _curRoundStartTime = GlobalManager::getInstance()->getGameTime(true);
        initNewAdRound();
        save();
    }
    return true;
}

// Leaves the start time and the file alone: callers set the first and then save.
void AdManager::initNewAdRound() {
    setCurRoundAdPlayTimes(0);
    _offerCounter = 0;
}

int AdManager::getOneRoundRewardPlayMaxTimes() const {
    return GlobalManager::getInstance()->_getIntConfig("reward_ad_play_max_times");
}

int AdManager::getCurRoundAdPlayTimes() const { return Utils::decryptIntValue(_curRoundPlayTimes); }
void AdManager::setCurRoundAdPlayTimes(int times) { _curRoundPlayTimes = Utils::encryptIntValue(times); }

bool AdManager::enableShowRewardAd(bool countCheck) {
    const int counter = _offerCounter;
    if (counter % 3 == 0 && countCheck) _offerCounter = counter + 1;
    if (!GameConfig::enableFunc(GameFuncAdsWithoutService) && !PlatformCall::enableShowVideoAds()) return false;
    refreshRound();
    return counter % 3 != 0 && !isRoundUsedUp();
}

void AdManager::refreshRound() {
    const long long rounds =
        (GlobalManager::getInstance()->getGameTime(true) - _curRoundStartTime) / getOneRoundNeedTime();
    if (rounds <= 0) return;
    _curRoundStartTime += rounds * getOneRoundNeedTime();
    initNewAdRound();
    save();
}

void AdManager::showRefusal() const {
    std::string text = Utils::getString("tip_no_video");
    if (isRoundUsedUp()) {
        const long long left = _curRoundStartTime + getOneRoundNeedTime() - GlobalManager::getInstance()->getGameTime(true);
        text = Utils::formatString(Utils::getString("format_videos_used_up").c_str(), getCurRoundAdPlayTimes(),
                                   getOneRoundRewardPlayMaxTimes(),
                                   Utils::formatTimeStr(static_cast<double>(left), kLeftTimeFormat, 4, false).c_str());
    }
    TipManager::getInstance()->showTip(text, kRefusalTipKind);
}

void AdManager::playRewardAd() {
    if (!enableShowRewardAd(false)) {
        showRefusal();
        return;
    }
    if (GameConfig::enableFunc(GameFuncAdsWithoutService)) onRewardAdPlayFinished();
    else PlatformCall::showVideoAds();
}

void AdManager::onRewardAdPlayFinished() {
    refreshRound();
    if (isRoundUsedUp()) {
        showRefusal();
        return;
    }
    setCurRoundAdPlayTimes(getCurRoundAdPlayTimes() + 1);
    PlayerInfo::getInstance()->generateRewardWithAd();
    ++_offerCounter;
    save();
}

void AdManager::save() {
    Json::Value root(Json::objectValue);
    root["cur_round_play_times"] = _curRoundPlayTimes;
    // A double holds whole milliseconds exactly up to 2^53.
    root["cur_round_start_time"] = static_cast<double>(_curRoundStartTime);
    Utils::saveFileWithString(root.toStyledString(), kAdFile, false, true);
}
