#pragma once

#include <optional>
#include <string_view>

// Script and desktop names of keys: "back", "escape" (both the back key), single letters and digits, "space",
// "enter", "left", "right", "up", "down" (case-insensitive).
namespace engine {

enum class Key;

std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
