/*
 * Builds property tweens for UI colours, opacity and anchors. A shortcut packs its end value into
 * floats and passes it to ComponentTween together with one of the constant access tables, and the
 * scene's TweenSystem makes a tween bound to the component's scene object. The system later reads
 * the start value through the table's first function when the tween begins, and writes
 * interpolated values through the second. The system keeps the table's address, so the tables have
 * to be constants that outlive the tweens.
 */
#include "engine/tween/Tweens.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

// Colour, fade, opacity and anchor tweens of UI elements.
namespace engine::Tweens {

namespace {

// Image and Text share their colour through UiGraphic.
const PropertyAccess kGraphicColor{
    4,
    [](void* o, float* out) {
        const Color c = static_cast<UiGraphic*>(o)->color();
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
    },
    [](void* o, const float* in) {
        static_cast<UiGraphic*>(o)->SetColor(Color{in[0], in[1], in[2], in[3]});
    },
};

const PropertyAccess kGraphicAlpha{
    1,
    [](void* o, float* out) { out[0] = static_cast<UiGraphic*>(o)->color().a; },
    [](void* o, const float* in) {
        // The colour is read again on each write, so only alpha is replaced and changes made to
        // red, green and blue while the fade runs are kept.
        auto* g = static_cast<UiGraphic*>(o);
        g->SetColor(g->color().WithAlpha(in[0]));
    },
};

const PropertyAccess kGroupAlpha{
    1,
    [](void* o, float* out) { out[0] = static_cast<GroupOpacity*>(o)->alpha; },
    [](void* o, const float* in) { static_cast<GroupOpacity*>(o)->alpha = in[0]; },
};

// The order min.x, min.y, max.x, max.y must match the end array built in Anchors, because the
// system interpolates the four floats by index.
const PropertyAccess kAnchors{
    4,
    [](void* o, float* out) {
        const auto* r = static_cast<UiRect*>(o);
        out[0] = r->anchorMin().x;
        out[1] = r->anchorMin().y;
        out[2] = r->anchorMax().x;
        out[3] = r->anchorMax().y;
    },
    [](void* o, const float* in) {
        static_cast<UiRect*>(o)->SetAnchors({in[0], in[1]}, {in[2], in[3]});
    },
};

const PropertyAccess kAnchorMin{
    2,
    [](void* o, float* out) {
        out[0] = static_cast<UiRect*>(o)->anchorMin().x;
        out[1] = static_cast<UiRect*>(o)->anchorMin().y;
    },
    [](void* o, const float* in) {
        // SetAnchors takes both corners, so the other one is passed back as it is now. A tween of
        // each corner can therefore run on the same rect at once.
        auto* r = static_cast<UiRect*>(o);
        r->SetAnchors({in[0], in[1]}, r->anchorMax());
    },
};

const PropertyAccess kAnchorMax{
    2,
    [](void* o, float* out) {
        out[0] = static_cast<UiRect*>(o)->anchorMax().x;
        out[1] = static_cast<UiRect*>(o)->anchorMax().y;
    },
    [](void* o, const float* in) {
        auto* r = static_cast<UiRect*>(o);
        r->SetAnchors(r->anchorMin(), {in[0], in[1]});
    },
};

// The end array may be a local of the caller: CreateProperty copies its floats before returning.
// It must hold at least access.size of them.
Tween ComponentTween(Component& c, void* object, const PropertyAccess& access, const float* end,
                     float duration) {
    TweenSystem* system = SystemOf(c.scene());
    if (!system)
        return {};
    return system->CreateProperty(c.object().id(), object, access, end, duration);
}

Tween GraphicColor(UiGraphic& g, Color color, float duration) {
    const float end[4] = {color.r, color.g, color.b, color.a};
    return ComponentTween(g, &g, kGraphicColor, end, duration);
}

}  // namespace

Tween ImageColor(Image& image, Color color, float duration) {
    return GraphicColor(image, color, duration);
}

Tween ImageFade(Image& image, float alpha, float duration) {
    // The cast comes before the pointer turns into void*, because the access functions cast it
    // back to UiGraphic*. A void* made from an Image* need not hold the same address.
    return ComponentTween(image, static_cast<UiGraphic*>(&image), kGraphicAlpha, &alpha, duration);
}

Tween TextColor(Text& text, Color color, float duration) {
    return GraphicColor(text, color, duration);
}

Tween TextFade(Text& text, float alpha, float duration) {
    return ComponentTween(text, static_cast<UiGraphic*>(&text), kGraphicAlpha, &alpha, duration);
}

Tween GroupFade(GroupOpacity& group, float alpha, float duration) {
    return ComponentTween(group, &group, kGroupAlpha, &alpha, duration);
}

Tween Anchors(UiRect& rect, Vec2 anchorMin, Vec2 anchorMax, float duration) {
    const float end[4] = {anchorMin.x, anchorMin.y, anchorMax.x, anchorMax.y};
    return ComponentTween(rect, &rect, kAnchors, end, duration);
}

Tween AnchorMin(UiRect& rect, Vec2 anchorMin, float duration) {
    const float end[2] = {anchorMin.x, anchorMin.y};
    return ComponentTween(rect, &rect, kAnchorMin, end, duration);
}

Tween AnchorMax(UiRect& rect, Vec2 anchorMax, float duration) {
    const float end[2] = {anchorMax.x, anchorMax.y};
    return ComponentTween(rect, &rect, kAnchorMax, end, duration);
}

}  // namespace engine::Tweens
