/*
 * Builds popups from code: a layer with a scaler, a panel, an optional title and a content area,
 * plus buttons, labels and the dimming sheet. BuildFrame makes the part that popups share; the
 * alert and confirmation builders fill in its options, add their own content and then attach their
 * popup component to the frame's root. A frame starts hidden, with its canvas disabled and its
 * popup rect above the screen. The builders return plain pointers to objects that the scene owns.
 */
#include "scene/PopupViews.h"

#include <cmath>

#include "art/PanelSprites.h"
#include "engine/core/Scene.h"
#include "engine/system/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"
#include "ui/helpers/Localize.h"
#include "ui/popups/AlertPopup.h"
#include "ui/popups/ConfirmationPopup.h"
#include "ui/popups/PopupTexts.h"
#include "ui/popups/base/PopupScaler.h"
#include "ui/popups/base/Underlay.h"

namespace PopupViews {
namespace {

// MoreGamesUi.cpp places its landscape close button by a title row of the same height
// (kTitleBand), so the two values have to change together.
constexpr float kTitleHeight = 120;
constexpr float kPadding = 32;

// Rounds to the nearest whole pixel, halves away from zero, where a plain cast would cut off:
// 279.5 gives 280.
int Px(float units) {
    return static_cast<int>(std::lround(units));
}

// Does nothing in a scene without a Localization system. BuildFrame calls it before making any
// label; BuildButton does not, so a button built without a frame needs its term registered
// elsewhere.
void EnsureTerms(engine::Scene& scene) {
    if (auto* localization = scene.GetSystem<engine::Localization>())
        PopupTexts::AddMissingTerms(*localization);
}

// With an empty term no Localize component is added, which leaves the text free for code to set.
// The label is no raycast target, so a press on it reaches the button underneath.
engine::Text& AddLabel(engine::SceneObject& object, const std::string& term, float fontSize, bool bold,
                       engine::Color color) {
    auto& text = object.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetBold(bold);
    text.SetColor(color);
    text.raycastTarget = false;
    if (!term.empty())
        object.AddComponent<GameLocalization::Localize>().term = term;
    return text;
}

}  // namespace

PopupFrame BuildFrame(engine::Scene& scene, const FrameOptions& options) {
    EnsureTerms(scene);
    PopupFrame f;
    f.root = &scene.CreateObject(options.name);
    f.canvas = &f.root->AddComponent<engine::UiLayer>();
    f.canvas->SetSortingLayer(options.sortingLayer);
    f.canvas->SetSortingOrder(options.sortingOrder);
    // Keeps a newly built popup from being drawn until something enables the canvas.
    f.canvas->SetEnabled(false);
    auto& scaler = f.root->AddComponent<engine::UiScaler>();
    scaler.referenceResolution = options.referenceResolution;
    scaler.matchWidthOrHeight = options.matchWidthOrHeight;

    engine::SceneObject& popupObject = scene.CreateObject(options.name + "/Popup", f.root);
    f.popup = &popupObject.AddComponent<engine::UiRect>();
    // Vertical anchors from 1 to 2 put the rect exactly one parent height above the parent: over a
    // layer 1920 high it covers 1920 to 3840.
    f.popup->SetAnchors({0, 1}, {1, 2});

    engine::SceneObject& panelObject = scene.CreateObject(options.name + "/Panel", &popupObject);
    f.panel = &panelObject.AddComponent<engine::UiRect>();
    f.panel->Place(options.panelAnchor, options.panelSize, options.panelPosition);
    auto& panelImage = panelObject.AddComponent<engine::Image>();
    panelImage.SetSprite(
        RoundedPanelSprite(PanelStyles::Dialog(Px(options.panelSize.x), Px(options.panelSize.y))));

    const bool titled = !options.titleTerm.empty();
    if (titled) {
        engine::SceneObject& titleObject = scene.CreateObject(options.name + "/Title", &panelObject);
        auto& rect = titleObject.AddComponent<engine::UiRect>();
        rect.SetAnchors({0, 1}, {1, 1});
        // The title row is 120 high, inset by 32 at the sides and 16 at the top, which leaves 104
        // for the text.
        rect.SetOffsets({kPadding, -kTitleHeight}, {-kPadding, -kPadding / 2});
        f.title = &AddLabel(titleObject, options.titleTerm, 58, true, kInk);
    }
    engine::SceneObject& contentObject = scene.CreateObject(options.name + "/Content", &panelObject);
    f.content = &contentObject.AddComponent<engine::UiRect>();
    // The top inset is the title row when there is one, otherwise the ordinary padding. A titled
    // panel of 880 x 560 thus has a content area of 816 x 408.
    f.content->Stretch(kPadding, kPadding, kPadding, titled ? kTitleHeight : kPadding);

    f.scaler = &f.root->AddComponent<PopupScaler>();
    f.scaler->popup = f.popup;
    f.scaler->landscapeTop = options.landscapeTop;
    f.scaler->landscapeScale = options.landscapeScale;
    return f;
}

// The term also becomes part of the object's name, as parent/term, so changing a term changes the
// name by which the button can be found. The size fixes both the drawn sprite and the label's
// font: a height of 120 gives 50.4.
engine::Button& BuildButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& labelTerm,
                            std::uint32_t color, engine::Vec2 size, engine::Vec2 anchor,
                            engine::Vec2 position) {
    engine::SceneObject& object = scene.CreateObject(parent.name() + "/" + labelTerm, &parent);
    object.AddComponent<engine::UiRect>().Place(anchor, size, position);
    object.AddComponent<engine::Image>().SetSprite(
        RoundedPanelSprite(PanelStyles::Button(Px(size.x), Px(size.y), color)));
    auto& button = object.AddComponent<engine::Button>();

    engine::SceneObject& labelObject = scene.CreateObject(object.name() + "/Label", &object);
    labelObject.AddComponent<engine::UiRect>();
    AddLabel(labelObject, labelTerm, size.y * 0.42f, true, engine::Color::White());
    return button;
}

// The layer itself stays enabled, unlike a popup's canvas. The sheet is hidden through its image,
// which is fully transparent and disabled, so it has to be enabled as well as given some alpha
// before it shows.
Underlay& BuildUnderlay(engine::Scene& scene, const std::string& name, int sortingLayer, int sortingOrder,
                        float showValue, float duration) {
    engine::SceneObject& root = scene.CreateObject(name);
    auto& layer = root.AddComponent<engine::UiLayer>();
    layer.SetSortingLayer(sortingLayer);
    layer.SetSortingOrder(sortingOrder);
    engine::SceneObject& sheet = scene.CreateObject(name + "/Sheet", &root);
    sheet.AddComponent<engine::UiRect>();
    auto& image = sheet.AddComponent<engine::Image>();
    image.SetColor({0, 0, 0, 0});
    image.SetEnabled(false);
    auto& underlay = root.AddComponent<Underlay>();
    underlay.underlayImage = &image;
    underlay.showValue = showValue;
    underlay.duration = duration;
    return underlay;
}

AlertView BuildAlertPopup(engine::Scene& scene, const PopupParameters* params, int sortingLayer,
                          int sortingOrder, float alertDuration) {
    FrameOptions options;
    options.name = "AlertPopup";
    options.sortingLayer = sortingLayer;
    options.sortingOrder = sortingOrder;
    options.panelSize = {920, 280};
    options.panelAnchor = {0.5f, 1};
    // Measured from the screen's top edge to the panel's centre: a panel 280 high spans 160 to 440
    // below the top.
    options.panelPosition = {0, -300};
    AlertView view;
    view.frame = BuildFrame(scene, options);
    engine::SceneObject& labelObject = scene.CreateObject("AlertPopup/Label", &view.frame.content->object());
    labelObject.AddComponent<engine::UiRect>();
    // Has no term because the message differs from alert to alert; AlertPopup gets the label to
    // fill in.
    engine::Text& label = AddLabel(labelObject, "", 46, false, kInk);

    view.popup = &view.frame.root->AddComponent<AlertPopup>();
    view.popup->animParams = params;
    view.popup->popup = view.frame.popup;
    view.popup->popupCanvas = view.frame.canvas;
    view.popup->alertLabel = &label;
    view.popup->alertDuration = alertDuration;
    return view;
}

ConfirmationView BuildConfirmationPopup(engine::Scene& scene, const PopupParameters* params,
                                        Underlay* underlay, int sortingLayer, int sortingOrder) {
    FrameOptions options;
    options.name = "ConfirmationPopup";
    options.sortingLayer = sortingLayer;
    options.sortingOrder = sortingOrder;
    options.panelSize = {880, 560};
    options.titleTerm = PopupTexts::kConfirmTitle;
    ConfirmationView view;
    view.frame = BuildFrame(scene, options);
    engine::SceneObject& content = view.frame.content->object();

    engine::SceneObject& messageObject = scene.CreateObject("ConfirmationPopup/Message", &content);
    // Keeps 150 units free at the bottom. The buttons below take 120 of them, which leaves a gap
    // of 30 under the message.
    messageObject.AddComponent<engine::UiRect>().Stretch(0, 150, 0, 0);
    view.message = &AddLabel(messageObject, "", 44, false, kInk);

    // Centres at -190 and 190 with a width of 340 put the buttons at -360 to -20 and 20 to 360: 40
    // apart, and within the content's half width of 408.
    const engine::Vec2 buttonSize{340, 120};
    engine::Button& yes = BuildButton(scene, content, PopupTexts::kYes, kYesColor, buttonSize, {0.5f, 0},
                                      {-190, buttonSize.y / 2});
    engine::Button& no = BuildButton(scene, content, PopupTexts::kNo, kNoColor, buttonSize, {0.5f, 0},
                                     {190, buttonSize.y / 2});

    view.popup = &view.frame.root->AddComponent<ConfirmationPopup>();
    view.popup->animParams = params;
    view.popup->popup = view.frame.popup;
    view.popup->popupCanvas = view.frame.canvas;
    // The sheet comes from the caller and is not part of this view; the alert is built without
    // one.
    view.popup->underlay = underlay;
    view.popup->yesButton = &yes;
    view.popup->noButton = &no;
    return view;
}

}  // namespace PopupViews
