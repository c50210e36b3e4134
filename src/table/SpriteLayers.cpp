/*
 * Turns the layer names two components hold into ids and keeps them in static members, which read
 * 0 until Resolve has run.
 */
#include "table/SpriteLayers.h"
#include "engine/core/Scene.h"

#include "engine/physics/PhysicsLayers.h"
#include "engine/render/SortingLayers.h"

void SpriteLayers::Resolve() {
    BackgroundLayer = engine::SortingLayers::Register(backgroundLayer);
    CardLayer = engine::SortingLayers::Register(cardLayer);
    CardOverlayLayer = engine::SortingLayers::Register(cardOverlayLayer);
    MenuOverlay = engine::SortingLayers::Register(menuLayer);
}

// These ids come from the physics registry, separate from the drawing layers' one.
void GameLayers::Resolve() {
    CardLayer = engine::PhysicsLayers::Register(cardLayerName);
    FoundationLayer = engine::PhysicsLayers::Register(foundationLayerName);
    TableauLayer = engine::PhysicsLayers::Register(tableauLayerName);
}
