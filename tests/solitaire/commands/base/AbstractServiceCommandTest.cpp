/*
 * Runs a command whose failures are scripted against a manual clock, to check the retry cycle and
 * what follows once it is used up. Each failed attempt arms a timer with a doubled wait; after the
 * last one the player is asked through a popup, a native alert or an emergency notice, depending
 * on what is available. Fakes record those calls, and the tests press the buttons themselves. The
 * clock, stores, login, installed view and service locator are shared by the process, so the
 * fixture sets up or clears them around each test.
 */
#include "solitaire/commands/service/AbstractServiceCommand.h"
#include "common/assets/Localization.h"
#include "core/logging/Log.h"
#include "core/service/Authentication.h"
#include "core/service/QuorvaneService.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/io/SecureStore.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Timer.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/ServiceCommandView.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/services/SolitaireService.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace quor::solitaire {
namespace {

constexpr const char* MESSAGE_ID = "serverDown";
constexpr const char* MESSAGE_TEXT = "The server is not answering";
constexpr const char* RETRY_TEXT = "Try again";
constexpr const char* NETWORK_ERROR = "network";
// Attempts never reach this number in a test, so such a command always fails.
constexpr int FOREVER = INT_MAX;
// The five waits of the default limit add up to this: 2 + 4 + 8 + 16 + 32 = 62 seconds.
constexpr double FULL_CYCLE_SECONDS = 62;
/// A full cycle and a moment, so that the last retry is surely due.
constexpr double PAST_FULL_CYCLE_SECONDS = FULL_CYCLE_SECONDS + 1;

/// What the fake server does with each attempt of a command.
struct Script {
    int failures = FOREVER;
    /// The attempt, counted from 1, whose failure is the rejected token; 0 for none.
    int tokenRejectedAt = 0;
    bool skippable = false;
    // Holds one clock reading per attempt, so its size is also the number of attempts made.
    std::vector<double> attemptsMs;
    int completions = 0;
};

/// A command whose one operation fails the first `failures` times, answering at once.
class ScriptedCommand : public AbstractServiceCommand {
public:
    // The base is built before the member, so the completion callback copies `script` before it is
    // moved from. The script is shared with the test because the counts are read after the command
    // may be gone.
    ScriptedCommand(std::shared_ptr<Script> script, int retryCount = DEFAULT_RETRY_COUNT)
        : AbstractServiceCommand([script] { ++script->completions; }), _script(std::move(script))
    {
        // Has to be set here, because `create` already makes the first attempt before it returns.
        RETRY_COUNT = retryCount;
    }

protected:
    // The attempt is recorded first, so its number counts from 1. The token check comes before the
    // failure check: with `tokenRejectedAt` 3 and endless failures, attempts 1 and 2 fail as
    // network errors and only the third as a rejected token.
    void run() override
    {
        _script->attemptsMs.push_back(Clock::nowMs());
        const auto attempt = static_cast<int>(_script->attemptsMs.size());
        if (attempt == _script->tokenRejectedAt) {
            fail(MESSAGE_ID, serial::Value(core::QuorvaneService::BAD_FACEBOOK_TOKEN_CODE), _script->skippable);
            return;
        }
        if (attempt <= _script->failures) {
            fail(MESSAGE_ID, serial::Value(NETWORK_ERROR), _script->skippable);
            return;
        }
        done();
    }

private:
    std::shared_ptr<Script> _script;
};

// Records what a command asks of the view and answers nothing by itself. A popup stays open until
// a test calls one of its callbacks. Clearing `onStage` makes the view report that it is not
// initialized.
class FakeView : public ServiceCommandView {
public:
    bool initialized() const override { return onStage; }
    void showPopup(std::shared_ptr<PopupModel> popup) override { popups.push_back(std::move(popup)); }
    void showLoadingAnim() override { ++shows; }
    void hideLoadingAnim() override { ++hides; }
    void gotoLogin() override { ++logins; }
    void showEmergencyPopup(const std::string& message, Callback onDismiss) override
    {
        notices.push_back(message);
        // Kept at the same index as its message, so a test can tap a given notice.
        noticeTaps.push_back(std::move(onDismiss));
    }

    bool onStage = true;
    std::vector<std::shared_ptr<PopupModel>> popups;
    int shows = 0;
    int hides = 0;
    int logins = 0;
    std::vector<std::string> notices;
    std::vector<Callback> noticeTaps;
};

// Only alerts are recorded; a multiple choice dialog is ignored.
class FakeDialog : public core::IQuorvaneNativeDialog {
public:
    void showAlertDialog(const std::string& title, const std::string& message, const std::string&,
        const std::optional<Texts>&, const std::optional<Texts>&) override
    {
        alerts.emplace_back(title, message);
    }
    void showMultipleChoiceDialog(
        const std::string&, const std::string&, const Texts&, const std::optional<Texts>&) override
    {
    }

    std::vector<std::pair<std::string, std::string>> alerts;
};

class ServiceCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's folder.
        _folder = std::filesystem::temp_directory_path() / ("service-command-" + std::to_string(getpid()));
        std::filesystem::remove_all(_folder);
        io::Paths::setData(_folder);
        // Done after the data path has changed, so that stores opened under an earlier path are
        // not used again.
        closeStores();
        Clock::setManual(true);
        view = std::make_shared<FakeView>();
        ServiceCommandView::installed() = view;
        common::Localization::setString(MESSAGE_ID, MESSAGE_TEXT);
        common::Localization::setString(AbstractServiceCommand::RETRY_LABEL, RETRY_TEXT);
        // The target captures the fixture, so it has to be removed before the fixture is
        // destroyed.
        core::Log::addTarget([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        // Lets retries that are still pending run out while the view and the log target exist. A
        // timer left over would otherwise fire into the next test.
        runFor(FULL_CYCLE_SECONDS * 2);
        core::Log::removeTarget();
        ServiceCommandView::installed().reset();
        core::QuorvaneServiceLocator::reset();
        Clock::setManual(false);
        closeStores();
        std::filesystem::remove_all(_folder);
    }
    static void closeStores()
    {
        io::KeyValueStore::closeAll();
        io::SecureStore::closeAll();
        SolitaireService::resetAuthentication();
    }
    /// Moves the clock from one due timer to the next, so that every wait is kept exactly.
    static void runFor(double seconds)
    {
        const double endMs = Clock::nowMs() + seconds * 1000;
        // The next due time is read again after each firing, because a failed retry arms a new
        // timer. A negative value means that none is left. Over 63 seconds the stops are at 2, 6,
        // 14, 30 and 62 seconds; a single jump to the end would measure each new wait from there.
        for (auto dueMs = Timer::nextDueMs(); dueMs >= 0 && dueMs <= endMs; dueMs = Timer::nextDueMs()) {
            // A timer that is already overdue gives a negative distance, which is held at 0 so
            // that the clock never goes back.
            Clock::advance(std::max(0.0, dueMs - Clock::nowMs()));
            Timer::fireDue();
        }
        Clock::advance(endMs - Clock::nowMs());
        Graveyard::release();
    }
    // Gives one wait fewer than there were attempts, and none for a single attempt. Rounding to
    // whole milliseconds allows an exact comparison in spite of floating point.
    static std::vector<long> waits(const Script& script)
    {
        std::vector<long> between;
        for (std::size_t i = 1; i < script.attemptsMs.size(); ++i) {
            between.push_back(std::lround(script.attemptsMs[i] - script.attemptsMs[i - 1]));
        }
        return between;
    }
    bool logged(const std::string& text) const
    {
        return std::any_of(logLines.begin(), logLines.end(),
            [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::shared_ptr<FakeView> view;
    std::vector<std::string> logLines;

private:
    std::filesystem::path _folder;
};

TEST_F(ServiceCommandTest, RetriesAfterDoublingWaitsAndCompletesOnceWithoutAskingThePlayer)
{
    const auto script = std::make_shared<Script>();
    // Five failures leave the sixth attempt, the last retry allowed, to succeed.
    script->failures = AbstractServiceCommand::DEFAULT_RETRY_COUNT;
    script->skippable = true;
    // The result is not kept, so a command waiting for its retry has to be kept alive by something
    // other than its caller.
    create<ScriptedCommand>(script);

    runFor(FULL_CYCLE_SECONDS * 2);

    EXPECT_EQ(waits(*script), (std::vector<long>{2000, 4000, 8000, 16000, 32000}));
    EXPECT_EQ(script->completions, 1);
    EXPECT_TRUE(view->popups.empty());
}

TEST_F(ServiceCommandTest, AsksThePlayerOnceTheRetryLimitIsUsedUp)
{
    // The limit counts retries and not attempts: 0 means one attempt and a question at once, 5
    // means six attempts.
    for (const int limit : {0, 1, 2, AbstractServiceCommand::DEFAULT_RETRY_COUNT}) {
        SCOPED_TRACE(limit);
        view->popups.clear();
        const auto script = std::make_shared<Script>();
        create<ScriptedCommand>(script, limit);

        runFor(FULL_CYCLE_SECONDS * 2);

        EXPECT_EQ(script->attemptsMs.size(), static_cast<std::size_t>(limit + 1));
        EXPECT_EQ(view->popups.size(), 1U);
        EXPECT_EQ(script->completions, 0);
    }
}

TEST_F(ServiceCommandTest, TryAgainStartsAFullCycleAndClosingTheQuestionCompletesOnce)
{
    const auto script = std::make_shared<Script>();
    const auto command = create<ScriptedCommand>(script);
    runFor(PAST_FULL_CYCLE_SECONDS);

    ASSERT_EQ(view->popups.size(), 1U);
    const auto popup = view->popups.front();
    EXPECT_EQ(popup->header, std::string());
    EXPECT_EQ(popup->message, MESSAGE_TEXT);
    EXPECT_EQ(popup->buttonLabels, std::vector<std::string>{RETRY_TEXT});
    EXPECT_EQ(popup->priority, PopupModel::POPUP_PRIORITY_HIGH);
    EXPECT_TRUE(popup->dismissable);
    EXPECT_TRUE(logged(std::string("QuorvaneService Error [") + MESSAGE_ID + "], [" + MESSAGE_TEXT + "]"));
    // The count is back at 0 while the question is still open, so that trying again gets the full
    // number of retries.
    EXPECT_EQ(command->retries(), 0);

    // The button makes attempt 7 at once, without a wait. Five retries follow, which gives 12
    // attempts and a second question.
    popup->callbackAt(0)();
    EXPECT_EQ(script->attemptsMs.size(), 7U);
    runFor(PAST_FULL_CYCLE_SECONDS);
    EXPECT_EQ(script->attemptsMs.size(), 12U);
    ASSERT_EQ(view->popups.size(), 2U);

    view->popups.back()->onDismiss();
    // The first popup is out of date by now, and closing it must not complete the command a second
    // time.
    popup->onDismiss();
    EXPECT_EQ(script->completions, 1);
}

TEST_F(ServiceCommandTest, ARejectedTokenEndsTheSessionWithoutRetryOrCompletion)
{
    // A network and a token are needed first, so that the check after the run shows a login that
    // was really ended.
    auto& login = SolitaireService::authentication();
    login.setLoginNetwork("FB");
    login.setAccessToken("token");
    ASSERT_TRUE(login.isLoggedIn());
    const auto script = std::make_shared<Script>();
    script->tokenRejectedAt = 3;
    create<ScriptedCommand>(script);

    runFor(FULL_CYCLE_SECONDS * 2);

    EXPECT_EQ(script->attemptsMs.size(), 3U);
    // Fetched again rather than through `login`, so the check sees the authentication the service
    // holds now.
    EXPECT_FALSE(SolitaireService::authentication().isLoggedIn());
    EXPECT_EQ(view->hides, 1);
    EXPECT_EQ(view->logins, 1);
    EXPECT_TRUE(view->popups.empty());
    EXPECT_EQ(script->completions, 0);
    EXPECT_TRUE(logged("Abstract Service BAD_FACEBOOK_TOKEN Redirecting to login"));
}

TEST_F(ServiceCommandTest, BeforeTheViewRootTheNativeAlertEndsTheCommand)
{
    // The view stays installed but is not ready for popups, which is what sends the question to
    // the native dialog.
    view->onStage = false;
    const auto dialog = std::make_shared<FakeDialog>();
    core::QuorvaneServiceLocator::quorvaneNativeDialog() = dialog;
    const auto script = std::make_shared<Script>();
    create<ScriptedCommand>(script);

    // Three cycles are long enough to show that the alert ends the command and no new cycle begins
    // behind it.
    runFor(FULL_CYCLE_SECONDS * 3);

    EXPECT_EQ(dialog->alerts,
        (std::vector<std::pair<std::string, std::string>>{{AbstractServiceCommand::ALERT_TITLE, MESSAGE_TEXT}}));
    EXPECT_EQ(script->attemptsMs.size(), 6U);
    EXPECT_TRUE(view->popups.empty());
    EXPECT_TRUE(view->notices.empty());
    EXPECT_EQ(script->completions, 0);
}

TEST_F(ServiceCommandTest, WithoutViewRootOrNativeAlertTheEmergencyNoticeTapStartsANewCycle)
{
    view->onStage = false;
    const auto script = std::make_shared<Script>();
    // Seven failures use up the six attempts of the first cycle and the one made by the tap. The
    // eighth attempt, the first retry of the new cycle, succeeds.
    script->failures = AbstractServiceCommand::DEFAULT_RETRY_COUNT + 2;
    create<ScriptedCommand>(script);
    runFor(PAST_FULL_CYCLE_SECONDS);

    // The notice is given the message id, where the popup and the alert show the localized text.
    ASSERT_EQ(view->notices, std::vector<std::string>{MESSAGE_ID});
    view->noticeTaps.front()();
    runFor(PAST_FULL_CYCLE_SECONDS);

    // A last wait of 2000 ms shows that doubling began anew instead of going on from 32 seconds.
    EXPECT_EQ(waits(*script).back(), 2000);
    EXPECT_EQ(script->attemptsMs.size(), 8U);
    EXPECT_EQ(script->completions, 1);
    EXPECT_EQ(view->notices.size(), 1U);
}

TEST_F(ServiceCommandTest, ADisposedCommandNeitherRetriesNorAnswersItsPopup)
{
    const auto waiting = std::make_shared<Script>();
    // One command is disposed while it waits for a retry, the other while its question is open.
    // The popup outlives its command, so both of its callbacks can still be called and must do
    // nothing.
    create<ScriptedCommand>(waiting)->dispose();
    const auto asking = std::make_shared<Script>();
    const auto command = create<ScriptedCommand>(asking, 0);
    ASSERT_EQ(view->popups.size(), 1U);
    command->dispose();

    view->popups.front()->callbackAt(0)();
    view->popups.front()->onDismiss();
    runFor(PAST_FULL_CYCLE_SECONDS);

    EXPECT_EQ(waiting->attemptsMs.size(), 1U);
    EXPECT_EQ(asking->attemptsMs.size(), 1U);
    EXPECT_EQ(waiting->completions + asking->completions, 0);
}

// Retries and popups that outlive the session they were made in would carry one player's data
// into another's account, or a guest's into an account.
TEST_F(ServiceCommandTest, ACommandOfAnotherLoginNeverRunsAgainNorCompletes)
{
    // Clears the old login first, so a player who stays the same still logs out and in again. An
    // empty uid leaves a guest.
    const auto become = [](const std::string& uid) {
        auto& login = SolitaireService::authentication();
        login.clear();
        if (!uid.empty()) {
            login.setLoginNetwork("FB");
            login.setUid(uid);
            login.setAccessToken("token-" + uid);
        }
    };
    struct Case {
        std::string before;
        std::string after;
        bool runsAgain;
    };
    // Only the identity before and after counts. Logging in again as player 1, or staying a guest,
    // lets the commands go on, while any change of player, to or from a guest included, stops
    // them.
    for (const auto& [before, after, runsAgain] :
        std::vector<Case>{{"1", "", false}, {"", "1", false}, {"1", "2", false}, {"1", "1", true}, {"", "", true}}) {
        SCOPED_TRACE(before + " then " + after);
        view->popups.clear();
        become(before);
        const auto waiting = std::make_shared<Script>();
        create<ScriptedCommand>(waiting);
        const auto asking = std::make_shared<Script>();
        create<ScriptedCommand>(asking, 0);
        ASSERT_EQ(view->popups.size(), 1U);
        const auto popup = view->popups.front();

        // The login changes while one command waits for its timer and the other for the player.
        become(after);
        runFor(PAST_FULL_CYCLE_SECONDS);
        popup->callbackAt(0)();
        popup->onDismiss();

        // For the same player the first command makes its five retries, 6 attempts in all. The
        // second has no retries, so the button brings it to 2, and closing the popup then
        // completes it. After a change of player both stay at 1.
        EXPECT_EQ(waiting->attemptsMs.size(), runsAgain ? 6U : 1U);
        EXPECT_EQ(asking->attemptsMs.size(), runsAgain ? 2U : 1U);
        EXPECT_EQ(asking->completions, runsAgain ? 1 : 0);
        // Leaves no timer of this case to fire during the next one.
        runFor(FULL_CYCLE_SECONDS * 2);
    }
}

TEST(SolitaireCommandsService, IsASingleton)
{
    // The facade must exist before the direct construction below, since it is the second one that
    // is refused.
    auto& facade = SolitaireCommandsService::instance();
    EXPECT_EQ(&facade, &SolitaireCommandsService::instance());
    try {
        SolitaireCommandsService second;
        // Reached only if the constructor did not throw; another type of exception would not be
        // caught here and would fail the test as well.
        FAIL() << "a second facade was made";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "singleton error");
    }
}

} // namespace
} // namespace quor::solitaire
