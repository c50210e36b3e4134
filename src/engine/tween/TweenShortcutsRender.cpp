/*
 * Tweens the colour or just the alpha of a SpriteRenderer by pairing an accessor with an end value
 * and handing both to the scene's TweenSystem.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

// Colour and fade tweens of world sprites.
namespace engine::Tweens {

namespace {

const PropertyAccess kSpriteColor{
    4,
    [](void* o, float* out) {
        const Color c = static_cast<SpriteRenderer*>(o)->color();
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
    },
    [](void* o, const float* in) {
        static_cast<SpriteRenderer*>(o)->SetColor(Color{in[0], in[1], in[2], in[3]});
    },
};

// Each write reads the current colour back and replaces only its alpha, so red, green and blue
// changes made during a fade are kept. Using the four-part accessor would overwrite them.
const PropertyAccess kSpriteAlpha{
    1,
    [](void* o, float* out) { out[0] = static_cast<SpriteRenderer*>(o)->color().a; },
    [](void* o, const float* in) {
        auto* s = static_cast<SpriteRenderer*>(o);
        s->SetColor(s->color().WithAlpha(in[0]));
    },
};

// end must point to as many floats as the accessor handles: four for the colour, one for the
// alpha.
Tween SpriteTween(SpriteRenderer& sprite, const PropertyAccess& access, const float* end, float duration) {
    TweenSystem* system = SystemOf(sprite.scene());
    if (!system)
        return {};
    return system->CreateProperty(sprite.object().id(), &sprite, access, end, duration);
}

}  // namespace

Tween SpriteColor(SpriteRenderer& sprite, Color color, float duration) {
    const float end[4] = {color.r, color.g, color.b, color.a};
    return SpriteTween(sprite, kSpriteColor, end, duration);
}

Tween SpriteFade(SpriteRenderer& sprite, float alpha, float duration) {
    return SpriteTween(sprite, kSpriteAlpha, &alpha, duration);
}

}  // namespace engine::Tweens
