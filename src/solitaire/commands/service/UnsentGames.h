#pragma once

#include <memory>
#include <string>

namespace quor::solitaire {

class GameModel;

/// The games whose upload the player gave up on (closed the error question), so that the turn
/// still reaches the other player. Whenever the server has just answered, resendAll() sends each
/// such game once more, quietly: a resend that fails leaves the game here for the next answer.
/// A game is remembered for the login that gave it up, and weakly.
class UnsentGames {
public:
    UnsentGames() = delete;

    static void remember(const std::shared_ptr<GameModel>& game);
    static void forget(const std::string& gameId);
    static bool isUnsent(const std::string& gameId);
    /// Starts a resend for every remembered game of the present login that has none out.
    static void resendAll();
};

} // namespace quor::solitaire
