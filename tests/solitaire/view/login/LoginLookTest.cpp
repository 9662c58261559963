/*
 * Builds the login and settings screens from the shipped layouts, checks what they show, and
 * writes pictures of them for viewing by eye. The fixture registers the classes, loads the strings
 * and stages a root sprite; show() adds a screen to that root, and shoot() lets files and
 * animations finish before drawing it at two phone heights. Anything that shapes a screen, such as
 * the platform, a stored setting or the device mode, is set before show(). The later tests use the
 * same fixture to press settings controls and read back the stored values.
 */
#include "core/social/AbstractSocialNetwork.h"
#include "engine/display/Sprite.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameSettings.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/login/Login.h"
#include "solitaire/view/settings/Settings.h"
#include "support/ShippedContentScene.h"

#include <gtest/gtest.h>

#include <string>

// This program makes a GL context, whose driver keeps memory until exit: leak checking would fail.
extern "C" const char* __asan_default_options();
// AddressSanitizer finds this function by its exact name when the program starts, so it needs C
// linkage and must stay outside the namespaces.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace quor::solitaire {
namespace {

constexpr int kWidth = 320;
constexpr int kHeights[] = {480, 568};
constexpr double kSettleMs = 1500;
constexpr std::uint32_t kTableGreen = 0x1E6E48FFU;
constexpr const char* kShots = "/tmp/shots/login";

/// A network whose sign-in never answers: the screen stays on its connecting text.
class SilentNetwork : public core::AbstractSocialNetwork {
public:
    void init(const std::optional<std::string>&, std::shared_ptr<core::Authentication>, const display::Rectangle&,
        std::shared_ptr<display::DisplayObjectContainer>, SignedIn) override
    {
    }
};

/// The screens built from the layout records of the pack that the build wrote, on a phone of
/// twice the design density.
struct ShippedLook : quor::testing::ShippedContentScene {
    void SetUp() override
    {
        ShippedContentScene::SetUp();
        loadStrings();
        stage().addChild(_root);
    }

    // The screens are disposed while the scene beneath them still stands; the base tear-down has
    // to come after.
    void TearDown() override
    {
        _root->removeChildren(true);
        ShippedContentScene::TearDown();
    }

    // Besides registering the classes this clears Login's static run state, so an attempt left
    // open by the silent network does not carry over to another test.
    void registerClasses() override
    {
        common::registerCommonClasses();
        Login::registerClass();
        Settings::registerClass();
        Login::resetRun();
    }

    // Files come first, so that the time run afterwards already plays with their contents in
    // place.
    void settle()
    {
        filesArrive();
        runFor(kSettleMs);
    }

    /// Writes the screen at both phone heights, and checks that something was drawn.
    void shoot(const std::string& name)
    {
        settle();
        for (const int height : kHeights) {
            shot(*_root, kWidth, height, kTableGreen,
                std::string(kShots) + "/" + name + "_" + std::to_string(height) + ".png");
            // A fatal assertion inside shot() returns from shot() alone, so the loop has to ask
            // for it and stop before the next height. Names are built from screen and height, as
            // in login_signed_out_480.png.
            if (HasFatalFailure()) {
                return;
            }
        }
    }

    // Returns straight after adding the screen, without running time. Checks made at once see its
    // first state; those that depend on arriving files need settle() or shoot() first.
    template <class T> std::shared_ptr<T> show()
    {
        auto screen = create<T>();
        _root->addChild(screen);
        return screen;
    }

    std::shared_ptr<display::Sprite> _root = create<display::Sprite>();
};

TEST_F(ShippedLook, TheLoginScreenSignedOutShowsItsButtonsAndTexts)
{
    const auto login = show<Login>();
    // Later lines dereference these slots, so a layout that fails to fill one ends the test here
    // instead of crashing it.
    ASSERT_TRUE(login->facebookAuthButton && login->skipButton && login->disclosureLabel && login->versionLabel);
    EXPECT_TRUE(login->facebookAuthButton->visible());
    EXPECT_EQ(login->versionLabel->text(), "Version 145");
    shoot("login_signed_out");
}

TEST_F(ShippedLook, TheLoginScreenWhileSigningInShowsOnlyItsStatus)
{
    // Must precede show(), since the screen is expected to be in its connecting state as soon as
    // it is added.
    core::Platform::install(std::make_shared<core::MobilePlatform>(std::make_shared<SilentNetwork>()));
    const auto login = show<Login>();
    ASSERT_TRUE(login->statusLabel);
    EXPECT_FALSE(login->facebookAuthButton->visible());
    EXPECT_EQ(login->statusLabel->text(), "Contacting the network...");
    shoot("login_signing_in");
}

TEST_F(ShippedLook, EachSettingsTabIsFilledFromItsRecord)
{
    const auto settings = show<Settings>();
    ASSERT_TRUE(settings->tabs && settings->options && settings->account && settings->credits);
    ASSERT_TRUE(settings->options->musicToggle && settings->options->musicLabel);
    // The options page is the tab shown at the start, so it is pictured before any tab is
    // selected.
    shoot("settings_options");
    settings->tabs->setSelectedTab(1);
    shoot("settings_account");
    settings->tabs->setSelectedTab(2);
    shoot("settings_credits");
    // Checked last because the lines come from a file; the settling inside shoot() has given it
    // time to arrive.
    EXPECT_FALSE(settings->credits->lines().empty()) << "the credits file arrived";
}

} // namespace
} // namespace quor::solitaire

namespace quor::solitaire {
namespace {

TEST_F(ShippedLook, AGuestSeesNeitherSignInNorSignOut)
{
    const auto settings = show<Settings>();
    settings->tabs->setSelectedTab(1);
    settle();
    ASSERT_TRUE(settings->account->facebookLoginButton && settings->account->facebookLogoutButton);
    // Hidden is tested on existing buttons: the assertion above rules out a pass that comes merely
    // from empty slots.
    EXPECT_FALSE(settings->account->facebookLoginButton->visible());
    EXPECT_FALSE(settings->account->facebookLogoutButton->visible());
}

TEST_F(ShippedLook, WithoutAPushServiceTheNotificationSwitchFallsBackToOffAndStoresIt)
{
    // Three states are told apart here. The stored value starts as true, the opened tab shows off
    // but leaves true stored, and the attempt to switch on then both falls back to off and stores
    // false.
    GameSettings::setNOTIFICATION_ON(true);
    const auto settings = show<Settings>();
    settings->tabs->setSelectedTab(1);
    settle();
    const auto& toggle = settings->account->notificationToggle;
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->isSelected());
    EXPECT_TRUE(GameSettings::NOTIFICATION_ON()) << "opening the tab stores nothing";

    toggle->setSelected(true);
    EXPECT_FALSE(toggle->isSelected());
    EXPECT_FALSE(GameSettings::NOTIFICATION_ON());
}

TEST_F(ShippedLook, TheZeroOrManyToolAlternatesTheWallet)
{
    // Started before the screen is made, because the options page is expected to have its tools
    // when it is first looked at.
    core::DeviceUtil::start("AND 0,0", true);
    const auto settings = show<Settings>();
    settle();
    const auto& options = settings->options;
    ASSERT_TRUE(options->toolsShown());
    const auto& wallet = SolitaireModel::currency();
    ASSERT_TRUE(options->zeroCoinsButton && wallet);
    // The direction is static and may have been left either way, so it is read before the first
    // press. If it is true, the first press empties the wallet and the second fills it to
    // MANY_COINS and MANY_GEMS; if false, the order is reversed.
    const bool zeroFirst = Options::nextZero();
    for (const bool zero : {zeroFirst, !zeroFirst}) {
        options->zeroCoinsButton->onRelease.dispatch();
        EXPECT_EQ(wallet->getNumCoins(), zero ? 0 : Options::MANY_COINS);
        for (int gem = 1; gem <= 5; ++gem) {
            EXPECT_EQ(wallet->getNumGems(gem), zero ? 0 : Options::MANY_GEMS) << gem;
        }
    }
    shoot("settings_options_tools");
}

} // namespace
} // namespace quor::solitaire
