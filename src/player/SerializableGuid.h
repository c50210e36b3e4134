#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "player/Guid.h"

// A skin identifier held as GUID text, so the record and the shop can store and compare it as a plain
// string. `Value` may be empty (a freshly supplied scene value) or null (std::nullopt).
class SerializableGuid {
  public:
    std::optional<std::string> Value;

    // A newly generated random identifier.
    SerializableGuid();
    // The given text, unchanged (not checked, not normalised).
    explicit SerializableGuid(std::string value) : Value(std::move(value)) {}
    explicit SerializableGuid(const char* value) : Value(std::string(value)) {}
    explicit SerializableGuid(std::nullopt_t) {}
    // From the platform value: its hyphenated lower-case text.
    SerializableGuid(const Guid& guid) : Value(guid.ToString()) {}  // NOLINT: implicit by design

    // To the platform value: `Value` parsed as a GUID. A null or malformed `Value` is a programming
    // error and throws std::invalid_argument.
    explicit operator Guid() const;

    // Ordinal (case-sensitive) comparison of the texts; two null texts are equal.
    bool Equals(const SerializableGuid& other) const { return Value == other.Value; }
    bool operator==(const SerializableGuid& other) const { return Equals(other); }

    // An equality test, not an ordering: 0 when the texts are equal, 1 otherwise.
    int CompareTo(const SerializableGuid& other) const { return Equals(other) ? 0 : 1; }
    // 1 for an empty `any` (null); throws std::invalid_argument("Must be SerializableGuid") when it
    // holds anything else than a SerializableGuid.
    int CompareTo(const std::any& other) const;

    // Hash of the text, 0 when it is null.
    std::int32_t GetHashCode() const;

    // `Value` normalised through the platform value (upper-case input comes out lower-case); the empty
    // string when `Value` is null, and `Value` unchanged when it is not GUID text (an empty scene value,
    // for example), so that printing an identifier never fails.
    std::string ToString() const;

    // True when `Value` is null or empty: the shop's signal to put on its default skin.
    bool IsNullOrEmpty() const { return !Value || Value->empty(); }
};

template <>
struct std::hash<SerializableGuid> {
    std::size_t operator()(const SerializableGuid& guid) const noexcept {
        return guid.Value ? std::hash<std::string>{}(*guid.Value) : 0;
    }
};
