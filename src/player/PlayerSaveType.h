#pragma once

#include <cstdint>

// How the player is signed in. Stored in the record as its integer value, never its name.
enum class PlayerSaveType : std::int32_t {
    Local = 0,     // not signed in; the record lives on the device only
    Facebook = 1,  // signed in through Facebook
    Apple = 2,     // signed in through Sign in with Apple
};
