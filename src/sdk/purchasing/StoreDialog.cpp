/*
 * Builds the desktop store's purchase dialog as a tree of UI objects and ties it to a
 * SimulatedStore. Small helpers each create one piece (a placed rectangle, a text, a button);
 * BuildSimulatedStoreDialog assembles them under one root layer and keeps pointers to the parts
 * needed later. Presses go back to the store through its Buy and Cancel, and the layer stays
 * disabled once built.
 */
#include <string>

#include "art/EngineAssets.h"
#include "art/IconPictures.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"
#include "sdk/purchasing/SimulatedStore.h"

namespace sdk::purchasing {

namespace {

constexpr engine::Color kInk{0.13f, 0.15f, 0.18f, 1};
// The same green as the Buy button's 0xFF01875F: 0x87 is 135 of 255, about 0.53, and 0x5F is 95 of
// 255, about 0.37. Change both together to keep bar and button alike.
constexpr engine::Color kStoreGreen{0.0f, 0.53f, 0.37f, 1};

// Creates a child of parent and returns its placed rectangle; callers reach the new object through
// rect.object() to add an image or a text to it.
engine::UiRect& Rect(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                     engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position) {
    auto& rect = scene.CreateObject(name, &parent).AddComponent<engine::UiRect>();
    rect.Place(anchor, size, position);
    return rect;
}

engine::Text& Label(engine::SceneObject& object, const std::string& text, float size, bool bold,
                    engine::Color color) {
    auto& label = object.AddComponent<engine::Text>(text);
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetColor(color);
    return label;
}

engine::Button& StoreButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                            const std::string& text, art::Argb color, engine::Vec2 position) {
    // The panel picture below is drawn for the same 300 by 110, so a change of size has to be made
    // in both places.
    const engine::Vec2 size{300, 110};
    engine::UiRect& rect = Rect(scene, parent, name, {0.5f, 0}, size, position);
    // The sprite name includes the object name, so Buy and Cancel, whose colours differ, get
    // different sprite names.
    rect.object().AddComponent<engine::Image>().SetSprite(
        art::ToSprite(art::ButtonPanel(300, 110, color), "storeButton" + name));
    auto& button = rect.object().AddComponent<engine::Button>();
    auto& labelRect = scene.CreateObject(name + "/Label", &rect.object()).AddComponent<engine::UiRect>();
    Label(labelRect.object(), text, 46, true, engine::Color::White());
    return button;
}

}  // namespace

SimulatedStore::Dialog BuildSimulatedStoreDialog(engine::Scene& scene, SimulatedStore& store,
                                                 int sortingLayer, int sortingOrder) {
    SimulatedStore::Dialog d;
    engine::SceneObject& root = scene.CreateObject("StoreDialog");
    d.layer = &root.AddComponent<engine::UiLayer>();
    d.layer->SetSortingLayer(sortingLayer);
    d.layer->SetSortingOrder(sortingOrder);
    auto& scaler = root.AddComponent<engine::UiScaler>();
    scaler.referenceResolution = {1080, 1920};
    // With the reference height of 1920, the 560 tall panel takes about 29 percent of the screen
    // height in either orientation.
    scaler.matchWidthOrHeight = 1;  // as tall in landscape as in portrait (a bottom sheet)
    root.AddComponent<engine::UiRect>();

    // A dimming sheet that takes every press beside the dialog.
    auto& sheet = scene.CreateObject("StoreDialog/Sheet", &root);
    sheet.AddComponent<engine::UiRect>();
    sheet.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.55f});

    // The bottom sheet: a store bar, the product, its price and the two buttons.
    engine::UiRect& panel = Rect(scene, root, "StoreDialog/Panel", {0.5f, 0}, {900, 560}, {0, 330});
    panel.object().AddComponent<engine::Image>().SetColor({0.98f, 0.98f, 0.97f, 1});
    engine::UiRect& bar = Rect(scene, panel.object(), "StoreDialog/Bar", {0.5f, 1}, {900, 100}, {0, -50});
    bar.object().AddComponent<engine::Image>().SetColor(kStoreGreen);
    engine::UiRect& barText =
        Rect(scene, bar.object(), "StoreDialog/BarText", {0.5f, 0.5f}, {860, 90}, {0, 0});
    Label(barText.object(), "Google Play  (simulated store)", 40, true, engine::Color::White());

    engine::UiRect& product =
        Rect(scene, panel.object(), "StoreDialog/Product", {0.5f, 1}, {840, 90}, {0, -175});
    // Created empty; the pointer kept in d is how the text is reached once there is a product to
    // show. The price below works the same way.
    d.product = &Label(product.object(), "", 54, true, kInk);
    engine::UiRect& price = Rect(scene, panel.object(), "StoreDialog/Price", {0.5f, 1}, {840, 80}, {0, -265});
    d.price = &Label(price.object(), "", 50, false, kInk);
    engine::UiRect& note = Rect(scene, panel.object(), "StoreDialog/Note", {0.5f, 1}, {840, 60}, {0, -330});
    Label(note.object(), "No money is charged: this is the desktop store", 30, false,
          {0.4f, 0.42f, 0.45f, 1});

    // Centres 340 apart and a width of 300 leave a gap of 40 between the two buttons.
    d.cancel = &StoreButton(scene, panel.object(), "StoreDialog/Cancel", "Cancel", 0xFF7A8590, {-170, 95});
    d.buy = &StoreButton(scene, panel.object(), "StoreDialog/Buy", "Buy", 0xFF01875F, {170, 95});
    // Both handlers hold the store by reference, so it must outlive the dialog's buttons.
    d.buy->onClick.Subscribe([&store] { store.Buy(); });
    d.cancel->onClick.Subscribe([&store] { store.Cancel(); });
    d.layer->SetEnabled(false);
    store.dialog = d;
    return d;
}

}  // namespace sdk::purchasing
