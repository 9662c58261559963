/*
 * Gives the shell tests a repeatable start and lets them walk the application through start-up one
 * step at a time. SetUp puts process-wide state such as preferences, screen size, clock and update
 * state back to a known point; makeApp then builds the application over recordingParts. A
 * completion carries no data, so a test first puts the server's reply into the shared version
 * model with serverSays and then releases the waiting completion with answer. startUp runs that
 * whole path, and TearDown disposes of the application before it resets the shared state.
 */
#pragma once

#include "app/ShellParts.h"
#include "app/Solitaire.h"
#include "core/preferences/Preferences.h"
#include "core/utils/AppUtil.h"
#include "core/utils/DeviceUtil.h"
#include "engine/display/Sprite.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/overlay/OverlayItem.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Timer.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/model/VersionModel.h"
#include "solitaire/services/ClientVersion.h"
#include "solitaire/services/SolitaireUpdate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quor::testing {

/// The application object over parts that record what they were asked and answer when the test
/// says: the version fetch, the asset and string loads and the atlas warm-up each hold their
/// completion until the test runs it. The clock is manual; the profile is a fresh folder.
class ShellFixture : public ::testing::Test {
protected:
    // Plain counters, so a test can set them all back with calls = {}. mutes keeps the values in
    // order, which lets a test tell mute then unmute from the reverse.
    struct Calls {
        int versionFetches = 0;
        int viewRoots = 0;
        int assetLoads = 0;
        int badgeReports = 0;
        int busyStarts = 0;
        int busyStops = 0;
        int busyDrains = 0;
        int analyticsQuits = 0;
        std::vector<bool> mutes;
        int quits = 0;
    };

    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("app-shell-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        io::Paths::setData(folder);
        // Open stores and loaded preferences outlive a single test, so they are dropped here;
        // otherwise values from an earlier folder could show up in this one.
        io::KeyValueStore::closeAll();
        core::Preferences::forget();
        solitaire::SolitaireUpdate::reset();
        // Quitting is counted, so the test process goes on and the test can check when it was
        // asked for.
        solitaire::SolitaireUpdate::setQuitter([this] { ++calls.quits; });
        // A new model for each test keeps the versions set by serverSays from reaching the next
        // one.
        solitaire::SolitaireModel::version() = std::make_shared<solitaire::VersionModel>();
        core::DeviceUtil::setDesktopRuntime(false);
        core::AppUtil::reset();
        core::AppUtil::init({320, 568, 320, 568}, 320, 480);
        Clock::setManual(true);
        overlay = create<OverlayItem>();
        holder = create<display::Sprite>();
    }

    void TearDown() override
    {
        // The application is missing when a test never made one or has already let it go.
        if (app) {
            app->dispose();
        }
        app.reset();
        solitaire::SolitaireUpdate::reset();
        Graveyard::release();
        Clock::setManual(false);
        core::Preferences::forget();
        io::KeyValueStore::closeAll();
        std::filesystem::remove_all(folder);
    }

    /// Names the configuration for this client and sets the minimum and prompt versions.
    static void serverSays(double minimum, std::optional<std::string> config = "config_a.xml", double prompt = 0)
    {
        auto& blob = *solitaire::SolitaireModel::version()->blob;
        blob.minClientVersion_g = minimum;
        blob.promptUpdateVersion_g = prompt;
        // Starting from an empty object drops the name set by an earlier call. With no config
        // given, the key for this client is absent, which differs from an empty name.
        blob.config = serial::Value::object();
        if (config) {
            blob.config.asObject().set(std::to_string(static_cast<int>(solitaire::ClientVersion::VERSION)), *config);
        }
    }

    // The functions capture the fixture, so the application must be disposed of while the fixture
    // still exists.
    app::ShellParts recordingParts()
    {
        app::ShellParts parts;
        parts.makeViewRoot = [this] {
            ++calls.viewRoots;
            return create<display::Sprite>();
        };
        // There is one slot for the completion: a second fetch before the first is answered
        // replaces it.
        parts.fetchVersion = [this](const std::string&, app::ShellParts::Done done) {
            ++calls.versionFetches;
            versionDone = std::move(done);
        };
        parts.loadAssets = [this](app::ShellParts::Done done, app::ShellParts::Progress progress) {
            ++calls.assetLoads;
            assetsDone = std::move(done);
            assetsProgress = std::move(progress);
        };
        parts.loadStrings = [this](app::ShellParts::Done done) { stringsDone = std::move(done); };
        // Returning false means nothing is being loaded, and neither callback is kept. Returning
        // true means the caller has to wait until the test runs warmDone. loaderBusy is read at
        // the moment of the call, so it must be set before that.
        parts.warmAtlases = [this](app::ShellParts::Progress progress, app::ShellParts::Done done) {
            if (!loaderBusy) {
                return false;
            }
            warmProgress = std::move(progress);
            warmDone = std::move(done);
            return true;
        };
        parts.busyStart = [this](bool, bool) { ++calls.busyStarts; };
        parts.busyStop = [this] { ++calls.busyStops; };
        parts.busyDrain = [this] { ++calls.busyDrains; };
        parts.inLoginProcess = [this] { return inLogin; };
        parts.loginHung = [this] { return loginHung; };
        parts.muteMusic = [this](bool mute) { calls.mutes.push_back(mute); };
        parts.reportBadgeCount = [this] { ++calls.badgeReports; };
        return parts;
    }

    void makeApp(bool desktop = false)
    {
        // Takes whatever overlay holds now, so a fixture that puts its own overlay there must do
        // so before this call.
        app = create<app::solitaire>(nullptr, overlay, desktop, nullptr, recordingParts());
    }

    /// Start-up from launch to started: version, assets, strings, GPU context, idle loader.
    void startUp(bool desktop = false)
    {
        makeApp(desktop);
        // answer fails if its completion has not been handed over, so this order also checks that
        // assets are asked for by the time the version is handled, and strings by the time the
        // assets are.
        answer(versionDone);
        answer(assetsDone);
        answer(stringsDone);
        app->contextCreated(holder);
        ASSERT_TRUE(app->started());
    }

    static void answer(app::ShellParts::Done& done)
    {
        ASSERT_TRUE(done) << "nothing was asked";
        // The slot is emptied before the completion runs. The completion may then ask again and
        // leave a new one there, and a second answer without a new request fails. The explicit
        // null is needed because a moved-from function object need not be empty.
        auto held = std::move(done);
        done = nullptr;
        held();
    }

    void advanceSeconds(double seconds)
    {
        // The clock counts milliseconds, so 0.1 seconds advances it by 100. Moving the clock is
        // one step and running the timers that have come due is another.
        Clock::advance(seconds * 1000);
        Timer::fireDue();
    }

    std::filesystem::path folder;
    std::shared_ptr<OverlayItem> overlay;
    std::shared_ptr<display::Sprite> holder;
    std::shared_ptr<app::solitaire> app;
    Calls calls;
    app::ShellParts::Done versionDone;
    app::ShellParts::Done assetsDone;
    app::ShellParts::Progress assetsProgress;
    app::ShellParts::Done stringsDone;
    app::ShellParts::Progress warmProgress;
    app::ShellParts::Done warmDone;
    bool loaderBusy = false;
    bool inLogin = false;
    bool loginHung = false;
};

} // namespace quor::testing
