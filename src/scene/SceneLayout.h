#pragma once

#include "engine/core/Math.h"

// The scene inputs of the viewport, the table's two spots and the main UI layer.
//
// The camera shows a fixed height in portrait and a fixed width in landscape (the viewport's rule), so
// the narrowest portrait screen (9:20) and the widest landscape one (20:9) decide the numbers. The
// table (TableSettings) is 5.48 units wide and reaches 4.22 units above its root; the tallest column
// (6 face-down cards under a run of 13) ends 4.72 units below the root in portrait and 1.95 in
// landscape; once every card is open no column holds more than a run of 13, which ends 2.5 below the
// root in portrait and 0.66 in landscape. The UI over the table sits in the corners (coin counter and
// menu button at the top, hint and undo at the bottom right); the automatic-finish button shows only
// when every card is open, at the bottom centre under the columns in portrait and above hint and undo
// at the bottom right in landscape.
// - Portrait: 13 units high shows 5.85 units across at 9:20, 0.18 on either side of the columns. The
//   table's top edge lies 5.22 above the centre, below the coin counter and the menu button; the
//   tallest column ends 3.72 below the centre (4.12 on a tablet), above hint and undo, and the open
//   runs far above the automatic-finish button.
// - Landscape: 15.1 units across shows 6.8 units high at 20:9; the columns (36% of the width, in the
//   middle) stay clear of the corners on every shape, so the table may use the whole height: its top
//   edge lies 3.28 above the centre on a phone, 0.12 below the screen's edge, and the tallest column of
//   a tablet (0.4 lower) ends 0.11 above the bottom edge. Screens closer to 4:3 show more height.
//
// A desktop window can be longer than any phone (300 x 4000, 4000 x 300). Past 20:9 the view and every
// UI layer are laid out as at 20:9 across the short side and simply reach further along the long one,
// with the felt filling the rest: the whole table and every control stay on the screen.
struct SceneLayout {
    float portraitViewHeight = 13;     // world units the camera shows from top to bottom in portrait
    float landscapeViewWidth = 15.1f;  // world units it shows from side to side in landscape
    float widestAspect = 20.0f / 9;    // the longest shape laid out as such (long side over short side)

    // Where the table root goes in each orientation (world units; the camera looks at the origin).
    engine::Vec3 portraitPivot{0, 1, 0};
    engine::Vec3 landscapePivot{0, -0.94f, 0};
    float tabletOffset = 0.4f;  // how much lower the table sits on a tablet

    // The main UI layer: laid out for a 1080 x 1920 portrait screen; in portrait the scaler blends
    // width and height evenly, in landscape it follows the height (so a bar keeps its share of the
    // short side); tablets blend a quarter and use a landscape reference of their own.
    engine::Vec2 referenceResolution{1080, 1920};
    float portraitMatch = 0.5f;
    float landscapeMatch = 1;
    float tabletPortraitMatch = 0.25f;
    float tabletLandscapeMatch = 0.25f;
    engine::Vec2 tabletLandscapeResolution{1920, 1080};
    // Top inset of the safe-area rects in portrait when the screen has a notch (UI units): none, the
    // rects end at the safe area's edge.
    float safeAreaMoveAmount = 0;

    // The felt behind everything: a square picture, so that filling the height in portrait and the
    // width in landscape always covers the screen. The default wall's own size (ShopSkins), so that the
    // default wall put on at start is this very picture, made once with the scene.
    int backgroundPixels = 540;

    // The viewport's numbers for these view sizes: unitsSize is half the portrait height, the portrait
    // divisor 1 and the landscape divisor such that 2 * unitsSize / divisor is the landscape width.
    float UnitsSize() const { return portraitViewHeight / 2; }
    float PortraitScale() const { return 1; }
    float LandscapeScale() const { return portraitViewHeight / landscapeViewWidth; }
};
