#pragma once

namespace Shop {

// The shop's pages, also their index in the pager.
enum class ShopMenu { Coins = 0, Cards = 1, Walls = 2 };

inline const char* ToString(ShopMenu menu) {
    switch (menu) {
        case ShopMenu::Coins:
            return "Coins";
        case ShopMenu::Cards:
            return "Cards";
        case ShopMenu::Walls:
            return "Walls";
    }
    return "Coins";
}

}  // namespace Shop
