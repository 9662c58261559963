/*
 * Checks when a feed story is posted, held back or dropped, and what text it carries. A fake
 * network is installed as the platform's social network and stores whatever FBFeedCommand sends to
 * it, so each test fires a command, lets the clock run through settle and then looks at the stored
 * posts. The option to post, the login, the connection and the rate are the conditions under test,
 * and SetUp starts with them set so that a story may go. The manual clock decides both the posting
 * delay and the rate, so the order of sending and settling matters.
 */
#include "solitaire/commands/live/LiveServerTest.h"

#include "common/assets/Localization.h"
#include "core/platform/MobilePlatform.h"
#include "core/social/AbstractSocialNetwork.h"
#include "engine/runtime/Clock.h"
#include "engine/serial/Json.h"
#include "solitaire/assets/macros/Constants.h"
#include "solitaire/commands/service/FBFeedCommand.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/GameSettings.h"
#include "solitaire/model/submodels/GameBlob.h"

namespace quor::solitaire::test {

namespace {

constexpr double msPerSecond = 1000;
/// Longer than any rate used here, so that no story of an earlier step holds one back.
constexpr double quietSeconds = 600;
/// Each test starts this much later than the one before, as the manual clock starts over but
/// the time of the last story lives for the run.
constexpr double testSpacingSeconds = 10'000;

struct Post {
    std::string type, link, picture, caption, description, message;
};

/// A connected network that keeps every feed post.
class FeedNetwork : public core::AbstractSocialNetwork {
public:
    bool connected() const override { return online; }
    void postToFeed(const std::string& type, const std::string& link, const std::string& picture,
        const std::string& caption, const std::string& description, const std::string& message, Reply) override
    {
        // The reply is never called, so these tests cover a story up to its hand-over to the
        // network and not what follows an answer.
        posts.push_back({type, link, picture, caption, description, message});
    }

    bool online = true;
    std::vector<Post> posts;
};

class FeedStoriesTest : public LiveServerTest {
protected:
    void SetUp() override
    {
        LiveServerTest::SetUp();
        loginAs(account("ann"));
        core::Platform::install(std::make_shared<core::MobilePlatform>(network));
        GameSettings::setPOST_ACHIEVEMENTS_TO_FACEBOOK(true);
        setRate("60");
        common::Localization::setString("feed_msg_freeicons", "Free coins!");
        common::Localization::setString("feed_game_solo", "<*1>|<*2>|<*3>|<*4>");
        common::Localization::setString("feed_cap_gem_won", "Won a <*>");
        static int started = 0;
        // The counter is static because a new fixture object is built for each test. The first
        // test starts 10,000 s in, the second 20,000 s, and so on, which is far beyond the 60 s
        // rate.
        Clock::advance(testSpacingSeconds * msPerSecond * ++started);
    }
    void TearDown() override
    {
        // The lookup and the platform are global, so they are taken out here to keep them from
        // reaching the next test.
        Constants::setLookup(nullptr);
        core::Platform::install(nullptr);
        LiveServerTest::TearDown();
    }
    static void setRate(std::string seconds)
    {
        // The lambda holds its own copy of the text because the lookup is used long after this
        // call returns. Any other constant reads as "0" while it is installed.
        Constants::setLookup([seconds](const std::string& key) {
            return key == Constants::FEED_MAXRATE_SEC.key() ? seconds : std::string("0");
        });
    }
    // Returns the total number of posts since the test began, not just those added during the
    // wait.
    std::size_t postsAfter(double seconds)
    {
        settle(seconds);
        return network->posts.size();
    }

    std::shared_ptr<FeedNetwork> network = std::make_shared<FeedNetwork>();
};

} // namespace

TEST_F(FeedStoriesTest, PostsHalfASecondLaterWithAFreshLinkAndPicture)
{
    FBFeedCommand::sendFeedFor_GotCoins();
    settle(0.4);
    EXPECT_TRUE(network->posts.empty());
    ASSERT_EQ(postsAfter(0.2), 1u);
    const auto& post = network->posts[0];
    EXPECT_EQ(post.type, "game");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // link begins with the base address. The size check then shows that something was appended to
    // it.
    EXPECT_EQ(post.link.rfind(FBFeedCommand::LINK_URL(), 0), 0u);
    EXPECT_GT(post.link.size(), FBFeedCommand::LINK_URL().size());
    EXPECT_EQ(post.picture.rfind(FBFeedCommand::BASE_IMAGE_URL(), 0), 0u);
    EXPECT_NE(post.picture.find(".jpg?"), std::string::npos);
    EXPECT_EQ(post.caption, "Free coins!");
    EXPECT_EQ(post.message, "");
}

TEST_F(FeedStoriesTest, HoldsRateCheckedStoriesToOneAMinute)
{
    // The sends in this test come at 0, 30, 60, 61 and 62 s: the first, third and fourth are
    // posted, the other two are dropped and not queued.
    FBFeedCommand::sendFeedFor_GemWon(1);
    ASSERT_EQ(postsAfter(30), 1u);
    EXPECT_EQ(network->posts[0].caption, "Won a " + GameModel::getGemNameFromId(1));
    FBFeedCommand::sendFeedFor_GemWon(2);
    EXPECT_EQ(postsAfter(30), 1u) << "30 s after the last story";
    FBFeedCommand::sendFeedFor_GemWon(2);
    EXPECT_EQ(postsAfter(1), 2u) << "60 s after it";

    auto game = std::make_shared<GameModel>(serial::Json::parse(R"({"id": "s1"})"), nullptr);
    FBFeedCommand::sendFeedFor_GameWon(game, false);
    EXPECT_EQ(postsAfter(1), 3u) << "a shared win is not held back";
    FBFeedCommand::sendFeedFor_QuestProgress("Quest", "Half way");
    EXPECT_EQ(postsAfter(1), 3u) << "and the next story counts from it";

    setRate("0");
    FBFeedCommand::sendFeedFor_QuestProgress("Quest", "Done");
    FBFeedCommand::sendFeedFor_QuestProgress("Quest", "Again");
    EXPECT_EQ(postsAfter(1), 5u) << "without a rate every story goes";
}

TEST_F(FeedStoriesTest, PostsNothingWithoutTheOptionASessionOrAConnection)
{
    const std::vector<std::function<void()>> offs{
        [] { GameSettings::setPOST_ACHIEVEMENTS_TO_FACEBOOK(false); },
        [this] { logout(); },
        [this] { network->online = false; },
    };
    for (const auto& off : offs) {
        loginAs(account("ann"));
        GameSettings::setPOST_ACHIEVEMENTS_TO_FACEBOOK(true);
        network->online = true;
        // Moves past the rate before each case, so that a missing post can only come from the
        // condition just switched off.
        Clock::advance(quietSeconds * msPerSecond);
        off();
        FBFeedCommand::sendFeedFor_GotCoins();
        EXPECT_EQ(postsAfter(1), 0u);
    }
    // None of the refusals moved the rate: a story right now goes.
    loginAs(account("ann"));
    GameSettings::setPOST_ACHIEVEMENTS_TO_FACEBOOK(true);
    network->online = true;
    EXPECT_TRUE(FBFeedCommand::isSendFeedOkay());
}

TEST_F(FeedStoriesTest, ASoloGameIsDescribedWithAnEmptyOtherPlayer)
{
    auto game = std::make_shared<GameModel>(serial::Json::parse(R"({"id": "s1"})"), nullptr);
    game->gameBlob().gametype = GameBlob::GAME_TYPE_SINGLEPLAYER;
    // The key gets its solo form from the game type, so the template from SetUp is filled in. Its
    // first slot is the other player, hence the text starts with a bare separator.
    EXPECT_EQ(FBFeedCommand::getGameDescription("feed_game", game),
        "|" + std::to_string(game->getNumTurns()) + "|" + std::to_string(game->getMyScore()) + "|"
            + std::to_string(game->getMultiplier()));
    FBFeedCommand::sendFeedFor_GemSpent(0, game);
    EXPECT_EQ(postsAfter(1), 0u) << "gem 0 has no picture: the story is lost quietly";
}

} // namespace quor::solitaire::test
