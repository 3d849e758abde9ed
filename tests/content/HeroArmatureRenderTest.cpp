// Every hero of the package drawn by the engine in each of its six movements: each pose shows
// the figure standing on its feet inside its cell. Pages of the drawing are kept in the build
// folder ("content_heroes_N.png") for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ContentSources.h"
#include "PackageStageTest.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/core/LayerColor.h"

namespace {

// Indexed by column together with kShownFrame, so both arrays must keep the same order and length;
// the column loop and the cell width count on six.
const char* const kMovements[] = {"idle", "walk", "attack", "die", "skill1", "skill2"};
// The frame each movement is shown at: where it differs most from standing.
const float kShownFrame[] = {12, 6, 4, 7, 6, 9};
// Number of draws before the picture is judged. Each movement's speed is scaled so that its shown
// frame is reached in this many steps.
const int kSteps = 9;
const int kHeroesPerPage = 4;
// A page is 1280 by 720, which gives six columns about 213 wide and four rows 180 high.
const float kCellWidth = 1280.0f / 6;
const float kCellHeight = 720.0f / kHeroesPerPage;

class HeroArmatureRender : public pmtest::PackageStageTest {
protected:
    // Pixels of a cell that are not the backdrop's grey.
    static int coloured(const eng::Image& shot, float left, float bottom, float height = kCellHeight) {
        // Looks at every second pixel in both directions, so a hero cell yields roughly 107 by 90
        // samples. The result is a number of samples, not of pixels.
        int count = 0;
        for (int y = static_cast<int>(bottom); y < static_cast<int>(bottom + height); y += 2) {
            for (int x = static_cast<int>(left); x < static_cast<int>(left + kCellWidth); x += 2) {
                const eng::Color4B p = at(shot, static_cast<float>(x), static_cast<float>(y));
                // The same grey as the LayerColor that both tests add; changing one without the
                // other would make the empty backdrop count as drawing.
                if (p.r != 40 || p.g != 48 || p.b != 40) ++count;
            }
        }
        return count;
    }
};

TEST_F(HeroArmatureRender, EveryHeroShowsInEveryMovement) {
    std::vector<std::string> flags;
    for (const Json::Value& hero : pmtest::ContentSources::get().table("hero_prototype")) {
        flags.push_back(hero["flag"].asString());
    }
    // One pass per page; first is the index of the page's first hero, and the last page may hold
    // fewer than four rows.
    for (size_t first = 0; first < flags.size(); first += kHeroesPerPage) {
        // Clears the previous page, whose figures would otherwise stay in the cells. The backdrop
        // is added next, ahead of the armatures, so that they are drawn over it.
        scene->removeAllChildren();
        scene->addChild(eng::LayerColor::create(eng::Color4B(40, 48, 40, 255)));
        std::vector<std::pair<std::string, eng::Vec2>> cells;
        for (size_t row = 0; row < kHeroesPerPage && first + row < flags.size(); ++row) {
            const std::string name = "hero_" + flags[first + row];
            const std::string stem = "armature/" + name + "_output/" + name;
            ASSERT_TRUE(eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(
                stem + ".png", stem + ".plist", stem + ".xml"))
                << name;
            for (int column = 0; column < 6; ++column) {
                eng::Armature* armature = eng::Armature::create(name);
                ASSERT_NE(armature, nullptr) << name;
                armature->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
                // The anchor is the middle of the bottom edge, so this point is where the figure
                // stands: centred in its column and 8 above the cell's lower edge. Row 0 gives 720
                // - 180 + 8 = 548 for a cell that begins at 540.
                const eng::Vec2 feet(kCellWidth * (column + 0.5f),
                                     720.0f - kCellHeight * static_cast<float>(row + 1) + 8.0f);
                armature->setPosition(feet);
                armature->getAnimation()->play(kMovements[column]);
                // Nine draws of 1/24 s make 9/24 s. For "idle" the scale is 12/9, which turns that
                // into 12/24 s; for "attack" it is 4/9, giving 4/24 s.
                armature->getAnimation()->setSpeedScale(kShownFrame[column] / kSteps);
                scene->addChild(armature);
                // Takes the 8 off again, because coloured() expects the cell's lower left corner.
                cells.push_back({name + " " + kMovements[column], eng::Vec2(kCellWidth * column, feet.y - 8.0f)});
            }
        }
        eng::Image shot;
        // Each draw replaces the image before it, so the checks see the last step.
        for (int i = 0; i < kSteps; ++i) shot = drawFrame(1.0f / 24.0f);
        for (const auto& cell : cells) {
            EXPECT_GT(coloured(shot, cell.second.x, cell.second.y), 40) << cell.first << " draws nothing";
        }
        // Pages count from 1: first = 4 gives "content_heroes_2.png".
        const std::string page = std::string(PEBBLEMARCH_BIN_DIR) + "/content_heroes_" +
                                 std::to_string(first / kHeroesPerPage + 1) + ".png";
        // An empty cell fails an EXPECT and does not stop the test, so the page is still saved and
        // can be looked at.
        EXPECT_TRUE(painter->saveScreenshot(page)) << page;
    }
}

TEST_F(HeroArmatureRender, EffectAndBannerArmaturesShowMidway) {
    std::vector<std::string> names;
    for (const Json::Value& skill : pmtest::ContentSources::get().table("skill_prototype")) {
        // Names are not made unique: an effect shared by two skills takes two cells.
        names.push_back(skill["effect_armature_name"].asString());
    }
    for (const char* name : {"battle_start", "battle_victory", "battle_defeat", "battle_castle_destroyed"}) {
        names.push_back(name);
    }
    scene->addChild(eng::LayerColor::create(eng::Color4B(40, 48, 40, 255)));
    std::vector<std::pair<std::string, eng::Vec2>> cells;
    const int columns = 6;
    // Six rows of 120 with six columns hold 36 names on the single page.
    const float cellHeight = 720.0f / 6;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const std::string stem = "armature/" + name + "_output/" + name;
        ASSERT_TRUE(eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(
            stem + ".png", stem + ".plist", stem + ".xml"))
            << name;
        eng::Armature* armature = eng::Armature::create(name);
        ASSERT_NE(armature, nullptr) << name;
        // Banners are wide: shown at a third of their size to fit a cell.
        if (armature->getContentSize().width > kCellWidth) armature->setScale(0.33f);
        armature->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // Cells fill from left to right and from the top down. Index 7 is column 1, row 1, with
        // its corner at about (213, 480).
        const eng::Vec2 corner(kCellWidth * static_cast<float>(i % columns),
                               720.0f - cellHeight * static_cast<float>(i / columns + 1));
        armature->setPosition(corner + eng::Vec2(kCellWidth / 2, cellHeight / 2));
        // Plays by index because the movement names of these armatures are not needed here.
        armature->getAnimation()->playWithIndex(0);
        scene->addChild(armature);
        cells.push_back({name, corner});
    }
    eng::Image shot;
    for (int i = 0; i < 10; ++i) shot = drawFrame(1.0f / 24.0f);
    for (const auto& cell : cells) {
        // The cell height is passed on purpose: the default of 180 would reach into the
        // neighbouring row and count its drawing.
        EXPECT_GT(coloured(shot, cell.second.x, cell.second.y, cellHeight), 40) << cell.first << " draws nothing";
    }
    EXPECT_TRUE(painter->saveScreenshot(std::string(PEBBLEMARCH_BIN_DIR) + "/content_effects.png"));
}

}  // namespace
