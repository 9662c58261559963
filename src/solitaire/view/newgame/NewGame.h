#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"
#include "common/ui/QuorVFX.h"
#include "engine/runtime/Signal.h"
#include "solitaire/view/newgame/LivesValueButton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quor::display {
class DisplayObject;
}
namespace quor::core {
class DelayedCall;
class SocialNetworkUser;
} // namespace quor::core

namespace quor::solitaire {

class PopupModel;

/// The screen where the player starts a match: with a friend from the invite screen, with a
/// friend picked at random who does not play yet, with an opponent found by the server, or alone.
/// Every start costs lives at the configured price; a start whose match cannot be made gives the
/// lives back and stays here. It also offers, now and then, a free random match, and nudges a
/// player who chooses solo towards a random opponent. The view root makes it for each showing and
/// leads its signals on; a completion that arrives after it was left does nothing.
class NewGame : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.newgame::NewGame";
    static constexpr const char* CATEGORY = "ui-newgame";
    static constexpr const char* AB_CATEGORY = "ab-newgame";
    static constexpr const char* PRICE_FB_NEW = "price_fb_new";
    static constexpr const char* PRICE_FB_OLD = "price_fb_old";
    static constexpr const char* PRICE_RANDOM = "price_random";
    static constexpr const char* PRICE_SOLO = "price_solo";
    static constexpr const char* OFFER_CHANCE = "randompopup_chance";
    static constexpr const char* OFFER_MIN_TIME = "randompopup_mintime";
    static constexpr const char* OFFER_MAX_TIME = "randompopup_maxtime";
    static constexpr int DECLINES_PER_RUN = 2;
    static constexpr int OFFER_WITHDRAWN = -1;
    static constexpr double FREE_OFFER_DELAY_SECONDS = 0.25;
    static constexpr int FRIEND_DRAWS = 20;
    static constexpr int MATCHES_PER_FRIEND = 3;
    static constexpr double FRIENDS_BADGE_FIRST_WAIT = 6;
    static constexpr double PICKED_BADGE_FIRST_WAIT = 4;
    static constexpr double BLINK_WAIT_SECONDS = 4;
    static constexpr double BLINK_FADE_SECONDS = 0.8;
    static constexpr double BLINK_HOLD_SECONDS = 8;
    static constexpr const char* CHARACTER_1 = "ingame-invite_character_1";
    static constexpr const char* CHARACTER_1_BACK = "ingame-invite_character_1_ol";
    static constexpr const char* CHARACTER_2 = "ingame-invite_character_2";
    static constexpr const char* CHARACTER_2_BACK = "ingame-invite_character_2_ol";
    static constexpr const char* ACCEPT_STYLE = "default_green";
    static constexpr const char* DECLINE_STYLE = "default_red";

    std::shared_ptr<common::QuorLabel> topLabel;
    std::shared_ptr<common::QuorButton> backButton;
    std::shared_ptr<common::QuorButton> facebookFriendButton;
    std::shared_ptr<LivesValueButton> fbValue;
    std::shared_ptr<common::QuorButton> facebookFreeButton;
    std::shared_ptr<LivesValueButton> fbFreeValue;
    std::shared_ptr<common::QuorButton> randomMatchupButton;
    std::shared_ptr<LivesValueButton> randomValue;
    std::shared_ptr<common::QuorButton> singlePlayerButton;
    std::shared_ptr<LivesValueButton> soloValue;
    std::shared_ptr<common::QuorAtlasImage> bonusFB;
    std::shared_ptr<common::QuorLabel> bonusFBText;
    std::shared_ptr<common::QuorAtlasImage> bonusRandom;
    std::shared_ptr<common::QuorLabel> bonusRandomText;
    std::shared_ptr<common::QuorAtlasImage> characterImage;
    std::shared_ptr<common::QuorVFX> vfx;
    double getSoloRandomPopupPercent = 50;
    double getSoloRandomPopupOnResumePercent = 10;

    QUOR_FIELDS(NewGame, (common::QuorComponent),
        (topLabel, backButton, facebookFriendButton, fbValue, facebookFreeButton, fbFreeValue, randomMatchupButton,
            randomValue, singlePlayerButton, soloValue, bonusFB, bonusFBText, bonusRandom, bonusRandomText,
            characterImage, vfx, getSoloRandomPopupPercent, getSoloRandomPopupOnResumePercent))

    Signal<NewGame&> onBack;
    Signal<NewGame&> onFacebook;
    Signal<NewGame&> onRandomYourTurn;
    Signal<NewGame&> onSinglePlayer;
    Signal<NewGame&> onGame;

    static void registerClass();
    /// How many more times the timed offer may be declined in this run.
    static int& showStartRandomPopup();
    /// The configured price in lives under that key; 0 when it is not configured.
    static int price(const char* key);

    /// "new" or "resume": whether the solo button starts a solo game or resumes one.
    const std::string& soloEventName() const { return _soloEventName; }
    int popupId() const { return _popupId; }
    const std::shared_ptr<core::SocialNetworkUser>& pickedFriend() const { return _pickedFriend; }
    bool offerPending() const { return static_cast<bool>(_delayedCall); }

    void markFields(common::FieldMarks& marks) const override;

protected:
    void onCreate() override;
    void initialize() override;
    void onDispose() override;

private:
    void connectButtons();
    void setTexts();
    void scheduleOffer();
    void writePrices();
    void showOffer();
    void withdrawOffer();
    void cancelOfferTimer();

    void startRandom(bool free);
    void startFriendList();
    void startPickedFriend();
    void startSolo();
    void playSolo();
    void showSoloNudge();
    void goBack();
    void onMatchesChange();

    void trackAB(const std::string& label);
    void dressPopup(PopupModel& popup, const std::vector<std::string>& labels);
    static std::shared_ptr<display::DisplayObject> styledButton(const std::string& label, const char* style);

    /// The command's completion: leads on with signal when the match became the current game,
    /// else gives back the cost. It runs even when the screen is gone, to give the lives back.
    std::function<void()> whenMatchMade(int cost, Signal<NewGame&> NewGame::*signal);
    bool spendLives(int cost, std::function<void()> retry);
    static void refundLives(int cost);

    void loadFriends();
    void pickFriend();
    void showPickedFriend(const std::shared_ptr<core::SocialNetworkUser>& user);
    void setPickedFriendVisible(bool visible);

    std::vector<std::shared_ptr<display::DisplayObject>> badgeParts() const;
    void blink(const std::vector<std::shared_ptr<display::DisplayObject>>& parts, double firstWait);
    void blinkCycle(const std::shared_ptr<display::DisplayObject>& part, double wait);

    std::string _soloEventName = "new";
    int _popupId = 0;
    std::shared_ptr<core::DelayedCall> _delayedCall;
    std::shared_ptr<core::SocialNetworkUser> _pickedFriend;
    bool _disposed = false;
    bool _livesPinned = false;
    Connection _matchesChange;
};

} // namespace quor::solitaire
