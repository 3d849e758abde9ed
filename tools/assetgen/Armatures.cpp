#include "Armatures.h"

#include <cmath>
#include <map>

#include "Armature.h"
#include "BattlePictures.h"
#include "CampMarks.h"
#include "HeroFigure.h"
#include "IconPictures.h"
#include "Movements.h"
#include "Paint.h"

namespace assetgen {

namespace {

// Length of each hero movement in frames at 24 per second (played at the game's 0.4 speed).
const std::map<std::string, int> kHeroDurations = {
    {"idle", 24}, {"walk", 12}, {"attack", 10}, {"die", 16}, {"skill1", 14}, {"skill2", 18}};

// Scales first and then shifts by the box corner, so the shift is in unscaled figure units and the
// box's top left lands on the canvas origin. Sizes round up so that no edge is cut: a box 21 wide
// at scale 0.75 needs 15.75 and gets 16 pixels.
CanvasPtr partPicture(const HeroLook& look, int part) {
    const PartBox box = partBox(part);
    const double s = look.scale;
    auto c = std::make_unique<Canvas>(static_cast<int>(std::ceil(box.width * s)),
                                      static_cast<int>(std::ceil(box.height * s)));
    cairo_scale(c->cr(), s, s);
    cairo_translate(c->cr(), -box.left, -box.top);
    drawPart(c->cr(), look, part);
    return c;
}

// The camp banner rides on the figure's back, behind the torso, its cloth above the head where a
// crowd still shows it. Figure units: the pole's foot on the back of the body, 62 tall; the
// picture leaves out the pole's lowest part, always behind the torso, so no pixel is drawn for it.
const Joint kBannerFoot = {-11, -62};
const double kBannerHeight = 62, kBannerCloth = 25;
const PartBox kBannerBox = {-32, -66, 36, 58};

CanvasPtr bannerPicture(const HeroLook& look, bool playerA) {
    const double s = look.scale;
    auto c = std::make_unique<Canvas>(static_cast<int>(std::ceil(kBannerBox.width * s)),
                                      static_cast<int>(std::ceil(kBannerBox.height * s)));
    cairo_scale(c->cr(), s, s);
    cairo_translate(c->cr(), -kBannerBox.left, -kBannerBox.top);
    campBanner(c->cr(), playerA, kBannerHeight, kBannerCloth);
    return c;
}

void heroArmature(Package& p, const HeroArt& hero) {
    const HeroLook look = heroLook(hero);
    const double s = look.scale;
    const double width = 120 * s;
    Armature a("hero_" + hero.flag, width, 130 * s);
    a.addBone("root", "", width / 2, 0, 0, nullptr, 0.5, 0.5);
    for (int part = 0; part < kPartCount; ++part) {
        const Joint j = partJoint(part);
        const PartBox box = partBox(part);
        a.addBone(figurePartName(part), "root", j.x * s, -j.y * s, part + 1, partPicture(look, part),
                  -box.left / box.width, (box.height + box.top) / box.height);
        if (part == kBody) {
            // The banner rides on the body, so it leans and falls with it, behind the torso. The
            // bone shows camp A's; the game puts camp B's picture ("..._camp_b.png") on B's heroes.
            a.addBone("camp", figurePartName(part), (kBannerFoot.x - j.x) * s, -(kBannerFoot.y - j.y) * s, -1,
                      bannerPicture(look, true), -kBannerBox.left / kBannerBox.width,
                      (kBannerBox.height + kBannerBox.top) / kBannerBox.height);
            a.addPicture("camp_b", bannerPicture(look, false));
        }
    }
    for (const Movement& m : heroMovements(look)) {
        const int duration = kHeroDurations.at(m.name);
        int weights = 0;
        for (const KeyPose& k : m.keys) weights += k.frames;
        // Key i starts after the shares of the keys before it; a loop ends on its first pose.
        std::vector<int> frames;
        int acc = 0;
        for (const KeyPose& k : m.keys) {
            frames.push_back(acc * duration / weights);
            acc += k.frames;
        }
        std::vector<const Pose*> poses;
        for (const KeyPose& k : m.keys) poses.push_back(&k.pose);
        frames.push_back(duration);
        poses.push_back(m.loop ? &m.keys.front().pose : &m.keys.back().pose);

        a.addMovement(m.name, duration, m.loop);
        std::vector<Armature::Key> root;
        for (size_t i = 0; i < poses.size(); ++i) {
            Armature::Key k{frames[i]};
            k.y = poses[i]->lift * s;
            k.rotation = poses[i]->lean;
            k.alpha = poses[i]->alpha * 255;
            root.push_back(k);
        }
        a.addTrack("root", root);
        for (int part = 0; part < kPartCount; ++part) {
            std::vector<Armature::Key> keys;
            for (size_t i = 0; i < poses.size(); ++i) {
                Armature::Key k{frames[i]};
                k.x = poses[i]->dx[part] * s;
                k.y = -poses[i]->dy[part] * s;
                k.rotation = poses[i]->angle[part];
                keys.push_back(k);
            }
            a.addTrack(figurePartName(part), keys);
        }
    }
    a.save(p);
}

CanvasPtr glow(const Rgb& colour, int size) {
    auto c = std::make_unique<Canvas>(size, size);
    // Runs from near white at the centre through the colour at 35% of the radius to nothing at the
    // rim. Past the rim cairo repeats the last stop, so the corners stay clear.
    cairo_pattern_t* g = cairo_pattern_create_radial(size / 2.0, size / 2.0, 0, size / 2.0, size / 2.0, size / 2.0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 0.35, colour.r, colour.g, colour.b, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(c->cr(), g);
    cairo_paint(c->cr());
    // Drops the creator's reference; the context holds its own to the source.
    cairo_pattern_destroy(g);
    return c;
}

// The effect of a skill: its icon's symbol over a glow, swelling and fading on the target.
void skillArmature(Package& p, const SkillArt& skill) {
    Armature a(skill.armature, 160, 160);
    const Rgb colour = rgbHex(skillColour(skill.number));
    a.addBone("glow", "", 80, 70, 1, glow(colour, 160), 0.5, 0.5);
    a.addBone("symbol", "", 80, 70, 2, drawSkillSymbol(skill.number, 96), 0.5, 0.5);
    a.addMovement("play", 24, false);
    a.addTrack("glow", {{0, 0, 0, 0, 0.3, 0.3, 0}, {6, 0, 0, 0, 1.1, 1.1, 255}, {24, 0, 0, 0, 1.5, 1.5, 0}});
    // The symbol turns upright as it appears, then drifts up by 10, 20 and 30 points. Both tracks
    // end clear at frame 24, the movement's length.
    a.addTrack("symbol", {{0, 0, 0, -30, 0.4, 0.4, 0}, {6, 0, 10, 0, 1.0, 1.0, 255},
                          {16, 0, 20, 10, 1.0, 1.0, 230}, {24, 0, 30, 20, 1.2, 1.2, 0}});
    a.save(p);
}

CanvasPtr banner(const std::string& text, const Rgb& colour) {
    auto c = std::make_unique<Canvas>(520, 140);
    cairo_t* cr = c->cr();
    roundedRect(cr, 20, 30, 480, 80, 24);
    fillGradient(cr, 30, 110, colour.scaled(0.6), colour.scaled(0.3));
    setColour(cr, colour.scaled(1.3));
    cairo_set_line_width(cr, 5);
    // Strokes the path left by roundedRect, so fillGradient must not clear it.
    cairo_stroke(cr);
    // The middle of the plate: 20 + 480 / 2 = 260 and 30 + 80 / 2 = 70.
    label(cr, text, 260, 70, 64, colour.scaled(1.6));
    return c;
}

void bannerArmature(Package& p, const std::string& name, const std::string& text, const Rgb& colour,
                    bool stars) {
    Armature a(name, 520, 220);
    a.addBone("light", "", 260, 110, 0, glow(colour, 420), 0.5, 0.5);
    a.addBone("banner", "", 260, 110, 2, banner(text, colour), 0.5, 0.5);
    if (stars) {
        for (int i = 0; i < 3; ++i) {
            auto star = std::make_unique<Canvas>(64, 64);
            // Qualified because the local variable star hides the function of that name.
            assetgen::star(star->cr(), 32, 34, 30, 13, 5);
            fillGradient(star->cr(), 0, 64, rgbHex(0xFFF08A), rgbHex(0xE0A000));
            // The stars stand at x 160, 260 and 360, the middle one 10 points lower, and in front
            // of the banner by their z.
            a.addBone("star" + std::to_string(i + 1), "", 160 + i * 100, 185 - (i == 1 ? 10 : 0), 3,
                      std::move(star), 0.5, 0.5);
        }
    }
    a.addMovement("play", 40, false);
    a.addTrack("light", {{0, 0, 0, 0, 0.2, 0.2, 0}, {10, 0, 0, 0, 1, 1, 200}, {30, 0, 0, 40, 1.1, 1.1, 200},
                         {40, 0, 0, 60, 1.2, 1.2, 0}});
    // Shrinks from three times its size to land at frame 8, holds until 32, then fades out.
    a.addTrack("banner", {{0, 0, 0, 0, 3, 3, 0}, {8, 0, 0, 0, 1, 1, 255}, {32, 0, 0, 0, 1, 1, 255},
                          {40, 0, 0, 0, 1.1, 1.1, 0}});
    if (stars) {
        for (int i = 0; i < 3; ++i) {
            // The first star starts as the banner lands and the others follow 4 frames apart: 8,
            // 12 and 16. The last one peaks at 20 and settles at 23. Alpha stays 0 up to the
            // start, so the early growth is not seen.
            const int at = 8 + i * 4;
            a.addTrack("star" + std::to_string(i + 1), {{0, 0, 0, 0, 0, 0, 0}, {at, 0, 0, 0, 0.1, 0.1, 0},
                                                        {at + 4, 0, 0, 20, 1.3, 1.3, 255},
                                                        {at + 7, 0, 0, 0, 1, 1, 255}, {40, 0, 0, 0, 1, 1, 0}});
        }
    }
    a.save(p);
}

// The fallen castle: its ruin sinks in a cloud of dust.
void castleDestroyed(Package& p) {
    Armature a("battle_castle_destroyed", 200, 260);
    auto ruin = std::make_unique<Canvas>(200, 140);
    cairo_t* cr = ruin->cr();
    const Rgb stone = rgbHex(0x8A8A82);
    cairo_move_to(cr, 0, 140);
    const double tops[] = {60, 30, 70, 20, 80, 45, 90, 35, 65};
    // Nine points 25 apart span the full width, 0 to 200, as a jagged top edge.
    for (int i = 0; i < 9; ++i) cairo_line_to(cr, i * 25, tops[i]);
    cairo_line_to(cr, 200, 140);
    cairo_close_path(cr);
    fillGradient(cr, 20, 140, stone.scaled(1.1), stone.scaled(0.5));
    // Anchored at its bottom edge, so the vertical squash in its track keeps the foot in place.
    a.addBone("ruin", "", 100, 0, 1, std::move(ruin), 0.5, 0.0);
    a.addBone("dust", "", 100, 60, 2, drawAnimationFrame("battle_bomb", 3, 6), 0.5, 0.5);
    a.addMovement("play", 36, false);
    // Comes down 60 points and settles by frame 12, then stays fully visible to the end while the
    // dust clears.
    a.addTrack("ruin", {{0, 0, 60, 0, 1, 1.4, 255}, {12, 0, 0, 0, 1, 1, 255}, {36, 0, 0, 0, 1, 1, 255}});
    a.addTrack("dust", {{0, 0, 0, 0, 0.5, 0.5, 255}, {16, 0, 30, 0, 2.4, 1.8, 200}, {36, 0, 50, 0, 3, 2.2, 0}});
    a.save(p);
}

}  // namespace

void drawArmatures(Package& p, const ContentTables& tables) {
    for (const HeroArt& hero : tables.heroes) heroArmature(p, hero);
    for (const SkillArt& skill : tables.skills) skillArmature(p, skill);
    // The first text names the folder and files, the second is painted on the banner.
    bannerArmature(p, "battle_start", "FIGHT!", rgbHex(0xFF8A3D), false);
    bannerArmature(p, "battle_victory", "VICTORY", rgbHex(0xFFD54F), true);
    bannerArmature(p, "battle_defeat", "DEFEAT", rgbHex(0x9AA0A6), false);
    castleDestroyed(p);
}

}  // namespace assetgen
