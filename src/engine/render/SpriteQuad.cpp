/*
 * Places a sprite's quad and texture coordinates in a draw item by two routes that share WriteUvs.
 * WriteSpriteQuad projects straight from the world matrix with 2D arithmetic, while MakeSpriteItem
 * projects four finished world corners, such as those from SpriteWorldCorners. Both use the same
 * corner order, so corner i belongs to uv i.
 */
#include "engine/render/SpriteQuad.h"

#include "engine/render/Sprite.h"

namespace engine {

std::array<Vec3, 4> SpriteWorldCorners(const Sprite& sprite, Vec2 size, const Mat4& localToWorld) {
    // Puts the pivot at the local origin: with pivot.x 0.25 and size.x 4, left is -1 and right is
    // 3.
    const float left = -sprite.pivot.x * size.x;
    const float right = left + size.x;
    const float bottom = -sprite.pivot.y * size.y;
    const float top = bottom + size.y;
    return {localToWorld.TransformPoint({left, top, 0}), localToWorld.TransformPoint({right, top, 0}),
            localToWorld.TransformPoint({right, bottom, 0}), localToWorld.TransformPoint({left, bottom, 0})};
}

namespace {

void WriteUvs(DrawItem& item, const Sprite& sprite) {
    const Texture* texture = sprite.texture.get();
    item.texture = texture;
    // With no texture or an empty one the full 0 to 1 range stands, and nothing is divided by
    // zero.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture && texture->width() > 0 && texture->height() > 0) {
        const float tw = static_cast<float>(texture->width());
        const float th = static_cast<float>(texture->height());
        // A region 64 wide at x 64 in a texture 256 wide gives u from 0.25 to 0.5.
        u0 = sprite.region.x / tw;
        v0 = sprite.region.y / th;
        u1 = (sprite.region.x + sprite.region.w) / tw;
        v1 = (sprite.region.y + sprite.region.h) / th;
    }
    item.uvs[0] = {u0, v0};
    item.uvs[1] = {u1, v0};
    item.uvs[2] = {u1, v1};
    item.uvs[3] = {u0, v1};
}

}  // namespace

void WriteSpriteQuad(DrawItem& item, const Sprite& sprite, Vec2 size, const Mat4& m,
                     const OrthoProjection& projection) {
    // screen = origin + ax * localX + ay * localY for points of the sprite's plane (local z = 0).
    const float s = projection.PixelsPerUnit();
    // World y grows upwards and screen y downwards, hence the minus on the y parts here and in
    // origin.
    const Vec2 ax{s * m.m[0][0], -s * m.m[0][1]};
    const Vec2 ay{s * m.m[1][0], -s * m.m[1][1]};
    // For 60 pixels per unit, an 800x600 screen and a camera centre of (0, 0), an object at (1, 1)
    // lands on (460, 240).
    const Vec2 origin{s * (m.m[3][0] - projection.center.x) + projection.screenWidth * 0.5f,
                      projection.screenHeight * 0.5f - s * (m.m[3][1] - projection.center.y)};
    const float left = -sprite.pivot.x * size.x;
    const float right = left + size.x;
    const float bottom = -sprite.pivot.y * size.y;
    const float top = bottom + size.y;
    const Vec2 l = ax * left, r = ax * right, t = ay * top, b = ay * bottom;
    item.corners[0] = origin + l + t;
    item.corners[1] = origin + r + t;
    item.corners[2] = origin + r + b;
    item.corners[3] = origin + l + b;
    WriteUvs(item, sprite);
}

DrawItem MakeSpriteItem(const Sprite& sprite, const std::array<Vec3, 4>& worldCorners, Color color,
                        const OrthoProjection& projection) {
    DrawItem item;
    for (int i = 0; i < 4; ++i)
        item.corners[i] = projection.WorldToScreen(worldCorners[i]).xy();
    WriteUvs(item, sprite);
    item.color = color;
    return item;
}

}  // namespace engine
