#pragma once

#include "engine/core/Math.h"

// The scene inputs of the viewport, the table's two spots and the main UI layer.
//
// The camera shows a fixed height in portrait and a fixed width in landscape (the viewport's rule), so
// the narrowest portrait screen (9:20) and the widest landscape one (20:9) decide the numbers. The
// table (TableSettings) is 5.48 units wide; with a column of 6 face-down cards under a run of 13 it is
// 9.04 units tall in portrait and 6.82 in landscape, and a tablet lowers it by tabletOffset more.
// - Portrait: 13 units high shows 5.85 units across at 9:20, leaving 0.18 on either side of the
//   columns. The table's top edge sits 1.3 units below the screen's top (room for a top bar); the long
//   column ends 2.26 units above the bottom (1.86 on a tablet).
// - Landscape: 17 units across shows 7.65 units high at 20:9: 0.2 above the top row and, for the long
//   column on a tablet, 0.2 below it. On 4:3 the same table has 2.7 units free above and below.
struct SceneLayout {
    float portraitViewHeight = 13;  // world units the camera shows from top to bottom in portrait
    float landscapeViewWidth = 17;  // world units it shows from side to side in landscape

    // Where the table root goes in each orientation (world units; the camera looks at the origin).
    engine::Vec3 portraitPivot{0, 0.98f, 0};
    engine::Vec3 landscapePivot{0, -0.6f, 0};
    float tabletOffset = 0.4f;  // the table sits this much lower on a tablet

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
