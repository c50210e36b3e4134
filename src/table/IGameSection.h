#pragma once

class Card;

// The pile contract shared by the columns, the foundations and the stock; undo puts a card back through
// it without knowing the pile's kind.
class IGameSection {
  public:
    virtual ~IGameSection() = default;
    virtual Card* TakeCard() = 0;
    virtual bool AddCard(Card* card, bool animate) = 0;
    virtual void ResetSelf() = 0;
};
