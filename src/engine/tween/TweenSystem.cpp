/*
 * Drives the tweens and timelines of a scene from a pool of records indexed by slot. A maker
 * allocates a record and returns a handle to it. Step gives frame time to records that no timeline
 * owns, and a timeline passes time on to its children. A tween waits out its delay, reads its
 * start value in Begin, writes eased values through Apply and ends in Finish, which frees the slot
 * before running the completion. User callbacks can add records and so move the whole vector,
 * which is why a record has to be looked up again by slot and generation after one.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr std::uint32_t kDefaultSeed = 5489u;

void Store(float* out, Vec3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vec3 Load(const float* in) {
    return {in[0], in[1], in[2]};
}
// The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. Values of t outside
// 0..1 extrapolate the curve.
Vec3 Bezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}
}  // namespace

TweenSystem::TweenSystem(Scene& scene) : _scene(scene), _ownRandom(kDefaultSeed), _random(&_ownRandom) {
    _records.reserve(256);
    _free.reserve(256);
    _freedInStep.reserve(256);
}

TweenSystem::~TweenSystem() = default;

// ---- slots ---------------------------------------------------------------------------------------------

TweenId TweenSystem::IdOf(std::uint32_t slot) const {
    // The generation fills the high 32 bits and slot + 1 the low ones, so slot 0 of generation 1
    // gives 0x100000001. The added 1 keeps a low half of zero free to mean "no tween".
    return (static_cast<TweenId>(_records[slot].generation) << 32) | (static_cast<TweenId>(slot) + 1);
}

TweenSystem::Record* TweenSystem::Get(TweenId id) {
    return const_cast<Record*>(static_cast<const TweenSystem*>(this)->Get(id));
}

const TweenSystem::Record* TweenSystem::Get(TweenId id) const {
    if ((id & 0xffffffffu) == 0)
        return nullptr;
    const std::uint32_t slot = SlotOf(id);
    if (slot >= _records.size())
        return nullptr;
    const Record& r = _records[slot];
    // A reused slot has a newer generation, so an id from its earlier tween is turned away here
    // instead of reaching the new one.
    if (!r.alive || r.generation != static_cast<std::uint32_t>(id >> 32))
        return nullptr;
    return &r;
}

TweenId TweenSystem::Allocate(Kind kind, ObjectId target, float duration) {
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_records.size());
        // Growing the vector may reallocate it, which invalidates any Record reference or pointer
        // taken before this call.
        _records.emplace_back();
    }
    Record& r = _records[slot];
    // Start from a clean record but keep the generation and the buffers' capacity.
    const std::uint32_t generation = r.generation;
    std::vector<Vec3> points = std::move(r.points);
    std::vector<TimelineItem> items = std::move(r.items);
    points.clear();
    items.clear();
    r = Record{};
    r.generation = generation;
    r.points = std::move(points);
    r.items = std::move(items);
    r.alive = true;
    r.kind = kind;
    r.target = target;
    // A negative, infinite or NaN duration becomes 0, which AdvanceTween treats as a tween that
    // ends on its first update.
    r.duration = std::max(0.0f, std::isfinite(duration) ? duration : 0.0f);
    // Step's fixed count leaves out appended slots, but a reused slot can lie ahead of the loop;
    // this flag makes Step pass over it until the next frame.
    r.fresh = _stepping;
    _madeInStep = _madeInStep || _stepping;
    ++_activeCount;
    return IdOf(slot);
}

void TweenSystem::Release(std::uint32_t slot) {
    Record& r = _records[slot];
    r.alive = false;
    // Raising the generation makes existing ids of this slot stale. The wrap goes to 1, the value
    // new records start with, so generation 0 is not used.
    r.generation = r.generation == 0xffffffffu ? 1 : r.generation + 1;
    r.onComplete = nullptr;
    r.items.clear();
    --_activeCount;
    // The getter or setter may be running right now (a setter that kills its own tween); they are dropped
    // when the slot is reused, and a slot freed during the tween phase is reused only after it.
    (_stepping ? _freedInStep : _free).push_back(slot);
}

bool TweenSystem::AnyPlaying() const {
    return std::any_of(_records.begin(), _records.end(),
                       [](const Record& r) { return r.alive && !r.paused; });
}

bool TweenSystem::TargetAlive(const Record& r) const {
    // Target 0 means the tween is tied to no object, so it counts as alive without a lookup.
    return r.target == 0 || _scene.FindById(r.target) != nullptr;
}

// ---- the frame -----------------------------------------------------------------------------------------

void TweenSystem::Step(Scene& scene) {
    const float scaled = scene.time().deltaTime();
    const float unscaled = scene.time().unscaledDeltaTime();
    _stepping = true;
    const std::size_t count = _records.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Record& r = _records[i];
        // Records with an owner get their time from AdvanceTimeline; advancing them here as well
        // would run them twice in a frame.
        if (!r.alive || r.owner != 0 || r.fresh)
            continue;
        Advance(static_cast<std::uint32_t>(i), r.unscaled ? unscaled : scaled);
    }
    if (_madeInStep) {
        for (Record& r : _records)
            r.fresh = false;
        _madeInStep = false;
    }
    _stepping = false;
    // Slots freed during the loop become available only now, so no running getter or setter was
    // overwritten by a new tween in the same phase.
    _free.insert(_free.end(), _freedInStep.begin(), _freedInStep.end());
    _freedInStep.clear();
}

void TweenSystem::OnObjectDestroyed(SceneObject& object) {
    const ObjectId id = object.id();
    for (std::size_t i = 0; i < _records.size(); ++i) {
        // Ends without completion. A child of a timeline is released too, and the timeline then
        // sees its id as ended and carries on.
        if (_records[i].alive && _records[i].target == id)
            Finish(static_cast<std::uint32_t>(i), false);
    }
}

void TweenSystem::Advance(std::uint32_t slot, float dt) {
    if (_records[slot].kind == Kind::Timeline)
        AdvanceTimeline(slot, dt);
    else
        AdvanceTween(slot, dt);
}

void TweenSystem::AdvanceTween(std::uint32_t slot, float dt) {
    Record* r = &_records[slot];
    if (r->paused)
        return;
    if (!r->started) {
        r->elapsed += dt;  // counts the delay until the tween starts
        if (r->elapsed < r->delay)
            return;
        // Time beyond the delay is carried into the tween: with a delay of 0.5, 0.4 already waited
        // and a dt of 0.3, it starts with 0.2.
        dt = r->elapsed - r->delay;
        r->elapsed = 0;
        if (!TargetAlive(*r)) {
            Finish(slot, false);
            return;
        }
        Begin(*r);
        r->started = true;
    }
    // From here on the target is known to live: its destruction ends the tween at once through
    // OnObjectDestroyed, before the object's memory goes, so no per-frame lookup is needed.
    r->elapsed += dt;
    if (r->duration <= 0) {
        ApplyFinal(*r);
        Finish(slot, true);
        return;
    }
    // One long frame can cross several loops. With duration 1, three loops and elapsed 2.2, two
    // passes leave elapsed 0.2 in the third loop. A negative loop count never reaches the last
    // loop, and 0 counts as 1.
    while (r->elapsed >= r->duration) {
        const bool last = r->loops >= 0 && r->loopsDone + 1 >= std::max(1, r->loops);
        if (last) {
            ApplyFinal(*r);
            Finish(slot, true);
            return;
        }
        r->elapsed -= r->duration;
        ++r->loopsDone;
        // Shifts the range by its own length, so 0 to 10 becomes 10 to 20. A shake has equal start
        // and end, so its rest position does not drift.
        if (r->loopType == LoopType::Incremental) {
            for (int k = 0; k < 4; ++k) {
                const float delta = r->end[k] - r->start[k];
                r->start[k] = r->end[k];
                r->end[k] += delta;
            }
        }
    }
    // In yoyo mode odd loops run backwards: Apply eases 1 - progress, which retraces the same
    // curve.
    const bool forward = !(r->loopType == LoopType::Yoyo && (r->loopsDone % 2) == 1);
    Apply(*r, r->elapsed / r->duration, forward);
}

// Reads the start state at the moment the tween really starts, not when it was made. It must run
// once per tween, since a second call would add a relative offset again.
void TweenSystem::Begin(Record& r) {
    switch (r.kind) {
        case Kind::Property:
            r.access->get(r.object, r.start);
            if (r.relative) {
                // Until now the end of a relative tween held an offset; a start of 2 and an offset
                // of 3 give an end of 5.
                for (int k = 0; k < r.access->size; ++k)
                    r.end[k] += r.start[k];
            }
            break;
        case Kind::Float:
            r.start[0] = r.getter ? r.getter() : 0.0f;
            if (r.relative)
                r.end[0] += r.start[0];
            break;
        case Kind::Shake: {
            auto& t = *static_cast<Transform*>(r.object);
            Store(r.start, t.localPosition());
            Store(r.end, t.localPosition());
            // About vibrato moves per second, each to the opposite side of the previous one, every axis
            // turned away from that by a random angle of up to `randomness` degrees.
            const int moves = std::max(1, static_cast<int>(std::lround(r.vibrato * r.duration)));
            std::mt19937& gen = *_random;
            std::uniform_real_distribution<float> angle(-r.randomness, r.randomness);
            std::uniform_int_distribution<int> coin(0, 1);
            Vec3 side{coin(gen) ? 1.0f : -1.0f, coin(gen) ? 1.0f : -1.0f, coin(gen) ? 1.0f : -1.0f};
            r.points.clear();
            for (int i = 0; i < moves; ++i) {
                auto turn = [&](float s) {
                    // Each axis draws its own angle and is scaled by its cosine: up to 60 degrees
                    // keeps at least half the strength, while more than 90 can flip the sign. With
                    // randomness 0 no angle is drawn from the generator.
                    return s * std::cos((r.randomness > 0 ? angle(gen) : 0.0f) * kDegToRad);
                };
                r.points.push_back(
                    {r.strength.x * turn(side.x), r.strength.y * turn(side.y), r.strength.z * turn(side.z)});
                side = -side;
            }
            break;
        }
        case Kind::Path:
            Store(r.start, static_cast<Transform*>(r.object)->position());
            break;
        case Kind::Timeline:
            break;
    }
    std::copy(std::begin(r.start), std::end(r.start), std::begin(r.first));
}

void TweenSystem::Apply(Record& r, float progress, bool forward) {
    const float e = EaseValue(r.ease, forward ? progress : 1 - progress, r.overshoot);
    switch (r.kind) {
        case Kind::Property: {
            float v[4];
            // The eased value is not clamped, so an ease that leaves 0..1 carries the property
            // past its start or end.
            for (int k = 0; k < r.access->size; ++k)
                v[k] = r.start[k] + (r.end[k] - r.start[k]) * e;
            r.access->set(r.object, v);
            break;
        }
        case Kind::Float:
            if (r.setter)
                r.setter(r.start[0] + (r.end[0] - r.start[0]) * e);
            break;
        case Kind::Shake: {
            // The offsets are joined by straight moves: rest -> p0 -> ... -> p(n-1) -> rest.
            const int n = static_cast<int>(r.points.size());
            // n offsets make n + 1 segments. With n = 3 and e = 0.6, along is 2.4, so the position
            // is 0.4 of the way from points[1] to points[2]. Clamping e keeps the index in range,
            // and at e = 1 seg stays at 3 with f = 1, which lands on rest.
            const float along = Clamp01(e) * static_cast<float>(n + 1);
            const int seg = std::min(n, static_cast<int>(along));
            const float f = along - static_cast<float>(seg);
            const Vec3 from = seg == 0 ? Vec3{} : r.points[seg - 1];
            const Vec3 to = seg >= n ? Vec3{} : r.points[seg];
            static_cast<Transform*>(r.object)->SetLocalPosition(Load(r.start) + Lerp(from, to, f));
            break;
        }
        case Kind::Path: {
            const Vec3 end = Load(r.end);
            static_cast<Transform*>(r.object)->SetPosition(Bezier(Load(r.start), r.points[0], end, end, e));
            break;
        }
        case Kind::Timeline:
            break;
    }
}

void TweenSystem::ApplyFinal(Record& r) {
    if (r.kind == Kind::Timeline)
        return;
    if (r.kind == Kind::Shake) {
        static_cast<Transform*>(r.object)->SetLocalPosition(Load(r.start));
        return;
    }
    if (r.kind == Kind::Path) {
        static_cast<Transform*>(r.object)->SetPosition(Load(r.end));
        return;
    }
    // Where the last loop ends (endless tweens: where the current loop ends).
    const int last = r.loops < 0 ? r.loopsDone : std::max(1, r.loops) - 1;
    float v[4];
    if (r.loopType == LoopType::Yoyo) {
        const float* src = (last % 2) == 1 ? r.start : r.end;
        std::copy(src, src + 4, v);
    } else if (r.loopType == LoopType::Incremental) {
        // Loops not yet played are added in one go: a range of 0 to 10 with three loops, ended
        // during the first, gives 10 + 10 * 2 = 30. After a normal run remaining is 0.
        const int remaining = last - r.loopsDone;
        for (int k = 0; k < 4; ++k)
            v[k] = r.end[k] + (r.end[k] - r.start[k]) * static_cast<float>(remaining);
    } else {
        std::copy(r.end, r.end + 4, v);
    }
    if (r.kind == Kind::Property)
        r.access->set(r.object, v);
    else if (r.setter)
        r.setter(v[0]);
}

void TweenSystem::Finish(std::uint32_t slot, bool runCompletion) {
    std::function<void()> callback;
    if (runCompletion)
        callback = std::move(_records[slot].onComplete);
    // Released first: inside the callback the tween is already over (IsActive false, slot reusable).
    Release(slot);
    if (callback)
        callback();
}

// Ends a tween, or a timeline with its children. With complete set, tweens jump to their final
// value and timeline callbacks that have not run yet are run in time order; without it they are
// dropped.
void TweenSystem::KillSlot(std::uint32_t slot, bool complete) {
    Record& r = _records[slot];
    if (r.kind == Kind::Timeline) {
        const std::uint32_t generation = r.generation;
        for (std::size_t i = 0;; ++i) {
            Record& seq = _records[slot];
            if (!seq.alive || seq.generation != generation)
                return;  // a callback killed the timeline itself
            if (i >= seq.items.size())
                break;
            TimelineItem& item = seq.items[i];
            if (item.tween == 0) {
                if (complete && !item.started) {
                    item.started = true;
                    // Moved to a local because the callback may insert items or make tweens, which
                    // can move the item it was stored in.
                    std::function<void()> callback = std::move(item.callback);
                    if (callback)
                        callback();
                }
            } else if (Get(item.tween)) {
                // Children end before their timeline, so their completions run ahead of the
                // timeline's own.
                KillSlot(SlotOf(item.tween), complete);
            }
        }
        Finish(slot, complete);
        return;
    }
    if (complete) {
        // A target that is already gone must not be written to, so the tween ends without a final
        // value or completion.
        if (!TargetAlive(r)) {
            Finish(slot, false);
            return;
        }
        // A tween that never started still needs its start value, both to turn a relative end into
        // an absolute one and for yoyo loops that finish at the start.
        if (!r.started) {
            Begin(r);
            r.started = true;
        }
        ApplyFinal(r);
    }
    Finish(slot, complete);
}

float TweenSystem::Span(const Record& r) const {
    // An endless tween counts as one loop here. A delay of 0.5 and three loops of 1 second give
    // 3.5.
    return r.delay + r.duration * static_cast<float>(std::max(1, r.loops));
}

// ---- timelines -----------------------------------------------------------------------------------------

void TweenSystem::AdvanceTimeline(std::uint32_t slot, float dt) {
    Record* r = &_records[slot];
    if (r->paused)
        return;
    if (!r->started) {
        r->elapsed += dt;
        if (r->elapsed < r->delay)
            return;
        dt = r->elapsed - r->delay;
        r->elapsed = 0;
        r->started = true;
    }
    const std::uint32_t generation = r->generation;
    const float t1 = r->elapsed + dt;
    r->elapsed = t1;
    // Items are kept in time order, so callbacks and tween starts happen in order within one frame. A
    // callback may change the timeline (or end it): the record is looked up again after every call.
    for (std::size_t i = 0;; ++i) {
        r = &_records[slot];
        if (!r->alive || r->generation != generation)
            return;
        if (i >= r->items.size())
            break;
        TimelineItem& item = r->items[i];
        if (item.at > t1)
            break;
        if (item.tween == 0) {
            // Indices can shift when a callback inserts an item; this flag keeps one that has run
            // from running again. An item inserted behind the loop is picked up next frame, as
            // TimelineDone holds the timeline open for it.
            if (item.started)
                continue;
            item.started = true;
            std::function<void()> callback = std::move(item.callback);
            if (callback)
                callback();
            continue;
        }
        if (!Get(item.tween))
            continue;
        // The tween gets the part of this frame past its insert time that it has not had yet.
        const float give = t1 - std::max(item.at, item.advancedTo);
        // The first visit goes through even with nothing to give, so a tween inserted exactly at
        // t1 can begin in this frame.
        if (item.started && give <= 0)
            continue;
        item.started = true;
        item.advancedTo = t1;
        AdvanceTween(SlotOf(item.tween), std::max(0.0f, give));
    }
    r = &_records[slot];
    if (r->alive && r->generation == generation && TimelineDone(*r))
        Finish(slot, true);
}

bool TweenSystem::TimelineDone(const Record& r) const {
    // The timeline's own duration is a minimum length. Past it, callbacks must have run and child
    // tweens must have ended, whether by finishing or by being killed.
    if (r.elapsed < r.duration)
        return false;
    for (const TimelineItem& item : r.items) {
        if (item.tween == 0 ? !item.started : Get(item.tween) != nullptr)
            return false;
    }
    return true;
}

float TweenSystem::TimelineEnd(const Record& r) const {
    float end = r.duration;
    for (const TimelineItem& item : r.items) {
        const Record* child = item.tween ? Get(item.tween) : nullptr;
        // A living child is measured afresh, so later changes to its delay or loops count; one
        // that has ended falls back to the length stored at insertion.
        end = std::max(end, item.at + (child ? Span(*child) : item.span));
    }
    return end;
}

void TweenSystem::InsertItem(Record& seq, TimelineItem item) {
    // upper_bound places an item after those with the same time, so equal times keep the order in
    // which they were added.
    auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), item.at,
                                [](float at, const TimelineItem& it) { return at < it.at; });
    seq.lastAt = item.at;
    seq.items.insert(pos, std::move(item));
}

// ---- makers and queries --------------------------------------------------------------------------------

Tween TweenSystem::CreateProperty(ObjectId target, void* object, const PropertyAccess& access,
                                  const float* endValue, float duration) {
    const TweenId id = Allocate(Kind::Property, target, duration);
    // Looked up after Allocate, which may have moved the records.
    Record& r = _records[SlotOf(id)];
    r.object = object;
    r.access = &access;
    // The clamp keeps the copy within the four floats of the record's end.
    std::copy(endValue, endValue + std::clamp(access.size, 1, 4), r.end);
    return Tween(this, id);
}

Tween TweenSystem::CreateFloat(ObjectId target, std::function<float()> getter,
                               std::function<void(float)> setter, float endValue, float duration) {
    const TweenId id = Allocate(Kind::Float, target, duration);
    Record& r = _records[SlotOf(id)];
    r.getter = std::move(getter);
    r.setter = std::move(setter);
    r.end[0] = endValue;
    return Tween(this, id);
}

Tween TweenSystem::CreateShake(SceneObject& object, float duration, Vec3 strength, int vibrato,
                               float randomness) {
    const TweenId id = Allocate(Kind::Shake, object.id(), duration);
    Record& r = _records[SlotOf(id)];
    r.object = &object.transform();
    r.strength = strength;
    r.vibrato = std::max(0, vibrato);
    // A negative value would give the angle distribution in Begin a lower bound above its upper
    // one.
    r.randomness = std::clamp(randomness, 0.0f, 180.0f);
    return Tween(this, id);
}

Tween TweenSystem::CreatePath(SceneObject& object, Vec3 control, Vec3 end, float duration) {
    const TweenId id = Allocate(Kind::Path, object.id(), duration);
    Record& r = _records[SlotOf(id)];
    r.object = &object.transform();
    r.points.assign(1, control);
    Store(r.end, end);
    return Tween(this, id);
}

Sequence TweenSystem::CreateSequence() {
    return Sequence(this, Allocate(Kind::Timeline, 0, 0));
}

int TweenSystem::KillAll(ObjectId target, bool complete) {
    // Target 0 marks tweens tied to no object, so it must not match them all as if they shared
    // one.
    if (target == 0)
        return 0;
    int killed = 0;
    // The count is fixed first, so tweens that completion callbacks append to the vector are not
    // killed as well.
    const std::size_t count = _records.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Record& r = _records[i];
        if (r.alive && r.kind != Kind::Timeline && r.target == target) {
            KillSlot(static_cast<std::uint32_t>(i), complete);
            ++killed;
        }
    }
    return killed;
}

bool TweenSystem::IsTweeningAny(const std::vector<ObjectId>& sortedTargets) const {
    for (const Record& r : _records) {
        if (r.alive && r.kind != Kind::Timeline &&
            std::binary_search(sortedTargets.begin(), sortedTargets.end(), r.target))
            return true;
    }
    return false;
}

bool TweenSystem::IsTweening(ObjectId target) const {
    for (const Record& r : _records) {
        if (r.alive && r.kind != Kind::Timeline && r.target == target)
            return true;
    }
    return false;
}

}  // namespace engine
