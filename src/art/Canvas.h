#pragma once

#include <cairo.h>

#include <numbers>

#include "art/Image.h"

namespace art {

constexpr double kPi = std::numbers::pi;

// A cairo image surface with its drawing context, owned together. Everything here draws through one.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return _cr; }
    cairo_surface_t* surface() const { return _surface; }
    int width() const { return _width; }
    int height() const { return _height; }

    // Copies the pixels out as straight-alpha RGBA.
    Image ToImage();

  private:
    int _width;
    int _height;
    cairo_surface_t* _surface;
    cairo_t* _cr;
};

// Small drawing helpers shared by the picture makers.
void SetColor(cairo_t* cr, Argb color);
void SetColor(cairo_t* cr, Argb color, double alphaScale);
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
// Adds a colour stop (alpha included) to a gradient.
void AddColorStop(cairo_pattern_t* pattern, double at, Argb color);
// Linear blend of two colours, t = 0 gives a.
Argb Mix(Argb a, Argb b, double t);
// Fills the text's outline centred on (cx, cy) with the font's glyphs at the given pixel height of
// a capital letter; xScale narrows it (used for "10").
void CenteredText(cairo_t* cr, const char* text, double cx, double cy, double capHeight, bool bold,
                  double xScale = 1.0, bool serif = false);

// Composites a picture onto the canvas with its top-left corner at (x, y).
void PaintImage(cairo_t* cr, const Image& image, double x, double y);

// The card outline every card-sized picture shares: the margin left for the shadow and the corner
// radius, as fractions of the width.
struct CardOutline {
    double x, y, w, h, radius;
};
CardOutline CardOutlineFor(int widthPx, int heightPx);
// A soft drop shadow under a card outline, made of a few widening translucent rounded rectangles.
void DrawSoftShadow(cairo_t* cr, const CardOutline& o, double strength = 1.0);
// The blank face every drawn card shares: the outline filled with `face` and edged in `edge`, the edge
// `edgeWidth` pixels wide (0: in proportion to the card's width). No shadow.
struct BlankCardStyle {
    Argb face = 0xFFFFFFFF;
    Argb edge = 0xFFB0B4BA;
    double edgeWidth = 0;
};
void DrawBlankCard(cairo_t* cr, const CardOutline& o, const BlankCardStyle& style = {});

}  // namespace art
