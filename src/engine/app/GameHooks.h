#pragma once

#include <functional>

#include <nlohmann/json.hpp>

// How a game plugs into the desktop program. Every hook is optional.
namespace engine {

class Runtime;

struct GameHooks {
    // Creates the game's objects in runtime.scene() (called once, before the scene starts).
    std::function<void(Runtime&)> buildScene;
    // Extra fields of the script driver's `state` line; merged over the runtime's own fields.
    std::function<nlohmann::json(Runtime&)> stateJson;
    // Plays `games` games through the real input path (stepping frames with Runtime::StepFrame) and
    // returns the process exit status.
    std::function<int(Runtime&, int games)> autoplay;
};

}  // namespace engine
