#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"
#include "common/ui/QuorVFX.h"
#include "engine/runtime/Signal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace quor::core {
class Authentication;
}

namespace quor::solitaire {

/// The screen "login": the first screen of a run and the one a finished session returns to. Each
/// showing makes one sign-in attempt at once (the stored session, or the native sign-on when this
/// run's roll allows it) and otherwise offers the sign-in and skip buttons. After a sign-in it loads
/// the player's data and offers what the player saved as a guest; it then reports exactly one
/// outcome signal, and stays transparent until the navigator disposes it.
class Login : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.login::Login";
    static constexpr std::uint32_t kMaxLoginTime = 120;
    static constexpr const char* CLIENT_VERSION = "145";

    std::shared_ptr<common::QuorVFX> vfx;
    std::shared_ptr<common::QuorAtlasImage> characterImage;
    std::shared_ptr<common::QuorLabel> statusLabel;
    std::shared_ptr<common::QuorButton> facebookAuthButton;
    std::shared_ptr<common::QuorLabel> disclosureLabel;
    /// A darker panel under the disclosure, so that the text reads over any background; shown
    /// and hidden with it.
    std::shared_ptr<common::QuorAtlasImage> disclosureBackground;
    std::shared_ptr<common::QuorButton> skipButton;
    std::shared_ptr<common::QuorLabel> versionLabel;
    /// The game's name above the picture.
    std::shared_ptr<common::QuorLabel> titleLabel;

    /// Per cent chances that the first and the second login screen of a run try the native
    /// sign-on by themselves.
    std::int32_t autoLogin = 0;
    std::int32_t autoLoginSecondTime = 100;
    std::string disclosureText = "login_disclosure";
    std::string skipText = "login_skip";
    /// The first-use game after the first sign-in or skip of an installation; off until the
    /// tutorial is built.
    bool firstUseGame = false;

    QUOR_FIELDS(Login, (common::QuorComponent),
        (vfx, characterImage, statusLabel, facebookAuthButton, disclosureLabel, disclosureBackground, skipButton,
            versionLabel, titleLabel, autoLogin, autoLoginSecondTime, disclosureText, skipText, firstUseGame))

    Signal<std::shared_ptr<Login>> onContinue;
    Signal<std::shared_ptr<Login>> onSkipLogin;
    Signal<std::shared_ptr<Login>> onFUX;

    Login();

    static void registerClass();

    /// A sign-in attempt runs and is at most kMaxLoginTime seconds old.
    static bool isInLoginProcess();
    /// A sign-in attempt runs and is older than kMaxLoginTime seconds: it has hung.
    static bool somethingWentWrongInLoginProcess();
    /// Dispatched whenever a sign-in attempt ends, with or without success; the application
    /// turns it into its "READY_GAME" event.
    static Signal<>& attemptEnded();
    /// As at a new start of the application: no attempt, no screen counted yet.
    static void resetRun();

    void markFields(common::FieldMarks& marks) const override;

protected:
    /// The first arrival on the stage: the screen is shown, and its attempt starts.
    void initialize() override;

private:
    void startAttempt(const std::optional<std::string>& network);
    void onSignedIn(std::shared_ptr<core::Authentication> session, std::optional<std::string> error);
    void showButtons(bool visible);
    void showStatus(const std::string& stringId);
    void loadPlayerData();
    void onPlayerData();
    void continueAfterSignIn();
    void buttonSignIn();
    void skip();
    void finishSkip();
    /// The first-use test: true when the tutorial game should open. It clears the first-use
    /// setting when it fires.
    bool firstUse();
    std::optional<std::string> autoNetwork();

    bool _reported = false;
};

} // namespace quor::solitaire
