/*
 * Switches a pooled coin between simulated motion and a tweened spin that ends in a shrink. The
 * body is optional and starts unsimulated, so a new coin stays put until EnableCoin turns physics
 * on.
 */
#include "economy/Coin.h"

#include "economy/CoinParameters.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body2D.h"
#include "engine/tween/Tweens.h"

void Coin::OnCreate() {
    if (!coinRB)
        coinRB = object().GetComponent<engine::Body2D>();
    if (coinRB) {
        coinRB->simulated = false;
        coinRB->velocity = {0, 0};
    }
}

void Coin::EnableCoin(bool isEnabled, engine::Vec3 pos) {
    if (coinRB) {
        coinRB->simulated = isEnabled;
        coinRB->velocity = {0, 0};
    }
    transform().SetPosition(pos);
    transform().SetLocalEulerAngles({0, 0, 0});
}

void Coin::Animate(bool animate, std::function<void()> onComplete) {
    if (!animate)
        return;
    // A shrink left from an earlier use would otherwise keep pulling the scale set below towards
    // zero.
    engine::Tweens::KillAll(object());
    const float scale = parameters ? parameters->coinScale : 1.0f;
    transform().SetLocalScale({scale, scale, scale});
    // Nothing can spin without parameters, so the callback runs at once, before Animate returns.
    if (!parameters) {
        if (onComplete)
            onComplete();
        return;
    }
    // The callback may destroy the coin, so the shrink looks the object up again by id and uses a
    // copied fade instead of touching this.
    engine::Scene* scene = &this->scene();
    const engine::ObjectId id = object().id();
    const TweenParameters fade = parameters->fadeOutParameters;
    engine::Tweens::LocalRotate(object(), parameters->rotation, parameters->rotationParams.duration)
        .SetEase(parameters->rotationParams.ease)
        .SetLoops(parameters->loops, engine::LoopType::Incremental)
        .OnComplete([scene, id, fade, done = std::move(onComplete)] {
            if (done)
                done();
            if (engine::SceneObject* o = scene->FindById(id))
                engine::Tweens::Scale(*o, {0, 0, 0}, fade.duration).SetEase(fade.ease);
        });
}
