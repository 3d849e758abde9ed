#include "Scenes/AchievementItem.h"

#include <algorithm>

#include "Data/AchievementConfig.h"
#include "Data/AchievementInfo.h"
#include "Data/ChestInfo.h"
#include "Data/ChestOpenedInfo.h"
#include "Data/ItemInfo.h"
#include "Data/PlayerInfo.h"
#include "Data/RefArray.h"
#include "Data/ResultObj.h"
#include "Manager/GlobalManager.h"
#include "Scenes/ChestOpenedLayer.h"
#include "Scenes/RewardsItem.h"
#include "Scenes/TipManager.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"

namespace {
constexpr float kDescriptionWidth = 300.0f;
}

bool AchievementItem::init() {
    if (!GameBaseLayout::init()) return false;
    if (!loadTemplate("AchievementItem.csb")) return false;
    if (KelLayout* header = getKelLayoutByName("panel_label")) Utils::setWidgetStrWithWidgetName(header, "label_rewards");
    if (KelButton* claim = getKelButtonByName("btn_claim")) {
        Utils::setWidgetStr(claim);
        claim->addTouchDownListener(this, &AchievementItem::onClaimBtnTouched);
    }
    return true;
}

AchievementItem::~AchievementItem() { eng::setRetained(_achievementInfo, static_cast<AchievementInfo*>(nullptr)); }

void AchievementItem::setAchievementInfo(AchievementInfo* info) {
    eng::setRetained(_achievementInfo, info);
    AchievementConfig* step = info ? info->getAchievementConfig() : nullptr;
    if (!step) return;
    if (KelLayout* header = getKelLayoutByName("panel_label")) {
        if (KelLabelBMFont* name = header->getKelLabelBMFontByName("label_achievement_name")) {
            name->setText(step->getAchievementName());
        }
    }
    if (KelLabelBMFont* description = getKelLabelBMFontByName("label_achievement_desc")) {
        if (description->getScaleX() > 0) description->setTextWidth(kDescriptionWidth / description->getScaleX());
        description->setText(step->getAchievementDesc());
    }
    if (KelLayout* rewards = getKelLayoutByName("panel_rewards")) {
        rewards->removeAllChildren();
        int k = 0;
        for (ItemInfo* line : step->getRewardsItemInfoArray()) {
            RewardsItem* tile = RewardsItem::create();
            if (!tile) break;
            tile->setItemsInfo(line);
            tile->setPosition(eng::Vec2(k * tile->getContentSize().width + 5, 5));
            rewards->addChild(tile);
            ++k;
        }
    }

    const int current = step->getCurrentValue();
    const int target = step->getTargetValue();
    // A goal of 0 or less is reached by any value.
    const float progress = target > 0 ? std::min(1.0f, static_cast<float>(current) / static_cast<float>(target)) : 1.0f;
    if (KelImageView* background = getKelImageViewByName("img_progress_bg")) {
        if (auto* bar = dynamic_cast<KelImageView*>(background->getChildWidgetByName("img_progress"))) bar->setScaleX(progress);
        if (auto* label = dynamic_cast<KelLabelBMFont*>(background->getChildWidgetByName("label_progress"))) {
            // Past the goal the line reads as reached ("2/2"), not beyond it.
            label->setText(Utils::formatString("%d/%d", target > 0 ? std::min(current, target) : current, target));
        }
    }
    if (KelButton* claim = getKelButtonByName("btn_claim")) {
        if (progress < 1.0f || info->isCompleted()) {
            claim->setDisabledState();
        } else {
            claim->setNormalState();
        }
    }
}

void AchievementItem::onClaimBtnTouched(KelButton*) {
    if (!_achievementInfo) return;
    // The claim's notification refills this row with another line; keep ours until done.
    eng::Ref* keep = _achievementInfo;
    // The release goes through the local pointer, since the member may point to another info by
    // then.
    keep->retain();
    ResultObj* result = PlayerInfo::getInstance()->claimAchievementReward(_achievementInfo);
    // The reward is already claimed here; if the chest or its lines are missing, just the display
    // is skipped.
    if (result && result->getResultType() == ResultObj::kChestOpened) {
        auto* chest = dynamic_cast<ChestInfo*>(result->getObjParam1());
        auto* lines = dynamic_cast<RefArray<ChestOpenedInfo>*>(result->getObjParam2());
        ChestOpenedLayer* opened = chest && lines ? ChestOpenedLayer::create() : nullptr;
        if (opened) {
            opened->setChestInfo(chest);
            opened->setChestRewardInfoArray(lines);
            GlobalManager::getInstance()->pushLayer(opened, PUSH_OR_POP_LAYER_POPUP);
        }
    } else if (result) {
        TipManager::getInstance()->showTip(Utils::getString("label_you_have_cliamed_rewards"), 1);
    }
    keep->release();
}
