#include "scene/UiStateJson.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace {

bool Drawn(const engine::SceneObject& object, const engine::UiRect& rect) {
    if (!object.activeInHierarchy())
        return false;
    const engine::UiLayer* layer = rect.layer();
    if (!layer || !layer->isActiveAndEnabled())
        return false;
    if (engine::GroupOpacity::AlphaAt(object) <= 0)
        return false;
    const engine::Vec2 window = engine::UiSystem::WindowSizeOf(object.scene());
    const engine::Vec2 c = rect.ScreenRect().Center();
    return c.x >= 0 && c.y >= 0 && c.x <= window.x && c.y <= window.y;
}

// A press at the button's centre would reach it: nothing drawn over it (an underlay, a popup, the input
// block) takes the press first. Icons and labels are no raycast targets, so the hit is the button's
// own object.
bool ReachesButton(const engine::Button& button, engine::Vec2 centre) {
    const auto* ui = button.object().scene().GetSystem<engine::UiSystem>();
    return ui && ui->Raycast(centre) == &button.object();
}

}  // namespace

ButtonState ReadButtonState(const engine::Button* button, const engine::SceneObject* blocker) {
    const auto* rect = button ? button->object().GetComponent<engine::UiRect>() : nullptr;
    if (!rect)
        return {};
    const engine::Vec2 c = rect->ScreenRect().Center();
    const bool visible = Drawn(button->object(), *rect);
    const bool blocked = blocker && blocker->activeInHierarchy();
    return {c.x, c.y, visible, visible && !blocked && button->IsInteractable() && ReachesButton(*button, c)};
}

nlohmann::json ButtonStateJson(const engine::Button* button, const engine::SceneObject* blocker) {
    const bool found = button && button->object().GetComponent<engine::UiRect>();
    if (!found)
        return {{"x", 0}, {"y", 0}, {"visible", false}, {"interactable", false}};
    const ButtonState s = ReadButtonState(button, blocker);
    return {{"x", s.x}, {"y", s.y}, {"visible", s.visible}, {"interactable", s.interactable}};
}
