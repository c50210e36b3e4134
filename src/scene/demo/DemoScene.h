#pragma once

#include "engine/app/GameHooks.h"

// A small test scene the program shows until the card table exists: coloured squares that can be
// dragged, and a button that changes a text. Its state adds the squares' positions and the text.
namespace demo {

engine::GameHooks DemoHooks();

}  // namespace demo
