/*
 * Runs the account panel of the settings: Facebook login and logout, the notification toggle and
 * the social id. initialize() fills the three parts one after another. Logout tries the Facebook
 * utilities first and then the platform's social network, and both ways meet in finishLogout().
 * The toggle shows what the push service reports back, which can differ from what the player
 * chose.
 */
#include "solitaire/view/settings/Account.h"

#include "common/assets/Localization.h"
#include "common/ui/ComponentRegistry.h"
#include "core/logging/Log.h"
#include "core/platform/IPlatform.h"
#include "core/platform/PlatformFlags.h"
#include "core/service/Authentication.h"
#include "core/service/IQuorvaneFacebookUtils.h"
#include "core/service/IQuorvanePushNotification.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/social/ISocialNetworkInterface.h"
#include "core/social/SocialNetworkUser.h"
#include "solitaire/model/GameSettings.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/IsWhiteListed.h"
#include "solitaire/services/SolitaireService.h"
#include "solitaire/view/SolitaireView.h"

namespace quor::solitaire {

namespace {
constexpr const char* kFacebook = "FB";

// Returns null when there is no platform or it has no network, so callers have to test the result.
std::shared_ptr<core::ISocialNetworkInterface> socialNetwork()
{
    const auto platform = core::Platform::current();
    return platform ? platform->socialNetwork() : nullptr;
}

bool logoutAllowed()
{
    const auto platform = core::Platform::current();
    const auto flags = platform ? platform->flags() : nullptr;
    // Without a platform or its flags, logout counts as not allowed.
    return flags && flags->isSet(core::PlatformFlags::ALLOW_LOGOUT);
}

void setText(const std::shared_ptr<common::QuorLabel>& label, const std::string& text)
{
    if (label) {
        label->setText(text);
    }
}
} // namespace

Account::Account()
{
    core::Log::analytic("ui-account", "__constructor");
}

void Account::registerClass()
{
    common::ComponentRegistry::add<Account>(NAME);
}

void Account::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    marks.skinnable("bg")
        .skinnable("whiteBg")
        .skinnable("facebookLoginButton")
        .skinnable("facebookLogoutButton")
        .skinnable("notificationToggle")
        .skinnable("notificationsToggleLabel")
        .skinnable("notificationsText")
        .skinnable("faceBookId");
}

void Account::initialize()
{
    common::QuorComponent::initialize();
    setUpButtons();
    setUpNotifications();
    showSocialId();
}

void Account::setUpButtons()
{
    // The two buttons work as a pair, so if either is absent from the layout neither is set up.
    if (!facebookLoginButton || !facebookLogoutButton) {
        return;
    }
    facebookLoginButton->setLabel(common::Localization::getString("sett_login"));
    facebookLogoutButton->setLabel(common::Localization::getString("sett_logout"));
    facebookLoginButton->onRelease.add(*this, bind([this] { login(); }));
    facebookLogoutButton->onRelease.add(*this, bind([this] {
        // A true result means the logout is already complete. Otherwise the loading animation
        // covers the wait for the network's answer, and finishLogout() takes it down again, also
        // when there is no network to ask.
        if (logout()) {
            finishLogout(true);
            return;
        }
        SolitaireView::showLoadingAnim();
        const auto network = socialNetwork();
        if (!network) {
            finishLogout(false);
            return;
        }
        network->logOut(bind([this](bool signedOut) { finishLogout(signedOut); }));
    }));
    const auto network = socialNetwork();
    // Neither button shows unless logout is allowed and the network is Facebook. When both hold,
    // exactly one is visible, chosen by the connection state.
    const bool offered = logoutAllowed() && network && network->getNetworkId() == kFacebook;
    const bool connected = offered && network->connected();
    facebookLoginButton->setVisible(offered && !connected);
    facebookLogoutButton->setVisible(offered && connected);
}

void Account::setUpNotifications()
{
    setText(notificationsToggleLabel, common::Localization::getString("push_notification_title"));
    if (notificationsText) {
        notificationsText->setWordWrap(true);
    }
    setText(notificationsText, common::Localization::getString("push_notification_text"));
    if (!notificationToggle) {
        return;
    }
    if (const auto& off = notificationToggle->offLabel()) {
        off->setText(common::Localization::getString("off"));
    }
    if (const auto& on = notificationToggle->onLabel()) {
        on->setText(common::Localization::getString("on"));
    }
    // The saved choice is set before the change handler is attached, so opening the panel doesn't
    // count as a change made by the player.
    notificationToggle->setSelected(GameSettings::NOTIFICATION_ON());
    // Passes the saved choice to the push service without storing the answer, so a refusal here
    // turns the toggle off but leaves the setting as it was.
    applyNotifications(false);
    notificationToggle->onChange.add(*this, bind([this] { applyNotifications(true); }));
}

void Account::applyNotifications(bool byPlayer)
{
    const auto& push = core::QuorvaneServiceLocator::quorvanePushNotification();
    // The service's answer wins over the toggle. If the player switches on and the service returns
    // false, the toggle goes back to off and false is saved; a missing service has the same
    // effect.
    const bool state = push && push->enablePushNotifications(notificationToggle->isSelected());
    if (notificationToggle->isSelected() != state) {
        // Setting the state fires the change handler again; the guard keeps it to one pass.
        _applying = true;
        notificationToggle->setSelected(state);
        _applying = false;
    }
    // The nested call made by setSelected() also gets here, but leaves the saving to the outer
    // call.
    if (byPlayer && !_applying) {
        GameSettings::setNOTIFICATION_ON(state);
    }
}

void Account::showSocialId()
{
    const auto user = SolitaireService::authentication().socialNetworkInfo();
    if (!user || !faceBookId) {
        return;
    }
    faceBookId->setText(user->id + (IsWhiteListed::isWhiteListed() ? TESTER_SUFFIX : ""));
}

bool Account::logout()
{
    core::Log::analytic("ui-account", "logout");
    const auto& utils = core::QuorvaneServiceLocator::quorvaneFacebookUtils();
    // False also when the utilities are absent, which sends the logout handler on to the social
    // network.
    return utils && utils->fbLogout();
}

void Account::login()
{
    core::Log::analytic("ui-account", "login");
    SolitaireView::gotoLogin();
}

void Account::finishLogout(bool success)
{
    SolitaireView::hideLoadingAnim();
    if (!success) {
        // The single button has an empty callback, so pressing it just closes the message. The
        // player stays signed in and the buttons keep their state.
        auto popup = std::make_shared<PopupModel>(std::string(), common::Localization::getString("logout_failed"),
            std::vector<std::string>{common::Localization::getString("okay")}, std::vector<PopupModel::Callback>{{}});
        SolitaireView::showPopup(popup);
        return;
    }
    if (facebookLogoutButton && facebookLoginButton) {
        facebookLogoutButton->setVisible(false);
        facebookLoginButton->setVisible(true);
    }
    // The stored login and the model's player state are dealt with before the login screen opens,
    // so that it doesn't start with the old user still in place.
    SolitaireService::authentication().clear();
    SolitaireModel::onLogout();
    SolitaireView::gotoLogin();
}

} // namespace quor::solitaire
