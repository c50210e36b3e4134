#pragma once

#include "engine/core/Component.h"

class Card;

// A development aid: Z turns the card face up with animation and without sound, X turns it face down.
// Nothing in the game depends on it.
class TestController : public engine::Component {
  public:
    Card* card = nullptr;
    void OnUpdate() override;
};
