#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "tools/moregames/GamesLoader.h"

namespace engine {
class GridLayout;
class SceneObject;
class UiRect;
}  // namespace engine

namespace NEB::Tools::MoreGames {

class GameData;
class GameItem;

// The more-games page: fills its grid with one item per catalogue game (leaving out this game), in
// front of the earlier ones, so the grid shows the catalogue in reverse order. The first successful
// fetch of a run fills an empty grid; later loads are answered from memory and leave it as it is.
class MoreGames : public engine::Component {
  public:
    static constexpr int ICON_SIZE = 256;

    engine::SceneObject* LoadingIndicator = nullptr;
    engine::UiRect* Grid = nullptr;  // with a GridLayout on its object
    // Makes a new item under the grid (the scene's item template).
    std::function<GameItem*(engine::SceneObject& grid)> ItemTemplate;
    std::string CurrentGameName;
    std::vector<std::shared_ptr<GameData>> gamesData;
    std::vector<GameItem*> gamesItems;

    engine::Event<bool> OnDataSucces;
    engine::Event<const std::string&> OnDataError;

    void LoadGames();
    virtual void OnDataLoaded(GamesLoader::Catalogue games, bool isNew);
    virtual void OnDataLoadError(const std::string& error);

    void UpdateGamesData(const APIGames& games);
    void UpdateGamesItems();
    void AddGameItem(const std::shared_ptr<GameData>& _game);
    void RemoveOldItems();
    void CreateGamesItems();
    void ClearGamesItems();
    void UniversalDestroy(engine::SceneObject& _object);
    void recizeGridRect();
    static void GetColumnAndRow(const engine::UiRect& glg, int& column, int& row);

    bool loading() const { return _loading; }

    ~MoreGames() override;
    void OnCreate() override;
    void OnDestroy() override;

  private:
    // Every item under the grid, active or not, in child order.
    std::vector<GameItem*> CollectItems() const;
    bool _loading = false;
};

}  // namespace NEB::Tools::MoreGames
