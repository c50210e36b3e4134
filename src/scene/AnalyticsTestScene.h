#pragma once

#include "engine/app/GameHooks.h"

namespace engine {
class Scene;
}
namespace NEB::Services {
class DemoAnalytics;
}

// The analytics test panel alone (--scene analytics-test): the facade and the desktop services as in
// the game, and the DemoAnalytics panel, whose buttons send events by hand.
engine::GameHooks::ExtraScene AnalyticsTestScene();

// The panel built into this scene, or null.
NEB::Services::DemoAnalytics* FindDemoAnalytics(const engine::Scene& scene);
