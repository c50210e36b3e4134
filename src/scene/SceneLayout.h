#pragma once

#include "engine/core/Math.h"

// The scene inputs of the viewport, the table's two spots and the main UI layer.
//
// The camera shows a fixed height in portrait and a fixed width in landscape (the viewport's rule), so
// the narrowest portrait screen (9:20) and the widest landscape one (20:9) decide the numbers. Over the
// table the main UI keeps a top bar (coins and menu, kTopBarShare of the screen height) and a bottom row
// of buttons (kBottomBarShare); the table stays between them on every shape, with kBarGap to spare.
// The table (TableSettings) is 5.48 units wide and reaches 4.22 units above its root; the tallest
// column (6 face-down cards under a run of 13) ends 4.72 units below the root in portrait and 1.95 in
// landscape, and a tablet lowers all of it by tabletOffset.
// - Portrait: 13 units high shows 5.85 units across at 9:20, 0.18 on either side of the columns. The
//   top bar ends 5.46 above the centre, the table's top edge at 5.22; the bottom row starts 5.2 below
//   the centre, the tallest column ends 3.72 below it (4.12 on a tablet).
// - Landscape: 18.5 units across shows 8.33 units high at 20:9: the top bar ends 3.5 above the centre
//   and the table's top edge is at 3.37; the bottom row starts 3.33 below it and the tallest column on
//   a tablet ends at 3.2 (2.8 on a phone). Screens closer to 4:3 only add room above and below.
struct SceneLayout {
    // Shares of the screen height the main UI covers at the top and at the bottom, and the least gap
    // (world units) between them and the table.
    static constexpr float kTopBarShare = 0.08f;
    static constexpr float kBottomBarShare = 0.10f;
    static constexpr float kBarGap = 0.1f;

    float portraitViewHeight = 13;     // world units the camera shows from top to bottom in portrait
    float landscapeViewWidth = 18.5f;  // world units it shows from side to side in landscape

    // Where the table root goes in each orientation (world units; the camera looks at the origin).
    engine::Vec3 portraitPivot{0, 1, 0};
    engine::Vec3 landscapePivot{0, -0.85f, 0};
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
