/*
 * Runs LoadQueue and QueuedLoader on small files in scratch app and cache folders, and on a
 * loopback server for downloads. A test adds items to a queue, attaches handlers to its signals
 * and calls start(); runUntil then pumps the client and drains the main queue so that completions
 * arrive. The helper startOrder does this until onComplete fires and returns the titles in
 * starting order. Refused addresses fail without any pumping, which some tests rely on. The final
 * test checks on its own how an address's extension picks the kind.
 */
#include "engine/io/QueuedLoader.h"
#include "IoTestSupport.h"
#include "LocalServer.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

#include <gtest/gtest.h>

namespace quor::io {
namespace {

using test::ScratchFolder;

class QueuedLoaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        Paths::setApp(_app.path());
        Paths::setCache(_cache.path());
        for (const auto& name : {"a.png", "b.xml", "c.json", "d.atf", "e.mp3", "f.txt", "g.amf"}) {
            // The result of writeSync tests true when the write failed, so ASSERT_FALSE demands
            // success. The content names the file, which lets a test tell whose bytes it got.
            ASSERT_FALSE(Files::writeSync(_app / name, std::string("content of ") + name));
        }
        ASSERT_FALSE(Files::writeSync(_cache / "0123456789abcdef0123456789abcdef.png", "cached picture"));
        _loader = create<QueuedLoader>();
    }
    void TearDown() override { _loader->dispose(); }

    /// The titles of the queue's items in the order they started.
    std::vector<std::string> startOrder(LoadQueue& queue)
    {
        std::vector<std::string> started;
        // Attached before start(), which may already begin items before it returns.
        queue.onItemStart.add([&started](const std::shared_ptr<LoadItem>& item) { started.push_back(item->title()); });
        bool complete = false;
        queue.onComplete.addOnce([&] { complete = true; });
        queue.start();
        EXPECT_TRUE(test::runUntil([&] { return complete; }));
        return started;
    }

    ScratchFolder _app;
    ScratchFolder _cache;
    std::shared_ptr<QueuedLoader> _loader;
};

TEST_F(QueuedLoaderTest, HigherPrioritiesStartFirstAndEqualOnesKeepTheirOrder)
{
    auto queue = _loader->queue("queue_0");
    queue->add("app:/a.png", "low1", {}, LoadKind::Unspecified, LoadPriority::Low);
    queue->add("app:/b.xml", "normal1");
    queue->add("app:/c.json", "high1", {}, LoadKind::Unspecified, LoadPriority::High);
    queue->add("app:/d.atf", "low2", {}, LoadKind::Unspecified, LoadPriority::Low);
    queue->add("app:/e.mp3", "normal2");
    queue->add("app:/f.txt", "high2", {}, LoadKind::Unspecified, LoadPriority::High);
    // Added as Low and then raised to Normal, this item joins behind normal2, which was added
    // earlier, and still starts ahead of low1 and low2.
    auto raised = queue->add("app:/g.amf", "raised", {}, LoadKind::Unspecified, LoadPriority::Low);
    EXPECT_TRUE(queue->reprioritize(raised, LoadPriority::Normal));
    EXPECT_EQ(queue->findByTitle("raised"), raised);
    EXPECT_EQ(_loader->findByTitle("normal2")->address(), "app:/e.mp3");

    EXPECT_EQ(startOrder(*queue),
        (std::vector<std::string>{"high1", "high2", "normal1", "normal2", "raised", "low1", "low2"}));
    EXPECT_FALSE(queue->reprioritize(raised, LoadPriority::High));
}

TEST_F(QueuedLoaderTest, ItemsArriveWithTheirBytesKindAndInfo)
{
    auto queue = _loader->queue("assets");
    auto info = serial::Value::object();
    info.asObject().set("id", "a.png");
    auto picture = queue->add("app:/a.png", "pic", info);
    // A kind passed in wins over the extension, so this .json item stays Text, while picture takes
    // Image from .png and reports kindGiven() as false.
    auto asText = queue->add("app:/c.json", "forced", {}, LoadKind::Text);
    auto cached = queue->add("cache:/0123456789abcdef0123456789abcdef.png", "cached");
    std::vector<std::string> completed;
    queue->onItemComplete.add([&](const std::shared_ptr<LoadItem>& item) { completed.push_back(item->title()); });
    startOrder(*queue);

    EXPECT_EQ(completed, (std::vector<std::string>{"pic", "forced", "cached"}));
    EXPECT_EQ(picture->content(), "content of a.png");
    EXPECT_EQ(picture->kind(), LoadKind::Image);
    EXPECT_FALSE(picture->kindGiven());
    EXPECT_EQ(picture->info().get("id").asString(), "a.png");
    EXPECT_EQ(asText->kind(), LoadKind::Text);
    EXPECT_EQ(cached->content(), "cached picture");
    EXPECT_EQ(MainQueue::outside(), 0);
}

TEST_F(QueuedLoaderTest, ProgressCountsFinishedItemsAndBytes)
{
    auto queue = _loader->queue("progress");
    queue->add("app:/a.png");
    queue->add("app:/b.xml");
    queue->add("app:/missing.png");
    queue->add("app:/c.json");
    std::vector<double> fractions;
    queue->onProgress.add([&](double fraction) { fractions.push_back(fraction); });
    startOrder(*queue);

    // Four items make steps of a quarter, and the missing file counts as finished too, so the
    // fraction still reaches 1.
    EXPECT_EQ(fractions, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
    EXPECT_EQ(queue->fraction(), 1.0);
    // The missing file never told its length.
    EXPECT_FALSE(queue->bytesTotal());
    // The three files that loaded give 16 + 16 + 17 = 49 bytes; the failed one adds nothing.
    EXPECT_EQ(queue->bytesLoaded(), std::string("content of a.pngcontent of b.xmlcontent of c.json").size());
}

TEST_F(QueuedLoaderTest, AFailedItemReportsItsErrorAndTheQueueGoesOnOrStops)
{
    // The two rounds differ in the queue's last argument: with true the queue passes over three
    // bad items and still loads fine, with false it stops after an error until start() is called
    // again.
    for (const bool goOn : {true, false}) {
        auto queue = create<LoadQueue>("q", 1, goOn);
        auto missing = queue->add("app:/missing.png", "missing");
        auto escape = queue->add("app:/../outside.txt", "escape");
        auto unknown = queue->add("/etc/passwd", "unknown");
        auto fine = queue->add("app:/a.png", "fine");
        std::vector<std::string> errors;
        queue->onItemError.add([&](const std::shared_ptr<LoadItem>& item) { errors.push_back(item->title()); });
        bool complete = false;
        queue->onComplete.add([&] { complete = true; });
        queue->start();
        if (goOn) {
            ASSERT_TRUE(test::runUntil([&] { return complete; }));
            EXPECT_EQ(errors, (std::vector<std::string>{"missing", "escape", "unknown"}));
            EXPECT_EQ(fine->state(), LoadItem::State::Done);
            EXPECT_NE(missing->error().find("missing.png"), std::string::npos);
        } else {
            ASSERT_TRUE(test::runUntil([&] { return !errors.empty() && !queue->loading(); }));
            // Gives a wrongly started next item the chance to report before the state is checked.
            MainQueue::drain();
            EXPECT_EQ(errors, std::vector<std::string>{"missing"});
            EXPECT_EQ(escape->state(), LoadItem::State::Waiting);
            queue->start();
            // Read without pumping: the address that leaves the app folder is refused inside
            // start().
            EXPECT_EQ(errors, (std::vector<std::string>{"missing", "escape"}));
        }
        // Made directly and not through _loader, so TearDown does not dispose of it.
        queue->dispose();
    }
}

TEST_F(QueuedLoaderTest, ItemsAddedWhileTheQueueRunsStartByThemselves)
{
    auto queue = _loader->queue("running");
    int completions = 0;
    queue->onComplete.add([&] { ++completions; });
    queue->add("app:/a.png");
    queue->start();
    auto refused = queue->add("not an address");
    auto last = queue->add("app:/b.xml");
    ASSERT_TRUE(test::runUntil([&] { return completions == 1; }));
    EXPECT_EQ(refused->state(), LoadItem::State::Failed);
    EXPECT_EQ(last->state(), LoadItem::State::Done);

    // A finished queue waits for start() again, as after its first round.
    auto later = queue->add("not an address either");
    EXPECT_EQ(later->state(), LoadItem::State::Waiting);
    queue->start();
    // The bad address fails within start() and, as the only item left, completes the queue a
    // second time with no pumping.
    EXPECT_EQ(later->state(), LoadItem::State::Failed);
    EXPECT_EQ(completions, 2);
}

TEST_F(QueuedLoaderTest, AtMostTheCapRunsAtOnce)
{
    auto queue = _loader->queue("wide", 3);
    for (const auto& name : {"a.png", "b.xml", "c.json", "d.atf", "e.mp3", "f.txt", "g.amf"}) {
        queue->add(std::string("app:/") + name);
    }
    int most = 0;
    queue->onItemStart.add([&](const std::shared_ptr<LoadItem>&) {
        // Counts the loading items at every start, the new one included. Seven items with a cap of
        // 3 must peak at exactly 3: a lower peak would mean that the cap is not used, a higher one
        // that it is passed.
        most = std::max(most, static_cast<int>(std::ranges::count_if(queue->items(), [](const auto& item) {
            return item->state() == LoadItem::State::Loading;
        })));
    });
    startOrder(*queue);
    EXPECT_EQ(most, 3);
}

TEST_F(QueuedLoaderTest, AResetQueueSendsNothingMoreAndCanBeUsedAgain)
{
    auto queue = _loader->queue("reset");
    auto first = queue->add("app:/a.png");
    int events = 0;
    first->onComplete.add([&] { ++events; });
    queue->onItemComplete.add([&](const std::shared_ptr<LoadItem>&) { ++events; });
    queue->start();
    EXPECT_TRUE(_loader->loading());
    queue->reset();
    // Lets the read that was under way finish and its completion be delivered; without these two
    // calls the check for 0 could pass merely because nothing had arrived yet.
    Files::waitIdle();
    MainQueue::drain();
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(queue->items().empty());

    queue->add("app:/b.xml");
    startOrder(*queue);
    // The handler on the queue survives reset() and counts b.xml; the one on the dropped first
    // item adds nothing.
    EXPECT_EQ(events, 1);
}

TEST_F(QueuedLoaderTest, DownloadsReportProgressAndHttpErrors)
{
    test::LocalServer server(std::make_unique<httplib::Server>());
    server.routes().Get("/big.bin", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(300'000, 'b'), "application/octet-stream");
    });
    server.start();
    auto queue = _loader->queue("remote");
    auto big = queue->add(server.url("http", "/big.bin"), "big");
    auto absent = queue->add(server.url("http", "/absent.png"), "absent");
    std::vector<double> itemFractions;
    big->onProgress.add([&](double fraction) { itemFractions.push_back(fraction); });
    startOrder(*queue);

    EXPECT_EQ(big->content().size(), 300'000u);
    EXPECT_EQ(big->bytesTotal(), 300'000u);
    ASSERT_FALSE(itemFractions.empty());
    EXPECT_EQ(itemFractions.back(), 1.0);
    EXPECT_TRUE(std::ranges::is_sorted(itemFractions));
    EXPECT_EQ(absent->state(), LoadItem::State::Failed);
    EXPECT_NE(absent->error().find("404"), std::string::npos);
    EXPECT_EQ(absent->kind(), LoadKind::Image);
}

TEST(LoadKind, FollowsTheExtensionOfTheAddress)
{
    // Letter case is ignored (.PNG), and a query or fragment does not count, so 0123.jpg?v=2 is an
    // Image. The dot must be in the last path part: folder.d/noextension has none there and falls
    // back to Binary, as does the empty address.
    const std::vector<std::pair<std::string, LoadKind>> cases{
        {"app:/cards/deck@2x.PNG", LoadKind::Image},
        {"https://assets.example/0123.jpg?v=2", LoadKind::Image},
        {"app:/layout.xml", LoadKind::Xml},
        {"app:/style.css", LoadKind::Css},
        {"cache:/theme.mp3", LoadKind::Sound},
        {"app:/intro.mp4#t=1", LoadKind::Video},
        {"app:/table.json", LoadKind::Json},
        {"app:/cards_g.atf", LoadKind::CompressedTexture},
        {"cache:/currency.obj", LoadKind::Amf},
        {"app:/strings.txt", LoadKind::Text},
        {"app:/folder.d/noextension", LoadKind::Binary},
        {"", LoadKind::Binary},
    };
    for (const auto& [address, kind] : cases) {
        EXPECT_EQ(kindForAddress(address), kind) << address;
    }
}

} // namespace
} // namespace quor::io
