#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Body2D;
}
struct CoinParameters;

// One pooled coin of the coin effects. Its body is simulated only while it pops.
class Coin : public engine::Component {
  public:
    engine::Body2D* coinRB = nullptr;
    const CoinParameters* parameters = nullptr;

    // Physics on or off, at `pos`, at rest, unrotated.
    void EnableCoin(bool isEnabled, engine::Vec3 pos);
    // Nothing unless `animate`. Otherwise stops the coin's tweens, shows it at coinScale and spins it
    // `loops` times; after the last spin onComplete runs (if any) and the coin shrinks to nothing.
    void Animate(bool animate, std::function<void()> onComplete);

    void OnCreate() override;
};
