#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quor::solitaire {

/// Keeps one upload of a game out at a time. An upload joins its game's line and holds its place
/// until it has ended; the next one in line starts between frames after that, so that it reads
/// the game as it stands then. Dropping a place, sent or not, lets the line move on.
class GameUploadQueue {
public:
    using Start = std::function<void()>;

    class Place {
    public:
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;
        ~Place();

        /// No upload of the game is ahead: the holder may send now. Otherwise start runs later.
        bool atFront() const;

        /// Opaque: the lines of every game, shared by their places.
        struct Lines;

    private:
        friend class GameUploadQueue;
        Place(std::shared_ptr<Lines> lines, std::string gameId, std::uint64_t number);

        std::shared_ptr<Lines> _lines;
        std::string _gameId;
        std::uint64_t _number;
    };

    GameUploadQueue() = delete;

    /// A place at the end of the game's line. start is kept until the place reaches the front and
    /// is not called when the place is already at the front.
    static std::unique_ptr<Place> join(const std::string& gameId, Start start);
    /// Uploads of the game out or waiting.
    static std::size_t length(const std::string& gameId);
};

} // namespace quor::solitaire
