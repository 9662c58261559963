#pragma once

#include "solitaire/commands/service/AbstractNewMatchCommand.h"

namespace quor::solitaire {

/// Creates a two-player match with one invited player: a friend, or the former opponent of a
/// random match (bAnonymous). Empties the game on screen at once; on completion the new match's
/// game is the one on screen, dealt and uploaded. Closing the final error popup completes it too,
/// with no match made.
class PutNewMatchCommand : public AbstractNewMatchCommand {
public:
    static constexpr const char* ERROR_MESSAGE_ID = "match_create_error_multi_player";
    static constexpr const char* SUCCESS_EVENT = "match_create_success_multi_player";
    static constexpr const char* NOT_LISTED_INFO = "didn't find match, getting a new one";

    PutNewMatchCommand(std::string inviteeUsername, Callback onComplete, bool bAnonymous = false);

protected:
    void run() override;
    void onListed(const std::shared_ptr<MatchModel>& match) override;

private:
    std::string _inviteeUsername;
    bool _bAnonymous;
    /// A guest is answered with this count as the id, one higher on every attempt.
    int _offlineResponseCount = 0;
};

} // namespace quor::solitaire
