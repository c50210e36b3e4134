/*
 * Runs the page that shows the catalogue's games as items in a grid. LoadGames starts the fetch,
 * whose callbacks lead to OnDataLoaded or OnDataLoadError; both hide the indicator and raise an
 * event. New data goes into gamesData, then into the items, and last into the grid's height, which
 * depends on its children. gamesItems holds plain pointers to components that belong to scene
 * objects. The page is also the GamesLoader host on which image downloads run.
 */
#include "tools/moregames/MoreGames.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/UiRect.h"
#include "tools/moregames/GameData.h"
#include "tools/moregames/GameItem.h"

namespace NEB::Tools::MoreGames {

// Must come before the first records are made, because GameData::Create starts its download on
// this host.
void MoreGames::OnCreate() {
    GamesLoader::host = this;
}

MoreGames::~MoreGames() {
    OnDestroy();  // a scene that ends does not destroy its objects one by one
}

// May run twice, by the scene and by the destructor. The comparison makes the second run do
// nothing and leaves a host registered by another page in place.
void MoreGames::OnDestroy() {
    if (GamesLoader::host == this)
        GamesLoader::host = nullptr;
}

void MoreGames::LoadGames() {
    if (LoadingIndicator)
        LoadingIndicator->SetActive(true);
    if (_loading)
        return;  // the fetch under way answers this call too
    _loading = true;
    // The flag is lowered before the handler runs, so a listener of its event can call LoadGames
    // again.
    StartRoutine(GamesLoader::LoadGamesData(
        [this](GamesLoader::Catalogue games, bool isNew) {
            _loading = false;
            OnDataLoaded(std::move(games), isNew);
        },
        [this](const std::string& error) {
            _loading = false;
            OnDataLoadError(error);
        }));
}

void MoreGames::OnDataLoaded(GamesLoader::Catalogue games, bool isNew) {
    if (LoadingIndicator)
        LoadingIndicator->SetActive(false);
    // An answer from memory rebuilds nothing and goes straight to the event.
    if (isNew && games) {
        UpdateGamesData(*games);
        gamesItems = CollectItems();
        if (gamesItems.empty())
            UpdateGamesItems();
        // Comes after the items are made, as the height follows from the grid's children.
        recizeGridRect();
    }
    OnDataSucces.Invoke(isNew);
}

void MoreGames::OnDataLoadError(const std::string& error) {
    engine::Log::Error("[MORE GAMES] data error: " + error);
    if (LoadingIndicator)
        LoadingIndicator->SetActive(false);
    OnDataError.Invoke(error);
}

void MoreGames::UpdateGamesData(const APIGames& games) {
    // Old records live on while an item still shares them.
    gamesData.clear();
    for (const APIGameItem& game : games.games)
        gamesData.push_back(GameData::Create(game));
}

// Matches items to records by name: a known item is set up afresh and an unknown name gets a new
// one. If the catalogue repeats a name, the second entry takes over the item just made for the
// first. The running game itself is skipped.
void MoreGames::UpdateGamesItems() {
    for (const std::shared_ptr<GameData>& entry : gamesData) {
        if (entry->name == CurrentGameName)
            continue;
        GameItem* found = nullptr;
        for (GameItem* item : gamesItems) {
            if (item->data && item->data->name == entry->name)
                found = item;  // the last such item
        }
        if (found)
            found->Setup(entry);
        else
            AddGameItem(entry);
    }
}

void MoreGames::AddGameItem(const std::shared_ptr<GameData>& _game) {
    if (!Grid || !ItemTemplate)
        return;
    GameItem* item = ItemTemplate(Grid->object());
    if (!item)
        return;
    item->object().SetName("[Game] " + _game->name);
    item->Setup(_game);
    // Each new item goes to the front, so entries added as A, B, C stand as C, B, A.
    item->transform().SetAsFirstSibling();
    gamesItems.push_back(item);
}

// An item without a record counts as no longer listed and goes too, unless it is static.
void MoreGames::RemoveOldItems() {
    for (GameItem* item : gamesItems) {
        if (item->isStatic)
            continue;
        const bool listed = item->data && std::any_of(gamesData.begin(), gamesData.end(), [&](const auto& d) {
                                return d->name == item->data->name;
                            });
        if (!listed)
            UniversalDestroy(item->object());
    }
}

void MoreGames::CreateGamesItems() {
    if (!Grid)
        return;
    // Leaves just the static items in gamesItems, so the update below refills those whose names
    // match and creates the rest.
    ClearGamesItems();
    UpdateGamesItems();
}

void MoreGames::ClearGamesItems() {
    std::vector<GameItem*> kept;
    // CollectItems returns a list of its own, so detaching objects here does not disturb a walk
    // over the grid's children.
    for (GameItem* item : CollectItems()) {
        if (item->isStatic)
            kept.push_back(item);
        else
            UniversalDestroy(item->object());
    }
    gamesItems = std::move(kept);
}

void MoreGames::UniversalDestroy(engine::SceneObject& _object) {
    _object.transform().SetParent(nullptr);  // out of the grid at once; the object goes at the frame's end
    scene().Destroy(_object);
}

std::vector<GameItem*> MoreGames::CollectItems() const {
    std::vector<GameItem*> items;
    if (!Grid)
        return items;
    for (engine::Transform* child : Grid->transform().children()) {
        // An object marked for destruction exists until the frame ends and must not be taken up
        // again.
        if (child->object().destroyPending())
            continue;
        if (auto* item = child->object().GetComponentInChildren<GameItem>())
            items.push_back(item);
    }
    return items;
}

void MoreGames::recizeGridRect() {
    if (!Grid)
        return;
    auto* layout = Grid->object().GetComponent<engine::GridLayout>();
    if (!layout)
        return;
    layout->Apply();  // the children's places, which the row count is read from
    int children = 0;
    for (engine::Transform* child : Grid->transform().children())
        children += child->object().activeSelf() ? 1 : 0;
    int rows = 0;
    switch (layout->constraint) {
        case engine::GridLayout::Constraint::FixedColumnCount:
            // Rounds up: 7 children in 3 columns give (7 + 3 - 1) / 3 = 3 rows. The max keeps a
            // count of zero from dividing by zero.
            rows =
                (children + std::max(1, layout->constraintCount) - 1) / std::max(1, layout->constraintCount);
            break;
        case engine::GridLayout::Constraint::FixedRowCount:
            rows = layout->constraintCount;
            break;
        case engine::GridLayout::Constraint::Flexible: {
            int column = 0;
            GetColumnAndRow(*Grid, column, rows);
            break;
        }
    }
    // Spacing is counted once per row, the last included: 3 rows of 100 with spacing 10 and no
    // padding give 330.
    const float height = static_cast<float>(rows) * (layout->cellSize.y + layout->spacing.y) +
                         layout->paddingTop + layout->paddingBottom;
    // Keeps the width and the top edge: the grid grows downwards.
    const engine::Vec2 min = Grid->offsetMin(), max = Grid->offsetMax();
    const float span = (Grid->anchorMax().y - Grid->anchorMin().y);
    // The offsets alone determine the height only when the vertical anchors coincide; a grid
    // stretched between anchors keeps its size.
    if (span == 0)
        Grid->SetOffsets({min.x, max.y - height}, max);
}

// Reads the grid's shape from the children's x positions, for a layout that fills row by row. Each
// child in line with the first begins a row, and the children before the second such one give the
// columns: x of 0, 100, 200, 0, 100 gives 3 columns and 2 rows. No children give 0 and 0.
void MoreGames::GetColumnAndRow(const engine::UiRect& glg, int& column, int& row) {
    column = 0;
    row = 0;
    std::vector<const engine::UiRect*> children;
    for (const engine::Transform* child : glg.transform().children()) {
        if (const auto* rect = child->object().GetComponent<engine::UiRect>())
            children.push_back(rect);
    }
    if (children.empty())
        return;
    const float first = children[0]->anchoredPosition().x;
    column = 1;
    bool columnsCounted = false;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Half a unit of tolerance absorbs float rounding in the positions.
        const bool sameAsFirst = std::fabs(children[i]->anchoredPosition().x - first) < 0.5f;
        if (sameAsFirst)
            ++row;
        if (i == 0)
            continue;
        if (sameAsFirst)
            columnsCounted = true;
        else if (!columnsCounted)
            ++column;
    }
}

}  // namespace NEB::Tools::MoreGames
