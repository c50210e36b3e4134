/*
 * Small building blocks for code-built UI: a layer with its scaler, an empty rect, a label, a
 * picture and a button with an icon. AddLabel and AddPicture put a component on an object the
 * caller supplies, while AddRect and BuildIconButton create the objects themselves. Labels and
 * pictures are taken out of press detection, so a press on a button's icon or text reaches the
 * panel behind it.
 */
#include "scene/MenuWidgets.h"

#include <cmath>
#include <utility>

#include "art/PanelSprites.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"
#include "ui/helpers/Localize.h"

namespace MenuWidgets {

// Adds no UiRect; a caller that wants to lay out children under the object adds one itself.
engine::UiLayer& AddLayer(engine::SceneObject& object, int sortingLayer, int sortingOrder,
                          engine::Vec2 referenceResolution, float matchWidthOrHeight) {
    auto& layer = object.AddComponent<engine::UiLayer>();
    layer.SetSortingLayer(sortingLayer);
    layer.SetSortingOrder(sortingOrder);
    auto& scaler = object.AddComponent<engine::UiScaler>();
    scaler.referenceResolution = referenceResolution;
    scaler.matchWidthOrHeight = matchWidthOrHeight;
    return layer;
}

// The rect is returned with its default layout, so the caller sets anchors and size unless it
// should fill the parent.
engine::UiRect& AddRect(engine::Scene& scene, engine::SceneObject& parent, const std::string& name) {
    return scene.CreateObject(name, &parent).AddComponent<engine::UiRect>();
}

engine::Text& AddLabel(engine::SceneObject& object, const std::string& term, float fontSize, bool bold,
                       engine::Color color, engine::TextAlign align) {
    auto& text = object.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetBold(bold);
    text.SetColor(color);
    text.SetAlignment(align);
    text.raycastTarget = false;
    // An empty term gives a text without a Localize component, for a label whose words are set
    // directly.
    if (!term.empty())
        object.AddComponent<GameLocalization::Localize>().term = term;
    return text;
}

engine::Image& AddPicture(engine::SceneObject& object, engine::SpriteRef sprite, bool preserveAspect) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetSprite(std::move(sprite));
    image.preserveAspect = preserveAspect;
    image.raycastTarget = false;
    return image;
}

// The button's own rect is left unplaced: size only shapes the panel picture, the icon and the
// label, and the caller has to place the button or let it fill its parent. Without a label term
// the icon is centred and the returned label is null.
IconButton BuildIconButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                           std::uint32_t color, engine::Vec2 size, engine::SpriteRef icon,
                           const std::string& labelTerm, float labelSize) {
    IconButton out;
    engine::SceneObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<engine::UiRect>();
    const int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
    PanelStyle style = PanelStyles::Button(w, h, color);
    style.radius = static_cast<float>(h) * 0.3f;
    object.AddComponent<engine::Image>().SetSprite(RoundedPanelSprite(style));
    out.button = &object.AddComponent<engine::Button>();

    // All measures follow from the height. For 640 x 170 the icon is 95.2 wide with its centre 85
    // from the left, so it ends at 132.6; the label starts 18 further at 150.6 and stops 47.6
    // before the right edge.
    const float iconSize = size.y * 0.56f;
    const bool labelled = !labelTerm.empty();
    engine::SceneObject& iconObject = scene.CreateObject(name + "/Icon", &object);
    auto& iconRect = iconObject.AddComponent<engine::UiRect>();
    if (labelled) {
        iconRect.Place({0, 0.5f}, {iconSize, iconSize}, {size.y * 0.5f, 0});
    } else {
        iconRect.Place({0.5f, 0.5f}, {iconSize, iconSize});
    }
    out.icon = &AddPicture(iconObject, std::move(icon));

    if (labelled) {
        engine::SceneObject& labelObject = scene.CreateObject(name + "/Label", &object);
        // From just right of the icon to the right edge, a little padding on both sides.
        labelObject.AddComponent<engine::UiRect>().Stretch(size.y * 0.5f + iconSize * 0.5f + 18, 0,
                                                           size.y * 0.28f, 0);
        out.label = &AddLabel(labelObject, labelTerm, labelSize, true, engine::Color::White(),
                              engine::TextAlign::MiddleCenter);
    }
    return out;
}

}  // namespace MenuWidgets
