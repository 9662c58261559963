/*
 * Fades in over a dimmed table and offers either one okay button or a pair for sharing and
 * closing. Every button path ends in close, which removes the overlay and then signals the table.
 * The choice is made once, during initialize, from the current game.
 */
#include "solitaire/view/gameover/GameOverPopup.h"

#include "common/assets/Localization.h"
#include "common/ui/ComponentRegistry.h"
#include "core/service/IQuorvaneFacebookUtils.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/utils/AppUtil.h"
#include "engine/display/Quad.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"
#include "engine/tween/Tween.h"
#include "solitaire/commands/service/FBFeedCommand.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/GameSettings.h"
#include "solitaire/model/SolitaireModel.h"

namespace quor::solitaire {

namespace {
void setShown(const std::shared_ptr<display::DisplayObject>& part, bool shown)
{
    if (part) {
        part->setVisible(shown);
    }
}
} // namespace

void GameOverPopup::registerClass()
{
    common::ComponentRegistry::add<GameOverPopup>(NAME);
}

void GameOverPopup::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    for (const char* name : {"graphic", "okayButton", "okayGraphic", "shareButton", "closeButton", "vfx"}) {
        marks.skinnable(name);
    }
}

void GameOverPopup::onCreate()
{
    common::QuorComponent::onCreate();
    // Starts invisible; initialize fades it to full alpha.
    setAlpha(0);
}

void GameOverPopup::initialize()
{
    common::QuorComponent::initialize();
    if (okayGraphic) {
        // The picture takes no touches itself, so it cannot keep them from the okay button.
        okayGraphic->setTouchable(false);
    }
    _dim = create<display::Quad>(core::AppUtil::fullSizeWidth(), core::AppUtil::fullSizeHeight(), DIM_COLOUR);
    _dim->setAlpha(DIM_ALPHA);
    // Index 0 puts the dimming behind all other children.
    addChildAt(_dim, 0);
    if (okayButton) {
        okayButton->onRelease.add(*this, [this] { close(); });
    }
    offerShare();
    animateAlpha(*Juggler::main().tween(self<GameOverPopup>(), FADE_SECONDS), self<GameOverPopup>(), 1);
}

// Sharing needs the Facebook service and a current game that is both won and completed. Otherwise
// only the okay button and its graphic stay visible, and the share and close buttons get no
// handlers.
void GameOverPopup::offerShare()
{
    const auto& game = SolitaireModel::currentGameModel();
    _offersShare
        = core::QuorvaneServiceLocator::quorvaneFacebookUtils() && game && game->isWon() && game->isCompleted();
    setShown(shareButton, _offersShare);
    setShown(closeButton, _offersShare);
    setShown(okayButton, !_offersShare);
    setShown(okayGraphic, !_offersShare);
    if (!_offersShare) {
        return;
    }
    if (shareButton) {
        shareButton->setLabel(common::Localization::getString("gameover_share"));
        shareButton->onRelease.add(*this, [this] { share(); });
    }
    if (closeButton) {
        closeButton->onRelease.add(*this, [this] { close(); });
    }
}

void GameOverPopup::share()
{
    // Choosing to share also switches the posting setting on, before any permission is asked for.
    if (!GameSettings::POST_ACHIEVEMENTS_TO_FACEBOOK()) {
        GameSettings::setPOST_ACHIEVEMENTS_TO_FACEBOOK(true);
    }
    const auto& utils = core::QuorvaneServiceLocator::quorvaneFacebookUtils();
    if (utils && !utils->hasRequestWritePublish()) {
        // The share goes on whether the permission was granted or not: the feed has its own say.
        utils->requestWritePublish(bind([this](bool) { shareGoOn(); }));
        return;
    }
    shareGoOn();
}

void GameOverPopup::shareGoOn()
{
    FBFeedCommand::sendFeedFor_GameWon(SolitaireModel::currentGameModel(), false);
    // Closes as soon as the feed call returns, so the table is signalled after a share as well.
    close();
}

void GameOverPopup::close()
{
    // Only the first call gets past this, so onOkay cannot fire twice when two buttons are pressed
    // or a permission answer arrives after closing.
    if (std::exchange(_closed, true)) {
        return;
    }
    // Held: removing disposes the overlay, whose memory lasts until the frame ends anyway.
    const auto held = self<GameOverPopup>();
    removeFromParent(true);
    onOkay.dispatch();
}

void GameOverPopup::draw()
{
    common::QuorComponent::draw();
}

void GameOverPopup::onDispose()
{
    // The fade may still be running when the overlay goes, so its tweens are taken off the juggler
    // first.
    Juggler::main().removeTweens(*this);
    common::QuorComponent::onDispose();
}

} // namespace quor::solitaire
