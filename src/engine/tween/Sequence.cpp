/*
 * Implements the timeline handle as thin calls on records owned by TweenSystem. Each call looks
 * its record up again and does nothing, or answers false or 0, when the id is gone or names a
 * plain tween. Append and Join only work out a time and pass it to Insert, which claims the tween
 * by setting its owner.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenSystem.h"

namespace engine {

// Every call looks the timeline up by id; an ended timeline is simply not found.
#define TIMELINE_RECORD(r)                           \
    auto* r = _system ? _system->Get(_id) : nullptr; \
    if (r && r->kind != TweenSystem::Kind::Timeline) \
    r = nullptr

bool Sequence::IsActive() const {
    TIMELINE_RECORD(r);
    return r != nullptr;
}

bool Sequence::IsPlaying() const {
    TIMELINE_RECORD(r);
    return r && !r->paused;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
    TIMELINE_RECORD(r);
    if (!r)
        return *this;
    // Only a live, unowned tween of this system is accepted, and timelines cannot be nested. The
    // systems are compared too because an id from another system could match a slot here.
    auto* child = _system->Get(tween.id());
    if (!child || child->kind == TweenSystem::Kind::Timeline || child->owner != 0 ||
        tween.system() != _system)
        return *this;
    child->owner = _id;
    // Negative times are moved to the timeline's start.
    TweenSystem::TimelineItem item{std::max(0.0f, atTime), tween.id(), nullptr};
    item.span = _system->Span(*child);
    _system->InsertItem(*r, std::move(item));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    TIMELINE_RECORD(r);
    // Tween id 0 marks an item that carries only a callback.
    if (r)
        _system->InsertItem(*r, TweenSystem::TimelineItem{std::max(0.0f, atTime), 0, std::move(callback)});
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    TIMELINE_RECORD(r);
    return r ? Insert(_system->TimelineEnd(*r), tween) : *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TIMELINE_RECORD(r);
    return r ? InsertCallback(_system->TimelineEnd(*r), std::move(callback)) : *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TIMELINE_RECORD(r);
    // Adds no item, only length: an end at 0.5 plus 0.2 gives 0.7. lastAt stays as it was, so a
    // following Join still lines up with the item before the gap.
    if (r)
        r->duration = _system->TimelineEnd(*r) + std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    TIMELINE_RECORD(r);
    return r ? Insert(r->lastAt, tween) : *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    TIMELINE_RECORD(r);
    if (r && !r->started)
        r->delay = std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::SetUnscaled(bool unscaled) {
    TIMELINE_RECORD(r);
    if (r)
        r->unscaled = unscaled;
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    TIMELINE_RECORD(r);
    if (r)
        r->onComplete = std::move(callback);
    return *this;
}

void Sequence::Pause() {
    TIMELINE_RECORD(r);
    if (r)
        r->paused = true;
}

void Sequence::Play() {
    TIMELINE_RECORD(r);
    if (r)
        r->paused = false;
}

void Sequence::Kill(bool complete) {
    TIMELINE_RECORD(r);
    // SlotOf yields just the slot, so the lookup above must first prove that the id is still
    // current; otherwise a reused slot's new occupant would be killed.
    if (r)
        _system->KillSlot(TweenSystem::SlotOf(_id), complete);
}

float Sequence::duration() const {
    TIMELINE_RECORD(r);
    return r ? _system->TimelineEnd(*r) : 0.0f;
}

#undef TIMELINE_RECORD

}  // namespace engine
