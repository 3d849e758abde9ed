#include "UI/DiamondConfirm.h"

#include <set>
#include <string>

#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/AlertDialogLayer.h"
#include "UI/KelButton.h"
#include "Utils/GameHelper.h"
#include "Utils/NumberText.h"
#include "Utils/Utils.h"

namespace {
std::set<std::string>& confirmedUpgrades() {
    static std::set<std::string> keys;
    return keys;
}

// Holds the spending action for the dialog, which calls members of a target.
class ConfirmAction : public eng::Ref {
public:
    ConfirmAction(eng::Ref* upgrading, std::string key, std::function<void()> spend)
        : _upgrading(upgrading), _key(std::move(key)), _spend(std::move(spend)) {
        _upgrading->retain();
    }
    ~ConfirmAction() override { _upgrading->release(); }
    void onConfirmed(eng::Ref*) {
        confirmedUpgrades().insert(_key);
        _spend();
    }

private:
    eng::Ref* _upgrading;
    std::string _key;
    std::function<void()> _spend;
};
}  // namespace

void DiamondConfirm::finishNow(eng::Ref* upgrading, long long finishTime, std::function<long long()> leftTime,
                               std::function<void()> finish) {
    if (!upgrading || leftTime() < 0) return;
    const int diamonds = GameHelper::getDiamondCostWithTime(leftTime());
    if (!PlayerInfo::getInstance()->checkDiamondEnough(diamonds)) return;
    // The price is taken again when the player confirms: the clock has moved on.
    auto spend = [leftTime, finish]() {
        const long long left = leftTime();
        if (left >= 0 && PlayerInfo::getInstance()->checkDiamondEnough(GameHelper::getDiamondCostWithTime(left))) finish();
    };
    const std::string upgradeKey = Utils::formatString("%p@%lld", static_cast<void*>(upgrading), finishTime);
    if (diamonds <= kAskAbove || confirmedUpgrades().count(upgradeKey)) {
        spend();
        return;
    }
    AlertDialogLayer* alert = AlertDialogLayer::create();
    if (!alert) return;
    auto* action = new ConfirmAction(upgrading, upgradeKey, spend);
    action->autorelease();
    // The dialog keeps the action alive as long as itself.
    alert->setUserObject(action);
    alert->setTitleStr(Utils::formatString(Utils::getString("alert_finish_now_diamonds").c_str(),
                                           NumberText::full(diamonds).c_str()));
    alert->addRightBtnTouchedListener(action, &ConfirmAction::onConfirmed);
    GlobalManager::getInstance()->pushLayer(alert, PUSH_OR_POP_LAYER_POPUP);
}
