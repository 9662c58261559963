#include "engine/overlay/Overlay.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Runtime.h"
#include "native/notifications/LocalNotifications.h"
#include "native/notifications/NotificationNotice.h"
#include "native/widgets/PanelLook.h"
#include "support/OffscreenWindow.h"

#include <GLES3/gl3.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

// This program makes a GL context, whose driver allocations leak checking would report at exit.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace quor::native {
namespace {

constexpr int WIDTH_POINTS = 320;
constexpr int HEIGHT_POINTS = 568;
constexpr int SCALE = 2;
constexpr int CHANNEL_TOLERANCE = 8;

bool near(const std::uint8_t* pixel, std::uint32_t rgb)
{
    const int channels[] = {int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(int(pixel[i]) - channels[i]) > CHANNEL_TOLERANCE) {
            return false;
        }
    }
    return true;
}

TEST(NotificationNoticeShot, ADueReminderDrawsAsASmallNoticeAtTheTop)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto& runtime = Runtime::instance();
    const auto failure = quor::testing::openOffscreen(runtime, WIDTH_POINTS, HEIGHT_POINTS, SCALE);
    ASSERT_FALSE(failure) << *failure;
    runtime.onRender.add([] {
        glClearColor(0.12F, 0.45F, 0.30F, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    const auto folder = std::filesystem::temp_directory_path() / ("notice-shot-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    auto overlay = create<Overlay>();
    auto service = create<LocalNotifications>(folder / LocalNotifications::FileName);
    service->setOverlay(overlay);

    LocalNotification n;
    n.code = 4;
    n.title = "Your free coins are ready";
    n.body = "Come back and collect them before they go!";
    n.count = 3;
    n.dueWallMs = Clock::wallMs();
    ASSERT_TRUE(service->schedule(n));
    service->showDue();
    ASSERT_TRUE(service->notice());
    runtime.requestRedraw();
    runtime.step(0);

    std::filesystem::create_directories("/tmp/shots/devicea");
    EXPECT_FALSE(runtime.saveScreenshot("/tmp/shots/devicea/notification-notice.png"));
    int width = 0;
    int height = 0;
    const auto pixels = runtime.readPixels(width, height);
    ASSERT_EQ(width, WIDTH_POINTS * SCALE);
    const auto at = [&](double x, double y) {
        return &pixels[(std::size_t(y * SCALE) * std::size_t(width) + std::size_t(x * SCALE)) * 4];
    };
    const double left = NotificationNotice::Margin;
    const double top = NotificationNotice::Margin;
    EXPECT_TRUE(near(at(left + NotificationNotice::Width / 2, top + 1), look::Frame)) << "gold frame";
    EXPECT_TRUE(near(at(left + NotificationNotice::Width - 60, top + NotificationNotice::Height - 8), look::Body))
        << "cream body";
    EXPECT_FALSE(near(at(left + NotificationNotice::Width / 2, top + NotificationNotice::Height + 20), look::Body))
        << "the table shows below the notice";

    LocalNotification wordy = n;
    wordy.code = 8;
    wordy.body = "Owl has played and is waiting for you: it is your turn in the match you started this morning.";
    ASSERT_TRUE(service->schedule(wordy));
    service->showDue();
    ASSERT_TRUE(service->notice());
    EXPECT_GT(service->notice()->height(), NotificationNotice::Height) << "a long body makes the notice taller";
    runtime.requestRedraw();
    runtime.step(0);
    EXPECT_FALSE(runtime.saveScreenshot("/tmp/shots/devicea/notification-notice-long.png"));

    service->dispose();
    overlay->dispose();
    runtime.onRender.removeAll();
    runtime.step(0);
    runtime.close();
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace quor::native
