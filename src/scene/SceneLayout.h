#pragma once

#include "engine/core/Math.h"

// The scene inputs of the viewport, the table's two spots and the main UI layer.
//
// The camera shows a fixed height in portrait and a fixed width in landscape (the viewport's rule), so
// the narrowest portrait screen (9:20) and the widest landscape one (20:9) decide the numbers. The
// table (TableSettings) is 5.48 units wide and reaches 4.22 units above its root; the tallest column
// (6 face-down cards under a run of 13) ends 4.72 units below the root in portrait and 1.95 in
// landscape. Once every card is open no column holds more than a run of 13, which ends 2.5 below the
// root in portrait and 0.66 in landscape; only then does the automatic-finish button show, at the
// bottom centre of the screen, over the middle columns. The other UI over the table sits in the
// corners: coin counter and menu button at the top, hint and undo at the bottom right.
// - Portrait: 13 units high shows 5.85 units across at 9:20, 0.18 on either side of the columns. The
//   table's top edge lies 5.22 above the centre, below the coin counter and the menu button (at least
//   0.14 between them, on a 4:3 tablet); the tallest column ends 3.72 below the centre, above hint
//   and undo, and the open runs far above the automatic-finish button.
// - Landscape: 18.2 units across shows 8.19 units high at 20:9. The columns stay clear of the corners
//   on every shape, so the table may reach up to the screen's edge: its top edge lies 3.98 above the
//   centre, 0.12 below the edge. What bounds it is the automatic-finish button, whose top lies 1.0
//   below the centre at 20:9: an open run of 13 ends 0.9 below the centre, 0.1 above the button, and
//   the tallest column 2.19 below it, 1.9 above the bottom edge. Screens closer to 4:3 show more
//   height and lower the button further.
// - A tablet puts the table on the same spots as a phone: its larger corner buttons stay beside the
//   table in landscape and above and below it in portrait, and any offset would push the landscape
//   runs under the automatic-finish button (every 0.1 of it costs 0.35 units of landscape width).
struct SceneLayout {
    float portraitViewHeight = 13;     // world units the camera shows from top to bottom in portrait
    float landscapeViewWidth = 18.2f;  // world units it shows from side to side in landscape

    // Where the table root goes in each orientation (world units; the camera looks at the origin).
    engine::Vec3 portraitPivot{0, 1, 0};
    engine::Vec3 landscapePivot{0, -0.24f, 0};
    float tabletOffset = 0;  // how much lower the table sits on a tablet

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
    // width in landscape always covers the screen.
    int backgroundPixels = 512;

    // The viewport's numbers for these view sizes: unitsSize is half the portrait height, the portrait
    // divisor 1 and the landscape divisor such that 2 * unitsSize / divisor is the landscape width.
    float UnitsSize() const { return portraitViewHeight / 2; }
    float PortraitScale() const { return 1; }
    float LandscapeScale() const { return portraitViewHeight / landscapeViewWidth; }
};
