/*
 * Implements the tween handle as thin calls on records owned by TweenSystem. Setters write
 * straight into the record and return the handle for chaining; each call repeats the lookup, so a
 * tween that ends halfway through a chain turns the rest into no-ops. Ids of timelines are treated
 * as not found, which keeps tween settings off timeline records.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenSystem.h"

namespace engine {

// Every call looks the tween up by id; an ended tween is simply not found.
#define TWEEN_RECORD(r)                              \
    auto* r = _system ? _system->Get(_id) : nullptr; \
    if (r && r->kind == TweenSystem::Kind::Timeline) \
    r = nullptr

bool Tween::IsActive() const {
    TWEEN_RECORD(r);
    return r != nullptr;
}

bool Tween::IsPlaying() const {
    TWEEN_RECORD(r);
    return r && !r->paused;
}

Tween& Tween::SetEase(Ease ease) {
    TWEEN_RECORD(r);
    // The stored overshoot is kept; the two-argument form replaces both.
    if (r)
        r->ease = ease;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    TWEEN_RECORD(r);
    if (r) {
        r->ease = ease;
        r->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetOvershoot(float overshoot) {
    TWEEN_RECORD(r);
    if (r)
        r->overshoot = overshoot;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TWEEN_RECORD(r);
    // Ignored once the tween has started; negative delays become 0.
    if (r && !r->started)
        r->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    TWEEN_RECORD(r);
    if (r) {
        // Any negative count becomes -1 and 0 becomes 1: -5 gives -1, 3 stays 3.
        r->loops = count < 0 ? -1 : std::max(1, count);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    TWEEN_RECORD(r);
    if (r)
        r->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    TWEEN_RECORD(r);
    // Relative decides how the end value is read against the start value, so it is fixed once the
    // tween has started.
    if (r && !r->started)
        r->relative = relative;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    TWEEN_RECORD(r);
    if (r)
        r->onComplete = std::move(callback);
    return *this;
}

void Tween::Pause() {
    TWEEN_RECORD(r);
    if (r)
        r->paused = true;
}

void Tween::Play() {
    TWEEN_RECORD(r);
    if (r)
        r->paused = false;
}

void Tween::Kill(bool complete) {
    TWEEN_RECORD(r);
    // The slot alone carries no generation, so only an id that the lookup found may get here.
    if (r)
        _system->KillSlot(TweenSystem::SlotOf(_id), complete);
}

float Tween::duration() const {
    TWEEN_RECORD(r);
    return r ? r->duration : 0.0f;
}

float Tween::delay() const {
    TWEEN_RECORD(r);
    return r ? r->delay : 0.0f;
}

int Tween::loops() const {
    TWEEN_RECORD(r);
    return r ? r->loops : 0;
}

Ease Tween::ease() const {
    TWEEN_RECORD(r);
    // An ended tween answers with the default ease, so the result does not tell whether it is
    // still active; use IsActive for that.
    return r ? r->ease : kDefaultEase;
}

float Tween::overshoot() const {
    TWEEN_RECORD(r);
    return r ? r->overshoot : kDefaultOvershoot;
}

#undef TWEEN_RECORD

}  // namespace engine
