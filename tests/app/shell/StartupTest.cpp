/*
 * Walks the application through start-up by hand and checks what each step waits for. The version
 * reply leads either to the update notice, where start-up stops, or to the asset load; after that
 * the strings and the GPU context must both be there before the view root is built. A busy loader
 * holds the start back until the atlases are warm, and the splash shows progress along the way.
 */
#include "ShellFixture.h"

#include "app/SolitaireSplash.h"
#include "core/loading/EmergencyPopup.h"
#include "core/loading/LoadingAnimSplash.h"

namespace quor::testing {
namespace {

using ShellStartup = ShellFixture;

// Looks at the direct children only and picks the first of the right type, or returns null when
// there is none.
std::shared_ptr<core::EmergencyPopup> noticeIn(const OverlayItem& overlay)
{
    for (const auto& child : overlay.children()) {
        if (auto notice = std::dynamic_pointer_cast<core::EmergencyPopup>(child)) {
            return notice;
        }
    }
    return nullptr;
}

TEST_F(ShellStartup, BuildsTheViewRootOnceWhicheverOfStringsAndContextComesLast)
{
    for (const bool contextFirst : {true, false}) {
        SCOPED_TRACE(contextFirst ? "context first" : "strings first");
        // Both rounds run inside one test, so SetUp does not clear the counts between them.
        calls = {};
        serverSays(0);
        makeApp();
        answer(versionDone);
        answer(assetsDone);
        if (contextFirst) {
            app->contextCreated(holder);
            EXPECT_EQ(calls.viewRoots, 0) << "the strings are not there yet";
            answer(stringsDone);
        } else {
            answer(stringsDone);
            EXPECT_EQ(calls.viewRoots, 0) << "the GPU context is not there yet";
            app->contextCreated(holder);
        }
        // A context reported once more must neither build a second view root nor add another child
        // to the holder.
        app->contextCreated(holder);
        EXPECT_EQ(calls.viewRoots, 1);
        ASSERT_EQ(holder->numChildren(), 1);
        EXPECT_EQ(holder->getChildAt(0), app->viewRoot());
        EXPECT_TRUE(app->started());
        EXPECT_FALSE(app->splash()) << "the splash goes once the game starts";
        // The holder is used again in the second round, where the check for exactly one child
        // needs it empty.
        holder->removeChildren();
        app->dispose();
        app.reset();
    }
}

TEST_F(ShellStartup, AnOutdatedClientStopsAtTheNoticeAndArmsNoCheck)
{
    serverSays(solitaire::ClientVersion::VERSION + 1);
    makeApp();
    answer(versionDone);
    EXPECT_TRUE(app->outdated());
    EXPECT_EQ(calls.assetLoads, 0);
    EXPECT_FALSE(app->versionCheckArmed());
    const auto notice = noticeIn(*overlay);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->message(), "There is a new version of the game, please update !");
    // Two whole intervals pass, so a check that had been armed would have come due and raised the
    // count above the one fetch from launch.
    advanceSeconds(app::solitaire::MIN_VERSION_CHECK_TIME_S * 2);
    EXPECT_EQ(calls.versionFetches, 1) << "no periodic check after the notice";
}

TEST_F(ShellStartup, AClientAtTheMinimumStartsNormally)
{
    // A minimum equal to the client's version is still accepted; the notice needs a minimum above
    // it.
    serverSays(solitaire::ClientVersion::VERSION);
    makeApp();
    answer(versionDone);
    EXPECT_FALSE(app->outdated());
    EXPECT_FALSE(noticeIn(*overlay));
    EXPECT_EQ(calls.assetLoads, 1);
    EXPECT_TRUE(app->versionCheckArmed());
}

TEST_F(ShellStartup, TheSplashCountsTheLoadsInThreeStretches)
{
    serverSays(0);
    // Has to be set before contextCreated, when the loader's state decides between waiting and
    // starting at once.
    loaderBusy = true;
    makeApp();
    answer(versionDone);
    const auto splash = app->splash();
    ASSERT_TRUE(splash && splash->progress());
    assetsProgress(0.456);
    // 0.456 is 45.6 percent, shown rounded as 46. The bar gives the assets its first 80 percent,
    // so it stands at 0.456 * 0.8 = 0.3648 of its width.
    EXPECT_EQ(splash->status(), "Loading 46%");
    EXPECT_NEAR(splash->progress()->barWidth(), core::LoadingAnimSplash::BarWidth * 0.3648, 1e-9);
    answer(assetsDone);
    answer(stringsDone);
    // The strings take the bar from 80 to 85.
    EXPECT_EQ(splash->progress()->shownPercent(), 85);
    app->contextCreated(holder);
    ASSERT_TRUE(warmProgress) << "a busy loader reports its progress";
    warmProgress(0.37);
    // The warm-up text counts its own share from zero, so 0.37 reads as 37 and does not carry on
    // from 85.
    EXPECT_EQ(splash->status(), "Preloading Images: 37");
    EXPECT_FALSE(app->started());
    answer(warmDone);
    EXPECT_TRUE(app->started());
}

TEST_F(ShellStartup, AnIdleLoaderLetsTheSplashGoAtOnce)
{
    serverSays(0);
    makeApp();
    answer(versionDone);
    answer(assetsDone);
    answer(stringsDone);
    // Kept here because the application lets go of its splash when the game starts, and the checks
    // below still need it.
    const auto splash = app->splash();
    app->contextCreated(holder);
    EXPECT_TRUE(app->started());
    EXPECT_EQ(splash->status().find("Preloading"), std::string::npos);
    // Having no parent shows that the splash has left the overlay, beyond the application having
    // dropped it.
    EXPECT_FALSE(splash->parent());
}

} // namespace
} // namespace quor::testing
