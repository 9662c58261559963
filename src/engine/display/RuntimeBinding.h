#pragma once

namespace quor {
class Runtime;
}

namespace quor::display {

class Engine2D;

/// Hooks an engine onto the runtime's signals: frames advance it and ask for a redraw when
/// something changed, redraws draw it, input, resizes and restored contexts reach it. Call after
/// the runtime opened its window: the engine is told that the context exists at once. The
/// connections go when the engine is disposed.
class RuntimeBinding {
public:
    static void attach(Engine2D& engine, Runtime& runtime);
};

} // namespace quor::display
