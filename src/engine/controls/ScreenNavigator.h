#pragma once

#include "engine/controls/Control.h"
#include "engine/controls/ScreenTransition.h"
#include "engine/runtime/Signal.h"
#include "engine/runtime/Timer.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor {

/// Shows one screen at a time out of screens registered by id. Every showing makes a new instance
/// with the id's factory and gives it the id's initializer; the id's outcome table connects the
/// screen's signals either to another screen id, shown through this navigator, or to a handler.
///
/// Showing a screen: the old screen's outcomes are cut, the new one is made, initialised and
/// connected, the navigator stops taking touches, the new screen is added fully transparent and
/// onChange is sent. TransitionDelayMs later touches come back, the screen turns opaque and the
/// transition runs; when it ends the old screen is removed and disposed. While that is under way a
/// request to show another screen is kept as the one pending request (a later one replaces it) and
/// carried out when the transition ends.
class ScreenNavigator : public Control {
public:
    static constexpr double TransitionDelayMs = 5;

    using Screen = std::shared_ptr<display::DisplayObject>;
    using Factory = std::function<Screen()>;
    using Initializer = std::function<void(display::DisplayObject&)>;

    /// One row of a screen's outcome table: a signal of the screen and where it leads.
    struct Outcome {
        std::function<Connection(display::DisplayObject&, std::function<void()>)> connect;
        std::string target;
        std::function<void()> handler;

        /// The screen's signal shows another screen.
        template <class S, class... A> static Outcome to(Signal<A...> S::*signal, std::string screenId)
        {
            Outcome outcome = on(signal);
            outcome.target = std::move(screenId);
            return outcome;
        }
        /// The screen's signal runs a handler.
        template <class S, class... A> static Outcome call(Signal<A...> S::*signal, std::function<void()> handler)
        {
            Outcome outcome = on(signal);
            outcome.handler = std::move(handler);
            return outcome;
        }

    private:
        template <class S, class... A> static Outcome on(Signal<A...> S::*signal)
        {
            Outcome outcome;
            outcome.connect = [signal](display::DisplayObject& screen, std::function<void()> fire) -> Connection {
                auto* typed = dynamic_cast<S*>(&screen);
                if (typed == nullptr) {
                    return {};
                }
                return (typed->*signal).add([fire = std::move(fire)](A...) { fire(); });
            };
            return outcome;
        }
    };

    struct ScreenItem {
        Factory factory;
        Initializer initializer;
        std::vector<Outcome> outcomes;

        /// A screen of class S, made with create<S>().
        template <class S>
        static ScreenItem of(std::vector<Outcome> outcomes = {}, std::function<void(S&)> initializer = {})
        {
            ScreenItem item;
            item.factory = [] { return create<S>(); };
            if (initializer) {
                item.initializer = [initializer = std::move(initializer)](display::DisplayObject& screen) {
                    if (auto* typed = dynamic_cast<S*>(&screen)) {
                        initializer(*typed);
                    }
                };
            }
            item.outcomes = std::move(outcomes);
            return item;
        }
    };

    /// Sent when a screen is shown, before it is added.
    Signal<ScreenNavigator&, display::DisplayObject&> onChange;
    /// Sent when a transition has ended and the old screen is gone.
    Signal<> onTransitionComplete;

    void addScreen(const std::string& id, ScreenItem item);
    void removeScreen(const std::string& id);
    bool hasScreen(const std::string& id) const { return _items.count(id) != 0; }
    /// Changes what the next instance of the screen is given; the one shown now keeps its own.
    void setInitializer(const std::string& id, Initializer initializer);

    /// Shows the screen (see the class comment); throws std::invalid_argument for an id that is not
    /// registered. Returns the new screen, or null when the id is already active or the request
    /// waits for the present transition.
    Screen showScreen(const std::string& id);
    /// Removes and disposes the screen shown, at once, and forgets a pending request.
    void clearScreen();

    const std::string& activeScreenId() const { return _activeId; }
    const Screen& activeScreen() const { return _active; }
    /// True from the start of the slide to its end; false during the pause before it.
    bool isTransitioning() const { return _transitioning; }
    /// True from a showing until its transition has ended.
    bool isBusy() const { return _busy; }
    const std::optional<std::string>& pendingScreenId() const { return _pending; }

    void setTransition(std::shared_ptr<ScreenTransition> transition) { _transition = std::move(transition); }
    /// The width screens slide across: the navigator's, else the stage's.
    double viewWidth();

protected:
    void onDispose() override;
    void draw() override;

private:
    void startTransition(const Screen& previous);
    void finishTransition(const Screen& previous);
    void fit(display::DisplayObject& screen);

    std::map<std::string, ScreenItem> _items;
    std::string _activeId;
    Screen _active;
    std::vector<Connection> _connections;
    std::shared_ptr<ScreenTransition> _transition;
    std::shared_ptr<Timer> _delay;
    std::optional<std::string> _pending;
    bool _busy = false;
    bool _transitioning = false;
};

} // namespace quor
