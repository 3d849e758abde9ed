#include "Data/StorageAlert.h"

#include <algorithm>

#include "Manager/GlobalManager.h"
#include "Scenes/AlertDialogLayer.h"
#include "engine/core/Director.h"

namespace {
std::vector<std::string> s_posted;
size_t s_shown = 0;

const char* keyOf(Utils::StorageNotice notice) {
    return notice == Utils::StorageNotice::SaveFailed ? "alert_save_failed" : "alert_read_failed";
}
}  // namespace

void StorageAlert::install() {
    Utils::setStorageNoticeHandler([](Utils::StorageNotice notice, const std::string&) { post(notice); });
}

void StorageAlert::post(Utils::StorageNotice notice) {
    const std::string key = keyOf(notice);
    if (std::find(s_posted.begin(), s_posted.end(), key) == s_posted.end()) s_posted.push_back(key);
}

void StorageAlert::showPending() {
    if (s_shown >= s_posted.size() || !eng::Director::getInstance()->getRunningScene()) return;
    for (; s_shown < s_posted.size(); ++s_shown) {
        AlertDialogLayer* dialog = AlertDialogLayer::create();
        if (!dialog) continue;
        dialog->setTitleStr(Utils::getString(s_posted[s_shown]));
        dialog->setRightBtnStr(Utils::getString("btn_confirm"));
        GlobalManager::getInstance()->pushLayer(dialog, PUSH_OR_POP_LAYER_POPUP);
    }
}

const std::vector<std::string>& StorageAlert::postedKeys() { return s_posted; }

void StorageAlert::resetForTest() {
    s_posted.clear();
    s_shown = 0;
}
