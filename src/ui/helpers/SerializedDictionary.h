#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ui/helpers/SerializedKeyValuePair.h"

namespace NEB::Tools {

// A key lookup found no pair.
class KeyNotFoundError : public std::out_of_range {
  public:
    using std::out_of_range::out_of_range;
};
// An operation that is not valid in the current state (an index outside the list, an enumerator read
// before its first advance or past the end).
class InvalidOperationError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};
// A bad argument (a key that is already there).
class ArgumentError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

template <class TKey, class TValue>
class SerializedDictionary;

// Walks a dictionary's pairs in list order: MoveNext first, then Current.
template <class TKey, class TValue>
class SerializedDictionaryEnumerator {
  public:
    using Dictionary = SerializedDictionary<TKey, TValue>;
    using Pair = SerializedKeyValuePair<TKey, TValue>;

    explicit SerializedDictionaryEnumerator(const Dictionary* dictionary) : _dictionary(dictionary) {}

    // Moves to the next pair; false (and no move) at the last one.
    bool MoveNext() {
        if (!_dictionary)
            return false;
        if (_position < static_cast<long>(_dictionary->Count()) - 1) {
            ++_position;
            return true;
        }
        return false;
    }
    const Pair& Current() const {
        if (!_dictionary || _position < 0 || _position >= static_cast<long>(_dictionary->Count()))
            throw InvalidOperationError("Enumeration has either not started or has already finished.");
        return _dictionary->items()[static_cast<std::size_t>(_position)];
    }
    void Reset() { _position = -1; }
    void Dispose() { _dictionary = nullptr; }

    long position() const { return _position; }

  private:
    const Dictionary* _dictionary;
    long _position = -1;
};

// A dictionary stored as one ordered list of pairs, so the scene can store and edit it: pairs stay in
// insertion order and every lookup is a linear search comparing keys (and values) with operator==.
// Meant for the handful of entries a scene holds, not for large tables.
template <class TKey, class TValue>
class SerializedDictionary {
  public:
    using Pair = SerializedKeyValuePair<TKey, TValue>;
    using PlainPair = std::pair<TKey, TValue>;
    using Enumerator = SerializedDictionaryEnumerator<TKey, TValue>;

    SerializedDictionary() = default;
    SerializedDictionary(std::initializer_list<PlainPair> pairs) {
        for (const PlainPair& p : pairs)
            Add(p);
    }

    static std::string DuplicateKeyMessage(const TKey& key) {
        return "An item with the same key has already been added. Key: " + ToDisplayString(key);
    }

    // Read by key: the value of the first pair with that key; KeyNotFoundError when there is none.
    const TValue& operator[](const TKey& key) const {
        const long i = IndexOf(key);
        if (i < 0)
            throw KeyNotFoundError("The given key '" + ToDisplayString(key) +
                                   "' was not present in the dictionary.");
        return _items[static_cast<std::size_t>(i)].Value();
    }
    // Write by key: replaces the value of the pair with that key, or appends a new pair.
    void Set(const TKey& key, TValue value) {
        const long i = IndexOf(key);
        if (i >= 0)
            _items[static_cast<std::size_t>(i)].SetValue(std::move(value));
        else
            _items.emplace_back(key, std::move(value));
    }

    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(_items.size());
        for (const Pair& p : _items)
            keys.push_back(p.Key());
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(_items.size());
        for (const Pair& p : _items)
            values.push_back(p.Value());
        return values;
    }
    std::size_t Count() const { return _items.size(); }
    bool IsReadOnly() const { return false; }

    bool ContainsKey(const TKey& key) const { return IndexOf(key) >= 0; }
    bool Contains(const PlainPair& item) const { return IndexOf(item) >= 0; }

    // True with the value, or false with the empty value.
    bool TryGetValue(const TKey& key, TValue& value) const {
        const long i = IndexOf(key);
        if (i < 0) {
            value = TValue{};
            return false;
        }
        value = _items[static_cast<std::size_t>(i)].Value();
        return true;
    }

    PlainPair GetPairAtIndex(long index) const {
        CheckIndex(index);
        return _items[static_cast<std::size_t>(index)].KeyValuePair();
    }
    // Inserts the pair at index (the pair there moves up); index must name an existing pair and the key
    // must be new.
    void SetPairAtIndex(long index, const PlainPair& item) {
        CheckIndex(index);
        CheckNewKey(item.first);
        _items.insert(_items.begin() + index, Pair(item));
    }

    void Add(const TKey& key, TValue value) {
        CheckNewKey(key);
        _items.emplace_back(key, std::move(value));
    }
    void Add(const PlainPair& item) { Add(item.first, item.second); }

    // Inserts every pair of `array` at arrayIndex + i, in order. The whole batch is checked first (the
    // index, keys already present, keys repeated in the batch), so a refused batch changes nothing.
    void CopyTo(const std::vector<PlainPair>& array, long arrayIndex) {
        if (arrayIndex < 0 || arrayIndex > static_cast<long>(_items.size()))
            throw InvalidOperationError("Index " + std::to_string(arrayIndex) + " is outside the list of " +
                                        std::to_string(_items.size()) + " pairs.");
        for (std::size_t i = 0; i < array.size(); ++i) {
            CheckNewKey(array[i].first);
            for (std::size_t j = 0; j < i; ++j) {
                if (array[j].first == array[i].first)
                    throw ArgumentError(DuplicateKeyMessage(array[i].first));
            }
        }
        std::vector<Pair> batch;
        batch.reserve(array.size());
        for (const PlainPair& p : array)
            batch.emplace_back(p);
        _items.insert(_items.begin() + arrayIndex, batch.begin(), batch.end());
    }

    bool Remove(const TKey& key) { return RemoveAt(IndexOf(key)); }
    bool Remove(const PlainPair& item) { return RemoveAt(IndexOf(item)); }
    void Clear() { _items.clear(); }

    Enumerator GetEnumerator() const { return Enumerator(this); }

    // The stored list, for the scene and for range-for.
    const std::vector<Pair>& items() const { return _items; }
    typename std::vector<Pair>::const_iterator begin() const { return _items.begin(); }
    typename std::vector<Pair>::const_iterator end() const { return _items.end(); }

  private:
    long IndexOf(const TKey& key) const {
        for (std::size_t i = 0; i < _items.size(); ++i) {
            if (_items[i].Key() == key)
                return static_cast<long>(i);
        }
        return -1;
    }
    long IndexOf(const PlainPair& item) const {
        for (std::size_t i = 0; i < _items.size(); ++i) {
            if (_items[i].Equals(item))
                return static_cast<long>(i);
        }
        return -1;
    }
    void CheckIndex(long index) const {
        if (index < 0 || index >= static_cast<long>(_items.size()))
            throw InvalidOperationError("Index " + std::to_string(index) + " is outside the list of " +
                                        std::to_string(_items.size()) + " pairs.");
    }
    void CheckNewKey(const TKey& key) const {
        if (ContainsKey(key))
            throw ArgumentError(DuplicateKeyMessage(key));
    }
    bool RemoveAt(long index) {
        if (index < 0)
            return false;
        _items.erase(_items.begin() + index);
        return true;
    }

    std::vector<Pair> _items;
};

}  // namespace NEB::Tools
