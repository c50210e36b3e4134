#pragma once

#include "engine/core/Component.h"
#include "engine/core/MainThreadQueue.h"

// Hands work from any thread to the main thread: outside services raise their callbacks on threads of
// their own, and every game-side effect of them must run inside the frame loop. Actions run in the
// order they were posted (the framework's PostedWork), at the pump's place among the updates.
namespace sdk {

class MainThreadContext : public engine::PostedWork {};

// Runs a context's actions once per frame, at its place among the updates.
class MainThreadPump : public engine::Component {
  public:
    MainThreadContext context;
    void OnUpdate() override { context.RunPending(); }
};

}  // namespace sdk
