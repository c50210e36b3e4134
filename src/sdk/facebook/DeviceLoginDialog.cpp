/*
 * Shows a sign-in address and code over the scene and reports when the player gives up.
 * BuildDeviceLoginDialog makes the object tree with its layer disabled and hands the widgets to
 * the component; Show and Hide then switch the layer and the shown flag together. The cancel
 * button and the back key both end in Cancel. The widget pointers are optional, and each use tests
 * for null first.
 */
#include "sdk/facebook/DeviceLoginDialog.h"

#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"

namespace sdk {

void DeviceLoginDialog::OnCreate() {
    // The button is read only here, so one assigned after this has run is never connected.
    if (cancelButton)
        _cancelClick = cancelButton->onClick.SubscribeScoped([this] { Cancel(); });
}

void DeviceLoginDialog::OnUpdate() {
    // The component can be updated while its layer is off; without this test the back key would
    // raise OnCancel for a hidden dialog.
    if (!_shown)
        return;
    const auto* input = scene().GetSystem<engine::InputSystem>();
    if (input && input->BackKeyDown())
        Cancel();
}

void DeviceLoginDialog::Cancel() {
    // Hiding comes first so that an OnCancel handler finds isShown() false and may call Show again
    // without having the dialog closed behind it.
    Hide();
    OnCancel.Invoke();
}

void DeviceLoginDialog::OnDestroy() {
    _cancelClick = {};
}

void DeviceLoginDialog::Show(const std::string& address, const std::string& code) {
    _shown = true;
    _code = code;
    if (addressText)
        addressText->SetText(address);
    if (codeText)
        codeText->SetText(code);
    // Replaces whatever status an earlier login left behind.
    SetStatus("Waiting for you to approve the sign-in...");
    if (canvas)
        canvas->SetEnabled(true);
}

void DeviceLoginDialog::SetStatus(const std::string& status) {
    if (statusText)
        statusText->SetText(status);
}

// Raises no OnCancel, so the owner can close the dialog after a success or a failure without it
// counting as a cancel. The text widgets keep their old contents until the next Show.
void DeviceLoginDialog::Hide() {
    _shown = false;
    _code.clear();
    if (canvas)
        canvas->SetEnabled(false);
}

namespace {

constexpr engine::Color kSheet{0, 0, 0, 0.65f};
constexpr engine::Color kPanel{0.97f, 0.97f, 0.98f, 1};
constexpr engine::Color kBrand{0.094f, 0.467f, 0.949f, 1};  // the provider's blue
constexpr engine::Color kInk{0.13f, 0.15f, 0.2f, 1};
constexpr engine::Color kMuted{0.38f, 0.41f, 0.47f, 1};

engine::UiRect& Rect(engine::Scene& scene, engine::SceneObject& parent, const std::string& name) {
    return scene.CreateObject("FacebookLogin/" + name, &parent).AddComponent<engine::UiRect>();
}

engine::Image& Fill(engine::SceneObject& object, engine::Color color, bool raycastTarget) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.raycastTarget = raycastTarget;
    return image;
}

engine::Text& Label(engine::SceneObject& object, float size, bool bold, engine::Color color) {
    auto& text = object.AddComponent<engine::Text>();
    text.SetFontSize(size);
    text.SetBold(bold);
    text.SetColor(color);
    // A label that took presses could catch those meant for the button image it lies on.
    text.raycastTarget = false;
    return text;
}

}  // namespace

DeviceLoginDialog& BuildDeviceLoginDialog(engine::Scene& scene, const DeviceLoginDialogOptions& options) {
    engine::SceneObject& root = scene.CreateObject("FacebookLoginDialog");
    auto& layer = root.AddComponent<engine::UiLayer>();
    layer.SetSortingLayer(options.sortingLayer);
    layer.SetSortingOrder(options.sortingOrder);
    layer.SetEnabled(false);
    auto& scaler = root.AddComponent<engine::UiScaler>();
    scaler.referenceResolution = options.referenceResolution;
    scaler.matchWidthOrHeight = options.matchWidthOrHeight;
    root.AddComponent<engine::UiRect>();

    // The sheet takes every press outside the panel: nothing under the dialog can be touched.
    engine::UiRect& sheet = Rect(scene, root, "Sheet");
    Fill(sheet.object(), kSheet, true);

    engine::UiRect& panel = Rect(scene, sheet.object(), "Panel");
    // At the default reference width of 1080, a panel 900 wide leaves 90 units on either side.
    panel.Place({0.5f, 0.5f}, {900, 860});
    Fill(panel.object(), kPanel, true);

    engine::UiRect& bar = Rect(scene, panel.object(), "Bar");
    // Both anchors sit on the panel's top edge, so the bar follows the panel's width and the
    // offset of -140 alone gives its height.
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetOffsets({0, -140}, {0, 0});
    Fill(bar.object(), kBrand, false);
    engine::UiRect& title = Rect(scene, bar.object(), "Title");
    Label(title.object(), 54, true, engine::Color::White()).SetText("Continue with Facebook");

    // Here top counts downwards from the panel's top edge while offsets grow upwards, hence the
    // minus signs. "Code" with top 420 and height 150 spans -420 to -570, leaving 20 units before
    // "Status" at 590. The side margins of 40 leave 820 of the panel's 900 for text.
    const auto line = [&](const std::string& name, float top, float height, float size, bool bold,
                          engine::Color color) -> engine::Text& {
        engine::UiRect& rect = Rect(scene, panel.object(), name);
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetOffsets({40, -top - height}, {-40, -top});
        return Label(rect.object(), size, bold, color);
    };
    line("Visit", 180, 60, 40, false, kMuted).SetText("On a phone or computer, open");
    engine::Text& address = line("Address", 245, 80, 44, true, kBrand);
    line("Enter", 345, 60, 40, false, kMuted).SetText("and enter this code:");
    engine::Text& code = line("Code", 420, 150, 110, true, kInk);
    engine::Text& status = line("Status", 590, 60, 36, false, kMuted);

    engine::UiRect& cancelRect = Rect(scene, panel.object(), "Cancel");
    // The button is anchored to the bottom edge. "Status" ends at 590 + 60 = 650 of the panel's
    // 860, so the button has the last 210 units to fit into.
    cancelRect.Place({0.5f, 0}, {420, 120}, {0, 100});
    Fill(cancelRect.object(), kMuted, true);
    auto& cancel = cancelRect.object().AddComponent<engine::Button>();
    engine::UiRect& cancelLabel = Rect(scene, cancelRect.object(), "Cancel/Label");
    Label(cancelLabel.object(), 48, true, engine::Color::White()).SetText("Cancel");

    auto& dialog = root.AddComponent<DeviceLoginDialog>();
    // The dialog keeps plain pointers, so these widgets must live as long as it uses them.
    dialog.canvas = &layer;
    dialog.addressText = &address;
    dialog.codeText = &code;
    dialog.statusText = &status;
    dialog.cancelButton = &cancel;
    return dialog;
}

}  // namespace sdk
