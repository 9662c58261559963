#pragma once

namespace quor::core {

/// The game ids the game server knows; each is one path segment of its endpoints.
struct QuorvaneGames {
    static constexpr const char* SOLITAIRE = "solitaire";
};

} // namespace quor::core
