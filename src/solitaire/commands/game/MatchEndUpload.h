#pragma once

#include <functional>
#include <memory>

namespace quor::solitaire {

class GameModel;

/// How a game that ends by quitting is saved: the whole match state first, the story-deck
/// progress second, strictly one after the other.
class MatchEndUpload {
public:
    using Callback = std::function<void()>;

    MatchEndUpload() = delete;

    /// onUploaded runs once both upload commands have completed (after success, or when the
    /// player closed an upload's error popup).
    static void matchThenProgress(const std::shared_ptr<GameModel>& game, Callback onUploaded);
};

} // namespace quor::solitaire
