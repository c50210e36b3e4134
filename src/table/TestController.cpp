/*
 * Polls two keys each frame and turns the assigned card; if both go down in one frame, only the
 * opening happens.
 */
#include "table/TestController.h"

#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "table/Card.h"

void TestController::OnUpdate() {
    engine::InputSystem* input = scene().GetSystem<engine::InputSystem>();
    if (!card || !input)
        return;
    if (input->GetKeyDown(engine::Key::Z)) {
        card->Open(true, false);
    } else if (input->GetKeyDown(engine::Key::X)) {
        card->Close();
    }
}
