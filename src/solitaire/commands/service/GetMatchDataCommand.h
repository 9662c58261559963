#pragma once

#include "solitaire/commands/service/AbstractServiceCommand.h"

#include <cstdint>
#include <memory>

namespace quor::solitaire {

class GameModel;
class MatchModel;

/// Downloads the game record of a match when the server holds a newer one than the device
/// (completed matches too), and completes at once, before create returns, when it does not.
/// The match's game re-reads itself from the record and takes the server's revision. A record
/// that is behind the game on the device (one's own upload, while one has moved on) gives only
/// its revision, and its status when that ends the game for the other player's quit or "done".
/// A reply without a revision and a record counts as a failed attempt.
class GetMatchDataCommand : public AbstractServiceCommand {
public:
    static constexpr const char* MESSAGE_ID = "match_getdata_error";

    explicit GetMatchDataCommand(std::shared_ptr<MatchModel> matchModel, Callback onComplete = {});

protected:
    void run() override;

private:
    void onReply(const serial::Value& reply);
    void onError(const serial::Value& error);
    /// The record, or nothing when the reply lacks the shape this command reads.
    std::optional<serial::Value> recordOf(const serial::Value& reply) const;
    bool isBehind(const GameModel& game, const serial::Value& record) const;
    void takeRevisionOnly(GameModel& game, std::uint32_t revision, const serial::Value& record);

    std::shared_ptr<MatchModel> _matchModel;
};

} // namespace quor::solitaire
