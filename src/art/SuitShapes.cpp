/*
 * Provides the four suit symbols as Cairo paths. The tracers draw each one once at unit size,
 * SuitPathCache keeps the copies for the life of the program, and AppendSuitPath replays a copy
 * under a translation and scale. FillSuit adds the ink colour on top of that, while other drawing
 * code can append the path and choose its own paint.
 */
#include "art/SuitShapes.h"

#include <array>
#include <cmath>

#include "art/Canvas.h"

namespace art {
namespace {

// Each shape sits in a box one unit tall centred on the origin (y down), traced clockwise so that
// overlapping parts of the club add up under the winding rule.
void TraceHeart(cairo_t* cr) {
    cairo_move_to(cr, 0, 0.47);
    cairo_curve_to(cr, -0.14, 0.30, -0.52, 0.08, -0.52, -0.19);
    cairo_curve_to(cr, -0.52, -0.40, -0.37, -0.50, -0.26, -0.50);
    // The two lobes meet in a notch at (0, -0.31); the right half mirrors the left.
    cairo_curve_to(cr, -0.13, -0.50, -0.04, -0.43, 0, -0.31);
    cairo_curve_to(cr, 0.04, -0.43, 0.13, -0.50, 0.26, -0.50);
    cairo_curve_to(cr, 0.37, -0.50, 0.52, -0.40, 0.52, -0.19);
    cairo_curve_to(cr, 0.52, 0.08, 0.14, 0.30, 0, 0.47);
    cairo_close_path(cr);
}

void TraceDiamond(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.11, -0.31, 0.24, -0.15, 0.39, 0);
    cairo_curve_to(cr, 0.24, 0.15, 0.11, 0.31, 0, 0.5);
    cairo_curve_to(cr, -0.11, 0.31, -0.24, 0.15, -0.39, 0);
    cairo_curve_to(cr, -0.24, -0.15, -0.11, -0.31, 0, -0.5);
    cairo_close_path(cr);
}

void TraceSpade(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.10, -0.33, 0.50, -0.14, 0.50, 0.10);
    cairo_curve_to(cr, 0.50, 0.30, 0.37, 0.38, 0.26, 0.38);
    cairo_curve_to(cr, 0.15, 0.38, 0.07, 0.33, 0.03, 0.25);
    cairo_curve_to(cr, 0.05, 0.37, 0.10, 0.45, 0.19, 0.50);
    cairo_line_to(cr, -0.19, 0.50);
    cairo_curve_to(cr, -0.10, 0.45, -0.05, 0.37, -0.03, 0.25);
    cairo_curve_to(cr, -0.07, 0.33, -0.15, 0.38, -0.26, 0.38);
    cairo_curve_to(cr, -0.37, 0.38, -0.50, 0.30, -0.50, 0.10);
    cairo_curve_to(cr, -0.50, -0.14, -0.10, -0.33, 0, -0.5);
    cairo_close_path(cr);
}

void TraceClub(cairo_t* cr) {
    const double r = 0.215;
    // Without a new sub-path, cairo_arc would draw a straight line from the previous circle to the
    // start of this one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.27, r, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.255, 0.09, r, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.255, 0.09, r, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // The lobes don't touch: their centres are at least 0.44 apart and two radii make 0.43. This
    // small disc overlaps all three and joins them.
    cairo_arc(cr, 0, 0.02, 0.14, 0, 2 * kPi);
    cairo_close_path(cr);
    // Stem, flaring to its foot.
    cairo_move_to(cr, 0.035, 0.05);
    // Runs down the right side and up the left, the same direction as the circles. Opposite
    // directions would cancel where the parts overlap and leave holes.
    cairo_curve_to(cr, 0.05, 0.30, 0.10, 0.44, 0.19, 0.50);
    cairo_line_to(cr, -0.19, 0.50);
    cairo_curve_to(cr, -0.10, 0.44, -0.05, 0.30, -0.035, 0.05);
    cairo_close_path(cr);
}

class SuitPathCache {
  public:
    SuitPathCache() {
        // Only a context is needed to record paths; nothing is painted, so one pixel is enough.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* cr = cairo_create(surface);
        // Get() indexes by the Suit value, so this order must match the enum.
        void (*tracers[4])(cairo_t*) = {TraceSpade, TraceHeart, TraceDiamond, TraceClub};
        for (int i = 0; i < 4; ++i) {
            cairo_new_path(cr);
            tracers[i](cr);
            // cairo_copy_path gives the caller ownership, and the destructor frees these copies.
            _paths[static_cast<std::size_t>(i)] = cairo_copy_path(cr);
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    ~SuitPathCache() {
        for (cairo_path_t* p : _paths)
            cairo_path_destroy(p);
    }
    // A copied cache would free the same paths twice.
    SuitPathCache(const SuitPathCache&) = delete;
    SuitPathCache& operator=(const SuitPathCache&) = delete;

    // The pointer stays owned by the cache. The suit isn't range-checked here, so callers must
    // pass one of the four.
    const cairo_path_t* Get(Suit suit) const { return _paths[static_cast<std::size_t>(suit)]; }

  private:
    std::array<cairo_path_t*, 4> _paths{};
};

const SuitPathCache& Cache() {
    // Built on first use; C++ guarantees that a local static is initialized once even when threads
    // race here, and the cache is const afterwards.
    static const SuitPathCache cache;
    return cache;
}

}  // namespace

void AppendSuitPath(cairo_t* cr, Suit suit, double cx, double cy, double size, bool flipped) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A size of 100 puts y = -0.5 at 50 pixels above cy. The negative scale mirrors top to bottom,
    // which looks the same as a half turn because the shapes are symmetric left to right.
    cairo_scale(cr, size, flipped ? -size : size);
    cairo_append_path(cr, Cache().Get(suit));
    cairo_restore(cr);  // the path stays, in device space
}

void FillSuit(cairo_t* cr, Suit suit, double cx, double cy, double size, bool flipped) {
    // AppendSuitPath adds to whatever path is current, so leftovers must be cleared or they would
    // be filled too.
    cairo_new_path(cr);
    AppendSuitPath(cr, suit, cx, cy, size, flipped);
    SetColor(cr, IsRed(suit) ? kRedInk : kBlackInk);
    cairo_fill(cr);
}

// Twice the widest x of the traced curves: 0.39 for the diamond gives 0.78, 0.52 for the heart
// gives 1.04.
double SuitAspect(Suit suit) {
    switch (suit) {
        case Suit::Diamonds:
            return 0.78;
        case Suit::Hearts:
            return 1.04;
        default:
            return 1.0;
    }
}

}  // namespace art
