#include "table/CardTypes.h"
#include "engine/core/Scene.h"

const char* SuitName(Suit suit) {
    switch (suit) {
        case Suit::Spades:
            return "Spades";
        case Suit::Hearts:
            return "Hearts";
        case Suit::Diamonds:
            return "Diamonds";
        case Suit::Clubs:
            return "Clubs";
    }
    return "Unknown";
}
