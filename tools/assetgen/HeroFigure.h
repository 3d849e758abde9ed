#pragma once
#include <cairo.h>

#include <array>
#include <string>

#include "ContentTables.h"
#include "Paint.h"

namespace assetgen {

// How one hero kind looks: colours from its quality, gear and weapon from its kind, so that two
// heroes of one quality still differ at a glance.
struct HeroLook {
    Rgb cloth;    // quality colour
    Rgb accent;   // the kind's own colour
    Rgb skin;
    int headgear = 0;   // 0 hood, 1 helmet, 2 horned helmet, 3 crown, 4 pointed hat, 5 bandana,
                        // 6 feathered cap, 7 skull mask
    int weapon = 0;     // 0 sword, 1 axe, 2 hammer, 3 spear, 4 bow, 5 staff, 6 flask, 7 orb
    bool bulky = false;
    double scale = 1.0;  // figure height / 100
};

HeroLook heroLook(const HeroArt& hero);

// The figure's parts, each drawn around its own joint; the order is the drawing order.
enum FigurePart { kLegBack, kArmBack, kBody, kLegFront, kHead, kArmFront, kPartCount };
const char* figurePartName(int part);

// Joint of a part on the figure in its rest pose (y down, feet on 0, unit height 100).
struct Joint { double x, y; };
Joint partJoint(int part);
// Box around the joint that holds the whole part picture (unit height 100).
struct PartBox { double left, top, width, height; };
PartBox partBox(int part);

void drawPart(cairo_t* cr, const HeroLook& look, int part);

// A pose: rotation of each part about its joint (degrees), plus the figure's lean and lift.
struct Pose {
    std::array<double, kPartCount> angle{};
    std::array<double, kPartCount> dx{};
    std::array<double, kPartCount> dy{};
    double lean = 0;  // whole figure, degrees, about the feet
    double lift = 0;  // whole figure upwards
    double alpha = 1;
};

void drawFigure(cairo_t* cr, const HeroLook& look, const Pose& pose);

}  // namespace assetgen
