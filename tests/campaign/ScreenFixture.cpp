/*
 * Sets the game's singletons to a known state around each screen test and gives tests taps,
 * look-ups on the layer stack and a clock they move by hand. SetUp() names the package directory
 * before it drops the old managers, then publishes a starting time through advance(), which later
 * time steps also use. TearDown() drops the tips before the base fixture goes.
 */
#include "ScreenFixture.h"

#include <cstdlib>
#include <filesystem>

#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Manager/LanguageHelper.h"
#include "Platform/PlatformCall.h"
#include "Scenes/GameBaseLayer.h"
#include "Scenes/TipManager.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "activity/DesktopActivity.h"

namespace campaigntest {

namespace {
const long long kDay = 86400000LL;
}

void ScreenTest::SetUp() {
    uitest::UiTest::SetUp();
    // GTEST_SKIP() returns from this method only, so a derived SetUp() has to ask IsSkipped()
    // before it goes on.
    if (!std::filesystem::exists(pmtest::builtPackageDir() + "/studio/CampaignLayout.csb")) {
        GTEST_SKIP() << "the package is not built";
    }
    setenv("PEBBLEMARCH_PACKAGE_DIR", pmtest::builtPackageDir().c_str(), 1);
    GlobalManager::destroyInstance();
    LanguageHelper::destroyInstance();
    _elapsed = kDay;
    advance(0);
}

void ScreenTest::TearDown() {
    TipManager::destroyInstance();
    uitest::UiTest::TearDown();
}

PlayerInfo* ScreenTest::player() { return PlayerInfo::getInstance(); }

void ScreenTest::advance(long long ms) {
    _elapsed += ms;
    DesktopActivity::setElapsedRealtimeForTest(_elapsed);
    PlatformCall::setClientTimeForTest(_elapsed);
    // Read after both clocks hold the new value.
    GlobalManager::getInstance()->getGameTime(true);
}

void ScreenTest::tapWidget(eng::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    const eng::Size size = widget->getContentSize();
    tap(widget->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
}

void ScreenTest::settle() {
    // Six frames of 0.05 s make 0.3 s.
    for (int i = 0; i < 6; ++i) frame(0.05f);
}

GameBaseLayer* ScreenTest::topLayer() {
    const auto& layers = GlobalManager::getInstance()->getLayerArray();
    return layers.empty() ? nullptr : layers.back();
}

size_t ScreenTest::stackSize() { return GlobalManager::getInstance()->getLayerArray().size(); }

std::string textOf(eng::ui::Widget* widget) {
    // A null widget also ends as "", since dynamic_cast of null gives null.
    auto* label = dynamic_cast<KelLabelBMFont*>(widget);
    return label ? label->getStringValue() : std::string();
}

std::string pictureOf(eng::ui::Widget* widget) {
    auto* image = dynamic_cast<KelImageView*>(widget);
    return image ? image->getTextureFileName() : std::string();
}

}  // namespace campaigntest
