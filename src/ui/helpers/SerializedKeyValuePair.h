#pragma once

#include <sstream>
#include <string>
#include <utility>

namespace NEB::Tools {

// Writes a key or value the way the dictionary's messages show it.
template <class T>
std::string ToDisplayString(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// One entry of a SerializedDictionary, kept as two plain fields so the scene can store and edit it.
template <class TKey, class TValue>
class SerializedKeyValuePair {
  public:
    SerializedKeyValuePair() = default;
    SerializedKeyValuePair(TKey key, TValue value) : _key(std::move(key)), _value(std::move(value)) {}
    explicit SerializedKeyValuePair(std::pair<TKey, TValue> pair)
        : _key(std::move(pair.first)), _value(std::move(pair.second)) {}

    const TKey& Key() const { return _key; }
    const TValue& Value() const { return _value; }
    std::pair<TKey, TValue> KeyValuePair() const { return {_key, _value}; }
    void SetValue(TValue new_value) { _value = std::move(new_value); }

    // Key equal and value equal.
    bool Equals(const std::pair<TKey, TValue>& item) const {
        return _key == item.first && _value == item.second;
    }
    bool Equals(const SerializedKeyValuePair& item) const {
        return _key == item._key && _value == item._value;
    }
    bool operator==(const SerializedKeyValuePair& item) const { return Equals(item); }

    // "key:value"
    std::string ToString() const { return ToDisplayString(_key) + ":" + ToDisplayString(_value); }

  private:
    TKey _key{};
    TValue _value{};
};

}  // namespace NEB::Tools
