/*
 * Builds a button from two scene objects: the parent carries the rect, the panel picture and the
 * button, and its child carries the icon. The returned struct only points at these components.
 */
#include "scene/IconButton.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "ui/table/ButtonIconTint.h"

IconButton BuildIconButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                           const engine::SpriteRef& panel, const engine::SpriteRef& icon, engine::Vec2 size,
                           engine::Vec2 anchor, engine::Vec2 position, float iconShare) {
    IconButton b;
    engine::SceneObject& object = scene.CreateObject(name, &parent);
    b.rect = &object.AddComponent<engine::UiRect>();
    b.rect->Place(anchor, size, position);
    b.panel = &object.AddComponent<engine::Image>();
    b.panel->SetSprite(panel);
    b.button = &object.AddComponent<engine::Button>();

    engine::SceneObject& iconObject = scene.CreateObject(name + "/Icon", &object);
    auto& iconRect = iconObject.AddComponent<engine::UiRect>();
    // The margin left on each side, as a share of the panel: an iconShare of 0.62 gives 0.19, so
    // the anchors run from 0.19 to 0.81 and the icon scales with the panel.
    const float inset = (1 - iconShare) * 0.5f;
    iconRect.SetAnchors({inset, inset}, {1 - inset, 1 - inset});
    b.icon = &iconObject.AddComponent<engine::Image>();
    b.icon->SetSprite(icon);
    b.icon->preserveAspect = true;
    b.icon->raycastTarget = false;

    auto& tint = object.AddComponent<ButtonIconTint>();
    tint.button = b.button;
    tint.icon = b.icon;
    return b;
}
