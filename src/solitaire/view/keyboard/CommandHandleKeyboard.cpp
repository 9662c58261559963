/*
 * Routes the back key to the handler pushed last, using one stack and one key listener shared by
 * the whole program. Screens push a button with its handler and pop it when they leave; a key
 * press runs the top handler but does not remove its entry, so popping stays with the caller.
 */
#include "solitaire/view/keyboard/CommandHandleKeyboard.h"

#include "engine/display/Engine2D.h"
#include "engine/display/KeyboardEvent.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Input.h"
#include "solitaire/view/TouchBlock.h"

#include <vector>

namespace quor::solitaire {

static_assert(CommandHandleKeyboard::BACK_KEY == Key::Back, "the runtime reports the back key under this code");

namespace {
struct Pair {
    // Weak, so an entry does not keep its button alive.
    std::weak_ptr<display::DisplayObject> button;
    CommandHandleKeyboard::Handler handler;
};

struct State {
    std::vector<Pair> stack;
    Connection listener;
};

State& state()
{
    static State held;
    return held;
}

bool touchesIgnored()
{
    if (TouchBlock::blocked()) {
        return true;
    }
    const auto engine = display::Engine2D::current();
    return engine && engine->stage() && engine->stage()->touches().ignoreTouches();
}
} // namespace

void CommandHandleKeyboard::pushBackButton(const Button& button, Handler handler)
{
    state().stack.push_back({button, std::move(handler)});
}

void CommandHandleKeyboard::popBackButton(const Button& button, const Handler& handler)
{
    (void)handler;
    auto& stack = state().stack;
    // Searching from the top removes the newest entry when a button was pushed twice; an unknown
    // button changes nothing.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (it->button.lock() == button) {
            // erase() needs a forward iterator, and base() points one element further on, hence
            // the step.
            stack.erase(std::next(it).base());
            return;
        }
    }
}

void CommandHandleKeyboard::registerKeyEvent(display::Stage& stage)
{
    // Without this, registering again would handle each press twice.
    state().listener.disconnect();
    state().listener = stage.on<display::KeyboardEvent>(
        display::Event::KeyDown, [](display::KeyboardEvent& event) { onKeyDown(event); });
}

void CommandHandleKeyboard::reset()
{
    state().listener.disconnect();
    state().stack.clear();
}

std::size_t CommandHandleKeyboard::size()
{
    return state().stack.size();
}

void CommandHandleKeyboard::onKeyDown(display::KeyboardEvent& event)
{
    // While touches are blocked, every key is swallowed, not only back.
    if (touchesIgnored()) {
        event.preventDefault();
        event.stopPropagation();
        return;
    }
    auto& stack = state().stack;
    if (event.key() != BACK_KEY || stack.empty()) {
        return;
    }
    event.preventDefault();
    event.stopPropagation();
    // A copy: the handler may push or pop while it runs.
    const Pair top = stack.back();
    // The handler receives null when its button no longer exists.
    top.handler(top.button.lock());
}

} // namespace quor::solitaire
