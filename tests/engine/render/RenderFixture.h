#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine::test {

// A w x h texture of one colour (RGBA bytes).
inline std::shared_ptr<Texture> SolidTexture(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                             std::uint8_t a = 255) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = a;
    }
    return Texture::FromPixels(w, h, std::move(px));
}

// A scene with a RenderSystem on the headless backend and a main camera at the origin. With the
// default 800x600 screen and camera size 3 one world unit is 100 pixels.
class RenderScene : public ::testing::Test {
  protected:
    void SetUp() override {
        render = &scene.AddSystem<RenderSystem>(FramePhase::Render);
        render->SetScreenSize(800, 600);
        camera = &scene.CreateObject("Camera").AddComponent<Camera>();
        camera->orthographicSize = 3;
    }

    SpriteRenderer& AddSprite(const char* name, Vec3 position, int layer = 0, int order = 0,
                              SpriteRef sprite = nullptr) {
        auto& object = scene.CreateObject(name);
        object.transform().SetPosition(position);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(sprite ? sprite : MakeSprite(SolidTexture(100, 100, 255, 255, 255), 100));
        renderer.SetSortingLayer(layer);
        renderer.SetSortingOrder(order);
        return renderer;
    }

    // The position of a renderer's item in the last draw list, or -1.
    int IndexOf(const void* source) const {
        const auto& items = render->lastDrawList().items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].source == source)
                return static_cast<int>(i);
        }
        return -1;
    }

    void Frame() {
        if (!scene.started())
            scene.Start();
        scene.Frame(1.0f / 60.0f);
    }

    Scene scene;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
};

}  // namespace engine::test
