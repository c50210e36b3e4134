#pragma once

struct MainSceneSettings;
class TestController;
namespace engine {
class Runtime;
}

// The game's scene with the development aid on its keys (TestController: Z turns the first card of the
// deck face up, X face down), for `--scene debug-keys` only: the keys break the table's rules, so the
// player's scene never has them.
TestController& BuildDebugKeysScene(engine::Runtime& runtime, const MainSceneSettings& settings);
