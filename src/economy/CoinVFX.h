#pragma once

#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "ui/helpers/ObjectPoolQueue.h"

class Coin;
class ViewportHandler;
namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// The two coin effects: the pop (a coin jumps up from the bottom of the screen under physics, spins and
// shrinks) and the splash (a burst of coins scatters from a point and flies along curves to the coin
// counter). Both take their coins from one pool that starts with 6 and grows by 5 when it runs dry.
class CoinVFX : public engine::Component {
  public:
    using CoinTemplate = ObjectPoolQueue<Coin>::Template;
    static constexpr int InitialPoolSize = 6;

    CoinTemplate coinTemplate;                    // dresses a fresh pool object as a coin
    engine::AudioClipRef coinSFX;                 // played per pop
    engine::SceneObject* target = nullptr;        // where splash coins fly (the coin counter)
    engine::SceneObject* coinStartPos = nullptr;  // where popped coins start
    engine::Vec2 forceVector;                     // mean push of a popped coin
    engine::Vec2 forceVectorOffesets;             // half-width of the random spread of that push, per axis
    engine::Vec2 animDurations;                   // x: time under physics; y: further time until recycled
    float pathDuration = 0.7f;                    // flight of a splash coin to the counter
    float animScale = 0.4f;                       // size a splash coin grows to in flight
    engine::Vec2 offsetCurve{5, 5};               // offset of the flight curve's control point
    engine::Vec2 offsetRndBounds{-1, 3};          // range of the random addition to that offset
    engine::Vec2 animRotationBounds{15, 50};      // range of the random spin angles in flight, degrees
    std::unique_ptr<ObjectPoolQueue<Coin>> coinPool;
    bool vfxEnabled = true;               // the pop is allowed
    ViewportHandler* viewport = nullptr;  // its orientation changes move the effect; the instance when unset

    // The pop; onComplete runs after the coin's spins. Nothing at all (no completion) while the effect
    // is off.
    void AnimateCoin(std::function<void()> onComplete);
    // Launches `amount` coins from `pos`, one per frame; onFirstCoinReached runs once, when the first
    // coin reaches the target.
    void SplashVFX(int amount, engine::Vec3 pos, std::function<void()> onFirstCoinReached);
    // The flight of one coin from where it is to targetPos along a curve bending towards a point near
    // `pos`; the coin goes back to the pool when it lands (after onReached, if given).
    engine::Tween MoveCoinBezier(Coin& coin, engine::Transform& coinTransform, engine::Vec3 pos,
                                 engine::Vec3 targetPos, std::function<void()> onReached = {});

    // Moves the effect to the bottom centre of the visible area.
    void OnOrientationChange();

    void OnCreate() override;
    void OnStart() override;

  private:
    engine::Routine PopRoutine(Coin& coin);
    engine::Routine SplashRoutine(int amount, engine::Vec3 pos, std::function<void()> onFirstCoinReached);
    Coin* TakeCoin();
    void ReturnCoin(Coin& coin);

    engine::SubscriptionSet _viewportEvents;
};
