/*
 * Runs two coin animations on objects borrowed from one pool. A pop places a coin near the start
 * point, pushes it with a random force and leaves its recycling to a routine on the coin itself. A
 * splash runs as a routine on this component: it launches a coin per frame, lets it scatter, then
 * hands it to the curved flight, whose landing returns it to the pool. Coins carry state over from
 * their last use, so both paths set a coin up again before showing it.
 */
#include "economy/CoinVFX.h"

#include <cmath>

#include "economy/Coin.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body2D.h"
#include "engine/system/Random.h"
#include "engine/tween/Tweens.h"
#include "ui/audio/AudioManager.h"
#include "ui/viewport/ViewportHandler.h"

namespace {

// Every splash coin flies in this depth band, in front of the table.
constexpr float kSplashZ = -21;
constexpr float kSplashStartScale = 0.3f;
constexpr float kScatterDuration = 0.5f;
constexpr float kScatterRadius = 3;
constexpr float kStartJitter = 0.2f;  // a fifth of a unit around the origin
constexpr float kFlightSpinDuration = 0.5f;
constexpr int kFlightSpins = 3;
// Length of the growing half of the flight's scale change as a share of the flight time; shrinking
// takes as long again. At a pathDuration of 0.7 that is 0.455 s each way, 0.91 s together, so the
// coin lands while still shrinking.
constexpr float kFlightScaleShare = 0.65f;

engine::Vec3 Identity() {
    return {0, 0, 0};
}

}  // namespace

void CoinVFX::OnCreate() {
    const engine::Vec3 start = coinStartPos ? coinStartPos->transform().position() : transform().position();
    coinPool = std::make_unique<ObjectPoolQueue<Coin>>(scene(), coinTemplate, InitialPoolSize, start,
                                                       Identity(), &transform(), "Coin");
}

void CoinVFX::OnStart() {
    if (!viewport)
        viewport = ViewportHandler::Instance();
    if (viewport) {
        _viewportEvents += viewport->OnOrientationChange.SubscribeScoped(
            [this](ViewportHandler::OrientationEnum) { OnOrientationChange(); });
    }
    // Places the effect once without waiting for a first orientation event.
    OnOrientationChange();
}

void CoinVFX::OnOrientationChange() {
    if (viewport)
        transform().SetPosition(viewport->BottomCenter());
}

Coin* CoinVFX::TakeCoin() {
    // The result is null before OnCreate has built the pool or when the pool yields nothing, so
    // callers must check it.
    Coin* coin = coinPool ? coinPool->Spawn() : nullptr;
    if (!coin)
        engine::Log::Error("CoinVFX: no coin to show (the pool has no template)");
    return coin;
}

void CoinVFX::ReturnCoin(Coin& coin) {
    if (coinPool)
        coinPool->Despawn(coin);
    // Hiding the coin here does not depend on the pool, so a coin disappears even when there is
    // none to take it back.
    coin.object().SetActive(false);
}

void CoinVFX::AnimateCoin(std::function<void()> onComplete) {
    if (!vfxEnabled)
        return;
    const engine::Vec3 start = coinStartPos ? coinStartPos->transform().position() : transform().position();
    const float h = std::fabs(start.x);
    // The start spreads over half the start point's distance from the centre, on both sides: a
    // start x of -4 gives h = 4 and x between -2 and 2. A start x of 0 gives no spread.
    const float x = engine::Random::Range(-h, h) / 2;
    Coin* coin = TakeCoin();
    if (!coin)
        return;
    // The coin must be active before PopRoutine starts on it, because the routine lives on the
    // coin and ends when the coin is deactivated. When no coin was available, onComplete has been
    // dropped without running.
    coin->object().SetActive(true);
    coin->EnableCoin(true, {x, start.y, start.z});
    coin->Animate(true, std::move(onComplete));
    // The push is drawn per axis around the mean: a mean of 2 with an offset of 1 gives 1 to 3.
    // Its sign is chosen below from the side the coin starts on.
    const float fx =
        engine::Random::Range(forceVector.x - forceVectorOffesets.x, forceVector.x + forceVectorOffesets.x);
    const float fy =
        engine::Random::Range(forceVector.y - forceVectorOffesets.y, forceVector.y + forceVectorOffesets.y);
    AudioManager::PlayOneShot(coinSFX);
    // A coin starting right of the centre is pushed to the left, one left of it to the right.
    if (coin->coinRB)
        coin->coinRB->AddForce({x > 0 ? -fx : fx, fy});
    coin->StartRoutine(PopRoutine(*coin));
}

// Frees the coin after animDurations.x + animDurations.y seconds, so {0.5, 1} recycles it after
// 1.5 s. Physics stops at the first mark and the coin hangs where it is. These waits are not tied
// to the spin and shrink begun by Animate, so the durations have to be tuned to match.
engine::Routine CoinVFX::PopRoutine(Coin& coin) {
    co_await engine::WaitSeconds{animDurations.x};
    if (coin.coinRB)
        coin.coinRB->simulated = false;
    co_await engine::WaitSeconds{animDurations.y};
    coin.EnableCoin(false, coinStartPos ? coinStartPos->transform().position() : transform().position());
    ReturnCoin(coin);  // deactivating the coin ends this routine, so it is the last step
}

void CoinVFX::SplashVFX(int amount, engine::Vec3 pos, std::function<void()> onFirstCoinReached) {
    if (amount <= 0)
        return;
    StartRoutine(SplashRoutine(amount, pos, std::move(onFirstCoinReached)));
}

engine::Routine CoinVFX::SplashRoutine(int amount, engine::Vec3 pos,
                                       std::function<void()> onFirstCoinReached) {
    // The target is sampled once per splash; coins do not follow a counter that moves afterwards.
    engine::Vec3 destination = target ? target->transform().position() : transform().position();
    destination.z = kSplashZ;
    // The loop lowers z before using it, so the coins start at -22, -23, -24 and so on, which
    // keeps them from overlapping at one depth.
    engine::Vec3 origin{pos.x, pos.y, kSplashZ};
    bool first = true;
    for (int i = 0; i < amount; ++i) {
        if (Coin* coin = TakeCoin()) {
            engine::SceneObject& o = coin->object();
            engine::Tweens::KillAll(o);  // a coin back from a pop may still be shrinking
            o.transform().SetLocalScale({kSplashStartScale, kSplashStartScale, kSplashStartScale});
            o.SetActive(true);
            const engine::Vec2 a = engine::Random::InsideUnitCircle();
            const engine::Vec2 b = engine::Random::InsideUnitCircle();
            origin.z -= 1;  // every further coin one unit nearer the viewer
            o.transform().SetPosition(
                {origin.x + a.x * kStartJitter, origin.y + a.y * kStartJitter, origin.z});
            o.transform().SetLocalEulerAngles(Identity());
            // The callback goes to the first coin actually obtained, not to index 0: if the pool
            // yields nothing, the flag stays set and the next coin carries it.
            std::function<void()> reached = first ? std::move(onFirstCoinReached) : std::function<void()>{};
            first = false;
            // This is the burst's origin without the jitter. It bends the later curve, while the
            // flight itself starts wherever the scatter has left the coin. With the default
            // pathDuration a coin lands about 0.5 + 0.7 = 1.2 s after launch.
            const engine::Vec3 from = origin;
            engine::Tweens::Move(o,
                                 {origin.x + kScatterRadius * b.x, origin.y + kScatterRadius * b.y, origin.z},
                                 kScatterDuration)
                .SetEase(engine::Ease::InSine)
                .OnComplete([this, coin, from, destination, reached = std::move(reached)]() mutable {
                    MoveCoinBezier(*coin, coin->transform(), from, destination, std::move(reached));
                });
        }
        // No wait follows the last coin, so a splash of one finishes within its first step.
        if (i + 1 < amount)
            co_await engine::NextFrame{};
    }
}

engine::Tween CoinVFX::MoveCoinBezier(Coin& coin, engine::Transform& coinTransform, engine::Vec3 pos,
                                      engine::Vec3 targetPos, std::function<void()> onReached) {
    engine::SceneObject& o = coinTransform.object();
    coinTransform.SetLocalEulerAngles(Identity());
    const engine::Vec3 spin{engine::Random::Range(animRotationBounds.x, animRotationBounds.y),
                            engine::Random::Range(animRotationBounds.x, animRotationBounds.y),
                            engine::Random::Range(animRotationBounds.x, animRotationBounds.y)};
    engine::Tween rotation = engine::Tweens::LocalRotate(o, spin, kFlightSpinDuration)
                                 .SetLoops(kFlightSpins, engine::LoopType::Incremental);
    const float rx = engine::Random::Range(offsetRndBounds.x, offsetRndBounds.y);
    const float ry = engine::Random::Range(offsetRndBounds.x, offsetRndBounds.y);
    // With the default offsets the control point lies 4 to 8 units right of and above pos (5 plus
    // -1 to 3), drawn separately per axis, so coins take different arcs.
    const engine::Vec3 control{pos.x + rx + offsetCurve.x, pos.y + ry + offsetCurve.y, kSplashZ};
    engine::Tween scale =
        engine::Tweens::Scale(o, {animScale, animScale, animScale}, kFlightScaleShare * pathDuration)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutCubic);
    engine::Tween flight =
        engine::Tweens::PathCubic(o, control, targetPos, pathDuration).SetEase(engine::Ease::InCirc);
    // The spin (3 turns of 0.5 s) and the scale change can outlast the flight, so their handles
    // are captured here to be stopped on landing. Left running, they would keep changing a coin
    // that the pool may already have lent out again.
    flight.OnComplete([this, &coin, rotation, scale, reached = std::move(onReached)]() mutable {
        if (reached)
            reached();
        // The landed coin stops its spin and its grow-and-shrink before it waits in the pool.
        rotation.Kill();
        scale.Kill();
        ReturnCoin(coin);
    });
    return flight;
}
