#pragma once

#include <string>
#include <string_view>

// What the game's one alert popup offers to parts that sit below the screens (the shop, the coin store,
// sign-in): they reach it through GameManager::Instance()->alertPopup without knowing the popup itself.
class IAlertPopup {
  public:
    // Shows the (already translated) text.
    virtual void ShowAlert(std::string alertText) = 0;
    // Shows the translation of a term key such as "Alert/NoCoins".
    virtual void ShowAlertTerm(std::string_view termKey) = 0;

  protected:
    ~IAlertPopup() = default;
};
