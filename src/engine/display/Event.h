#pragma once

#include <memory>
#include <string>

namespace quor::display {

class DisplayObject;

/// An event sent to a display object. A bubbling event goes to its target first and then up
/// through each parent; the path is fixed when the dispatch starts, so listeners may remove or
/// dispose objects on it. Objects disposed meanwhile are skipped.
class Event {
public:
    /// The engine's own event types. Any other text is a type too.
    static constexpr const char* Added = "added";
    static constexpr const char* AddedToStage = "addedToStage";
    static constexpr const char* Removed = "removed";
    static constexpr const char* RemovedFromStage = "removedFromStage";
    static constexpr const char* Touch = "touch";
    static constexpr const char* KeyDown = "keyDown";
    static constexpr const char* KeyUp = "keyUp";
    static constexpr const char* Triggered = "triggered";
    static constexpr const char* Change = "change";
    static constexpr const char* Complete = "complete";
    static constexpr const char* Resize = "resize";

    explicit Event(std::string type, bool bubbles = false) : _type(std::move(type)), _bubbles(bubbles) { }
    virtual ~Event() = default;

    const std::string& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    /// The object the event was sent to, and the one whose listeners run now.
    DisplayObject* target() const { return _target; }
    DisplayObject* currentTarget() const { return _currentTarget; }

    /// The listeners of the current object still run; no parent gets the event.
    void stopPropagation() { _stopped = true; }
    bool stopped() const { return _stopped; }

    /// The event as a more particular kind, or null.
    template <class E> E* as() { return dynamic_cast<E*>(this); }

private:
    friend class DisplayObject;

    std::string _type;
    bool _bubbles;
    bool _stopped = false;
    DisplayObject* _target = nullptr;
    DisplayObject* _currentTarget = nullptr;
};

} // namespace quor::display
