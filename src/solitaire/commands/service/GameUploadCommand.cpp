/*
 * Carries one game upload from its place in line to an accepted revision. run joins the queue, and
 * attempt sends at once or, after a failure, reads the server's record first. onSent raises the
 * game's revision, while onFailed hands the error on for a retry or ends a quiet resend. done and
 * onDispose both free the place, which lets the next upload of the same game start.
 */
#include "solitaire/commands/service/GameUploadCommand.h"

#include "core/logging/Log.h"
#include "core/service/QuorvaneService.h"
#include "solitaire/commands/service/ReplyFields.h"
#include "solitaire/commands/service/ServiceCommandView.h"
#include "solitaire/commands/service/UnsentGames.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

#include <algorithm>

namespace quor::solitaire {

namespace {
bool isRejectedToken(const serial::Value& error)
{
    return error.isString() && error.asString() == core::QuorvaneService::BAD_FACEBOOK_TOKEN_CODE;
}
} // namespace

// onComplete is copied to the base, not moved, because _showsOverlay tests it afterwards.
GameUploadCommand::GameUploadCommand(std::shared_ptr<GameModel> game, Callback onComplete, Mode mode)
    : AbstractServiceCommand(onComplete),
      _game(std::move(game)),
      _mode(mode),
      _showsOverlay(onComplete != nullptr && mode == Mode::Normal),
      _checkFirst(mode == Mode::Resend)
{
}

std::uint32_t GameUploadCommand::nextRevision() const
{
    return static_cast<std::uint32_t>(_game->gameBlob().blobRevisionId) + 1;
}

void GameUploadCommand::run()
{
    // The place is kept across retries, so a later run skips the line. The start function owns the
    // command and keeps it alive while it waits.
    if (!_place) {
        _place = GameUploadQueue::join(_game->id(), [command = self<GameUploadCommand>()] {
            if (command->stillCurrent()) {
                command->attempt();
            }
        });
        if (!_place->atFront()) {
            return;
        }
    }
    attempt();
}

// A guest's requests never fail, so a guest never has a server record to read first.
void GameUploadCommand::attempt()
{
    showOverlay();
    if (_checkFirst && !currentLogin().empty()) {
        SolitaireService::request()->getMatchData(
            _game->id(), keep(&GameUploadCommand::onServerRecord), keep(&GameUploadCommand::onFailed));
        return;
    }
    sendNow();
}

void GameUploadCommand::sendNow()
{
    // Refreshed for each send, so that a game that waited or is retried carries its current time
    // and score.
    _game->touchLastUpdatedTime();
    _game->updateMyCombinedScore(SolitaireModel::achievements()->getCombinedScore());
    send(keep(&GameUploadCommand::onSent), keep(&GameUploadCommand::onFailed));
}

void GameUploadCommand::onServerRecord(const serial::Value& reply)
{
    const auto revision = reply.isObject() ? ReplyFields::revision(reply.get("blobRevisionId")) : std::nullopt;
    if (!revision) {
        onFailed(serial::Value());
        return;
    }
    const auto held = static_cast<std::uint32_t>(_game->gameBlob().blobRevisionId);
    // If the game holds 7 and the server 8, the upload is dropped and counts as answered; with the
    // server at 7 or below it goes out.
    if (*revision > held) {
        core::Log::info("GameUploadCommand drops the upload of [", _game->id(), "]: the server holds revision [",
            *revision, "] over [", held, "]");
        hideOverlay();
        answered();
        return;
    }
    sendNow();
}

void GameUploadCommand::onSent(const serial::Value& reply)
{
    const auto revision = readRevision(reply);
    if (!revision) {
        onFailed(serial::Value());
        return;
    }
    auto& blob = _game->gameBlob();
    // Holding 9, a reply of 8 leaves 9.
    blob.blobRevisionId = std::max(blob.blobRevisionId, static_cast<std::int32_t>(*revision));
    hideOverlay();
    answered();
    // Comes after answered, so this game is off the unsent list before the others go out.
    UnsentGames::resendAll();
}

void GameUploadCommand::onFailed(const serial::Value& error)
{
    hideOverlay();
    _checkFirst = true;
    // A rejected token goes to fail even in a resend; other resend failures end here quietly.
    if (_mode == Mode::Resend && !isRejectedToken(error)) {
        done();
        return;
    }
    fail(MESSAGE_ID, error);
}

void GameUploadCommand::answered()
{
    _answered = true;
    UnsentGames::forget(_game->id());
    done();
}

// Reached from a reply, or from closing the error question, which gives the upload up.
void GameUploadCommand::done()
{
    // Keeps a repeated call from remembering the game or completing twice.
    if (isDisposed() || _ended) {
        return;
    }
    _ended = true;
    if (!_answered) {
        UnsentGames::remember(_game);
    }
    _place.reset();
    AbstractServiceCommand::done();
}

void GameUploadCommand::onDispose()
{
    _place.reset();
    AbstractServiceCommand::onDispose();
}

void GameUploadCommand::showOverlay()
{
    if (_showsOverlay) {
        ServiceCommandView::showLoading();
    }
}

void GameUploadCommand::hideOverlay()
{
    if (_showsOverlay) {
        ServiceCommandView::hideLoading();
    }
}

} // namespace quor::solitaire
