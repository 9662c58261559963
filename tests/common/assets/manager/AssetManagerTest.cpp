/*
 * Drives the static asset manager from a version record to a loaded configuration, then through
 * lookups of constants, data files, pictures and components. A test puts files on the host, starts
 * a request and waits until a callback has counted or the loader is idle; the host's hit counts
 * then show what was really fetched. Retries are stepped by hand: the clock is made manual, moved
 * past the pause, and the due timers are fired. The manager, platform and clock are shared by the
 * whole process, so the fixture resets them.
 */
#include "common/assets/AssetManager.h"
#include "common/assets/AssetDataFiles.h"
#include "common/assets/RetryingFetch.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/assets/loader/AssetItems.h"
#include "common/assets/loader/AssetLoader.h"
#include "common/assets/loader/LoaderFixture.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/DefaultComponent.h"
#include "common/ui/QualifiedNames.h"
#include "common/ui/QuorImage.h"
#include "common/ui/QuorQuad.h"
#include "core/model/QuorvaneConfigurationModel.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Timer.h"
#include "engine/serial/Json.h"
#include "support/GlContext.h"

namespace quor::common::test {
namespace {

// The version that the keys of each record are matched against: "145" is its own configuration,
// "144" is accepted in its place, and "143" alone makes init throw.
constexpr double ClientVersion = 145;

/// The process's one asset manager over a fake cache and a real local assets host. Each test
/// starts without a configuration.
class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pictures become textures as they arrive.
        ASSERT_NE(quor::testing::GlContext::get(), nullptr) << quor::testing::GlContext::error();
        core::Platform::install(platformOver(_cache));
        // The manager keeps its configuration between tests, and init does not load another while
        // it has one, so a leftover would stop the next test's init from fetching anything.
        AssetManager::setConfig(nullptr);
        AssetManager::configOverride().clear();
        registerCommonClasses();
    }
    void TearDown() override
    {
        AssetManager::setConfig(nullptr);
        // Done here rather than in the tests that make the clock manual, because a failed ASSERT
        // leaves a test early and would otherwise leave time frozen for the next one.
        Clock::setManual(false);
        core::Platform::install(nullptr);
    }

    /// A version record naming the configuration file of each version.
    core::QuorvaneConfigurationModel versionRecord(const std::string& configs)
    {
        core::QuorvaneConfigurationModel record;
        // The configs text is pasted in unquoted, so it must itself be a JSON object, such as
        // {"144": "config_144.xml"}; the file names in it are relative to the asset address.
        record.parse(
            serial::Json::parse(R"({"assetUrl": ")" + _host.url("/assets/") + R"(", "config": )" + configs + "}"));
        return record;
    }

    static bool settle()
    {
        // Both conditions are needed: the loader can be idle while a result still waits in the
        // main queue. Timers are not looked at, so a retry that is waiting out its pause counts as
        // settled.
        return io::test::runUntil([] { return !AssetManager::assetLoader().loading() && !MainQueue::pending(); });
    }

    AssetHost _host;
    std::shared_ptr<FakeCache> _cache = std::make_shared<FakeCache>();
};

const char* const Configuration = R"(<config>
  <assets><def id="data/strings.xml" preload="true"/><def id="data/later.xml"/></assets>
  <constants><def id="coins_start" val="500"/></constants>
  <xmls><def id="strings" url="data/strings.xml"/></xmls>
</config>)";

TEST_F(ManagerTest, TheConfigurationOfThePreviousVersionServesWhenThisOneHasNone)
{
    _host.put("/assets/config_144.xml", Configuration);
    _host.put("/assets/data/strings.xml", "<strings/>");
    int completions = 0;
    std::vector<double> progress;
    AssetManager::init(
        versionRecord(R"({"144": "config_144.xml"})"), ClientVersion, [&completions] { ++completions; },
        [&progress](double fraction) { progress.push_back(fraction); });
    ASSERT_TRUE(io::test::runUntil([&completions] { return completions > 0; }));

    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(progress.empty());
    EXPECT_EQ(AssetManager::getConstant("coins_start"), "500");
    // A constant the configuration lacks reads as "0" rather than as an empty string or an error.
    EXPECT_EQ(AssetManager::getConstant("no_such_constant"), "0");
    // The preloaded file is in memory: a new item has it at once.
    auto strings = AssetManager::getXml("strings");
    EXPECT_TRUE(strings->hasContent());
    // Only the definition marked preload is fetched by init; the other one waits until something
    // asks for it.
    EXPECT_EQ(_host.hits("/assets/data/later.xml"), 0);

    // A second init keeps the configuration and calls its own callback once.
    int again = 0;
    // The empty record names no configuration, which would make a first init throw. It passes here
    // because one is already installed, and the callback runs inside the call, so no waiting is
    // needed before the check.
    AssetManager::init(versionRecord("{}"), ClientVersion, [&again] { ++again; });
    EXPECT_EQ(again, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(_host.hits("/assets/config_144.xml"), 1);
}

TEST_F(ManagerTest, WithoutAConfigurationForThisVersionNothingIsFetched)
{
    try {
        AssetManager::init(versionRecord(R"({"143": "old.xml"})"), ClientVersion, [] {});
        // Reached only if init returns. FAIL records the failure and leaves the test, so the
        // checks after the catch run only when the expected exception was thrown.
        FAIL() << "init went on without a configuration";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "ConfigXml is null, try publishing assets to the server.");
    }
    EXPECT_EQ(_host.totalHits(), 0);
    EXPECT_EQ(AssetManager::config(), nullptr);
}

TEST_F(ManagerTest, AConfigurationThatFailsToArriveIsAskedForAgainUntilItComes)
{
    // With manual time the retry cannot come due by itself, so the checks after the first failure
    // see exactly one request.
    Clock::setManual(true);
    LogLines log;
    int completions = 0;
    AssetManager::init(versionRecord(R"({"145": "config_145.xml"})"), ClientVersion, [&completions] { ++completions; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(_host.hits("/assets/config_145.xml"), 1);
    EXPECT_TRUE(log.has("Could not load the configuration config_145.xml"));
    EXPECT_EQ(completions, 0);

    // Published meanwhile: the next attempt, after the pause, finds it.
    _host.put("/assets/config_145.xml", Configuration);
    _host.put("/assets/data/strings.xml", "<strings/>");
    // Moving the clock only makes the timer due; fireDue is what runs it and sends the second
    // request. The first pause is therefore no longer than 1000 ms.
    Clock::advance(1000);
    Timer::fireDue();
    ASSERT_TRUE(io::test::runUntil([&completions] { return completions > 0; }));
    EXPECT_EQ(_host.hits("/assets/config_145.xml"), 2);
    EXPECT_EQ(AssetManager::getConstant("coins_start"), "500");
}

TEST_F(ManagerTest, AFullPictureAddressThatIsNoImageIdIsFetchedAsItStands)
{
    // An empty configuration lists no pictures, so the address cannot be matched to an image id
    // and has to be used directly.
    AssetManager::setConfig(std::make_shared<ConfigDef>());
    _host.put("/elsewhere/friend.png", pngBytes(4, 4, 0xff0000ffU));
    const auto address = _host.url("/elsewhere/friend.png");
    auto first = AssetManager::getImage(address);
    ASSERT_TRUE(settle());
    auto second = AssetManager::getImage(address);
    ASSERT_TRUE(settle());

    // One hit for two requests: the second item got the picture kept from the first, which the
    // content comparison below confirms.
    EXPECT_EQ(_host.hits("/elsewhere/friend.png"), 1);
    ASSERT_TRUE(first->assetItemBitmap()->hasContent());
    EXPECT_TRUE(first->assetItemBitmap()->content().sameAs(second->assetItemBitmap()->content()));
    // The items share content, so disposing one must not take the picture away from the other.
    first->dispose();
    EXPECT_TRUE(second->assetItemBitmap()->hasContent());
}

TEST_F(ManagerTest, ComponentTypesGiveTheirWidgetsAndClassNamesTheirClasses)
{
    AssetManager::setConfig(std::make_shared<ConfigDef>());
    auto placeholder = AssetManager::getComponentOfType("default", std::string(names::QuorComponent));
    EXPECT_NE(std::dynamic_pointer_cast<DefaultComponent>(placeholder), nullptr);

    // A class without a getter of its own is made as it is, whatever the asset id.
    auto quad = AssetManager::getComponentOfType("anything", std::string(names::QuorQuad));
    EXPECT_NE(std::dynamic_pointer_cast<QuorQuad>(quad), nullptr);

    auto item = AssetManager::getComponentOfType("data/later.xml", std::string(names::AssetItemXml));
    EXPECT_NE(std::dynamic_pointer_cast<AssetItemXml>(item), nullptr);

    EXPECT_THROW(AssetManager::getComponentOfType("x", "quorvane.nowhere::Nothing"), std::runtime_error);
}

} // namespace
} // namespace quor::common::test

namespace quor::common::test {
namespace {

TEST_F(ManagerTest, ADataFileIsAskedForAgainUntilItArrives)
{
    Clock::setManual(true);
    auto config = std::make_shared<ConfigDef>();
    AssetManager::setConfig(config);
    // No init runs in this test, so the address that data file ids are resolved against has to be
    // set by hand.
    AssetManager::assetLoader().baseUrl = _host.url("/assets/");
    auto files = std::make_shared<AssetDataFiles>();
    std::string root;
    // The file is not on the host yet. Its failed attempts must stay internal: the reader remains
    // pending, and a call to the failure callback fails the test.
    files->getDataFile(
        "data/tutorials.xml", [&root](const serial::XmlElement& element) { root = element.name(); },
        [](const std::string& reason) { FAIL() << reason; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(files->pending(), 1u);

    _host.put("/assets/data/tutorials.xml", "<tutorials/>");
    // Each step moves time by the longest pause, so one step is enough for a retry whatever its
    // current pause is. The limit of three keeps a retry that is not coming from looping forever.
    for (int pause = 0; pause < 3 && root.empty(); ++pause) {
        Clock::advance(RetryingFetch::LongestPauseMs);
        Timer::fireDue();
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(root, "tutorials");
    EXPECT_EQ(files->pending(), 0u);

    // In memory now: the next reader gets it inside the call.
    std::string again;
    files->getDataFile(
        "data/tutorials.xml", [&again](const serial::XmlElement& element) { again = element.name(); }, {});
    EXPECT_EQ(again, "tutorials");
    EXPECT_EQ(files->pending(), 0u);
}

} // namespace
} // namespace quor::common::test
