#pragma once

namespace quor::solitaire {

/// The one door through which the screens, the table and the game-flow commands start the server
/// commands. Every operation is static, makes its command, which runs at once, and returns
/// nothing: the caller keeps no reference, and the completion may run before the call returns.
/// The instance exists only to be unique; nothing needs it.
class SolitaireCommandsService {
public:
    /// Throws std::runtime_error("singleton error") when one was already made.
    SolitaireCommandsService();
    SolitaireCommandsService(const SolitaireCommandsService&) = delete;
    SolitaireCommandsService& operator=(const SolitaireCommandsService&) = delete;

    /// Made on the first call.
    static SolitaireCommandsService& instance();
};

} // namespace quor::solitaire
