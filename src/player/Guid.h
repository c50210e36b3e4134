#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A 128-bit globally unique identifier, the platform value behind SerializableGuid. Text form: 32
// lower-case hexadecimal digits in groups of 8-4-4-4-12 separated by hyphens.
struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    // A random (version 4) identifier from the system's secure random source.
    static Guid NewGuid();
    // Accepts the hyphenated form, 32 bare digits, and the hyphenated form in braces or parentheses;
    // digits in either case, no surrounding white space.
    static std::optional<Guid> TryParse(std::string_view text);
    // As TryParse; throws std::invalid_argument for text that is not a GUID.
    static Guid Parse(std::string_view text);

    std::string ToString() const;  // hyphenated, lower case

    bool operator==(const Guid&) const = default;
};
