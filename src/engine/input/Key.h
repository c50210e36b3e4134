#pragma once

#include <cstddef>

namespace engine {

// The keys the game reads. Escape is the desktop back key; Back is the Android back button (the
// input system treats both as "back").
enum class Key {
    Escape,
    Back,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Enter,
    Left,
    Right,
    Up,
    Down,
    Count  // number of keys, not a key
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

}  // namespace engine
