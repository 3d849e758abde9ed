// Every hero carries its camp's banner in every pose, and the two camps' banners differ by colour
// for every eye (CIE76 distance of 20 or more, also as a deuteranope and a protanope see them)
// and by shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "ContentSources.h"
#include "PackageStageTest.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/core/LayerColor.h"
#include "engine/core/SpriteFrameCache.h"

namespace {

using Vec3 = std::array<double, 3>;

const char* const kMovements[] = {"idle", "walk", "attack", "die", "skill1", "skill2"};
const int kSamples = 4;  // poses per movement: its start, a third, two thirds and its end
// Three movements a picture, in cells wide enough for a figure falling backwards.
const int kColumns = 3;
const float kCellWidth = 1280.0f / kColumns;
const float kCellHeight = 720.0f / kSamples;
const eng::Color4B kBackdrop(40, 48, 40, 255);

double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Vec3 labOfLinear(const Vec3& rgb) {
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// Colour vision without L or M cones (Machado, Oliveira and Fernandes 2009, full severity), on
// linear RGB.
Vec3 simulate(const Vec3& rgb, const double m[3][3]) {
    Vec3 out{};
    for (int i = 0; i < 3; ++i) {
        out[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    }
    return out;
}
const double kProtanopia[3][3] = {
    {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
const double kDeuteranopia[3][3] = {
    {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
const double kNormal[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

double cie76(const Vec3& a, const Vec3& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// What a banner shows in one cell: the pixels it adds to the figure and the mean of its cloth
// (saturated pixels: not the pole, the outline or the white emblem), in linear RGB.
struct Mark {
    std::vector<bool> mask;
    Vec3 cloth{};
    int clothPixels = 0;
    int pixels = 0;
};

class CampMarkTest : public pmtest::PackageStageTest {
protected:
    // The hero in every sampled pose, one cell each, showing camp A's or B's banner or none, as
    // the game shows them: one bone, camp B's picture put on it for that camp.
    enum Shown { kCampA, kCampB, kNone };
    eng::Image drawPoses(const std::string& name, int firstMovement, Shown shown) {
        scene->removeAllChildren();
        scene->addChild(eng::LayerColor::create(kBackdrop));
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kSamples; ++row) {
                eng::Armature* armature = eng::Armature::create(name);
                armature->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
                armature->setPosition(cellCorner(column, row) + eng::Vec2(kCellWidth / 2, 6.0f));
                eng::Bone* bone = armature->getBone("camp");
                EXPECT_NE(bone, nullptr) << name << " has no banner bone";
                if (bone) {
                    bone->setVisible(shown != kNone);
                    if (shown == kCampB) {
                        const std::string picture = name + "_camp_b.png";
                        EXPECT_NE(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture), nullptr)
                            << picture;
                        armature->setBoneDisplayOverride("camp", picture);
                    }
                }
                eng::ArmatureAnimation* animation = armature->getAnimation();
                const char* movementName = kMovements[firstMovement + column];
                animation->play(movementName, 0);
                animation->update(0.0f);  // the start
                int duration = 0;
                for (const eng::MovementData& movement : armature->getArmatureData()->movements)
                    if (movement.name == movementName) duration = movement.duration;
                animation->update(static_cast<float>(duration * row) / (kSamples - 1) / 24.0f);
                animation->setSpeedScale(0.0f);
                scene->addChild(armature);
            }
        }
        return drawFrame(0.0f);
    }
    static eng::Vec2 cellCorner(int column, int row) {
        return eng::Vec2(kCellWidth * static_cast<float>(column), 720.0f - kCellHeight * static_cast<float>(row + 1));
    }
    static Mark markIn(const eng::Image& with, const eng::Image& without, int column, int row) {
        Mark mark;
        const eng::Vec2 corner = cellCorner(column, row);
        for (int y = 0; y < static_cast<int>(kCellHeight); ++y) {
            for (int x = 0; x < static_cast<int>(kCellWidth); ++x) {
                const eng::Color4B p = at(with, corner.x + x, corner.y + y);
                const eng::Color4B q = at(without, corner.x + x, corner.y + y);
                const bool changed = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
                mark.mask.push_back(changed);
                if (!changed) continue;
                ++mark.pixels;
                const int high = std::max({p.r, p.g, p.b}), low = std::min({p.r, p.g, p.b});
                if (high < 80 || high - low < 0.4 * high) continue;
                ++mark.clothPixels;
                mark.cloth[0] += toLinear(p.r / 255.0);
                mark.cloth[1] += toLinear(p.g / 255.0);
                mark.cloth[2] += toLinear(p.b / 255.0);
            }
        }
        for (double& c : mark.cloth) c /= std::max(1, mark.clothPixels);
        return mark;
    }
};

TEST_F(CampMarkTest, EveryHeroShowsItsCampsBannerApartInColourAndShapeInEveryPose) {
    double closest = 1e9;
    std::string closestAt;
    for (const Json::Value& hero : pmtest::ContentSources::get().table("hero_prototype")) {
        const std::string name = "hero_" + hero["flag"].asString();
        const std::string stem = "armature/" + name + "_output/" + name;
        ASSERT_TRUE(eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(stem + ".png", stem + ".plist",
                                                                                  stem + ".xml"))
            << name;
        for (int first = 0; first < 6; first += kColumns) {
        const eng::Image a = drawPoses(name, first, kCampA);
        const eng::Image b = drawPoses(name, first, kCampB);
        const eng::Image none = drawPoses(name, first, kNone);
        for (int column = 0; column < kColumns; ++column) {
            const std::string movement = kMovements[first + column];
            for (int row = 0; row < kSamples; ++row) {
                // Past its fall a dying hero fades out: its camp no longer matters.
                if (movement == "die" && row >= 2) continue;
                const std::string where = name + " " + movement + " pose " + std::to_string(row);
                const Mark markA = markIn(a, none, column, row);
                const Mark markB = markIn(b, none, column, row);
                // Seen, and with enough cloth to carry a colour.
                EXPECT_GE(markA.clothPixels, 40) << where;
                EXPECT_GE(markB.clothPixels, 40) << where;
                for (const auto* vision : {&kNormal, &kDeuteranopia, &kProtanopia}) {
                    const double distance = cie76(labOfLinear(simulate(markA.cloth, *vision)),
                                                  labOfLinear(simulate(markB.cloth, *vision)));
                    EXPECT_GE(distance, 20.0) << where;
                    if (distance < closest) {
                        closest = distance;
                        closestAt = where;
                    }
                }
                int both = 0, either = 0;
                for (size_t i = 0; i < markA.mask.size(); ++i) {
                    both += markA.mask[i] && markB.mask[i];
                    either += markA.mask[i] || markB.mask[i];
                }
                EXPECT_LT(static_cast<double>(both) / either, 0.8) << where << ": the banners have one shape";
            }
        }
        }
        eng::ArmatureDataManager::destroyInstance();
    }
    std::printf("closest pair of banners: CIE76 %.1f (%s)\n", closest, closestAt.c_str());
}

}  // namespace
