#pragma once

#include "engine/io/LoadKind.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"
#include "engine/serial/Value.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace quor::io {

class HttpCall;

/// One file asked of a LoadQueue: where it comes from, what it is, and, once loaded, its bytes.
/// The address is "app:/path" (the application directory), "cache:/path" (the profile's cache
/// folder) or an http(s) URL. title and info are the caller's, carried through every event.
/// Owned by its queue; a reset of the queue disposes it and it sends nothing more.
class LoadItem : public Object {
public:
    enum class State { Waiting, Loading, Done, Failed };

    LoadItem(std::string address, std::string title, serial::Value info, LoadKind kind, LoadPriority priority);

    /// Once loading has begun.
    Signal<> onStart;
    /// The item's fraction, 0 to 1.
    Signal<double> onProgress;
    Signal<> onComplete;
    /// The reason, as text.
    Signal<const std::string&> onError;

    const std::string& address() const { return _address; }
    const std::string& title() const { return _title; }
    const serial::Value& info() const { return _info; }
    /// The kind given when added, or the one its extension names.
    LoadKind kind() const { return _kind; }
    bool kindGiven() const { return _kindGiven; }
    LoadPriority priority() const { return _priority; }
    State state() const { return _state; }
    bool finished() const { return _state == State::Done || _state == State::Failed; }

    std::size_t bytesLoaded() const { return _bytesLoaded; }
    /// Known once the source told the length.
    std::optional<std::size_t> bytesTotal() const { return _bytesTotal; }
    /// 0 to 1: bytes over total when the total is known, else 0 until done; 1 once finished.
    double fraction() const;

    /// The file's bytes once Done; text and binary alike.
    const std::string& content() const { return _content; }
    /// Moves the bytes out, for a decoder that keeps its own copy.
    std::string takeContent() { return std::move(_content); }
    const std::string& error() const { return _error; }

protected:
    void onDispose() override;

private:
    friend class LoadQueue;

    std::string _address;
    std::string _title;
    serial::Value _info;
    LoadKind _kind;
    bool _kindGiven;
    LoadPriority _priority;
    State _state = State::Waiting;
    std::size_t _bytesLoaded = 0;
    std::optional<std::size_t> _bytesTotal;
    std::string _content;
    std::string _error;
    std::shared_ptr<HttpCall> _call;
};

} // namespace quor::io
