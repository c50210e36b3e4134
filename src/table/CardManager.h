#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Card;
class CardSpriteSetter;
class GameController;
struct CardParameters;

// What every card object is made of: a picture of the given size and a trigger area, on the card
// physics layer, sharing one tuning record.
struct CardTemplate {
    engine::Vec2 pictureSize{0.74f, 1.04f};
    engine::Vec2 triggerSize{0.74f, 1.04f};
    const CardParameters* cardParams = nullptr;
};

// Creates the 52 card objects once and resets them before every deal but the first.
class CardManager : public engine::Component {
  public:
    static constexpr int deckSize = 52;
    static constexpr int cardPerSuit = 13;

    CardTemplate cardTemplate;
    CardSpriteSetter* spriteSetter = nullptr;
    engine::SceneObject* spawningParent = nullptr;
    engine::SceneObject* spawnPosition = nullptr;
    bool isInit = false;

    void SpawnCards(GameController* gameController);
    void ResetSelf();
    const std::array<Card*, deckSize>& GetCards() const { return _cards; }

  private:
    Card& Instantiate(engine::Vec3 position);
    engine::Vec3 SpawnPoint() const;

    GameController* _gameController = nullptr;
    std::array<Card*, deckSize> _cards{};
};
