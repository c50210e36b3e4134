#pragma once

#include <cstdint>

class Card;
class IGameSection;

enum class MoveType { GameCard = 0, Stock = 1, FromStock = 2 };

// The moved card (for a run, its bottom card) and the pile it came from.
struct CardMoveData {
    Card* card = nullptr;
    IGameSection* oldCardSection = nullptr;
};

// One recorded move, kept for undo.
struct GameMove {
    MoveType moveType = MoveType::GameCard;
    CardMoveData cardMoveData;
    bool wasCardClosed = false;
    std::int32_t stockSize = 0;  // for Stock: cards shown on the waste before the draw
    // For Stock: the cards that draw took. Three except for a draw that finished the pile with fewer;
    // undo steps back by stockSize plus this, so it lands exactly on the waste shown before the draw.
    std::int32_t drawnCount = 3;

    GameMove(Card* card, IGameSection* oldCardSection)
        : moveType(MoveType::GameCard), cardMoveData{card, oldCardSection} {}
    explicit GameMove(std::int32_t count) : moveType(MoveType::Stock), stockSize(count) {}
    GameMove(std::int32_t count, std::int32_t drawn)
        : moveType(MoveType::Stock), stockSize(count), drawnCount(drawn) {}
};
