/*
 * Conversion to Guid is strict and throws on a null or malformed text, while ToString tolerates
 * both, so identifiers can be logged whatever they hold.
 */
#include "player/SerializableGuid.h"

#include <stdexcept>

SerializableGuid::SerializableGuid() : Value(Guid::NewGuid().ToString()) {}

SerializableGuid::operator Guid() const {
    if (!Value)
        throw std::invalid_argument("SerializableGuid has no value");
    return Guid::Parse(*Value);
}

int SerializableGuid::CompareTo(const std::any& other) const {
    if (!other.has_value())
        return 1;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing
    // std::bad_any_cast, so the throw below decides the error.
    if (const auto* guid = std::any_cast<SerializableGuid>(&other))
        return CompareTo(*guid);
    throw std::invalid_argument("Must be SerializableGuid");
}

std::int32_t SerializableGuid::GetHashCode() const {
    const std::size_t h = std::hash<SerializableGuid>{}(*this);
    return static_cast<std::int32_t>(h ^ (h >> 32));
}

std::string SerializableGuid::ToString() const {
    if (!Value)
        return {};
    if (auto guid = Guid::TryParse(*Value))
        return guid->ToString();
    return *Value;
}
