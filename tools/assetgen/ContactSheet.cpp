/*
 * Puts the generated art on a few large PNG pages for a person to look through. writeContactSheets
 * makes hero pages, one page of icons and a mock battle, in that order, and stops at the first
 * that cannot be saved. The pages call the same drawing functions for icons, figures, field and
 * castle that other code can use, and show each movement by the single pose strongestPose picks.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "BattlePictures.h"
#include "Canvas.h"
#include "HeroFigure.h"
#include "IconPictures.h"
#include "Movements.h"
#include "Paint.h"

namespace assetgen {

namespace {

// Side of one square cell on the hero pages, in pixels.
const int kCell = 150;

void paintCanvas(cairo_t* cr, const Canvas& c, double x, double y, double size) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Each axis has its own factor, so a picture that is not square is stretched to fill the
    // square.
    cairo_scale(cr, size / c.width(), size / c.height());
    cairo_set_source_surface(cr, c.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The key pose that differs most from standing, to show the movement in one picture.
const Pose& strongestPose(const Movement& m) {
    // The movement needs at least one key. The result refers into m, so the caller must keep the
    // movement alive while it uses the pose.
    const Pose* best = &m.keys.front().pose;
    double bestScore = -1;
    for (const KeyPose& key : m.keys) {
        double score = std::abs(key.pose.lean) * 2 + key.pose.lift;
        for (double a : key.pose.angle) score += std::abs(a);
        if (key.pose.alpha < 0.5) score = -1;  // a faded-out pose shows nothing
        // Being strict, this keeps the earliest of equal poses. A faded pose scores -1 and cannot
        // beat the starting -1, so when all are faded the first key is returned.
        if (score > bestScore) {
            bestScore = score;
            best = &key.pose;
        }
    }
    return *best;
}

void smallText(cairo_t* cr, const std::string& text, double x, double y) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
    // Cairo takes y as the baseline, so the letters stand above it.
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

bool heroSheet(const std::string& path, const std::vector<HeroArt>& heroes) {
    const int columns = 7;  // icon and six movements
    // The extra 140 pixels on the left hold the hero's name and number. Eight heroes make a page
    // of 1190 by 1200.
    Canvas sheet(columns * kCell + 140, static_cast<int>(heroes.size()) * kCell);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.16, 0.2, 0.16);
    cairo_paint(cr);
    int row = 0;
    for (const HeroArt& hero : heroes) {
        const double y = row * kCell;
        smallText(cr, hero.flag, 6, y + 20);
        smallText(cr, std::to_string(hero.id) + (hero.melee ? " melee" : " ranged"), 6, y + 38);
        paintCanvas(cr, *drawHeroIcon(hero, 128), 140, y + 11, 128);
        const HeroLook look = heroLook(hero);
        int column = 1;
        // The loop keeps the returned movements alive until it ends, so the pose reference below
        // stays valid.
        for (const Movement& m : heroMovements(look)) {
            const Pose& pose = strongestPose(m);
            cairo_save(cr);
            // Moves the figure's origin to the middle of the cell, 14 pixels above its lower edge.
            cairo_translate(cr, 140 + column * kCell + kCell / 2.0, y + kCell - 14);
            drawFigure(cr, look, pose);
            cairo_restore(cr);
            smallText(cr, m.name, 140 + column * kCell + 6, y + 16);
            ++column;
        }
        ++row;
    }
    return sheet.savePng(path);
}

bool iconSheet(const std::string& path, const ContentTables& tables) {
    const int perRow = 10;
    const int count = static_cast<int>(tables.heroes.size() + tables.skills.size() + tables.items.size());
    // Rounds up so that a part-filled last row still gets room: 23 pictures need (23 + 9) / 10 = 3
    // rows.
    const int rows = (count + perRow - 1) / perRow;
    Canvas sheet(perRow * 110, rows * 110);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_paint(cr);
    int i = 0;
    auto put = [&](const Canvas& c) {
        // A 96 pixel picture in a 110 pixel cell leaves 7 on each side. Picture 23 goes to column
        // 3, row 2, at (337, 227).
        paintCanvas(cr, c, (i % perRow) * 110 + 7, (i / perRow) * 110 + 7, 96);
        ++i;
    };
    for (const HeroArt& hero : tables.heroes) put(*drawHeroIcon(hero, 128));
    for (const SkillArt& skill : tables.skills) put(*drawSkillIcon(skill.number, 96));
    for (int id : tables.items) put(*drawItemIcon(id, 96));
    return sheet.savePng(path);
}

// A battle as a player would see it: both castles, two armies meeting on the lane.
bool battlePreview(const std::string& path, const ContentTables& tables) {
    Canvas view(1280, 720);
    cairo_t* cr = view.cr();
    auto field = drawBattleBackground();
    cairo_set_source_surface(cr, field->surface(), 0, 0);
    cairo_paint(cr);
    auto castle = drawCastle();
    cairo_save(cr);
    // Puts the castle's point (100, 230) at (166, 360), on the middle line of the lane.
    cairo_translate(cr, 166 - 100, 360 - 230);
    cairo_set_source_surface(cr, castle->surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_save(cr);
    // The flip below turns x into 1310 - x, so the castle's x of 100 lands at 1210, which is 70
    // from the right edge.
    cairo_translate(cr, 1280 - 70 + 100, 360 - 230);
    cairo_scale(cr, -1, 1);
    cairo_set_source_surface(cr, castle->surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    const size_t n = tables.heroes.size();
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 6; ++i) {
            // Steps through the table so that the two sides start at different places. The
            // remainder needs at least one hero; with 20, side 1 and i 5 give 36 % 20 = 16.
            const HeroArt& hero = tables.heroes[(side * 11 + i * 5) % n];
            const HeroLook look = heroLook(hero);
            const auto moves = heroMovements(look);
            // Figures 0 and 3 show the third movement and the others the second, so each hero must
            // have at least three.
            const Pose& pose = strongestPose(moves[static_cast<size_t>(i % 3 == 0 ? 2 : 1)]);
            // Each side forms three ranks of two, 70 pixels apart: x 420, 490, 560 on the left and
            // 860, 790, 720 on the right. Both fronts thus face the middle.
            const double x = side == 0 ? 420 + (i / 2) * 70 : 860 - (i / 2) * 70;
            const double y = 300 + (i % 2) * 60 + (i / 2) * 12;
            cairo_save(cr);
            cairo_translate(cr, x, y + 60);
            // Figures on the right are mirrored about their own origin, so their position does not
            // move.
            if (side == 1) cairo_scale(cr, -1, 1);
            drawFigure(cr, look, pose);
            cairo_restore(cr);
        }
    }
    return view.savePng(path);
}

}  // namespace

bool writeContactSheets(const std::string& dir, const ContentTables& tables) {
    // Eight heroes to a page keeps each page small enough to look at.
    const size_t perPage = 8;
    // The last page takes what is left: 20 heroes give heroes1.png and heroes2.png with eight each
    // and heroes3.png with four.
    for (size_t first = 0; first < tables.heroes.size(); first += perPage) {
        const auto begin = tables.heroes.begin() + static_cast<long>(first);
        const auto end = tables.heroes.begin() + static_cast<long>(std::min(first + perPage, tables.heroes.size()));
        const std::string name = dir + "/heroes" + std::to_string(first / perPage + 1) + ".png";
        if (!heroSheet(name, std::vector<HeroArt>(begin, end))) return false;
    }
    return iconSheet(dir + "/icons.png", tables) && battlePreview(dir + "/battle.png", tables);
}

}  // namespace assetgen
