#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class Scene;
class SceneObject;
class Text;
class UiLayer;
class UiRect;
}  // namespace engine
class AlertPopup;
class ConfirmationPopup;
class PopupScaler;
class Underlay;
struct PopupParameters;

// Builds the look of the game's dialogs: a layer of its own, a full-screen sliding rect, a rounded panel
// with a bold title, DejaVu labels and rounded buttons. Everything is made hidden (layer off, rect one
// height above the screen, game state untouched). Sizes are UI units of a 1080 x 1920 reference screen.
namespace PopupViews {

inline constexpr std::uint32_t kYesColor = 0xFF2E9E5B;
inline constexpr std::uint32_t kNoColor = 0xFFC4473F;
inline constexpr std::uint32_t kNeutralColor = 0xFF3B73B9;
inline constexpr engine::Color kInk{0.16f, 0.19f, 0.24f, 1};

struct FrameOptions {
    std::string name = "Popup";
    int sortingLayer = 0;
    int sortingOrder = 100;
    engine::Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    engine::Vec2 panelSize{880, 600};
    engine::Vec2 panelAnchor{0.5f, 0.5f};  // where in the sliding rect the panel sits
    engine::Vec2 panelPosition{0, 0};      // offset from that anchor
    std::string titleTerm;                 // no title when empty
    float landscapeTop = 0;                // the PopupScaler's landscape values
    float landscapeScale = 0.8f;
};

// The parts every dialog shares. The popup component belongs on `root` (it stays active while the layer
// is switched off).
struct PopupFrame {
    engine::SceneObject* root = nullptr;
    engine::UiLayer* canvas = nullptr;
    engine::UiRect* popup = nullptr;    // slides; fills the screen when shown
    engine::UiRect* panel = nullptr;    // the rounded body
    engine::Text* title = nullptr;      // null without a title
    engine::UiRect* content = nullptr;  // the panel's area below the title
    PopupScaler* scaler = nullptr;
};

PopupFrame BuildFrame(engine::Scene& scene, const FrameOptions& options);

// A rounded button with a white bold label (the translation of labelTerm, kept up to date by a
// Localize component), placed at `position` from `anchor` of the parent rect.
engine::Button& BuildButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& labelTerm,
                            std::uint32_t color, engine::Vec2 size, engine::Vec2 anchor,
                            engine::Vec2 position);

// A full-screen dimming sheet on a layer of its own, hidden.
Underlay& BuildUnderlay(engine::Scene& scene, const std::string& name, int sortingLayer, int sortingOrder,
                        float showValue = 0.6f, float duration = 0.25f);

struct AlertView {
    AlertPopup* popup = nullptr;
    PopupFrame frame;
};
// A message panel near the top of the screen.
AlertView BuildAlertPopup(engine::Scene& scene, const PopupParameters* params, int sortingLayer,
                          int sortingOrder, float alertDuration = 2);

struct ConfirmationView {
    ConfirmationPopup* popup = nullptr;
    PopupFrame frame;
    engine::Text* message = nullptr;  // the question; the owner sets it
};
// A question with Yes and No buttons over the given underlay.
ConfirmationView BuildConfirmationPopup(engine::Scene& scene, const PopupParameters* params,
                                        Underlay* underlay, int sortingLayer, int sortingOrder);

}  // namespace PopupViews
