#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace engine {

// An ordered list of names where a name's id is its registration index; "Default" is always first
// with id 0. Used for the process-wide sorting-layer and physics-layer registries.
class NameRegistry {
  public:
    NameRegistry() : _names{"Default"} {}

    // The id of the name, adding it at the end when it is new; -1 when `limit` names exist already.
    int Register(std::string_view name, int limit = -1) {
        const int existing = IdOf(name);
        if (existing >= 0)
            return existing;
        if (limit >= 0 && Count() >= limit)
            return -1;
        _names.emplace_back(name);
        return Count() - 1;
    }
    // -1 for an unknown name.
    int IdOf(std::string_view name) const {
        for (std::size_t i = 0; i < _names.size(); ++i) {
            if (_names[i] == name)
                return static_cast<int>(i);
        }
        return -1;
    }
    // Empty for an unknown id.
    const std::string& NameOf(int id) const {
        static const std::string empty;
        return Contains(id) ? _names[static_cast<std::size_t>(id)] : empty;
    }
    bool Contains(int id) const { return id >= 0 && id < Count(); }
    int Count() const { return static_cast<int>(_names.size()); }

  private:
    std::deque<std::string> _names;  // a deque keeps the names' addresses stable for NameOf
};

}  // namespace engine
