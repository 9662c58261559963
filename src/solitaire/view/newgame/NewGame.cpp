/*
 * Sets up the new game screen, runs its timed offer and badge animations, and undoes all this on
 * disposal. initialize() wires the buttons to the start methods, fills in texts and prices, may
 * set a timer for the offer, and then asks for friends. The offer's state lies in _delayedCall
 * while the timer runs and in _popupId afterwards, so leaving or starting a game has to deal with
 * both. If the player has no matches yet, the screen also listens for them and goes back by itself
 * once some arrive.
 */
#include "solitaire/view/newgame/NewGame.h"

#include "common/assets/AssetManager.h"
#include "common/assets/Localization.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorLabel.h"
#include "core/logging/Log.h"
#include "core/utils/DelayedCall.h"
#include "engine/runtime/Random.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"
#include "engine/tween/Tween.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/RefreshMatchesCommand.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/MatchesModel.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/ABTest.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/bank/BankAnimManager.h"
#include "solitaire/view/freereward/CoinOfTheDayForFree.h"
#include "solitaire/view/keyboard/CommandHandleKeyboard.h"
#include "solitaire/view/lifegems/LifeGemManager.h"
#include "solitaire/view/newgame/LivesValueButton.h"

#include <cstdlib>

namespace quor::solitaire {

namespace {
constexpr double PERCENT = 100;
constexpr double HALF = 0.5;

// strtod yields 0 for text that does not begin with a number, so such a constant reads as 0.
double constant(const char* key)
{
    return std::strtod(common::AssetManager::getConstant(key).c_str(), nullptr);
}
} // namespace

// The cast drops any fraction: a constant of "2.9" gives a price of 2.
int NewGame::price(const char* key)
{
    return static_cast<int>(constant(key));
}

// Returned by reference because callers change it: declining the offer takes one off, and the
// friend starts set it to 0. Being static, it outlives the screen and is shared by every later
// one.
int& NewGame::showStartRandomPopup()
{
    static int remaining = DECLINES_PER_RUN;
    return remaining;
}

void NewGame::registerClass()
{
    common::ComponentRegistry::add<NewGame>(NAME);
}

void NewGame::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    // These strings repeat the member names listed in QUOR_FIELDS, so a renamed member has to be
    // renamed here too.
    for (const char* name : {"topLabel", "backButton", "facebookFriendButton", "fbValue", "facebookFreeButton",
             "fbFreeValue", "randomMatchupButton", "randomValue", "singlePlayerButton", "soloValue", "bonusFB",
             "bonusFBText", "bonusRandom", "bonusRandomText", "characterImage", "vfx"}) {
        marks.skinnable(name);
    }
    marks.exposed("getSoloRandomPopupPercent").exposed("getSoloRandomPopupOnResumePercent");
}

void NewGame::onCreate()
{
    common::QuorComponent::onCreate();
    core::Log::analytic(CATEGORY, "__constructor");
}

void NewGame::initialize()
{
    common::QuorComponent::initialize();
    if (SolitaireModel::matches()->models.empty()) {
        if (backButton) {
            backButton->setVisible(false);
        }
        // Connected before the refresh command is unpaused, so that a change it brings cannot come
        // before the listener.
        _matchesChange = SolitaireModel::matches()->onChange.add(*this, [this] { onMatchesChange(); });
        SolitaireCommandsService::refreshMatchesCommand().setPaused(false);
    }
    connectButtons();
    setTexts();
    scheduleOffer();
    writePrices();
    BankAnimManager::instance().setGemValue(
        LifeGemManager::PLAY_GEM_ID, SolitaireModel::currency()->getNumGems(LifeGemManager::PLAY_GEM_ID));
    BankAnimManager::instance().setGemAlwaysVisible(LifeGemManager::PLAY_GEM_ID, true);
    _livesPinned = true;
    blink({bonusFB, bonusFBText}, FRIENDS_BADGE_FIRST_WAIT);
    // Must come before loadFriends(): if the friends answered at once, hiding these parts
    // afterwards would cover the friend just found.
    setPickedFriendVisible(false);
    loadFriends();
}

void NewGame::onDispose()
{
    // Set first, because blinkCycle() checks it and then starts no further round.
    _disposed = true;
    // The exchange makes the release happen once, and only if initialize() got as far as pinning
    // the gem display.
    if (std::exchange(_livesPinned, false)) {
        BankAnimManager::instance().setGemAlwaysVisible(LifeGemManager::PLAY_GEM_ID, false);
    }
    withdrawOffer();
    if (backButton) {
        CommandHandleKeyboard::popBackButton(backButton);
    }
    _matchesChange.disconnect();
    cancelOfferTimer();
    for (const auto& part : badgeParts()) {
        Juggler::main().removeTweens(*part);
    }
    LifeGemManager::instance().release();
    common::QuorComponent::onDispose();
}

void NewGame::connectButtons()
{
    const auto connect = [this](const std::shared_ptr<common::QuorButton>& button, std::function<void()> action) {
        if (button) {
            button->onRelease.add(*this, std::move(action));
        }
    };
    connect(backButton, [this] { goBack(); });
    connect(facebookFriendButton, [this] { startFriendList(); });
    connect(facebookFreeButton, [this] { startPickedFriend(); });
    connect(randomMatchupButton, [this] { startRandom(false); });
    connect(singlePlayerButton, [this] { startSolo(); });
    if (backButton) {
        CommandHandleKeyboard::pushBackButton(backButton, bind([this](const auto&) { goBack(); }));
    }
}

void NewGame::setTexts()
{
    const auto text = [](const auto& control, const char* key) {
        if (control) {
            control->setText(common::Localization::getString(key));
        }
    };
    text(topLabel, "start_a_game");
    text(bonusFBText, "points_4x");
    text(bonusRandomText, "points_4x");
    const auto setLabel = [](const std::shared_ptr<common::QuorButton>& button, const char* key) {
        if (button) {
            button->setLabel(common::Localization::getString(key));
        }
    };
    setLabel(facebookFriendButton, "newgame_facebook");
    setLabel(randomMatchupButton, "newgame_random");
    const auto& solo = SolitaireModel::singlePlayerGame();
    // A solo game without a move yet still counts as "new": a move index of 0 gives "new", 1 gives
    // "resume". playSolo() charges by this name, which is why the price tag is hidden when
    // resuming.
    _soloEventName = (!solo || solo->myMoveIndex() < 1) ? "new" : "resume";
    const bool resuming = _soloEventName == "resume";
    setLabel(singlePlayerButton, resuming ? "home_solo_resume" : "home_solo");
    if (soloValue && resuming) {
        soloValue->setVisible(false);
    }
    if (singlePlayerButton) {
        singlePlayerButton->setVisible(ABTest::getABTest().isPlaySoloVisible());
    }
}

void NewGame::writePrices()
{
    // The start methods read the same keys when they charge, which keeps tag and cost equal. The
    // friend list button is the exception: its handler here takes no lives, it only signals
    // onFacebook.
    const auto write = [](const std::shared_ptr<LivesValueButton>& tag, const char* key) {
        if (tag) {
            tag->setText(std::to_string(price(key)));
        }
    };
    write(fbValue, PRICE_FB_OLD);
    write(fbFreeValue, PRICE_FB_NEW);
    write(randomValue, PRICE_RANDOM);
    write(soloValue, PRICE_SOLO);
}

void NewGame::scheduleOffer()
{
    CoinOfTheDayForFree::handleCoinsOfTheDay(CoinOfTheDayForFree::FREEGAME);
    if (CoinOfTheDayForFree::isBasicProducFree(CoinOfTheDayForFree::FREEGAME)) {
        // This is called when the timer is set, not when the player accepts the offer.
        CoinOfTheDayForFree::freeIsUsed(CoinOfTheDayForFree::FREEGAME);
        _delayedCall = core::DelayedCall::call(FREE_OFFER_DELAY_SECONDS, bind([this] { showOffer(); }));
        return;
    }
    // With a chance of 30, a draw of 0.25 gives 25 and goes on to the timer, while a draw of 0.5
    // gives 50 and ends here without an offer.
    if (Random::uniform() * PERCENT >= constant(OFFER_CHANCE)) {
        return;
    }
    const double minTime = constant(OFFER_MIN_TIME);
    // The delay lies between the two limits: with 10 and 30, a draw of 0.25 gives 10 + 0.25 * 20 =
    // 15 seconds.
    const double delay = minTime + Random::uniform() * (constant(OFFER_MAX_TIME) - minTime);
    _delayedCall = core::DelayedCall::call(delay, bind([this] { showOffer(); }));
}

void NewGame::showOffer()
{
    _delayedCall.reset();
    // The limit on declines is checked when the timer fires, so it holds for the free offer as
    // well as for the one drawn by chance.
    if (_popupId == OFFER_WITHDRAWN || showStartRandomPopup() <= 0) {
        return;
    }
    // From here on, arriving matches no longer send the player back, which would pull the screen
    // away from under the popup.
    _matchesChange.disconnect();
    const char* message = Random::uniform() < HALF ? "game_waiting1" : "game_waiting2";
    // Accepting starts a random match at no cost. The decline callback captures nothing and
    // touches only the static counter, so it does not depend on this screen still existing.
    auto popup = std::make_shared<PopupModel>(common::Localization::getString("game_newgame"),
        common::Localization::getString(message),
        std::vector<std::string>{common::Localization::getString("accept"), common::Localization::getString("decline")},
        std::vector<PopupModel::Callback>{bind([this] { startRandom(true); }), [] { --showStartRandomPopup(); }});
    dressPopup(*popup, {"accept", "decline"});
    _popupId = SolitaireView::showPopup(popup);
}

void NewGame::dressPopup(PopupModel& popup, const std::vector<std::string>& labels)
{
    // A single draw picks both images, so that the character and its back image belong together.
    // The labels are localization keys, not translated text, and at() throws if there are fewer
    // than two.
    const bool first = Random::uniform() < HALF;
    popup.bottomImage = common::AssetManager::getAtlasImage(first ? CHARACTER_1_BACK : CHARACTER_2_BACK);
    popup.mainImage = common::AssetManager::getAtlasImage(first ? CHARACTER_1 : CHARACTER_2);
    popup.buttons = {styledButton(labels.at(0), ACCEPT_STYLE), styledButton(labels.at(1), DECLINE_STYLE)};
}

std::shared_ptr<display::DisplayObject> NewGame::styledButton(const std::string& label, const char* style)
{
    auto button = common::AssetManager::getButton(style);
    if (button) {
        button->setLabel(common::Localization::getString(label));
    }
    return button;
}

// OFFER_WITHDRAWN does more than forget the popup: showOffer() refuses to open one once it is set.
// Before any offer the id is 0, so there is nothing to hide, and repeated calls are harmless.
void NewGame::withdrawOffer()
{
    if (_popupId > 0) {
        SolitaireView::hidePopup(_popupId);
    }
    _popupId = OFFER_WITHDRAWN;
}

void NewGame::cancelOfferTimer()
{
    if (const auto call = std::exchange(_delayedCall, nullptr)) {
        call->dispose();
    }
}

void NewGame::goBack()
{
    cancelOfferTimer();
    trackAB("back_");
    // Kept last, since a listener may take the screen down.
    onBack.dispatch(*this);
}

void NewGame::onMatchesChange()
{
    if (SolitaireModel::matches()->models.empty()) {
        return;
    }
    // Disconnected first so that further changes cannot send the player back a second time.
    _matchesChange.disconnect();
    goBack();
}

void NewGame::trackAB(const std::string& label)
{
    if (const auto& bucket = ABTest::getABTest().isPlaySoloVisibleAorB()) {
        core::Log::analytic(AB_CATEGORY, label + *bucket);
    }
}

std::vector<std::shared_ptr<display::DisplayObject>> NewGame::badgeParts() const
{
    std::vector<std::shared_ptr<display::DisplayObject>> parts;
    for (const auto& part : std::initializer_list<std::shared_ptr<display::DisplayObject>>{
             bonusFB, bonusFBText, bonusRandom, bonusRandomText}) {
        if (part) {
            parts.push_back(part);
        }
    }
    return parts;
}

void NewGame::blink(const std::vector<std::shared_ptr<display::DisplayObject>>& parts, double firstWait)
{
    for (const auto& part : parts) {
        if (part) {
            blinkCycle(part, firstWait);
        }
    }
}

// Runs one round of fading in, holding and fading out, then starts the next from the last tween's
// completion. With a first wait of 6 the part begins to appear at 6 s, is gone at 6 + 0.8 + 8 +
// 0.8 = 15.6 s and begins again 4 s later. An image and its text stay in step because both get the
// same times.
void NewGame::blinkCycle(const std::shared_ptr<display::DisplayObject>& part, double wait)
{
    if (_disposed) {
        return;
    }
    part->setAlpha(0);
    auto fadeIn = create<Tween>(part, BLINK_FADE_SECONDS);
    fadeIn->setDelay(wait);
    animateAlpha(*fadeIn, part, 1);
    fadeIn->onComplete.add(*this, [this, part] {
        auto fadeOut = create<Tween>(part, BLINK_FADE_SECONDS);
        fadeOut->setDelay(BLINK_HOLD_SECONDS);
        animateAlpha(*fadeOut, part, 0);
        fadeOut->onComplete.add(*this, [this, part] { blinkCycle(part, BLINK_WAIT_SECONDS); });
        Juggler::main().add(fadeOut);
    });
    Juggler::main().add(fadeIn);
}

} // namespace quor::solitaire
