#pragma once

#include <string>

#include "engine/core/Component.h"

// Drawing layers of the table, resolved once from the names set in the scene. The ids are process-wide
// values, so every card, column and foundation reads the same ones.
class SpriteLayers : public engine::Component {
  public:
    std::string backgroundLayer = "Background";
    std::string cardLayer = "Cards";
    std::string cardOverlayLayer = "CardsOverlay";
    std::string menuLayer = "Menu";

    static inline int BackgroundLayer = 0;
    static inline int CardLayer = 0;
    static inline int CardOverlayLayer = 0;
    static inline int MenuOverlay = 0;

    // Registers the named layers (idempotent) and stores their ids; also done when created.
    void Resolve();
    void OnCreate() override { Resolve(); }
};

// Physics layers telling card input what a touched trigger area belongs to.
class GameLayers : public engine::Component {
  public:
    std::string cardLayerName = "Card";
    std::string foundationLayerName = "Foundation";
    std::string tableauLayerName = "Tableau";

    static inline int CardLayer = 0;
    static inline int FoundationLayer = 0;
    static inline int TableauLayer = 0;

    void Resolve();
    void OnCreate() override { Resolve(); }
};
