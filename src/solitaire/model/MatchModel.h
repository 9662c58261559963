#pragma once

#include "core/model/ModelParser.h"
#include "solitaire/model/submodels/MatchModelPlayerProfile.h"
#include "solitaire/model/submodels/MatchModelPlayerState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::solitaire {

/// The client's copy of one match as the server lists it: who plays, who was invited, who is
/// next, the status, the revisions and a state and a profile per player. The match list and
/// every game of the match share one record, which received records fill in place.
/// "My" is the signed-in player (PlayerLogin), read anew on every question. Whose turn it is
/// and whether the match is over are worked out on each call, never stored.
/// `playersState` and `playersProfiles` only merge into the two maps, which never shrink.
class MatchModel : public core::ModelParser {
public:
    static constexpr const char* MODE_SINGLE_PLAYER = "singleplayer";
    static constexpr const char* MODE_RANDOM = "random";
    static constexpr const char* MODE_MANUAL = "manual";
    static constexpr const char* UNKNOWN_USER = "unknown";

    std::optional<std::string> id;
    std::optional<std::string> matchmakingmode;
    std::int32_t blobRevisionId = 0;
    std::int32_t matchRevisionId = 0;
    std::int32_t conversationMessageCount = 0;
    std::optional<std::string> gamename;
    std::optional<std::string> status;
    std::vector<std::string> players;
    std::vector<std::string> invitedplayers;
    std::vector<std::string> nextturnplayers;

    QUOR_FIELDS(MatchModel, (),
        (id, matchmakingmode, blobRevisionId, matchRevisionId, conversationMessageCount, gamename, status))
    static void describeFields(serial::FieldTableBuilder<MatchModel>& fields);

    /// A record from an object or its JSON text; throws as parse does.
    static std::shared_ptr<MatchModel> create(const serial::Value& data = nullptr);
    /// A record holding only the id.
    static std::shared_ptr<MatchModel> withId(const std::string& matchId);

    /// Merges a received record. The whole record is checked first: one with a key of the wrong
    /// type, or a player state or profile that cannot be read, throws serial::FieldError and
    /// changes nothing.
    void parse(const serial::Value& data) override;
    /// Why the record could not be merged, or nothing when it can.
    static std::optional<std::string> check(const serial::Value& data);

    bool isSinglePlayer() const { return matchmakingmode == MODE_SINGLE_PLAYER; }
    bool isRandom() const { return matchmakingmode == MODE_RANDOM; }

    static std::string getMyUserId();
    bool amIAPlayer() const;
    /// 0 or 1. When my state holds no seat yet, the seat is worked out and written into it, so
    /// that it travels with my next state upload.
    std::int32_t getMyPlayerIndex();
    void swapMyPlayerIndex();

    bool isCompleted();
    bool isMyPlayerCompleted();
    bool isTheirPlayerCompleted();
    bool isMyTurn();
    bool isTheirTurn();

    /// The other player; null in a match with no players, "unknown" when there is none to name.
    std::optional<std::string> getTheirUserId() const;
    std::shared_ptr<MatchModelPlayerState> getMyPlayerState();
    /// With no other player to name, the state kept under "unknown".
    std::shared_ptr<MatchModelPlayerState> getTheirPlayerState();

    std::string getDisplayName(const std::string& userId);
    std::optional<std::string> getPic(const std::string& userId);
    std::optional<std::string> getMyPic() { return getPic(getMyUserId()); }
    std::optional<std::string> getTheirPic();
    std::string getMyDisplayName();
    /// In a random match the opponent shows only as a first name with a suffix, or anonymous.
    std::string getTheirDisplayName();

    /// The latest upload date among the player states, in milliseconds since 1970; 0 with none.
    double getLastUpdated() const;
    std::int32_t getNumberOfTurns() const;
    void setNextTurnPlayers(std::vector<std::string> playerIds) { nextturnplayers = std::move(playerIds); }
    std::int32_t getReadMessageIndex() { return getMyPlayerState()->readmessageindex; }
    /// May be negative when my read index runs ahead of the server's count.
    std::int32_t getUnreadMessageCount();

    MatchModelPlayersStates& playersStates() { return _states; }
    MatchModelPlayersProfiles& playersProfiles() { return _profiles; }

private:
    serial::Value playersValue() const;
    void setPlayersValue(serial::Value value);
    serial::Value invitedValue() const;
    void setInvitedValue(serial::Value value);
    serial::Value nextTurnValue() const;
    void setNextTurnValue(serial::Value value);
    void setPlayersState(serial::Value value);
    void setPlayersProfiles(serial::Value value);

    std::string theirIdOrUnknown() const;

    MatchModelPlayersStates _states;
    MatchModelPlayersProfiles _profiles;
};

} // namespace quor::solitaire
