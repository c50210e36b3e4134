/*
 * Hands a skin's sprites to the table's images; a skin with a loader needs EnsureLoaded first.
 */
#include "economy/shop/WallChanger.h"

#include "economy/shop/WallSkin.h"
#include "engine/ui/Image.h"

void WallChanger::SetNewSkin(const WallSkin& wallSkin) {
    if (background)
        background->SetSprite(wallSkin.wallSprite);
    if (darkOverlay)
        darkOverlay->SetSprite(wallSkin.darkOverlay);
}
