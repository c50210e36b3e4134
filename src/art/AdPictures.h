#pragma once

#include "art/Image.h"

// The pictures of the desktop ad network's house ads: adverts for two made-up games of our own, a
// banner strip and the close button.
namespace art {

enum class HouseAd {
    LanternIsles,  // an island-hopping puzzle game at night: the interstitial's advert
    GemGrotto,     // a gem-matching cave game: the rewarded video's advert
};

// The advert's key art (no text beyond the game's title), at any size.
Image HouseAdPicture(HouseAd ad, int widthPx, int heightPx);
// A banner strip: a small game icon, the title and a "PLAY" button, at any size.
Image HouseAdBanner(int widthPx, int heightPx);
// A round dark button with a white cross.
Image AdCloseButton(int sizePx);

}  // namespace art
