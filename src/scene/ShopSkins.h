#pragma once

#include <memory>
#include <vector>

#include "economy/shop/WallSkin.h"
#include "table/DeckSkin.h"

namespace art {
class ArtLoader;
}

// The skins the shop sells: six decks and six table backgrounds, with their fixed identifiers, names,
// prices and previews. The two defaults (the classic deck, the green table) cost nothing. Previews are
// drawn small at start; a skin's full pictures are drawn when it is put on.
struct ShopSkinSet {
    std::vector<std::unique_ptr<DeckSkin>> decks;
    std::vector<std::unique_ptr<WallSkin>> walls;
    DeckSkin* defaultDeck = nullptr;
    WallSkin* defaultWall = nullptr;
};

// classicDeck: the pictures the table already has for the classic deck, shared instead of drawn twice.
// With a loader, the previews are made later and the decks and walls through its cache.
ShopSkinSet MakeShopSkins(const DeckSkin& classicDeck, art::ArtLoader* loader = nullptr);
