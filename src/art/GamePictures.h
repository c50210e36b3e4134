#pragma once

#include <string>

#include "art/Image.h"

// The pictures of the more-games page: its menu icon, the tile of a game whose picture could not be
// had, the loading ring, and the artwork of the maker's other (made-up) games the development server
// hands out.
namespace art {

Image MoreGamesIcon(int sizePx = 96, Argb color = 0xFFFFFFFF);  // four rounded tiles in a square
Image MissingGamePicture(int sizePx = 256);                     // a grey tile with a broken frame
Image LoadingRing(int sizePx = 128, Argb color = 0xFFFFFFFF);   // three quarters of a ring

// Artwork of a made-up game: `style` 0..5 chooses the motif (suits, tiles, stars, waves, blocks,
// letters) and the colours; any size, so pictures of different shapes can be served.
Image GameArtwork(int style, int widthPx, int heightPx, const std::string& title);

}  // namespace art
