/*
 * Builds the award shown after a won game and wires it to the rest of the scene.
 * MakeWinningScreenUiArt prepares the pictures and sounds; BuildWinningScreen then creates the
 * layer, panel, slots, labels and effects, and hands them to one WinningScreen component through
 * its fields. That component is created before the slots because BuildSlots appends to its lists,
 * where a slot's index ties together its amount, picture and text. The progress manager is
 * connected last, so the step it is given leads to a fully wired screen.
 */
#include "scene/WinningScreenUi.h"

#include "art/ArtLoader.h"

#include <array>
#include <string>

#include "art/AwardPictures.h"
#include "art/EngineAssets.h"
#include "art/PanelSprites.h"
#include "art/SoundBank.h"
#include "art/TablePictures.h"
#include "economy/WinningScreen.h"
#include "economy/award/AwardResultLabel.h"
#include "economy/award/AwardSlotPop.h"
#include "economy/award/AwardTexts.h"
#include "economy/award/ConfettiBurst.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SortingLayers.h"
#include "engine/system/Localization.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFitScale.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"
#include "engine/ui/UiWorldPoint.h"
#include "scene/PopupViews.h"
#include "table/ProgressManager.h"
#include "table/SpriteLayers.h"
#include "ui/helpers/Localize.h"
#include "ui/menu/StartScreen.h"

namespace {

// The slots are drawn at twice their size in UI units, so they stay sharp on dense screens.
constexpr int kSlotPixelsPerUnit = 2;
constexpr float kCoinIconSize = 50;
constexpr float kCoinIconY = 28;  // from the slot's centre
constexpr float kAmountFontSize = 42;
constexpr float kAmountY = -24;
constexpr float kRaysAlpha = 0.5f;
constexpr float kShadowDrop = 18;  // the panel's shadow lies this far below it
// Splash and confetti points sit at the depth the coins fly at.
constexpr float kEffectsZ = -21;

// Colours of the panel and its texts.
constexpr std::uint32_t kPanelTop = 0xFF3A2F7A;
constexpr std::uint32_t kPanelBottom = 0xFF1C1646;
constexpr std::uint32_t kPanelBorder = 0xFFF4C542;
// The panel colours carry their alpha in the top byte: 0x66 is 102 of 255, a shadow of 40 percent.
constexpr std::uint32_t kPanelShadow = 0x66000000;
constexpr std::uint32_t kTrayFill = 0x55000000;  // the sunken strip the slots sit in
// The inks are plain 0xRRGGBB values without an alpha byte; they go through Color::Hex, which
// takes the opacity as a separate argument where one is needed.
constexpr unsigned kTitleInk = 0xFFFFFF;
constexpr unsigned kSubtitleInk = 0xD9D2FF;
constexpr unsigned kGoldInk = 0xFFD54F;
constexpr unsigned kShadowInk = 0x140A2E;

engine::UiRect& AddRect(engine::Scene& scene, engine::SceneObject& parent, const std::string& name) {
    return scene.CreateObject(name, &parent).AddComponent<engine::UiRect>();
}

engine::Image& AddPicture(engine::SceneObject& o, engine::SpriteRef sprite) {
    auto& image = o.AddComponent<engine::Image>();
    image.SetSprite(std::move(sprite));
    // Pictures made here let presses through; catching them is left to the input sheet, which
    // covers the whole layer.
    image.raycastTarget = false;
    return image;
}

engine::Text& AddLabel(engine::SceneObject& o, float size, bool bold, engine::Color colour) {
    auto& text = o.AddComponent<engine::Text>();
    text.SetFontSize(size);
    text.SetBold(bold);
    text.SetColor(colour);
    text.raycastTarget = false;
    return text;
}

struct ShadowedLabel {
    engine::Text* face = nullptr;
    engine::Text* shadow = nullptr;
};

// A label with a dark copy a few units below it, so light text reads on any background.
ShadowedLabel AddShadowedLabel(engine::Scene& scene, engine::UiRect& rect, const std::string& name,
                               const char* term, float size, engine::Color colour, float drop) {
    engine::UiRect& shadow = AddRect(scene, rect.object(), name + "/Shadow");
    // The insets run left, bottom, right, top. With a drop of 5 the bottom edge moves 5 down and
    // the top edge is pulled 5 down too, so the copy keeps the face's size and is merely shifted.
    shadow.Stretch(0, -drop, 0, drop);
    ShadowedLabel label;
    label.shadow = &AddLabel(shadow.object(), size, true, engine::Color::Hex(kShadowInk, 0.55f));
    engine::UiRect& face = AddRect(scene, rect.object(), name + "/Face");
    label.face = &AddLabel(face.object(), size, true, colour);
    // Both copies get the same term so that they show the same words in any language. A null term
    // leaves them without a Localize component, for a text that another component fills in.
    if (term) {
        shadow.object().AddComponent<GameLocalization::Localize>().term = term;
        face.object().AddComponent<GameLocalization::Localize>().term = term;
    }
    return label;
}

engine::SceneObject& AddWorldPoint(engine::Scene& scene, const std::string& name, engine::UiRect& rect,
                                   engine::Camera* camera) {
    // Created without a parent, outside the UI tree, because it stands for a place in the world;
    // the UiWorldPoint ties it to the rect. The rect is held by pointer and has to outlive this
    // object.
    engine::SceneObject& o = scene.CreateObject(name);
    auto& follow = o.AddComponent<engine::UiWorldPoint>();
    follow.rect = &rect;
    follow.camera = camera;
    follow.z = kEffectsZ;
    return o;
}

ConfettiBurst& BuildConfetti(engine::Scene& scene, engine::UiRect& origin, engine::Camera* camera,
                             const WinningScreenUiSettings& s, const WinningScreenUiArt& art) {
    engine::SceneObject& root = AddWorldPoint(scene, "AwardConfetti", origin, camera);
    auto& confetti = root.AddComponent<ConfettiBurst>();
    // The layer is looked up once by name and the resulting number is shared by all the bursts.
    const int layer = engine::SortingLayers::Register(s.confettiSortingLayer);
    const WinningScreenUiSettings::ConfettiThrow& t = s.confettiThrow;
    for (std::size_t i = 0; i < t.colours.size(); ++i) {
        engine::SceneObject& o = scene.CreateObject("AwardConfetti/" + std::to_string(i), &root);
        auto& burst = o.AddComponent<engine::ParticleBurst>();
        // Paper strips and round flakes in turn, in every colour.
        const bool paper = i % 2 == 0;
        burst.sprite = paper ? art.confetti : art.sparkle;
        // The count is per colour, so the total grows with the colour list: the default 6 colours
        // of 28 pieces throw 168.
        burst.count = s.confettiPiecesPerColour;
        burst.direction = {0, 1};
        burst.coneDegrees = t.coneDegrees;
        burst.minSpeed = t.minSpeed;
        burst.maxSpeed = t.maxSpeed;
        burst.gravity = t.gravity;
        burst.lifetime = t.lifetime;
        burst.fadeStart = t.fadeStart;
        burst.particleSize = paper ? t.paperSize : t.flakeSize;
        burst.color = engine::Color::Hex(t.colours[i]);
        burst.sortingLayer = layer;
        burst.sortingOrder = s.confettiSortingOrder;
        // Each burst has its own seed, since bursts with equal speeds and cone would otherwise
        // scatter alike. The seeds are fixed, 7919 apart, so they are the same on every run.
        burst.SetSeed(0xC0FFEEu + static_cast<std::uint32_t>(i) * 7919u);
        confetti.bursts.push_back(&burst);
    }
    return confetti;
}

// The slot row: each slot a picture with its coin and amount; the amounts are the winning screen's
// award texts.
void BuildSlots(engine::Scene& scene, engine::UiRect& panel, const WinningScreenUiSettings& s,
                const WinningScreenUiArt& art, WinningScreen& ws, WinningScreenUiObjects& out) {
    // An empty award list gives a count of 0: the tray, the slots and the jackpot tag are all left
    // out.
    const int count = static_cast<int>(s.awards.size());
    const float step = s.slotSize.x + s.slotSpacing;
    // Centres the row on the panel. With the defaults the step is 172 + 8 = 180 and the first of 5
    // slots sits at -180 * 4 / 2 = -360, so the centres are -360, -180, 0, 180 and 360.
    const float first = -step * static_cast<float>(count - 1) / 2;
    if (count > 0) {
        PanelStyle tray;
        // With 5 default slots this is 180 * 5 + 28 = 928, inside the 960 wide panel. The slots
        // themselves span 892, which leaves 18 of tray at either end.
        tray.width = static_cast<int>(step * static_cast<float>(count) + 28);
        tray.height = static_cast<int>(s.slotSize.y + 24);
        tray.radius = 36;
        tray.fill = tray.fillLow = kTrayFill;
        engine::UiRect& strip = AddRect(scene, panel.object(), "Award/SlotTray");
        strip.Place({0.5f, 0.5f}, {static_cast<float>(tray.width), static_cast<float>(tray.height)},
                    {0, s.slotRowY});
        AddPicture(strip.object(), RoundedPanelSprite(tray));
    }
    for (int i = 0; i < count; ++i) {
        const std::string name = "Award/Slot" + std::to_string(i);
        engine::UiRect& slot = AddRect(scene, panel.object(), name);
        slot.Place({0.5f, 0.5f}, s.slotSize, {first + step * static_cast<float>(i), s.slotRowY});
        // The tile (with its coin) is what pops when lit; the amount beside it keeps its size, so its
        // text is not rendered again at every step of the pop.
        engine::UiRect& tile = AddRect(scene, slot.object(), name + "/Tile");
        // Slot 0 is the jackpot and starts with its own picture; the others share the basic one.
        // All begin unlit.
        engine::Image& image = AddPicture(tile.object(), i == 0 ? art.jackpotNormal : art.basicNormal);
        if (art.coin) {
            engine::UiRect& coin = AddRect(scene, tile.object(), name + "/Coin");
            coin.Place({0.5f, 0.5f}, {kCoinIconSize, kCoinIconSize}, {0, kCoinIconY});
            AddPicture(coin.object(), art.coin).preserveAspect = true;
        }
        engine::UiRect& amount = AddRect(scene, slot.object(), name + "/Amount");
        // The amount moves below the centre to make room for the coin, and is centred in the slot
        // when there is no coin picture.
        amount.Place({0.5f, 0.5f}, {s.slotSize.x, kAmountFontSize * 1.3f}, {0, art.coin ? kAmountY : 0});
        engine::Text& text = AddLabel(amount.object(), kAmountFontSize, true, engine::Color::Hex(kTitleInk));

        // These lists are filled in step, one entry per slot, so that index i means the same slot
        // in each of them and in the awards list. Leaving a slot out of one list would shift
        // everything after it.
        ws.awardImages.push_back(&image);
        ws.awardTexts.push_back(&text);
        out.slots.push_back(&slot);
        out.amounts.push_back(&text);
    }
    if (count > 0) {
        engine::UiRect& tag = AddRect(scene, panel.object(), "Award/JackpotTag");
        // Centred over slot 0. At the defaults it is 232 wide around -360, so it reaches -476 and
        // stays just within the panel's left edge at -480.
        tag.Place({0.5f, 0.5f}, {s.slotSize.x + 60, 44}, {first, s.jackpotTagY});
        AddShadowedLabel(scene, tag, "Award/JackpotTag", AwardTexts::kJackpot, 32,
                         engine::Color::Hex(kGoldInk), 3);
    }

    auto& pop = panel.object().AddComponent<AwardSlotPop>();
    // Set after the loop, once awardImages holds every slot's picture.
    pop.slots = ws.awardImages;
    pop.jackpotGlow = art.jackpotGlow;
    pop.basicGlow = art.basicGlow;
    pop.litScale = s.litSlotScale;
}

void WireProgress(const WinningScreenUiInputs& in, WinningScreen& ws) {
    ProgressManager* progress = in.progress;
    // Without a progress manager there is nothing to connect, and the award has to be started by
    // calling GiveAward directly.
    if (!progress)
        return;
    // Replaces whatever award step was set before. The winning screen is captured by reference, so
    // it must still exist whenever the progress manager calls this.
    progress->winningScreen = [&ws](std::function<void()> onComplete) {
        ws.GiveAward(std::move(onComplete));
    };
    // A start screen step that is already set is kept, even when the inputs name a start screen of
    // their own.
    if (progress->startScreen)
        return;
    if (StartScreen* start = in.startScreen) {
        progress->startScreen = [start](bool animate, std::function<void()> onShown) {
            start->ShowStartScreen(animate, std::move(onShown));
        };
    } else {
        progress->startScreen = [](bool, std::function<void()> onShown) {
            // Calling an empty std::function throws, so the completion is checked first.
            if (onShown)
                onShown();
        };
    }
}

}  // namespace

WinningScreenUiArt MakeWinningScreenUiArt() {
    art::SoundBank sounds;
    art::GameSprites sprites;
    // Only the coin and the sparkle are filled in, because the overload called below reads nothing
    // else from the sprites.
    sprites.coin = art::ToSprite(art::Coin(128), "coin", 128);
    sprites.sparkle = art::ToSprite(art::Sparkle(), "sparkle");
    return MakeWinningScreenUiArt(sprites, sounds);
}

WinningScreenUiArt MakeWinningScreenUiArt(const art::GameSprites& sprites, art::SoundBank& sounds,
                                          art::ArtLoader* loader) {
    // The slot pictures are sized from the default settings: 172 x 150 units become 344 x 300
    // pixels. A caller's own slotSize changes the rects they are shown in, not the pixels drawn.
    const WinningScreenUiSettings layout;
    const int w = static_cast<int>(layout.slotSize.x) * kSlotPixelsPerUnit;
    const int h = static_cast<int>(layout.slotSize.y) * kSlotPixelsPerUnit;
    const std::string size = " " + std::to_string(w) + "x" + std::to_string(h);
    // Not seen before a game is won: made later.
    const auto slot = [&](bool jackpot, bool lit, const char* name) {
        // The first string tells the pictures apart by both flags and the size, as in "awardSlot
        // 10 344x300" for the unlit jackpot. The drawing lambda copies its values because it may
        // run after this function has returned.
        return art::SpriteLater(
            loader, std::string("awardSlot ") + (jackpot ? "1" : "0") + (lit ? "1" : "0") + size, {w, h},
            [=] { return art::AwardSlot(jackpot, lit, w, h); }, name);
    };
    WinningScreenUiArt a;
    a.jackpotGlow = slot(true, true, "awardJackpotGlow");
    a.jackpotNormal = slot(true, false, "awardJackpotNormal");
    a.basicGlow = slot(false, true, "awardBasicGlow");
    a.basicNormal = slot(false, false, "awardBasicNormal");
    a.coin = sprites.coin;
    a.sparkle = sprites.sparkle;
    a.rays = art::SpriteLater(
        loader, "awardRays 512 16", {512, 512}, [] { return AwardPictures::Rays(); }, "awardRays");
    a.ribbon = art::SpriteLater(
        loader, "awardRibbon 720x150", {720, 150}, [] { return AwardPictures::Ribbon(); }, "awardRibbon");
    PanelStyle paper;
    paper.width = 12;
    paper.height = 20;
    paper.radius = 2;
    paper.sliced = false;  // particles draw their sprite whole
    a.confetti = RoundedPanelSprite(paper);
    a.rollClip = sounds.Clip(art::Sound::RouletteTick);
    a.jackpotClip = sounds.Clip(art::Sound::Jackpot);
    a.basicWinClip = sounds.Clip(art::Sound::RouletteStop);
    return a;
}

WinningScreenUiObjects BuildWinningScreen(engine::Scene& scene, const WinningScreenUiInputs& in,
                                          const WinningScreenUiSettings& s, const WinningScreenUiArt& art) {
    WinningScreenUiObjects out;
    // Terms are added only when the scene has a Localization system; the labels below are given
    // their terms either way.
    if (auto* localization = scene.GetSystem<engine::Localization>())
        AwardTexts::AddMissingTerms(*localization);

    // The award's layer: off and transparent until an award fades it in.
    engine::SceneObject& canvasObject = scene.CreateObject("AwardCanvas");
    out.canvas = &canvasObject.AddComponent<engine::UiLayer>();
    out.canvas->SetSortingLayer(SpriteLayers::MenuOverlay);
    out.canvas->SetSortingOrder(s.sortingOrder);
    auto& scaler = canvasObject.AddComponent<engine::UiScaler>();
    scaler.referenceResolution = s.referenceResolution;
    scaler.matchWidthOrHeight = s.matchWidthOrHeight;
    canvasObject.AddComponent<engine::UiRect>();
    canvasObject.AddComponent<engine::GroupOpacity>().alpha = 0;
    out.canvas->SetEnabled(false);

    // A clear sheet over the whole screen: nothing below the award takes a press while it shows.
    engine::UiRect& sheet = AddRect(scene, canvasObject, "Award/InputSheet");
    // Made directly and not with AddPicture, which would turn off raycastTarget and let presses
    // fall through to the table.
    sheet.object().AddComponent<engine::Image>().SetColor(engine::Color::Clear());

    // The panel, fitted to the screen, with the light behind it.
    engine::UiRect& panel = AddRect(scene, canvasObject, "Award/Panel");
    panel.Place({0.5f, 0.5f}, s.panelSize, s.panelPosition);
    // Limits the panel to a share of the screen. At the reference width the limit is 0.94 * 1080,
    // about 1015 units, so the 960 wide panel keeps its full size there and shrinks only on
    // narrower or flatter screens.
    panel.object().AddComponent<engine::UiFitScale>().maxFraction = s.panelFit;
    out.panel = &panel;
    // The panel's own rect has no picture. Its shadow and face are separate children, which lets
    // the rays be added before them and lie behind.
    if (art.rays) {
        engine::UiRect& rays = AddRect(scene, panel.object(), "Award/Rays");
        // A square one and a half panel widths wide, 1440 at the defaults, centred on the middle
        // of the panel's top edge.
        const float side = s.panelSize.x * 1.5f;
        rays.Place({0.5f, 1}, {side, side}, {0, 0});
        engine::Image& light = AddPicture(rays.object(), art.rays);
        light.preserveAspect = true;
        light.SetColor(engine::Color::White().WithAlpha(kRaysAlpha));
    }
    PanelStyle body;
    body.width = static_cast<int>(s.panelSize.x);
    body.height = static_cast<int>(s.panelSize.y);
    body.radius = 56;
    body.fill = kPanelTop;
    body.fillLow = kPanelBottom;
    body.border = kPanelBorder;
    body.borderWidth = 8;
    // Starts as a copy of the body so that size and corner radius stay the same, then loses the
    // gradient and the border.
    PanelStyle shade = body;
    shade.fill = shade.fillLow = kPanelShadow;
    shade.border = 0;
    shade.borderWidth = 0;
    engine::UiRect& shadow = AddRect(scene, panel.object(), "Award/PanelShadow");
    // Negative insets reach beyond the panel: 6 at each side and 18 below. The top is pulled in by
    // 18 - 6 = 12, so the shadow shows at the sides and the bottom but not above.
    shadow.Stretch(-6, -kShadowDrop, -6, kShadowDrop - 6);
    AddPicture(shadow.object(), RoundedPanelSprite(shade));
    engine::UiRect& face = AddRect(scene, panel.object(), "Award/PanelFace");
    AddPicture(face.object(), RoundedPanelSprite(body));

    // The title on its banner across the top edge, and the subtitle under it.
    engine::UiRect& ribbon = AddRect(scene, panel.object(), "Award/Ribbon");
    ribbon.Place({0.5f, 1}, s.ribbonSize, {0, 0});
    if (art.ribbon) {
        AddPicture(ribbon.object(), art.ribbon);
    } else {
        AddPicture(ribbon.object(),
                   RoundedPanelSprite(PanelStyles::Button(static_cast<int>(s.ribbonSize.x),
                                                          static_cast<int>(s.ribbonSize.y), 0xFFD23A4A)));
    }
    // The band is the upper part of the banner picture; the title sits on it.
    engine::UiRect& titleRect = AddRect(scene, ribbon.object(), "Award/Title");
    // Lifts the title's lower edge by 22 percent of the banner's height, 35.2 units of the default
    // 160, which centres the text on the band and not on the whole picture.
    titleRect.Stretch(0, s.ribbonSize.y * 0.22f, 0, 0);
    out.title = AddShadowedLabel(scene, titleRect, "Award/Title", AwardTexts::kTitle, 76,
                                 engine::Color::Hex(kTitleInk), 5)
                    .face;
    engine::UiRect& subtitle = AddRect(scene, panel.object(), "Award/Subtitle");
    // The text is 80 units narrower than the panel, a margin of 40 on either side.
    subtitle.Place({0.5f, 0.5f}, {s.panelSize.x - 80, 56}, {0, s.subtitleY});
    AddLabel(subtitle.object(), 42, false, engine::Color::Hex(kSubtitleInk))
        .object()
        .AddComponent<GameLocalization::Localize>()
        .term = AwardTexts::kSubtitle;

    // Kept on an object of its own, apart from the canvas whose layer starts switched off.
    engine::SceneObject& screenObject = scene.CreateObject("WinningScreen");
    WinningScreen& ws = screenObject.AddComponent<WinningScreen>();
    out.winningScreen = &ws;
    BuildSlots(scene, panel, s, art, ws, out);

    // The result line, filled in once the award has paid.
    engine::UiRect& result = AddRect(scene, panel.object(), "Award/Result");
    result.Place({0.5f, 0.5f}, {s.panelSize.x - 80, 90}, {0, s.resultY});
    // No term is given, since the text depends on the amount won; the AwardResultLabel below
    // receives the term together with both copies of the text.
    const ShadowedLabel resultText =
        AddShadowedLabel(scene, result, "Award/Result", nullptr, 68, engine::Color::Hex(kGoldInk), 4);
    out.result = resultText.face;
    auto& resultLabel = result.object().AddComponent<AwardResultLabel>();
    resultLabel.winningScreen = &ws;
    resultLabel.label = resultText.face;
    resultLabel.shadow = resultText.shadow;
    resultLabel.term = AwardTexts::kResult;

    // The dimming sheet behind everything of the award.
    out.underlay = &PopupViews::BuildUnderlay(scene, "AwardUnderlay", SpriteLayers::MenuOverlay,
                                              s.underlaySortingOrder, s.underlayAlpha, s.underlayFade);

    // The effects: confetti from the banner, the jackpot's two splashes from its slot and the result line.
    out.confetti = &BuildConfetti(scene, ribbon, in.camera, s, art);
    // An award without slots has no jackpot slot to splash from, and front() on an empty vector is
    // undefined. The result line's point is then the only entry.
    if (!out.slots.empty())
        out.splashPoints.push_back(&AddWorldPoint(scene, "AwardSplash0", *out.slots.front(), in.camera));
    out.splashPoints.push_back(&AddWorldPoint(scene, "AwardSplash1", result, in.camera));

    ws.coinsUI = in.coinsUI;
    // Must be the same list BuildSlots counted, or the amounts would no longer match the slots'
    // pictures and texts.
    ws.awards = s.awards;
    ws.jackpotGlow = art.jackpotGlow;
    ws.jackpotNormal = art.jackpotNormal;
    ws.basicGlow = art.basicGlow;
    ws.basicNormal = art.basicNormal;
    // The award's layer always comes first. The won game's layer is added only when there is one,
    // so the list holds no null from the inputs.
    ws.mainCanvases = {out.canvas};
    if (in.gameWonCanvas)
        ws.mainCanvases.push_back(in.gameWonCanvas);
    ws.awardCanvas = out.canvas;
    ws.underlay = out.underlay;
    ws.rollClip = art.rollClip;
    ws.jackpotClip = art.jackpotClip;
    ws.basicWinClip = art.basicWinClip;
    ws.nCycles = s.nCycles;
    ws.minMax = s.minMax;
    ws.easeMultiplier = s.easeMultiplier;
    ws.nAwardFlash = s.nAwardFlash;
    ws.awardDelay = s.awardDelay;
    ws.fadeParams = s.fadeParams;
    ws.canvasFade = s.canvasFade;
    ws.confettiParticles = out.confetti;
    ws.coinVFX = in.coinVFX;
    // Assigned after both splash points have been collected, the slot's first and the result
    // line's second.
    ws.vfxPositions = out.splashPoints;
    ws.worldCamera = in.camera;

    WireProgress(in, ws);
    return out;
}

// Works before a screen is built as well: without a winning screen it reports running false, slot
// -1 and amount 0.
nlohmann::json WinningScreenUiState(const WinningScreenUiObjects& o) {
    const WinningScreen* ws = o.winningScreen;
    // The nested braces matter: nlohmann::json turns a list into an object only when each element
    // is a pair that starts with a string, and into an array otherwise.
    return {{"award",
             {{"running", ws && ws->isRunning()},
              {"slot", ws ? ws->drawnSlot() : -1},
              {"amount", ws ? ws->drawnAmount() : 0}}}};
}
