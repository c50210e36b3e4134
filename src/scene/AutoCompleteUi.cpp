/*
 * Builds the automatic-finish button, a sheet that blocks touches while the finish plays and the
 * layer for a won game, then hands them to ProgressManager. All three start hidden, inactive or
 * disabled; nothing here switches them on, as that is left to the progress manager through the
 * pointers it receives. The returned struct holds the same objects, so that the state function can
 * report on them.
 */
#include "scene/AutoCompleteUi.h"

#include "art/EngineAssets.h"
#include "art/PanelSprites.h"
#include "art/SoundBank.h"
#include "economy/CoinVFX.h"
#include "engine/core/Scene.h"
#include "engine/system/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"
#include "scene/UiStateJson.h"
#include "table/ProgressManager.h"
#include "table/SpriteLayers.h"
#include "ui/helpers/Localize.h"
#include "ui/helpers/TermFallback.h"
#include "ui/viewport/OrientedPlacement.h"

namespace {

constexpr const char* kLabelTerm = "UI/AutoComplete";
constexpr std::uint32_t kButtonColor = 0xFF3B73B9;

// Gives an object a layer and a scaler with the shared reference size. The layers made here share
// one sorting layer, so the order alone decides which of them is on top.
engine::UiLayer& AddCanvas(engine::SceneObject& o, const AutoCompleteUiSettings& s, int order) {
    auto& layer = o.AddComponent<engine::UiLayer>();
    layer.SetSortingLayer(SpriteLayers::MenuOverlay);
    layer.SetSortingOrder(order);
    auto& scaler = o.AddComponent<engine::UiScaler>();
    scaler.referenceResolution = s.referenceResolution;
    scaler.matchWidthOrHeight = s.matchWidthOrHeight;
    return layer;
}

}  // namespace

AutoCompleteUiArt MakeAutoCompleteUiArt() {
    AutoCompleteUiArt a;
    a.icon = art::ToSprite(art::IconImage(art::Icon::AutoFinish, 96), "autoFinish", 96);
    art::SoundBank bank;
    a.gameWon = bank.Clip(art::Sound::Win);
    return a;
}

AutoCompleteUiObjects BuildAutoCompleteUi(engine::Scene& scene, ProgressManager& progress, CoinVFX* coinVFX,
                                          const AutoCompleteUiSettings& s, const AutoCompleteUiArt& art) {
    AutoCompleteUiObjects out;
    out.progress = &progress;
    // The label below shows kLabelTerm through Localize, so an English text for it is offered
    // beforehand. A scene without a Localization system skips this step.
    if (auto* localization = scene.GetSystem<engine::Localization>())
        GameLocalization::AddMissingEnglish(*localization, {{kLabelTerm, "Auto"}});

    // The button, hidden until the finish is offered: on the given parent, or on a layer of its own.
    engine::SceneObject* holder = s.parent ? &s.parent->object() : nullptr;
    // With a parent given, no layer is made and out.canvas stays null; s.sortingOrder then has no
    // effect on the button.
    if (!holder) {
        holder = &scene.CreateObject("AutoCompleteCanvas");
        out.canvas = &AddCanvas(*holder, s, s.sortingOrder);
    }
    engine::SceneObject& parent = scene.CreateObject("AutoCompleteParent", holder);
    parent.AddComponent<engine::UiRect>().Place(s.buttonAnchor, s.buttonSize, s.buttonPosition);
    // Holds the anchor and position for each orientation. The portrait pair repeats what Place has
    // just set, so the two must be kept the same.
    auto& placement = parent.AddComponent<OrientedPlacement>();
    placement.size = s.buttonSize;
    placement.portraitAnchor = s.buttonAnchor;
    placement.portraitPosition = s.buttonPosition;
    placement.landscapeAnchor = s.buttonAnchorLandscape;
    placement.landscapePosition = s.buttonPositionLandscape;
    engine::SceneObject& buttonObject = scene.CreateObject("AutoCompleteButton", &parent);
    buttonObject.AddComponent<engine::UiRect>();
    buttonObject.AddComponent<engine::Image>().SetSprite(RoundedPanelSprite(PanelStyles::Button(
        static_cast<int>(s.buttonSize.x), static_cast<int>(s.buttonSize.y), kButtonColor)));
    out.autoCompleteButton = &buttonObject.AddComponent<engine::Button>();
    // The icon is sized from the button's height: 130 gives 91. Its centre at 91 / 2 + 24 = 69.5
    // makes it run from 24 to 115, and the label's left inset of 91 + 24 = 115 starts just where
    // it ends. Without an icon the label has the full width.
    const float iconSize = s.buttonSize.y * 0.7f;
    if (art.icon) {
        engine::SceneObject& icon = scene.CreateObject("AutoCompleteButton/Icon", &buttonObject);
        icon.AddComponent<engine::UiRect>().Place({0, 0.5f}, {iconSize, iconSize}, {iconSize * 0.5f + 24, 0});
        auto& image = icon.AddComponent<engine::Image>();
        image.SetSprite(art.icon);
        // The icon and the label let touches through, so that the button's own image beneath them
        // receives the press.
        image.raycastTarget = false;
    }
    engine::SceneObject& label = scene.CreateObject("AutoCompleteButton/Label", &buttonObject);
    label.AddComponent<engine::UiRect>().Stretch(art.icon ? iconSize + 24 : 0, 0, 0, 0);
    auto& text = label.AddComponent<engine::Text>();
    text.SetFontSize(s.buttonSize.y * 0.42f);
    text.SetBold(true);
    text.SetColor(engine::Color::White());
    text.raycastTarget = false;
    label.AddComponent<GameLocalization::Localize>().term = kLabelTerm;
    // The parent is switched off and not the button, which hides the icon and label with it and
    // leaves the button's own state alone.
    parent.SetActive(false);
    out.autoCompleteParent = &parent;

    // A clear sheet over everything that takes touches while the finish plays.
    engine::SceneObject& blockObject = scene.CreateObject("InputBlock");
    // With the default settings this is order 1000 against 45 for the button, so the sheet also
    // covers the button itself.
    AddCanvas(blockObject, s, s.blockSortingOrder);
    engine::SceneObject& sheet = scene.CreateObject("InputBlock/Sheet", &blockObject);
    sheet.AddComponent<engine::UiRect>();
    // Fully transparent, yet still an Image whose raycastTarget is not turned off as it is for the
    // icon; that is what lets an unseen sheet catch touches.
    sheet.AddComponent<engine::Image>().SetColor({0, 0, 0, 0});
    blockObject.SetActive(false);
    out.inputBlock = &blockObject;

    // Switched on by the win; the award and the start screen bring their own layers.
    engine::SceneObject& wonObject = scene.CreateObject("GameWonCanvas");
    out.gameWonCanvas = &AddCanvas(wonObject, s, s.sortingOrder);
    // Here the layer is disabled while its object stays active, unlike the two above, because the
    // progress manager is given the layer and not the object.
    out.gameWonCanvas->SetEnabled(false);

    progress.autoCompleteButton = out.autoCompleteButton;
    progress.autoCompleteParent = &parent;
    progress.inputBlock = &blockObject;
    progress.gameWonCanvas = out.gameWonCanvas;
    progress.gameWon = art.gameWon;
    progress.winningAnimSkip = s.winningAnimSkip;
    // With no coin effect the callback is left as it was. Otherwise it keeps a plain pointer, so
    // the CoinVFX must live as long as the progress manager may call it.
    if (coinVFX)
        progress.coinVFX = [coinVFX](bool enabled) { coinVFX->vfxEnabled = enabled; };
    return out;
}

// Works on a default-constructed struct too: without a progress manager the score is 0 and the
// flags are false. The input block goes along with the button so that its reported state can take
// the block into account.
nlohmann::json AutoCompleteUiState(const AutoCompleteUiObjects& o) {
    const nlohmann::json button = ButtonStateJson(o.autoCompleteButton, o.inputBlock);
    const ProgressManager* p = o.progress;
    return {{"score", p ? p->score : 0},
            {"canAutoComplete", p && p->CanAutoComplete()},
            {"won", p && p->won()},
            {"autoCompleting", p && p->IsAutoCompleting()},
            {"buttons", {{"autoComplete", button}}}};
}
