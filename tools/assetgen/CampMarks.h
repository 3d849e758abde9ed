#pragma once
#include <cairo.h>

#include "Paint.h"

namespace assetgen {

// The two camps' colours: blue for the player's side, orange for the enemy's. The pair stays
// apart for red-green colour-blind eyes, and every mark also differs in shape: a square flag with
// a round emblem against a triangular pennant with a diamond.
Rgb campColour(bool playerA);

// A camp's banner on a pole: the pole rises from (0, 0) to (0, -height), the cloth flies towards
// negative x. Drawn in figure units, y down.
void campBanner(cairo_t* cr, bool playerA, double height, double clothWidth);

}  // namespace assetgen
