/*
 * Carries out the ways to start a game and finds the friend who is offered for a direct match. A
 * start first stops the timed offer; the random and picked friend starts then check the login,
 * take the lives and send a command whose completion comes from whenMatchMade(). That completion
 * either signals the view or returns the lives. Solo play goes its own way, through an optional
 * nudge popup, and can continue an existing game. The friend search runs separately after
 * loadFriends() and ends by filling _pickedFriend, without which startPickedFriend() does nothing.
 */
#include "common/assets/Localization.h"
#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorLabel.h"
#include "core/logging/Log.h"
#include "core/platform/IPlatform.h"
#include "core/service/IQuorvaneFacebookUtils.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/social/ISocialNetworkInterface.h"
#include "core/social/SocialNetwork.h"
#include "core/social/SocialNetworkUser.h"
#include "engine/runtime/Random.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/FBUpdateLeaderboard.h"
#include "solitaire/model/AchievementsModel.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/MatchModel.h"
#include "solitaire/model/MatchesModel.h"
#include "solitaire/model/PlayerLogin.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/lifegems/LifeGemManager.h"
#include "solitaire/view/newgame/LivesValueButton.h"
#include "solitaire/view/newgame/NewGame.h"

namespace quor::solitaire {

namespace {
constexpr double PERCENT = 100;
constexpr double HALF = 0.5;
constexpr const char* PAGE = "ui-newgame";
constexpr const char* FRIEND_PREFIX = "FB_";

std::shared_ptr<core::ISocialNetworkInterface> socialNetwork()
{
    const auto platform = core::Platform::current();
    return platform ? platform->socialNetwork() : nullptr;
}

// Counts unfinished matches only. userId must already carry FRIEND_PREFIX, because it is compared
// with the match's full opponent id.
int currentMatchesWith(const std::string& userId)
{
    int count = 0;
    for (const auto& match : SolitaireModel::matches()->models) {
        if (match && !match->isCompleted() && match->getTheirUserId() == userId) {
            ++count;
        }
    }
    return count;
}

// Also writes to the user: when the service reports the game as installed, a negative score
// becomes 0, so the next call answers from the score alone. Without the service, a negative score
// means no game.
bool hasGame(core::SocialNetworkUser& user)
{
    if (user.score >= 0) {
        return true;
    }
    const auto& utils = core::QuorvaneServiceLocator::quorvaneFacebookUtils();
    if (!utils || utils->hasInstalledGame(user.id) <= 0) {
        return false;
    }
    user.score = 0;
    return true;
}
} // namespace

void NewGame::startRandom(bool free)
{
    cancelOfferTimer();
    withdrawOffer();
    trackAB("random_");
    core::Log::analytic(CATEGORY, "random");
    // Checked before any lives are taken, so a player sent to the login has not paid.
    if (!PlayerLogin::isLoggedIn()) {
        SolitaireView::gotoLogin();
        return;
    }
    const int cost = free ? 0 : price(PRICE_RANDOM);
    if (!free && !spendLives(cost, [this] { startRandom(false); })) {
        return;
    }
    // whenMatchMade() is evaluated before the command is sent, so it notes the current game before
    // the command can replace it. For a free start the cost is 0 and a failure refunds nothing.
    SolitaireCommandsService::putNewRandom(whenMatchMade(cost, &NewGame::onRandomYourTurn));
}

void NewGame::startFriendList()
{
    cancelOfferTimer();
    // Turning to friends ends the timed offers for the rest of the run, not just on this screen.
    showStartRandomPopup() = 0;
    withdrawOffer();
    trackAB("facebook_");
    core::Log::analytic(CATEGORY, "facebook");
    if (!PlayerLogin::isLoggedIn()) {
        SolitaireView::gotoLogin();
        return;
    }
    onFacebook.dispatch(*this);
}

void NewGame::startPickedFriend()
{
    cancelOfferTimer();
    showStartRandomPopup() = 0;
    withdrawOffer();
    if (!_pickedFriend || !PlayerLogin::isLoggedIn()) {
        return;
    }
    const int cost = price(PRICE_FB_NEW);
    if (!spendLives(cost, [this] { startPickedFriend(); })) {
        return;
    }
    SolitaireCommandsService::putNewMatch(FRIEND_PREFIX + _pickedFriend->id, whenMatchMade(cost, &NewGame::onGame));
}

void NewGame::startSolo()
{
    cancelOfferTimer();
    withdrawOffer();
    // With the default 50 and 10, a draw of 0.3 gives 30: a new solo game gets the nudge, a
    // resumed one starts directly.
    const double percent = _soloEventName == "new" ? getSoloRandomPopupPercent : getSoloRandomPopupOnResumePercent;
    if (Random::uniform() * PERCENT < percent) {
        showSoloNudge();
        return;
    }
    playSolo();
}

void NewGame::showSoloNudge()
{
    const bool noSoloQuest = !SolitaireModel::achievements()->getAnySoloAchievementsPending();
    // The second draw happens only when no solo achievement is pending; with one pending, the
    // message is always "newgame_shy".
    const char* message = noSoloQuest && Random::uniform() < HALF ? "newgame_nosolo" : "newgame_shy";
    auto popup = std::make_shared<PopupModel>(common::Localization::getString("game_newgame"),
        common::Localization::getString(message),
        std::vector<std::string>{common::Localization::getString("okay"), common::Localization::getString("next_solo")},
        std::vector<PopupModel::Callback>{bind([this] { startRandom(false); }), bind([this] { playSolo(); })});
    dressPopup(*popup, {"okay", "next_solo"});
    // The id is not kept in _popupId, so withdrawOffer() does not close this popup.
    SolitaireView::showPopup(popup);
}

void NewGame::playSolo()
{
    const auto solo = SolitaireModel::singlePlayerGame();
    // An existing game is free only under the name "resume". If the game has gone since the texts
    // were set, the player pays even under that name. The retry enters here and not in
    // startSolo(), so the nudge is not drawn again.
    if ((_soloEventName == "new" || !solo) && !spendLives(price(PRICE_SOLO), [this] { playSolo(); })) {
        return;
    }
    if (!solo) {
        const auto eventName = _soloEventName;
        SolitaireCommandsService::putNewMatchSinglePlayer(bind([this] {
            if (SolitaireModel::currentGameModel()) {
                onSinglePlayer.dispatch(*this);
            }
        }));
        core::Log::analytic(CATEGORY, "solo", serial::Value(eventName));
    } else {
        // Set before the signal so that its listeners find the resumed game as the current one.
        SolitaireModel::currentGameModel() = solo;
        onSinglePlayer.dispatch(*this);
    }
    trackAB("solo_");
}

// Builds the completion around a weak pointer, so a pending command does not keep the screen
// alive, while the refund needs only the captured cost. The object must already be owned by a
// shared_ptr, as shared_from_this() requires.
std::function<void()> NewGame::whenMatchMade(int cost, Signal<NewGame&> NewGame::*signal)
{
    const auto previous = SolitaireModel::currentGameModel();
    std::weak_ptr<NewGame> weak = std::static_pointer_cast<NewGame>(shared_from_this());
    return [weak, previous, cost, signal] {
        // A creation that failed leaves the previous game current; it must not open as the new
        // match, and the lives paid for it go back.
        const auto& current = SolitaireModel::currentGameModel();
        const bool made = current && current != previous;
        if (!made) {
            refundLives(cost);
        }
        const auto self = weak.lock();
        // The screen may be disposed while something still holds it, so a successful lock alone is
        // not enough.
        if (!self || self->isDisposed()) {
            return;
        }
        self->cancelOfferTimer();
        self->withdrawOffer();
        if (made) {
            (self.get()->*signal).dispatch(*self);
        }
    };
}

bool NewGame::spendLives(int cost, std::function<void()> retry)
{
    return LifeGemManager::instance().startGameIfEnoughPlayGems(
        cost, PAGE, bind([retry = std::move(retry)](std::nullptr_t) { retry(); }));
}

void NewGame::refundLives(int cost)
{
    if (cost <= 0) {
        return;
    }
    const auto& wallet = SolitaireModel::currency();
    wallet->buyGems(LifeGemManager::PLAY_GEM_ID, 0, cost);
    // Posted after buyGems() so that the blob is read once the lives have been added.
    SolitaireCommandsService::postCurrency(wallet->blob, {});
}

// Despite their names, bonusRandom and bonusRandomText appear and vanish with the picked friend's
// button, not with the random match button.
void NewGame::setPickedFriendVisible(bool visible)
{
    for (const auto& part : std::initializer_list<std::shared_ptr<display::DisplayObject>>{
             facebookFreeButton, fbFreeValue, bonusRandom, bonusRandomText}) {
        if (part) {
            part->setVisible(visible);
        }
    }
}

void NewGame::loadFriends()
{
    const auto network = socialNetwork();
    if (!network || network->getNetworkId() != core::SocialNetwork::FACEBOOK) {
        return;
    }
    // hasGame() reads the friends' scores, so picking waits for the leaderboard command. Both of
    // its callbacks lead to pickFriend(), so either outcome still allows a pick.
    network->initFriends(
        bind([this] { create<FBUpdateLeaderboard>(bind([this] { pickFriend(); }), bind([this] { pickFriend(); })); }));
}

void NewGame::pickFriend()
{
    const auto network = socialNetwork();
    const auto friends = network ? network->getFriends() : std::nullopt;
    if (!friends) {
        return;
    }
    // Draws at random with repeats instead of searching the whole list, so it can end without a
    // pick even though a suitable friend exists; the button then stays hidden.
    for (int draw = 0; draw < FRIEND_DRAWS; ++draw) {
        const auto index = static_cast<std::size_t>(Random::uniform() * static_cast<double>(friends->size()));
        // Also covers an empty list, where index 0 is already out of range.
        if (index >= friends->size() || !(*friends)[index]) {
            continue;
        }
        const auto& user = (*friends)[index];
        // A friend with two unfinished matches can still be picked; one with three is passed over.
        if (hasGame(*user) || currentMatchesWith(FRIEND_PREFIX + user->id) >= MATCHES_PER_FRIEND) {
            continue;
        }
        showPickedFriend(user);
        return;
    }
}

void NewGame::showPickedFriend(const std::shared_ptr<core::SocialNetworkUser>& user)
{
    _pickedFriend = user;
    setPickedFriendVisible(true);
    if (facebookFreeButton) {
        facebookFreeButton->setLabel(common::Localization::getStringAndSubstitute("play_with", {user->name}, true));
    }
    // These badges start blinking only now, because they are hidden until a friend has been
    // picked.
    blink({bonusRandom, bonusRandomText}, PICKED_BADGE_FIRST_WAIT);
}

} // namespace quor::solitaire
