#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

// How a property tween reads and writes its property: up to four floats on an opaque target (a Transform,
// a SpriteRenderer, ...). Instances are static constants next to the shortcuts that use them.
struct PropertyAccess {
    int size;                                    // floats in the value, 1..4
    void (*get)(void* target, float* out);       // reads the current value
    void (*set)(void* target, const float* in);  // writes a value
};

// Runs every tween and timeline of a scene, once per frame in FramePhase::Tweens:
//   scene.AddSystem<TweenSystem>(FramePhase::Tweens, scene);
// Tweens live in a pooled vector of slots reused after they end; a frame allocates nothing unless a
// callback makes new tweens. Every tween names its target object by ObjectId: when that object is
// destroyed its tweens end quietly (no completion, the target is not touched again).
//
// Tweens made before or during a frame's OnUpdate/routines are advanced in that frame's tween phase;
// tweens made by callbacks during the tween phase start in the next frame.
class TweenSystem : public SceneSystem {
  public:
    explicit TweenSystem(Scene& scene);
    ~TweenSystem() override;

    void Step(Scene& scene) override;
    void OnObjectDestroyed(SceneObject& object) override;

    Scene& scene() const { return _scene; }

    // The generator of shake directions: the system's own (seeded with SetSeed, default seed 5489), or
    // one the app injects (nullptr returns to the own one). Not owned.
    void SetSeed(std::uint32_t seed) { _ownRandom.seed(seed); }
    void UseRandom(std::mt19937* generator) { _random = generator ? generator : &_ownRandom; }
    std::mt19937& random() { return *_random; }

    // Makers used by the shortcuts (Tweens.h). target is the object whose destruction ends the tween
    // (0: none); object is what access reads and writes, valid as long as the target lives.
    Tween CreateProperty(ObjectId target, void* object, const PropertyAccess& access, const float* endValue,
                         float duration);
    Tween CreateFloat(ObjectId target, std::function<float()> getter, std::function<void(float)> setter,
                      float endValue, float duration);
    // Shakes the object's local position (see Tweens::ShakePosition).
    Tween CreateShake(SceneObject& object, float duration, Vec3 strength, int vibrato, float randomness);
    // Moves the object's world position along one cubic Bezier segment (start, control, end, end).
    Tween CreatePath(SceneObject& object, Vec3 control, Vec3 end, float duration);
    Sequence CreateSequence();

    // Kills every tween whose target is the object (also inside timelines); returns how many.
    int KillAll(ObjectId target, bool complete = false);
    bool IsTweening(ObjectId target) const;
    // IsTweening for any of the targets (sorted ascending), in one pass over the tweens.
    bool IsTweeningAny(const std::vector<ObjectId>& sortedTargets) const;
    // Tweens and timelines that have not ended.
    int ActiveCount() const { return _activeCount; }
    // Whether any of them is playing (not paused), so the coming frames move something.
    bool AnyPlaying() const;

  private:
    friend class Tween;
    friend class Sequence;

    enum class Kind : std::uint8_t { Property, Float, Shake, Path, Timeline };
    struct TimelineItem {
        float at;
        TweenId tween;  // 0 for a callback
        std::function<void()> callback;
        float span = 0;         // tween: its length when inserted (delay + loops)
        float advancedTo = -1;  // tween: timeline time up to which it has been given time
        bool started = false;   // tween: has been given time; callback: has run
    };
    struct Record {
        std::uint32_t generation = 1;
        bool alive = false;
        bool started = false;
        bool paused = false;
        bool unscaled = false;
        bool relative = false;
        bool fresh = false;  // made during the tween phase: waits for the next frame
        Kind kind = Kind::Property;
        ObjectId target = 0;
        void* object = nullptr;
        const PropertyAccess* access = nullptr;
        TweenId owner = 0;  // timeline that drives it
        float duration = 0;
        float delay = 0;
        float elapsed = 0;  // within the current loop (timelines: since the start)
        int loops = 1;
        int loopsDone = 0;
        LoopType loopType = LoopType::Restart;
        Ease ease = kDefaultEase;
        float overshoot = kDefaultOvershoot;
        float start[4] = {};
        float end[4] = {};
        float first[4] = {};  // start value of the first loop (incremental loops move start/end)
        Vec3 strength{};      // shake
        int vibrato = 10;
        float randomness = 90;
        std::vector<Vec3> points;  // shake offsets; path: control point at [0]
        std::function<float()> getter;
        std::function<void(float)> setter;
        std::function<void()> onComplete;
        std::vector<TimelineItem> items;  // timeline, in time order
        float lastAt = 0;                 // timeline: time of the item added last (for Join)
    };

    TweenId Allocate(Kind kind, ObjectId target, float duration);
    Record* Get(TweenId id);
    const Record* Get(TweenId id) const;
    static std::uint32_t SlotOf(TweenId id) { return static_cast<std::uint32_t>(id & 0xffffffffu) - 1; }
    TweenId IdOf(std::uint32_t slot) const;
    void Release(std::uint32_t slot);
    bool TargetAlive(const Record& r) const;

    // Gives the tween or timeline in slot dt seconds; may run callbacks (so the vector may grow).
    void Advance(std::uint32_t slot, float dt);
    void AdvanceTween(std::uint32_t slot, float dt);
    void AdvanceTimeline(std::uint32_t slot, float dt);
    bool TimelineDone(const Record& r) const;
    void Begin(Record& r);
    void Apply(Record& r, float progress, bool forward);
    void ApplyFinal(Record& r);
    void Finish(std::uint32_t slot, bool runCompletion);
    void KillSlot(std::uint32_t slot, bool complete);
    float Span(const Record& r) const;
    float TimelineEnd(const Record& r) const;
    void InsertItem(Record& timeline, TimelineItem item);

    Scene& _scene;
    std::vector<Record> _records;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _freedInStep;  // reusable from the next frame on
    int _activeCount = 0;
    bool _stepping = false;
    bool _madeInStep = false;
    std::mt19937 _ownRandom;
    std::mt19937* _random;
};

}  // namespace engine
