/*
 * Drives a command from its creation to its completion. onCreate() calls run(), whose steps end in
 * done() or fail(), and the popup that fail() shows leads back to run() or on to done().
 */
#include "solitaire/commands/game/AbstractGameCommand.h"

#include "common/assets/Localization.h"
#include "core/logging/Log.h"
#include "solitaire/commands/game/GameFlowView.h"
#include "solitaire/model/PopupModel.h"

#include <stdexcept>
#include <utility>

namespace quor::solitaire {

namespace {
constexpr const char* RETRY_LABEL = "retry";
constexpr const char* SKIP_LABEL = "nothanks";
} // namespace

AbstractGameCommand::AbstractGameCommand(Callback onComplete) : _onComplete(std::move(onComplete))
{
}

void AbstractGameCommand::onCreate()
{
    // Started from here and not from the constructor, where a virtual call would not reach the
    // derived run() and shared ownership is not yet set up for keep().
    run();
}

void AbstractGameCommand::run()
{
    throw std::logic_error("run is abstract, override it");
}

void AbstractGameCommand::done()
{
    // Set before the completion, so code called from it already sees this command as finished.
    bDone = true;
    if (_onComplete) {
        // The completion may start the next command, which may in turn stop this one.
        const auto onComplete = _onComplete;
        onComplete();
    }
}

void AbstractGameCommand::stop()
{
    _onComplete = nullptr;
}

void AbstractGameCommand::fail(const std::string& msgId, bool skippable)
{
    using common::Localization;
    const auto text = Localization::getString(msgId);
    core::Log::warn("QuorvaneGame Error [" + msgId + "] [" + text + "] skippable:" + (skippable ? "true" : "false"));
    std::vector<std::string> labels{Localization::getString(RETRY_LABEL)};
    // Labels and callbacks pair up by position, so a skippable failure appends to both. The member
    // pointer dispatches virtually, so retry calls the derived run().
    std::vector<PopupModel::Callback> callbacks{keep(&AbstractGameCommand::run)};
    if (skippable) {
        labels.push_back(Localization::getString(SKIP_LABEL));
        callbacks.push_back(keep(&AbstractGameCommand::done));
    }
    GameFlowView::installed()->showPopup(
        std::make_shared<PopupModel>(std::string(), text, std::move(labels), std::move(callbacks)));
}

} // namespace quor::solitaire
