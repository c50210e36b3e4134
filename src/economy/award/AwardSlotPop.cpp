/*
 * Eases each slot's scale towards a larger size while it shows a glow sprite and back to 1
 * otherwise. It reads the sprites directly, so it needs no call from whatever lights the slots.
 */
#include "economy/award/AwardSlotPop.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

void AwardSlotPop::OnUpdate() {
    const float dt = scene().time().deltaTime();
    // Frame-rate independent approach: the same share of the way is covered per second at any rate.
    const float follow = settleSeconds > 0 ? 1 - std::exp(-dt / settleSeconds) : 1;
    for (engine::Image* slot : slots) {
        if (!slot)
            continue;
        const engine::SpriteRef& sprite = slot->sprite();
        const bool lit = sprite && (sprite == jackpotGlow || sprite == basicGlow);
        const float goal = lit ? litScale : 1;
        engine::Transform& t = slot->transform();
        const float now = t.localScale().x;
        if (now == goal)
            continue;
        // Covers a share of the remaining way: with follow at 0.5, a slot going from 1 to 1.2
        // passes 1.1, then 1.15.
        float next = now + (goal - now) * follow;
        // Such steps shrink without quite arriving, so the last thousandth is snapped, which lets
        // the equality test above skip settled slots.
        if (std::abs(goal - next) < 0.001f)
            next = goal;
        t.SetLocalScale({next, next, 1});
    }
}
