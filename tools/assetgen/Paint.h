#pragma once
#include <cairo.h>

#include <string>

namespace assetgen {

struct Rgb {
    double r, g, b;
    Rgb scaled(double f) const;   // darker below 1, lighter above (towards white)
    Rgb mixed(const Rgb& o, double t) const;
};

Rgb rgbHex(unsigned hex);

// Colour of a hero quality (title 1 white, 2 green, 3 blue, 4 purple).
Rgb titleColour(int title);

void setColour(cairo_t* cr, const Rgb& c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// A vertical gradient fill of the current path, light at the top.
void fillGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom);

// A raised plate: gradient face, dark rim, soft top shine.
void plate(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgb& face);

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points);
void coin(cairo_t* cr, double cx, double cy, double r);
void gem(cairo_t* cr, double cx, double cy, double r, const Rgb& colour);
void key(cairo_t* cr, double cx, double cy, double size, const Rgb& colour);
void padlock(cairo_t* cr, double cx, double cy, double size, bool open);
void arrow(cairo_t* cr, double cx, double cy, double size, const Rgb& colour);

// Text centred on (cx, cy) in DejaVu Sans Bold, with a dark outline.
void label(cairo_t* cr, const std::string& text, double cx, double cy, double size,
           const Rgb& colour);

}  // namespace assetgen
