/*
 * Checks that a second widget showing an already loaded picture costs no further decode and no
 * further live texture. A temporary application folder with one generated picture is set up, the
 * first widget is waited for, and the global decode and texture counts are then compared before
 * and after asking for the second.
 */
#include "Figures.h"
#include "common/assets/AssetManager.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/ui/QuorImage.h"
#include "core/platform/MobilePlatform.h"
#include "engine/display/Bitmap.h"
#include "engine/display/RootTexture.h"
#include "engine/io/Paths.h"
#include "engine/runtime/MainQueue.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace quor::bench {
namespace {

constexpr int PictureSide = 256;
constexpr auto MostWait = std::chrono::seconds(10);

/// A folder of the bench's own that stands for the application directory, with one picture.
class PictureFolder {
public:
    PictureFolder()
        : _root(std::filesystem::temp_directory_path()
            / ("solitaire-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
    {
        std::filesystem::create_directories(_root / "app");
        std::filesystem::create_directories(_root / "cache");
        display::Bitmap(PictureSide, PictureSide, 0x2a9467ffU).savePng((_root / "app" / "picture.png").string());
    }
    ~PictureFolder() { std::filesystem::remove_all(_root); }
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    std::filesystem::path app() const { return _root / "app"; }
    std::filesystem::path cache() const { return _root / "cache"; }

private:
    std::filesystem::path _root;
};

// Runs the queued main-thread work itself between looks, as no event loop turns here. The last
// look decides, so a picture that arrives right at the deadline still counts.
bool waitFor(const common::QuorImage& image)
{
    const auto deadline = std::chrono::steady_clock::now() + MostWait;
    while (!image.loaded() && std::chrono::steady_clock::now() < deadline) {
        MainQueue::drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return image.loaded();
}

} // namespace

void measureSecondWidget()
{
    PictureFolder folder;
    io::Paths::setApp(folder.app());
    io::Paths::setCache(folder.cache());
    core::Platform::install(std::make_shared<core::MobilePlatform>());
    common::AssetManager::setConfig(std::make_shared<common::ConfigDef>());

    const auto first = common::AssetManager::getImage("picture.png");
    const bool arrived = waitFor(*first);
    // Read only after the first widget's wait, so its own decode and texture stay out of the
    // differences.
    const auto decodes = display::Bitmap::decodeCount();
    const auto textures = display::RootTexture::liveCount();
    const auto second = common::AssetManager::getImage("picture.png");
    // Asked at once, without draining the queue: the second widget has to be loaded as soon as it
    // is handed out.
    const bool shown = second->loaded();
    const auto moreDecodes = static_cast<double>(display::Bitmap::decodeCount() - decodes);
    // Live textures can fall as well as rise, so both counts become doubles before subtracting: 3
    // then 2 gives -1, which fails the check.
    const auto moreTextures = static_cast<double>(display::RootTexture::liveCount()) - static_cast<double>(textures);
    // Zero alone proves nothing, since a picture that never loaded would also add no decode. Both
    // widgets must have shown it too.
    figures().push_back(
        {"decodes, second widget of a picture", moreDecodes, "= 0", arrived && shown && moreDecodes == 0});
    figures().push_back(
        {"uploads, second widget of a picture", moreTextures, "= 0", arrived && shown && moreTextures == 0});

    // The widgets go before the configuration and platform they were made under; the folder is
    // removed last, on leaving the scope.
    second->dispose();
    first->dispose();
    common::AssetManager::setConfig(nullptr);
    core::Platform::install(nullptr);
}

} // namespace quor::bench
