#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// Handle to a timeline: tweens and callbacks placed at absolute times (seconds from the timeline's start,
// after its delay). A tween placed in a timeline is driven by it only (it starts, reading its start value,
// when the timeline reaches its time). The timeline completes when its last item has ended: every
// callback has run and every tween has completed or been killed. Like Tween, the handle is a safe id.
//
//   Sequence seq = Tweens::CreateSequence(scene);
//   seq.Insert(0.05f, Tweens::Move(card, slot, 0.3f)).InsertCallback(0.2f, [] { ... }).OnComplete(done);
class Sequence {
  public:
    Sequence() = default;
    Sequence(TweenSystem* system, TweenId id) : _system(system), _id(id) {}

    TweenId id() const { return _id; }
    bool IsActive() const;
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

    // Places the tween at atTime. A tween already in a timeline, ended, or of another system is ignored.
    Sequence& Insert(float atTime, Tween tween);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);
    // At the current end of the timeline (the latest end among its items, 0 when empty).
    Sequence& Append(Tween tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& AppendInterval(float seconds);
    // At the time of the item appended or inserted last (plays alongside it).
    Sequence& Join(Tween tween);

    Sequence& SetDelay(float seconds);
    Sequence& SetUnscaled(bool unscaled = true);
    Sequence& OnComplete(std::function<void()> callback);

    void Pause();
    void Play();
    // Stops the timeline and its tweens. With complete = true every remaining item is finished in time
    // order (tweens jump to their end and complete, callbacks run), then the timeline's completion runs.
    void Kill(bool complete = false);

    // Planned length: the latest end among the items (endless tweens count by one loop).
    float duration() const;

  private:
    TweenSystem* _system = nullptr;
    TweenId _id = 0;
};

}  // namespace engine
