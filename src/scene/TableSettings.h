#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "table/TableParameters.h"

// Every scene input of the card table: the tuning records and the table's layout in world units of the
// table camera. Positions are local to the table root (the game controller's object, under which the
// whole table hangs): the seven columns span 5.48 units, the top row lies 4.22 units above the root at
// its upper edge. The main scene's camera and pivots (SceneLayout) are chosen around these numbers.
struct TableSettings {
    CardParameters cardParams;
    GameParameters gameParams;
    TableauParameters tableauParams;

    // Card template.
    engine::Vec2 cardSize{0.74f, 1.04f};
    engine::Vec2 cardTriggerSize{0.74f, 1.04f};

    // Layout.
    float cameraOrthographicSize = 5;
    float columnSpacing = 0.79f;               // centre to centre
    float columnsY = 2.45f;                    // where the first card of a column lies
    float topRowY = 3.7f;                      // foundations, waste and stock
    float wasteFan = 0.28f;                    // horizontal gap between the three waste slots
    engine::Vec3 cardSpawnPosition{0, 12, 0};  // idle cards wait here, above the visible table
    // What the table camera clears to, under the felt: the felt's own green.
    engine::Color backgroundColor = engine::Color::Hex(0x2e7d46);
    // A felt sprite under the table, moving with it. The main scene draws its felt as a full-screen
    // background image instead and switches this off.
    bool worldFelt = true;
    engine::Vec2 tableBackgroundSize{24, 24};

    // Stock draw animation.
    float stockDelayInterval = 0.05f;
    float stockRotationDelay = 0.05f;
    float stockTweenDuration = 0.25f;
    engine::Ease stockTweenEase = engine::Ease::OutQuad;
    engine::Vec2 stockCardTweenDuration{0.1f, 0.15f};

    // The sparkles a good move throws (one burst of the particle effect).
    struct GoodMoveBurst {
        int count = 12;
        float coneDegrees = 360;
        float minSpeed = 0.5f;  // world units per second
        float maxSpeed = 1.5f;
        engine::Vec2 gravity{0, -2};
        float lifetime = 0.5f;  // seconds
        engine::Vec2 particleSize{0.08f, 0.08f};
    } goodMoveBurst;

    bool isDebug = false;

    float ColumnX(int index) const { return (static_cast<float>(index) - 3.0f) * columnSpacing; }
    engine::Vec3 ColumnPosition(int index) const { return {ColumnX(index), columnsY, 0}; }
    // Foundations above columns 0..3, the stock above column 6, the waste fanned from column 4.
    engine::Vec3 FoundationPosition(int index) const { return {ColumnX(index), topRowY, 0}; }
    engine::Vec3 StockPosition() const { return {ColumnX(6), topRowY, 0}; }
    engine::Vec3 WasteSlotPosition(int slot) const {
        return {ColumnX(4) + wasteFan * static_cast<float>(slot), topRowY, 0};
    }
};

// The values this game ships with (the records' own defaults plus the scene's choices).
TableSettings MakeTableSettings();
