#pragma once

#include "art/Image.h"

// The pictures of the sign-in providers and of a guest, shown on the sign-in buttons and beside the
// player's name in the settings.
namespace art {

// The provider's white "f" on its blue rounded square.
Image FacebookMark(int sizePx = 128);
// An apple with a bite and a leaf, in `color`.
Image AppleMark(int sizePx = 128, Argb color = 0xFFFFFFFF);
// A grey round avatar with a head and shoulders.
Image GuestAvatar(int sizePx = 128);

}  // namespace art
