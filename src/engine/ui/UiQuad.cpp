/*
 * Turns a screen rect into one draw item with the context's sorting keys and clip, dropping it
 * when the clip hides it completely.
 */
#include "engine/ui/UiQuad.h"

#include "engine/render/DrawList.h"

namespace engine {

void EmitUiQuad(UiDrawContext& context, Rect s, Rect uv, Color color, const std::shared_ptr<Texture>& texture,
                const void* source) {
    if (context.clipped) {
        const Rect& c = context.clip;
        // Touching edges count as outside: with a clip over x 0..100, a quad starting at 100 is
        // dropped.
        if (s.x >= c.x + c.w || s.x + s.w <= c.x || s.y >= c.y + c.h || s.y + s.h <= c.y)
            return;  // wholly outside the mask: nothing would show
    }
    DrawItem item;
    item.corners[0] = {s.x, s.y};
    item.corners[1] = {s.x + s.w, s.y};
    item.corners[2] = {s.x + s.w, s.y + s.h};
    item.corners[3] = {s.x, s.y + s.h};
    item.uvs[0] = {uv.x, uv.y};
    item.uvs[1] = {uv.x + uv.w, uv.y};
    item.uvs[2] = {uv.x + uv.w, uv.y + uv.h};
    item.uvs[3] = {uv.x, uv.y + uv.h};
    item.color = color;
    // A raw pointer: the caller must keep the texture alive while the list is in use.
    item.texture = texture.get();
    item.sortingLayer = context.sortingLayer;
    item.sortingOrder = context.sortingOrder;
    item.depth = 0;
    item.source = source;
    item.clipped = context.clipped;
    item.clip = context.clip;
    context.list.Add(item);
}

}  // namespace engine
