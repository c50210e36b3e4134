#include "ui/helpers/DelayRunner.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

void DelayRunner::OnCreate() {
    if (Claim(this))
        return;
    _duplicate = true;
    // Outside a frame the scene would destroy the object at once, under the code that is still adding
    // this component; then the removal waits for the first frame.
    if (scene().inFrame() || !scene().started())
        scene().Destroy(object());
}

void DelayRunner::OnStart() {
    if (_duplicate)
        scene().Destroy(object());
}

engine::RoutineHandle DelayRunner::RunAfterDelay(float delay, std::function<void()> afterDelayAction) {
    DelayRunner* runner = Instance();
    if (!runner) {
        engine::Log::Warning("DelayRunner: no instance; the delayed action will not run");
        return {};
    }
    return runner->StartRoutine(runner->Run(delay, std::move(afterDelayAction)));
}

engine::Routine DelayRunner::Run(float delay, std::function<void()> action) {
    if (delay > 0)
        co_await engine::WaitSeconds{delay};
    else
        co_await engine::NextFrame{};
    if (action)
        action();
}
