/*
 * Maps a key name to its Key value, ignoring case: the name is lowered once, then tried as a
 * letter, as a digit and finally against a small table. Any other name, the empty one included,
 * gives nullopt.
 */
#include "engine/app/KeyNames.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/input/Key.h"

namespace engine {

std::optional<Key> KeyFromName(std::string_view name) {
    std::string n(name);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    // Counts on the enumerators from Key::A on being consecutive and in order, as "c" becomes
    // Key::A + 2; the digits below count on the same from Key::Digit0.
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
        return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (n[0] - '0'));
    static constexpr struct {
        const char* name;
        Key key;
    } kNamed[] = {
        {"back", Key::Back},   {"escape", Key::Escape}, {"esc", Key::Escape}, {"space", Key::Space},
        {"enter", Key::Enter}, {"return", Key::Enter},  {"left", Key::Left},  {"right", Key::Right},
        {"up", Key::Up},       {"down", Key::Down},
    };
    for (const auto& k : kNamed) {
        if (n == k.name)
            return k.key;
    }
    return std::nullopt;
}

}  // namespace engine
