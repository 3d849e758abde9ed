#include "TourFixture.h"

#include <cstdio>
#include <filesystem>

#include "Battle/BattleManager.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "Data/CrusadeEventInfo.h"
#include "Data/PlayerInfo.h"
#include "LayoutAudit.h"
#include "Data/PlayerLevelConfig.h"
#include "Manager/GlobalManager.h"
#include "Manager/GuideManager.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/sdl/SdlPainter.h"

namespace tour {

std::string shapeName(const Shape& shape) {
    std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    if (shape.insets[0] || shape.insets[1] || shape.insets[2] || shape.insets[3])
        for (int inset : shape.insets) name += "_" + std::to_string(inset);
    return name;
}

void PrintTo(const Shape& shape, std::ostream* out) { *out << shapeName(shape); }

TourTest::TourTest() = default;
TourTest::~TourTest() = default;

void TourTest::SetUp() {
    ShellTest::SetUp();
    const Shape& shape = GetParam();
    eng::GLView* view = eng::GLView::getInstance();
    view->setFrameSize(static_cast<float>(shape.width), static_cast<float>(shape.height));
    view->setSafeAreaInsets(static_cast<float>(shape.insets[0]), static_cast<float>(shape.insets[1]),
                            static_cast<float>(shape.insets[2]), static_cast<float>(shape.insets[3]));
    if (shape.drawn) _painter = eng::SdlPainter::createOffscreen(shape.width, shape.height);
}

void TourTest::TearDown() {
    _painter.reset();
    ShellTest::TearDown();
}

void TourTest::veteranPlayer() {
    PlayerInfo* player = PlayerInfo::getInstance();
    for (int group : GuideManager::getInstance()->getOtherGroupIds()) player->saveOtherGuide(group);
    for (int chapter = 1; chapter <= 10; ++chapter) player->setChapterStarRecord(chapter, 3);
    player->setLevel(6);
    // Some way into level 6, as a player who reached it has.
    if (PlayerLevelConfig* five = GlobalManager::getInstance()->getPlayerLevelConfig(5))
        player->setExp(five->getTotalExpToNextLevel() + 10);
    player->getCrusadeEventInfo()->active();
    GuideManager::destroyInstance();  // read again with the guides done, as a new start reads them
}

std::string TourTest::play(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const std::string error = runFailing(line);
        if (!error.empty()) return line + ": " + error.substr(0, 300);
    }
    return "";
}

// The frame drawn offscreen while the game's own frames stay on the null painter.
static bool drawInto(eng::SdlPainter* painter, eng::Image& frame) {
    eng::Director* director = eng::Director::getInstance();
    eng::Painter* drawing = director->getPainter();
    director->setPainter(painter);
    director->drawScene();
    director->setPainter(drawing);
    return painter->readPixels(frame);
}

void TourTest::audit(const std::string& screen) {
    LayoutAudit::FrameReader reader;
    if (_painter) reader = [this](eng::Image& frame) { return drawInto(_painter.get(), frame); };
    for (const std::string& finding : LayoutAudit::run(reader)) note(screen, finding);
}

void TourTest::note(const std::string& screen, const std::string& finding) {
    const std::string line = shapeName(GetParam()) + " " + screen + ": " + finding;
    std::printf("%s\n", line.c_str());
    findings += line + "\n";
}

void TourTest::visit(const Stop& stop) {
    const std::string failed = play(stop.open);
    if (!failed.empty()) {
        note(stop.screen, "cannot open: " + failed);
        return;
    }
    audit(stop.screen);
    const std::string stuck = play(stop.close);
    if (!stuck.empty()) note(stop.screen, "cannot close: " + stuck);
}

std::string TourTest::endBattle(bool playerLoses) {
    CampController* loser = BattleManager::getInstance()->getCampController(playerLoses);
    if (!loser || !loser->getCampBattleUnitItem()) return "no battle runs";
    loser->getCampBattleUnitItem()->setHp(0);
    return play({"until BattleEndLayer;panel_bottom;btn_next 30000", "wait 2000"});
}

bool TourTest::shoot(const std::string& name) {
    if (!_painter) return false;
    eng::Image frame;
    drawInto(_painter.get(), frame);
    const std::string dir = std::string(PEBBLEMARCH_BIN_DIR) + "/screenshots/";
    std::filesystem::create_directories(dir);
    if (!_painter->saveScreenshot(dir + name)) return false;
    std::printf("screenshot %s%s\n", dir.c_str(), name.c_str());
    return true;
}

}  // namespace tour
