/*
 * Keeps one line per game id, made of a front number and the waiting start functions. join hands
 * out a Place whose lifetime is the upload's claim; destroying it calls leave, which removes a
 * waiter or vacates the front and schedules advance for the next one. A line is erased when its
 * front leaves and nobody waits.
 */
#include "solitaire/commands/service/GameUploadQueue.h"

#include "engine/runtime/MainQueue.h"

#include <deque>
#include <map>
#include <utility>

namespace quor::solitaire {

struct GameUploadQueue::Place::Lines {
    struct Line {
        // 0 means the front is vacant; join numbers from 1, so no place has it.
        std::uint64_t front = 0;
        std::deque<std::pair<std::uint64_t, Start>> waiting;
    };

    std::map<std::string, Line> byGame;
    std::uint64_t lastNumber = 0;

    void leave(const std::string& gameId, std::uint64_t number);
    void advance(const std::string& gameId);
};

namespace {
std::shared_ptr<GameUploadQueue::Place::Lines>& sharedLines()
{
    static auto lines = std::make_shared<GameUploadQueue::Place::Lines>();
    return lines;
}
} // namespace

GameUploadQueue::Place::Place(std::shared_ptr<Lines> lines, std::string gameId, std::uint64_t number)
    : _lines(std::move(lines)), _gameId(std::move(gameId)), _number(number)
{
}

GameUploadQueue::Place::~Place()
{
    _lines->leave(_gameId, _number);
}

bool GameUploadQueue::Place::atFront() const
{
    const auto line = _lines->byGame.find(_gameId);
    return line != _lines->byGame.end() && line->second.front == _number;
}

// The start functions hold their uploads, so one is taken out of the line before it is dropped.
void GameUploadQueue::Place::Lines::leave(const std::string& gameId, std::uint64_t number)
{
    const auto found = byGame.find(gameId);
    if (found == byGame.end()) {
        return;
    }
    auto& line = found->second;
    if (line.front != number) {
        for (auto entry = line.waiting.begin(); entry != line.waiting.end(); ++entry) {
            if (entry->first == number) {
                const auto dropped = std::move(entry->second);
                line.waiting.erase(entry);
                return;
            }
        }
        return;
    }
    line.front = 0;
    if (line.waiting.empty()) {
        byGame.erase(found);
        return;
    }
    // Between frames: the upload that left may still be inside its own reply handler.
    MainQueue::later([lines = sharedLines(), gameId] { lines->advance(gameId); });
}

void GameUploadQueue::Place::Lines::advance(const std::string& gameId)
{
    const auto found = byGame.find(gameId);
    // This runs later than the leave that scheduled it, and by then the line may be gone, have a
    // new front or have lost its waiters.
    if (found == byGame.end() || found->second.front != 0 || found->second.waiting.empty()) {
        return;
    }
    auto next = std::move(found->second.waiting.front());
    found->second.waiting.pop_front();
    // Set before the start function runs, so atFront holds inside it and a place given up there
    // leaves as the front.
    found->second.front = next.first;
    next.second();
}

std::unique_ptr<GameUploadQueue::Place> GameUploadQueue::join(const std::string& gameId, Start start)
{
    const auto& lines = sharedLines();
    const auto number = ++lines->lastNumber;
    auto& line = lines->byGame[gameId];
    // A vacant front with waiters means advance is still due, so a newcomer goes behind them: if 1
    // leaves while 2 waits and 3 joins at once, 2 still goes next.
    if (line.front == 0 && line.waiting.empty()) {
        // The start function is not kept or called here: the caller sees atFront and begins by
        // itself.
        line.front = number;
    } else {
        line.waiting.emplace_back(number, std::move(start));
    }
    return std::unique_ptr<Place>(new Place(lines, gameId, number));
}

std::size_t GameUploadQueue::length(const std::string& gameId)
{
    const auto& lines = sharedLines();
    const auto found = lines->byGame.find(gameId);
    if (found == lines->byGame.end()) {
        return 0;
    }
    // Between leave and advance the front is 0, and only the waiters count.
    return found->second.waiting.size() + (found->second.front != 0 ? 1 : 0);
}

} // namespace quor::solitaire
