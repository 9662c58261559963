/*
 * Checks the rules for reacting to a new configuration name and for offering or taking an update.
 * The tests call the static functions of SolitaireUpdate directly, without an application object,
 * and watch the effects through the quitter, popup shower and touch blocker they install. What is
 * remembered between runs goes through the preferences in the fixture's folder.
 */
#include "ShellFixture.h"

#include "solitaire/model/PopupModel.h"

namespace quor::testing {
namespace {

using UpdateWatch = ShellFixture;
using solitaire::SolitaireUpdate;

// A missing value, a stored null and a value of another type all read as no name.
std::optional<std::string> stored()
{
    const auto value = core::Preferences::getProperty(SolitaireUpdate::GAME_CONFIG_KEY);
    return value.isString() ? std::optional(value.asString()) : std::nullopt;
}

TEST_F(UpdateWatch, OnlyAChangeFromANameStoredBeforeMarksTheRun)
{
    SolitaireUpdate::setNewGameConfig("a");
    EXPECT_EQ(stored(), "a");
    EXPECT_FALSE(SolitaireUpdate::changed()) << "the first name ever stored marks nothing";
    SolitaireUpdate::setNewGameConfig("a");
    EXPECT_FALSE(SolitaireUpdate::changed());
    SolitaireUpdate::quitIfConfigHasChanged();
    EXPECT_EQ(calls.quits, 0);

    // A later run whose reply names another file.
    SolitaireUpdate::reset();
    // Together these steps act as a new run: the mark is cleared, the quitter is installed again,
    // and with preferences forgotten and stores closed the name "a" has to come back from the
    // folder.
    SolitaireUpdate::setQuitter([this] { ++calls.quits; });
    core::Preferences::forget();
    io::KeyValueStore::closeAll();
    SolitaireUpdate::setNewGameConfig("b");
    EXPECT_EQ(stored(), "b");
    EXPECT_TRUE(SolitaireUpdate::changed());
    SolitaireUpdate::quitIfConfigHasChanged();
    EXPECT_EQ(calls.quits, 1);
}

TEST_F(UpdateWatch, ANullNameAfterAStoredOneMarksAndStoresTheNull)
{
    SolitaireUpdate::setNewGameConfig("a");
    // Having no name counts as a change from "a", and the null replaces "a" in the store.
    SolitaireUpdate::setNewGameConfig(std::nullopt);
    EXPECT_TRUE(SolitaireUpdate::changed());
    EXPECT_EQ(stored(), std::nullopt);

    SolitaireUpdate::reset();
    SolitaireUpdate::setNewGameConfig("c");
    EXPECT_FALSE(SolitaireUpdate::changed()) << "the value read was null";
}

TEST_F(UpdateWatch, OffersTheUpdateAtOrBelowThePromptVersionAtMostOncePer24Minutes)
{
    std::vector<std::shared_ptr<solitaire::PopupModel>> shown;
    const auto listen = [&shown] {
        SolitaireUpdate::setPopupShower(
            [&shown](std::shared_ptr<solitaire::PopupModel> popup) { shown.push_back(popup); });
    };
    listen();
    // One below the client's own version is the highest whole step that offers nothing; the equal
    // version further down does offer.
    serverSays(0, "a", solitaire::ClientVersion::VERSION - 1);
    SolitaireUpdate::promptToUpdateWhenUpdateAvailable();
    EXPECT_TRUE(shown.empty()) << "a prompt version below the client offers nothing";

    serverSays(0, "a", solitaire::ClientVersion::VERSION);
    Clock::advance(1000);
    SolitaireUpdate::promptToUpdateWhenUpdateAvailable();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0]->buttonLabels.size(), 2U);
    EXPECT_FALSE(shown[0]->showCoinTray);
    EXPECT_TRUE(shown[0]->dismissable);

    // Ten minutes after the first offer lies inside the 24 minute limit. The 15 minutes added
    // below make 25, so a second offer is due.
    Clock::advance(10 * 60 * 1000);
    SolitaireUpdate::promptToUpdateWhenUpdateAvailable();
    EXPECT_EQ(shown.size(), 1U);
    Clock::advance(15 * 60 * 1000);
    SolitaireUpdate::promptToUpdateWhenUpdateAvailable();
    EXPECT_EQ(shown.size(), 2U);
}

TEST_F(UpdateWatch, TakingTheUpdateBlocksTouchesAndQuitsFiveSecondsLater)
{
    int blocks = 0;
    SolitaireUpdate::setTouchBlocker([&blocks] { ++blocks; });
    SolitaireUpdate::forceUpdateGame();
    EXPECT_EQ(blocks, 1);
    // Stops a tenth of a second short of the delay, so that the last 0.1 shows the quit comes at
    // the delay and not before.
    advanceSeconds(SolitaireUpdate::QUIT_DELAY_S - 0.1);
    EXPECT_EQ(calls.quits, 0);
    advanceSeconds(0.1);
    EXPECT_EQ(calls.quits, 1);
}

} // namespace
} // namespace quor::testing
