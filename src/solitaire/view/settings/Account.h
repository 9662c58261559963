#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"
#include "common/ui/QuorToggle.h"

#include <memory>

namespace quor::solitaire {

/// The account tab: sign-in and sign-out through the social network, the push-notification switch
/// and the signed-in player's social id. A sign-out that succeeds wipes the stored session, makes
/// every player model fresh and goes to the login screen; one that fails changes nothing and says so.
class Account : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.settings::Account";
    static constexpr const char* TESTER_SUFFIX = " in White List!";

    std::shared_ptr<common::QuorButton> facebookLoginButton;
    std::shared_ptr<common::QuorButton> facebookLogoutButton;
    std::shared_ptr<common::QuorToggle> notificationToggle;
    std::shared_ptr<common::QuorLabel> notificationsToggleLabel;
    std::shared_ptr<common::QuorLabel> notificationsText;
    std::shared_ptr<common::QuorLabel> faceBookId;
    std::shared_ptr<common::QuorAtlasImage> bg;
    std::shared_ptr<common::QuorAtlasImage> whiteBg;

    QUOR_FIELDS(Account, (common::QuorComponent),
        (facebookLoginButton, facebookLogoutButton, notificationToggle, notificationsToggleLabel, notificationsText,
            faceBookId, bg, whiteBg))

    Account();

    static void registerClass();
    void markFields(common::FieldMarks& marks) const override;

    /// Signs out of the native sign-on utilities; true when they did sign out.
    bool logout();

protected:
    void initialize() override;

private:
    void setUpButtons();
    void setUpNotifications();
    void showSocialId();
    void applyNotifications(bool byPlayer);
    void login();
    void finishLogout(bool success);

    bool _applying = false;
};

} // namespace quor::solitaire
