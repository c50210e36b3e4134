#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

// How a game plugs into the desktop program. Every hook is optional.
namespace engine {

class Runtime;

struct GameHooks {
    // Creates the game's objects in runtime.scene() (called once, before the scene starts).
    std::function<void(Runtime&)> buildScene;
    // Extra scenes chosen with --scene NAME (test screens and panels that are never part of the game's
    // own scene): the chosen one is built instead of buildScene, and its stateJson (when set) gives the
    // state's extra fields instead of the game's.
    struct ExtraScene {
        std::function<void(Runtime&)> build;
        std::function<nlohmann::json(Runtime&)> stateJson;
    };
    std::map<std::string, ExtraScene> scenes;
    // Extra fields of the script driver's `state` line; merged over the runtime's own fields.
    std::function<nlohmann::json(Runtime&)> stateJson;
    // Plays `games` games through the real input path (stepping frames with Runtime::StepFrame) and
    // returns the process exit status.
    std::function<int(Runtime&, int games)> autoplay;
};

}  // namespace engine
