#pragma once

#include "art/Image.h"

// The award's own pictures, drawn once when the scene is built.
namespace AwardPictures {

// Soft golden light rays around a bright centre on a transparent square, for behind the panel.
art::Image Rays(int sizePx = 512, int rayCount = 16);

// A banner for the title: a red band with a gold edge and folded tails at both ends.
art::Image Ribbon(int widthPx = 720, int heightPx = 150);

}  // namespace AwardPictures
