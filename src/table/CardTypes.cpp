/*
 * Turns suits and ranks into text; ranks count from 0, so Hearts with number 9 gives "10H".
 */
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
    // Reached only by a value cast from outside the four suits.
    return "Unknown";
}

std::string CardCode(Suit suit, int number) {
    static const char* const kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    if (number < 0 || number > 12)
        return "?";
    // Such a value ends as "C" here, where SuitName answers "Unknown".
    const char* suitLetter = suit == Suit::Spades     ? "S"
                             : suit == Suit::Hearts   ? "H"
                             : suit == Suit::Diamonds ? "D"
                                                      : "C";
    return std::string(kRanks[number]) + suitLetter;
}
