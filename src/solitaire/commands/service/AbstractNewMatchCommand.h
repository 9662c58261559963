#pragma once

#include "solitaire/commands/service/AbstractServiceCommand.h"

#include <memory>
#include <string>

namespace quor::solitaire {

class GameModel;
class MatchModel;

/// The common course of the two commands that create a two-player match: the server answers a
/// creation with the bare id, so the command fetches the match list until the match is in it,
/// makes its game the one on screen and uploads the first state where the player opened it.
/// The busy overlay stays up from each attempt until completion, but comes down while the first
/// upload runs, so that the upload's own error popup can be tapped. A match that is still not
/// listed after a few fetches is a failed attempt, retried like any other.
class AbstractNewMatchCommand : public AbstractServiceCommand {
public:
    /// List fetches made for one created match before the attempt counts as failed.
    static constexpr int MAX_LIST_FETCHES = 4;
    /// The pause before each fetch after the first, in seconds.
    static constexpr double LIST_FETCH_PAUSE_SECONDS = 1;
    static constexpr const char* NOT_LISTED_ERROR = "new match not listed";

protected:
    AbstractNewMatchCommand(Callback onComplete, std::string msgId, std::string notListedInfo);

    /// The reply handler of the creation request.
    void onCreated(const serial::Value& reply);
    /// The error handler of the creation request.
    void onCreateError(const serial::Value& error);
    /// The created match is in the list.
    virtual void onListed(const std::shared_ptr<MatchModel>& match) = 0;
    /// Makes the match's game the one on screen, uploads it and completes after a last list fetch.
    void startGame(const std::shared_ptr<MatchModel>& match);
    /// Records the success event with the retries of the current cycle.
    void logSuccess(const std::string& category) const;
    /// Hides the overlay and completes.
    void finish();

private:
    void fetchList();
    void onListFetched();
    void onUploaded();

    std::string _msgId;
    std::string _notListedInfo;
    int _fetches = 0;
};

} // namespace quor::solitaire
