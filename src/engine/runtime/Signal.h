#pragma once

#include "engine/runtime/Object.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace quor {

/// A handle to one listener of a Signal. Disconnecting twice, or after the signal is gone, is safe.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<bool> live) : _live(std::move(live)) { }

    void disconnect()
    {
        if (auto live = _live.lock()) {
            *live = false;
        }
        _live.reset();
    }
    bool connected() const
    {
        auto live = _live.lock();
        return live && *live;
    }

private:
    std::weak_ptr<bool> _live;
};

/// A typed list of listeners. Listeners may be added or removed while a dispatch runs: one added
/// during a dispatch is first called by the next one, one removed is not called again.
/// A listener added with an owner is dropped once that owner is disposed.
template <class... Args> class Signal {
public:
    using Slot = std::function<void(Args...)>;

    Connection add(Slot slot) { return insert(std::move(slot), false, {}); }
    Connection addOnce(Slot slot) { return insert(std::move(slot), true, {}); }
    Connection add(const Object& owner, Slot slot) { return insert(std::move(slot), false, owner.weak_from_this()); }
    Connection addOnce(const Object& owner, Slot slot) { return insert(std::move(slot), true, owner.weak_from_this()); }

    void removeAll()
    {
        for (auto& entry : _entries) {
            *entry->live = false;
        }
        if (_depth == 0) {
            _entries.clear();
        }
    }

    /// True when nothing was ever added, or everything added has been pruned: a dispatch would
    /// call nobody. Cheaper than numListeners(), which checks each listener's owner.
    bool empty() const { return _entries.empty(); }
    /// Entries held, cut or not: what a dispatch walks.
    std::size_t entryCount() const { return _entries.size(); }

    std::size_t numListeners() const
    {
        std::size_t count = 0;
        for (const auto& entry : _entries) {
            count += entry->callable() ? 1 : 0;
        }
        return count;
    }

    /// Allocates nothing: listeners are walked in place, and the list is only compacted once the
    /// outermost dispatch has finished.
    void dispatch(Args... args)
    {
        ++_depth;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count && i < _entries.size(); ++i) {
            // Held by a copy: the listener may remove itself, and with it the entry, while it runs.
            std::shared_ptr<Entry> entry = _entries[i];
            if (!entry->callable()) {
                continue;
            }
            if (entry->once) {
                *entry->live = false;
            }
            entry->slot(args...);
        }
        if (--_depth == 0) {
            prune();
        }
    }

    ~Signal() { removeAll(); }

private:
    struct Entry {
        Slot slot;
        bool once = false;
        bool owned = false;
        std::weak_ptr<const Object> owner;
        std::shared_ptr<bool> live = std::make_shared<bool>(true);

        bool callable() const
        {
            if (!*live) {
                return false;
            }
            if (!owned) {
                return true;
            }
            auto alive = owner.lock();
            return alive && !alive->isDisposed();
        }
    };

    Connection insert(Slot slot, bool once, std::weak_ptr<const Object> owner)
    {
        auto entry = std::make_shared<Entry>();
        entry->slot = std::move(slot);
        entry->once = once;
        entry->owned = !owner.expired();
        entry->owner = std::move(owner);
        // A signal that is rarely dispatched (a record's change, followed by every widget made from
        // it) would otherwise keep the entry of every listener ever cut. Pruning when the list has
        // doubled keeps adding cheap and the dead entries fewer than the live ones.
        if (_depth == 0 && _entries.size() >= _pruneAt) {
            prune();
            _pruneAt = std::max(MinPruneAt, 2 * _entries.size());
        }
        _entries.push_back(entry);
        return Connection(entry->live);
    }

    void prune()
    {
        std::erase_if(_entries, [](const std::shared_ptr<Entry>& entry) { return !entry->callable(); });
    }

    static constexpr std::size_t MinPruneAt = 16;

    std::vector<std::shared_ptr<Entry>> _entries;
    std::size_t _pruneAt = MinPruneAt;
    int _depth = 0;
};

} // namespace quor
