// A multicast list of callbacks, raised in subscription order. Subscribers identify themselves by
// an owner pointer so they can unsubscribe the way they subscribed; a raise works on a snapshot,
// so callbacks may (un)subscribe while it runs.
#pragma once
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    // Adds a callback; the same owner may subscribe several callbacks.
    void Subscribe(const void* owner, Callback callback) { _entries.push_back({owner, std::move(callback)}); }
    // Removes every callback of that owner.
    void Unsubscribe(const void* owner) {
        std::erase_if(_entries, [owner](const Entry& e) { return e.owner == owner; });
    }
    bool Empty() const { return _entries.empty(); }
    size_t Count() const { return _entries.size(); }
    void Clear() { _entries.clear(); }

    void Invoke(Args... args) const {
        if (_entries.empty()) return;
        auto snapshot = _entries;
        for (auto& e : snapshot) e.callback(args...);
    }

private:
    struct Entry {
        const void* owner;
        Callback callback;
    };
    std::vector<Entry> _entries;
};

}  // namespace engine
