/*
 * Builds the more-games popup as a tree of scene objects, wires its components together and
 * reports its state as JSON. BuildMoreGamesUi first sets the catalogue loader's static fields,
 * then makes the frame, the page with its grid, and the close button, and last attaches the
 * components that drive them. The loader's fields are static, so a later build replaces them for
 * the whole process. At run time small private components resize the panel, turn load events into
 * a message and own the HTTP client. MoreGamesState reads the finished grid back, and
 * AddMoreGamesState merges that into a larger state object.
 */
#include "scene/MoreGamesUi.h"

#include <cmath>

#include "art/EngineAssets.h"
#include "art/GamePictures.h"
#include "art/PanelSprites.h"
#include "engine/core/Scene.h"
#include "engine/system/Http.h"
#include "engine/system/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "scene/MenuWidgets.h"
#include "scene/PopupViews.h"
#include "scene/UiStateJson.h"
#include "tools/moregames/GameData.h"
#include "tools/moregames/GameItem.h"
#include "tools/moregames/GamesLoader.h"
#include "tools/moregames/MoreGames.h"
#include "ui/helpers/TermFallback.h"
#include "ui/popups/MoreGamesPopup.h"
#include "ui/popups/PopupTexts.h"
#include "ui/viewport/IOrientation.h"
#include "ui/viewport/OrientationFollower.h"

namespace {

using namespace NEB::Tools::MoreGames;
using MenuWidgets::AddLabel;
using MenuWidgets::AddPicture;
using MenuWidgets::AddRect;

constexpr const char* kTitle = "MoreGames/Title";
constexpr const char* kLoading = "MoreGames/Loading";
constexpr const char* kError = "MoreGames/Error";
constexpr const char* kEmpty = "MoreGames/Empty";
constexpr float kButtonBand = 170;  // the close button's strip at the bottom of the page (portrait)
constexpr float kTitleBand = 120;   // the panel's title row, above the page
constexpr engine::Vec2 kCloseSize{380, 124};
constexpr engine::Color kItemInk{0.16f, 0.19f, 0.24f, 1};

// Owns the catalogue loader's HTTP client over the framework's, for as long as the page exists.
class CatalogueHttpHolder : public engine::Component {
  public:
    std::unique_ptr<IHttpGetClient> client;
    // Clears the loader's static pointer only while it still names this client, which is about to
    // be freed. If a later build has already installed another client, that one is left in place.
    ~CatalogueHttpHolder() override {
        if (GamesLoader::http == client.get())
            GamesLoader::http = nullptr;
    }
};

// The panel is tall in portrait, with the close button below the grid; wide in landscape, where the
// screen is too short for two rows and a button below them, so the button moves up beside the title.
class MoreGamesLayout : public engine::Component, public IOrientation {
  public:
    // The builder assigns these after AddComponent. OnOrientationChange uses them without a null
    // check, so all three must be set before the scene starts.
    engine::UiRect* panel = nullptr;
    engine::UiRect* page = nullptr;
    engine::UiRect* closeButton = nullptr;
    // buttonSize is the portrait size; landscape uses 0.8 of it.
    engine::Vec2 portrait, landscape, buttonSize;
    void OnStart() override { _follow = FollowOrientation(_viewport, *this); }
    void OnOrientationChange(ViewportHandler::OrientationEnum o) override {
        const bool tall = o == ViewportHandler::OrientationEnum::Portrait;
        panel->SetSizeDelta(tall ? portrait : landscape);
        // Only the bottom inset differs: portrait keeps 170 units free for the close button,
        // landscape gives them to the grid.
        page->Stretch(0, tall ? kButtonBand : 0, 0, 0);
        // In portrait the button's centre is 170 / 2 - 12 = 73 above the content's bottom, so a
        // height of 124 spans 11 to 135, inside the band. In landscape it shrinks to 304 x 99.2
        // and hangs on the content's top right corner: x = -380 * 0.4 - 16 = -168 is half its
        // width plus a margin of 16, and y = 120 / 2 - 6 = 54 lifts it into the title row.
        if (tall)
            closeButton->Place({0.5f, 0}, buttonSize, {0, kButtonBand / 2 - 12});
        else
            closeButton->Place({1, 1}, buttonSize * 0.8f, {-buttonSize.x * 0.4f - 16, kTitleBand / 2 - 6});
    }

  private:
    ViewportHandler* _viewport = nullptr;
    engine::ScopedSubscription _follow;
};

// What the page says besides its games: the error of the last failed load, or that there is nothing
// to list; hidden while a load runs.
class MoreGamesMessage : public engine::Component {
  public:
    MoreGames* page = nullptr;
    engine::Text* label = nullptr;
    // The raw error text, kept for the state JSON; the label shows the translated kError instead.
    // MoreGamesUiObjects::error points at this string, so it is valid only while the component
    // lives.
    std::string error;

    // Dereferences page, which the builder sets after AddComponent, so this relies on OnCreate
    // running later than that call. The handlers capture this, and _subs ends them together with
    // the component.
    void OnCreate() override {
        _subs += page->OnDataError.SubscribeScoped([this](const std::string& e) {
            error = e;
            Show(kError);
        });
        // The bool argument is ignored: what counts is whether the load left any items. A success
        // is also the one place where the error is cleared, so an old error stays in the state
        // while a retry is running.
        _subs += page->OnDataSucces.SubscribeScoped([this](bool) {
            error.clear();
            const bool empty = page->gamesItems.empty();
            if (empty)
                Show(kEmpty);
            else
                label->object().SetActive(false);
        });
    }
    // Polls loading() because the component subscribes only to the end of a load, not to its
    // start. The activeSelf test avoids switching the label off again on every frame of a load.
    void OnUpdate() override {
        if (page->loading() && label->object().activeSelf())
            label->object().SetActive(false);
    }

  private:
    // Translates once, at the moment of the call; without a Localization system the term key
    // itself is shown.
    void Show(const char* term) {
        const auto* l10n = scene().GetSystem<engine::Localization>();
        label->SetText(l10n ? l10n->Translate(term) : term);
        label->object().SetActive(true);
    }
    engine::SubscriptionSet _subs;
};

// Makes one empty tile under the grid and returns its GameItem with the picture, name and button
// connected. The tile's own size is not set here, since the grid's layout carries cellSize; the
// children are placed by the same settings and have to agree with it.
GameItem* MakeItem(engine::Scene& scene, engine::SceneObject& grid, const MoreGamesUiSettings& s,
                   const engine::SpriteRef& missing, const engine::SpriteRef& face) {
    engine::UiRect& cell = AddRect(scene, grid, "GameItem");
    auto& background = cell.object().AddComponent<engine::Image>();
    background.SetSprite(face);
    auto& button = cell.object().AddComponent<engine::Button>();

    engine::UiRect& iconRect = AddRect(scene, cell.object(), "GameItem/Icon");
    // Leaves the same margin at the top as at the sides. With a cell 272 wide and an icon of 240
    // the margin is 16, so the icon's centre lies 16 + 120 = 136 below the top edge.
    iconRect.Place({0.5f, 1}, {s.iconSize, s.iconSize},
                   {0, -(s.cellSize.x - s.iconSize) / 2 - s.iconSize / 2});
    // Begins without a sprite. AddPicture makes it no raycast target, so the icon does not take
    // presses meant for the tile's button.
    engine::Image& icon = AddPicture(iconRect.object(), nullptr, false);

    engine::UiRect& nameRect = AddRect(scene, cell.object(), "GameItem/Name");
    nameRect.SetAnchors({0, 0}, {1, 0});
    // The name fills what the icon leaves. In a cell 340 high the icon ends 340 - 240 - 16 = 84
    // above the bottom, so the label reaches up to 80, a gap of 4, and starts at 6.
    nameRect.SetOffsets({8, 6}, {-8, s.cellSize.y - s.iconSize - (s.cellSize.x - s.iconSize) / 2 - 4});
    engine::Text& name = AddLabel(nameRect.object(), "", 30, true, kItemInk);

    auto& item = cell.object().AddComponent<GameItem>();
    item.IconImage = &icon;
    item.GameName = &name;
    item.button = &button;
    item.missingIcon = missing;
    return &item;
}

}  // namespace

MoreGamesUiObjects BuildMoreGamesUi(engine::Scene& scene, const MoreGamesUiInputs& in,
                                    const MoreGamesUiSettings& s) {
    // Done before any label is built, so that the terms have a fallback text when the labels look
    // them up.
    if (auto* l10n = scene.GetSystem<engine::Localization>())
        GameLocalization::AddFallbackTerms(*l10n, {kTitle, kLoading, kError, kEmpty});
    GamesLoader::ClearApiData();
    GamesLoader::ROOT_LINK = in.catalogueUrl.empty() ? s.rootLink : in.catalogueUrl;
    // Strips every trailing slash, so "host//" becomes "host" and a path that begins with a slash
    // can be appended. The empty() test comes first because a root of "/" is used up completely,
    // and back() on an empty string is undefined.
    while (!GamesLoader::ROOT_LINK.empty() && GamesLoader::ROOT_LINK.back() == '/')
        GamesLoader::ROOT_LINK.pop_back();
    GamesLoader::requestTimeout = s.requestTimeout;

    PopupViews::FrameOptions options;
    options.name = "MoreGamesPopup";
    options.sortingLayer = in.sortingLayer;
    options.sortingOrder = s.sortingOrder;
    options.panelSize = s.portraitPanel;
    options.titleTerm = kTitle;
    options.landscapeScale = 1;
    PopupViews::PopupFrame frame = PopupViews::BuildFrame(scene, options);

    // Assigned even when null, which drops a pointer left by an earlier build. A client passed in
    // takes precedence and stays the caller's; with neither that nor a framework client the loader
    // is left with none.
    GamesLoader::http = in.http;
    auto* framework = scene.GetSystem<engine::HttpClient>();
    if (!in.http && framework) {
        auto& holder = frame.root->AddComponent<CatalogueHttpHolder>();
        holder.client = std::make_unique<EngineHttpGetClient>(*framework);
        GamesLoader::http = holder.client.get();
    }

    MoreGamesUiObjects out;
    engine::SceneObject& content = frame.content->object();
    engine::UiRect& page = AddRect(scene, content, "MoreGames/Page");
    // The portrait inset, until MoreGamesLayout receives an orientation.
    page.Stretch(0, kButtonBand, 0, 0);

    out.grid = &AddRect(scene, page.object(), "MoreGames/Grid");
    out.grid->SetAnchors({0, 1}, {1, 1});
    // Hangs from the page's top edge at full width and starts one cell high.
    out.grid->SetOffsets({0, -s.cellSize.y}, {0, 0});
    auto& layout = out.grid->object().AddComponent<engine::GridLayout>();
    layout.cellSize = s.cellSize;
    layout.spacing = s.spacing;
    layout.paddingTop = 8;
    layout.paddingBottom = 8;

    engine::UiRect& loading = AddRect(scene, page.object(), "MoreGames/Loading");
    loading.Place({0.5f, 0.5f}, {700, 260});
    engine::UiRect& ring = AddRect(scene, loading.object(), "MoreGames/Loading/Ring");
    ring.Place({0.5f, 1}, {128, 128}, {0, -64});
    AddPicture(ring.object(), art::ToSprite(art::LoadingRing(128, 0xFF3B73B9), "loadingRing"));
    engine::UiRect& loadingText = AddRect(scene, loading.object(), "MoreGames/Loading/Text");
    loadingText.SetAnchors({0, 0}, {1, 0});
    loadingText.SetOffsets({0, 0}, {0, 100});
    AddLabel(loadingText.object(), kLoading, 40, false, PopupViews::kInk);
    loading.object().SetActive(false);
    out.loading = &loading.object();

    engine::UiRect& messageRect = AddRect(scene, page.object(), "MoreGames/Message");
    messageRect.Place({0.5f, 0.5f}, {820, 240});
    out.message = &AddLabel(messageRect.object(), "", 42, false, PopupViews::kInk);
    messageRect.object().SetActive(false);

    // This position is provisional too: MoreGamesLayout places the button again for each
    // orientation it is told of.
    out.closeButton = &PopupViews::BuildButton(scene, content, PopupTexts::kClose, PopupViews::kNeutralColor,
                                               kCloseSize, {0.5f, 0}, {0, 72});
    auto& layoutByOrientation = frame.root->AddComponent<MoreGamesLayout>();
    layoutByOrientation.panel = frame.panel;
    layoutByOrientation.page = &page;
    layoutByOrientation.closeButton = out.closeButton->object().GetComponent<engine::UiRect>();
    layoutByOrientation.portrait = s.portraitPanel;
    layoutByOrientation.landscape = s.landscapePanel;
    layoutByOrientation.buttonSize = kCloseSize;

    engine::SceneObject& pageObject = scene.CreateObject("MoreGames", frame.root);
    out.moreGames = &pageObject.AddComponent<MoreGames>();
    out.moreGames->LoadingIndicator = out.loading;
    out.moreGames->Grid = out.grid;
    out.moreGames->CurrentGameName = s.currentGameName;
    // The placeholder and the tile face are drawn once here and shared by all items through the
    // template's captures.
    const engine::SpriteRef missing = art::ToSprite(art::MissingGamePicture(256), "missingGame");
    PanelStyle faceStyle =
        PanelStyles::Dialog(static_cast<int>(s.cellSize.x), static_cast<int>(s.cellSize.y));
    faceStyle.fill = faceStyle.fillLow = 0xFFEEF1F5;
    const engine::SpriteRef face = RoundedPanelSprite(faceStyle);
    // Captures the settings by value because s may be the temporary default argument, gone when
    // this function returns, while the template runs later. The scene is held by reference and
    // must outlive the page.
    out.moreGames->ItemTemplate = [&scene, s, missing, face](engine::SceneObject& grid) {
        return MakeItem(scene, grid, s, missing, face);
    };

    // Sits on the page's object, not on the label's, so hiding the label does not deactivate the
    // component that has to show it again.
    auto& message = pageObject.AddComponent<MoreGamesMessage>();
    message.page = out.moreGames;
    message.label = out.message;
    out.error = &message.error;

    out.popup = &frame.root->AddComponent<MoreGamesPopup>();
    out.popup->animParams = in.params;
    out.popup->popup = frame.popup;
    out.popup->popupCanvas = frame.canvas;
    out.popup->underlay = in.underlay;
    out.popup->showButton = in.showButton;
    out.popup->hideButton = out.closeButton;
    out.popup->moreGames = out.moreGames;
    return out;
}

// Without a page the result is JSON null, not an empty object.
nlohmann::json MoreGamesState(const MoreGamesUiObjects& o) {
    if (!o.moreGames)
        return {};
    nlohmann::json items = nlohmann::json::array();
    if (o.grid) {
        for (engine::Transform* child : o.grid->transform().children()) {
            const auto* item = child->object().GetComponent<GameItem>();
            const auto* rect = child->object().GetComponent<engine::UiRect>();
            // An item marked for destruction can still be among the children, so it is skipped to
            // keep stale entries out of the list.
            if (!item || !rect || child->object().destroyPending())
                continue;
            const engine::Rect r = rect->ScreenRect();
            // An item may have no data yet; it is then listed with an empty name and a null link.
            const auto link = item->data ? item->data->link : std::nullopt;
            items.push_back({{"name", item->data ? item->data->name : std::string()},
                             {"hasImage", item->hasImage()},
                             {"link", link ? nlohmann::json(*link) : nlohmann::json(nullptr)},
                             {"x", std::round((r.x + r.w / 2) * 10) / 10},
                             {"y", std::round((r.y + r.h / 2) * 10) / 10}});
        }
    }
    const bool failed = o.error && !o.error->empty();
    return {{"moreGames",
             {{"open", o.popup && o.popup->isVisible},
              {"loading", o.moreGames->loading()},
              {"error", failed ? nlohmann::json(*o.error) : nlohmann::json(nullptr)},
              {"items", items}}}};
}

void AddMoreGamesState(const MoreGamesUiObjects& o, nlohmann::json& state) {
    // Leaves the state untouched without a page. The check is needed because update() throws when
    // it is given JSON null, which MoreGamesState returns in that case.
    if (!o.moreGames)
        return;
    state.update(MoreGamesState(o));
    state["buttons"]["moreGames"] = ButtonStateJson(o.popup ? o.popup->showButton : nullptr);
    state["buttons"]["moreGamesClose"] = ButtonStateJson(o.closeButton);
}
