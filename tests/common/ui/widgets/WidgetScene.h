#pragma once

#include "common/assets/AssetManager.h"
#include "common/assets/defs/AtlasImageDef.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/assets/defs/IDefViews.h"
#include "common/assets/defs/LabelDef.h"
#include "common/ui/ClickSound.h"
#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorLabel.h"
#include "core/logging/Log.h"
#include "core/platform/AbstractPlatform.h"
#include "core/platform/IAssetCache.h"
#include "core/platform/IPlatform.h"
#include "core/utils/AppUtil.h"
#include "core/utils/DeviceUtil.h"
#include "engine/controls/Scene.h"
#include "engine/display/Bitmap.h"
#include "engine/serial/Xml.h"
#include "engine/text/FontMaker.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quor::common::testing {

/// A face from the system's packages (fonts-dejavu-core), so that no font file lives here.
inline const std::filesystem::path FACE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// The memory cache that the loader reads, filled by the test; it remembers what was evicted.
class TestCache : public core::IAssetCache {
public:
    std::vector<std::pair<std::string, std::string>> removed;
    std::set<std::string> inApplicationDirectory;

    std::unordered_map<std::string, core::CacheContent>& cache() override { return _memory; }
    void removeFromCache(const std::string& id, const std::string& idMd5) override
    {
        removed.emplace_back(id, idMd5);
        if (_memory.erase(id) == 0) {
            _memory.erase(idMd5);
        }
    }
    bool loadFromLocalStorage(const std::string&, LoadComplete) override { return false; }
    bool deleteFromLocalStorage(const std::string&) override { return false; }
    bool saveToLocalStorage(const std::string&, const core::CacheContent&) override { return false; }
    bool isFileInApplicationDirectory(const std::string& id) override { return inApplicationDirectory.contains(id); }

private:
    std::unordered_map<std::string, core::CacheContent> _memory;
};

class TestPlatform : public core::AbstractPlatform {
public:
    TestPlatform() : TestPlatform(std::make_shared<TestCache>()) { }

    std::shared_ptr<TestCache> cache;

private:
    explicit TestPlatform(const std::shared_ptr<TestCache>& made)
        : AbstractPlatform(made, nullptr, nullptr), cache(made)
    {
    }
};

/// What style records ask for, from the test's configuration: atlas pictures and labels as the
/// real widgets, fonts rendered from the system face at the device size. Every font asked for is
/// remembered as "name/size" with "/digits" for numbers-only ones.
class TestViews : public IDefViews {
public:
    std::vector<std::string> fontsAsked;

    std::shared_ptr<display::DisplayObject> atlasImage(const std::string& id) override
    {
        return create<QuorAtlasImage>(config()->atlasimages->getAs<AtlasImageDef>(id));
    }
    std::shared_ptr<display::DisplayObject> label(const std::string& id) override
    {
        return create<QuorLabel>(labelStyle(id));
    }
    std::shared_ptr<LabelDef> labelStyle(const std::string& id) override
    {
        return config()->labels->getAs<LabelDef>(id);
    }
    std::shared_ptr<BitmapFont> font(const std::string& name, int size, bool numbersOnly) override
    {
        fontsAsked.push_back(name + "/" + std::to_string(size) + (numbersOnly ? "/digits" : ""));
        FontMakerOptions options;
        options.pixelSize = static_cast<int>(std::lround(size * core::AppUtil::scale()));
        options.glyphs.numerals = numbersOnly;
        options.glyphs.defaultSet = !numbersOnly;
        return FontMaker::upload(*FontMaker::cached(FACE, options));
    }

private:
    static std::shared_ptr<ConfigDef> config() { return AssetManager::config(); }
};

/// A real 2D engine and GL context (see fixtures::Scene) with a configuration of the test's own,
/// files put straight into the loader's memory cache, and the log's lines at hand.
struct WidgetScene : quor::fixtures::Scene {
    std::shared_ptr<TestPlatform> platform = std::make_shared<TestPlatform>();
    std::shared_ptr<TestViews> views = std::make_shared<TestViews>();
    std::vector<std::string> logLines;

    void SetUp() override
    {
        Scene::SetUp();
        core::Platform::install(platform);
        IDefViews::install(views);
        AssetManager::setConfig(std::make_shared<ConfigDef>());
        ClickSound::reset();
        core::Log::addTarget([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override
    {
        core::Log::removeTarget();
        ClickSound::reset();
        IDefViews::install(nullptr);
        AssetManager::setConfig(nullptr);
        core::Platform::install(nullptr);
        core::AppUtil::reset();
        core::DeviceUtil::start("AND 0,0");
        core::DeviceUtil::setDesktopRuntime(false);
        Scene::TearDown();
    }

    /// The configuration's lists from XML: "<buttons><def id=.../></buttons>...".
    std::shared_ptr<ConfigDef> useConfig(const std::string& lists)
    {
        auto config = std::make_shared<ConfigDef>(serial::XmlDocument::parse("<config>" + lists + "</config>").root());
        AssetManager::setConfig(config);
        return config;
    }

    void putInMemory(const std::string& name, core::CacheContent content) { platform->cache->cache()[name] = content; }

    void putXml(const std::string& name, const std::string& text)
    {
        putInMemory(
            name, core::CacheContent::xml(std::make_shared<serial::XmlDocument>(serial::XmlDocument::parse(text))));
    }

    /// The configuration lists of an atlas "id" whose files are atlases/id.png and atlases/id.xml,
    /// with the atlas picture records given ("<def id=.../>").
    static std::string atlasLists(const std::string& id, bool hd = false, const std::string& pictures = {})
    {
        const std::string flag = hd ? R"( hd="true")" : "";
        const std::string file = "atlases/" + id;
        return "<assets><def id=\"" + file + ".png\"" + flag + "/><def id=\"" + file + ".xml\"" + flag
            + "/></assets><atlases><def id=\"" + id + "\" imageUrl=\"" + file + ".png\" dataUrl=\"" + file
            + ".xml\"/></atlases><atlasimages>" + pictures + "</atlasimages>";
    }

    /// The atlas's files in memory: its picture and its regions as SubTexture elements. Files of
    /// the double set go under their "@2x" names, as an Android phone asks for them.
    void putAtlas(
        const std::string& id, const std::string& regions, std::shared_ptr<display::Bitmap> picture, bool hd = false)
    {
        const std::string file = "atlases/" + id + (hd ? "@2x" : "");
        putXml(file + ".xml", "<TextureAtlas>" + regions + "</TextureAtlas>");
        putInMemory(file + ".png", core::CacheContent::picture(std::move(picture)));
    }

    /// Lines of the log that contain the text.
    int logged(const std::string& text) const
    {
        int count = 0;
        for (const auto& line : logLines) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    /// Puts the device at an interface scale (320 by 480 design points) on a system.
    static void device(double scale, const std::string& os = "AND")
    {
        core::DeviceUtil::start(os + " 0,0");
        const int width = static_cast<int>(std::lround(320 * scale));
        const int height = static_cast<int>(std::lround(480 * scale));
        core::AppUtil::init({width, height, width, height}, 320, 480);
    }
};

/// A picture of one premultiplied colour (0xRRGGBBAA).
inline std::shared_ptr<display::Bitmap> filled(int width, int height, std::uint32_t rgba)
{
    return std::make_shared<display::Bitmap>(width, height, rgba);
}

} // namespace quor::common::testing
