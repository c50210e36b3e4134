#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Multicast events invoked synchronously. Subscribe returns a token; a ScopedSubscription removes its
// subscription when it goes out of scope, so a component that holds one never gets a call after it is
// gone. Subscribers added or removed during an invoke take effect after it: the invoke calls exactly
// the subscribers present when it began (and nested invokes see the same rule). An invoke copies
// nothing: each handler lives in an entry of its own that stays put while the list grows, and removed
// entries are only freed once no invoke is running.
namespace engine {

using SubscriptionId = std::uint64_t;

class ScopedSubscription;

namespace detail {
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Remove(SubscriptionId id) = 0;
};
}  // namespace detail

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Returns an id to pass to Unsubscribe; see also SubscribeScoped.
    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id = ++_state->nextId;
        _state->entries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler), false}));
        return id;
    }
    [[nodiscard]] ScopedSubscription SubscribeScoped(Handler handler);

    void Unsubscribe(SubscriptionId id) { _state->Remove(id); }
    void Clear() {
        for (auto& e : _state->entries)
            e->removed = true;
        _state->Compact();
    }

    void Invoke(Args... args) {
        // Keep the state alive even if the owner of the event goes away inside a handler.
        std::shared_ptr<State> state = _state;
        const std::size_t count = state->entries.size();
        ++state->invoking;
        for (std::size_t i = 0; i < count; ++i) {
            // The entry itself stays where it is when a handler subscribes and the list reallocates.
            Entry& e = *state->entries[i];
            if (e.handler)
                e.handler(args...);
        }
        --state->invoking;
        state->Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (const auto& e : _state->entries)
            n += e->removed ? 0 : 1;
        return n;
    }
    bool Empty() const { return SubscriberCount() == 0; }

  private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
        bool removed;
    };
    struct State : detail::EventCore {
        std::vector<std::unique_ptr<Entry>> entries;
        SubscriptionId nextId = 0;
        int invoking = 0;
        void Remove(SubscriptionId id) override {
            for (auto& e : entries) {
                if (e->id == id)
                    e->removed = true;
            }
            Compact();
        }
        void Compact() {
            if (invoking > 0)
                return;
            std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
        }
    };
    std::shared_ptr<State> _state;
};

// Owns one subscription; unsubscribes on destruction or Reset. Safe when the event is already gone.
class ScopedSubscription {
  public:
    ScopedSubscription() = default;
    ScopedSubscription(std::weak_ptr<detail::EventCore> core, SubscriptionId id)
        : _core(std::move(core)), _id(id) {}
    ScopedSubscription(ScopedSubscription&& o) noexcept : _core(std::move(o._core)), _id(o._id) { o._id = 0; }
    ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _core = std::move(o._core);
            _id = o._id;
            o._id = 0;
        }
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ~ScopedSubscription() { Reset(); }

    void Reset() {
        if (_id != 0) {
            if (auto core = _core.lock())
                core->Remove(_id);
        }
        _id = 0;
        _core.reset();
    }
    bool Active() const { return _id != 0 && !_core.expired(); }

  private:
    std::weak_ptr<detail::EventCore> _core;
    SubscriptionId _id = 0;
};

template <class... Args>
ScopedSubscription Event<Args...>::SubscribeScoped(Handler handler) {
    const SubscriptionId id = Subscribe(std::move(handler));
    return ScopedSubscription(std::weak_ptr<detail::EventCore>(_state), id);
}

// A bag of scoped subscriptions for a component that listens to several events.
class SubscriptionSet {
  public:
    void Add(ScopedSubscription s) { _subs.push_back(std::move(s)); }
    SubscriptionSet& operator+=(ScopedSubscription s) {
        Add(std::move(s));
        return *this;
    }
    void Clear() { _subs.clear(); }

  private:
    std::vector<ScopedSubscription> _subs;
};

}  // namespace engine
