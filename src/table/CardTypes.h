#pragma once

#include <string>

#include "ui/state/GameState.h"

// The card table's enumerations. Their numeric values are fixed: they are compared and stored as
// integers.

enum class Suit { Spades = 0, Hearts = 1, Diamonds = 2, Clubs = 3 };

enum class SuitColor { Red = 0, Black = 1 };

enum class CardStatus { Foundation = 0, Tableau = 1, Stock = 2, Deck = 3 };

// "Hearts", "Spades", ... (the names appear in card object names and log lines).
const char* SuitName(Suit suit);

// Short code of a card: rank A 2..10 J Q K followed by S H D C ("AH", "10S", "KC"); "?" when the rank
// is out of range.
std::string CardCode(Suit suit, int number);

inline bool IsRedSuit(Suit suit) {
    return suit == Suit::Hearts || suit == Suit::Diamonds;
}
