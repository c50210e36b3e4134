#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

// The advertising test screen in a scene of its own (--scene ads-test): the desktop network and the
// ads manager (not started: the screen's Init button does it), the screen's buttons and status texts,
// with the manager's log on.
void BuildAdsTestScene(engine::Runtime& runtime);
// Its state fields: "ads" as in the game, "demo" (the texts as the screen writes them) and the
// screen's buttons.
nlohmann::json AdsTestStateJson(engine::Runtime& runtime);
