#include "GamesTable.h"

#include "support/Relay.h"

#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/GetConversationCommand.h"
#include "solitaire/commands/service/UriComponent.h"

namespace quor::solitaire::test {

class Conversation : public GamesTable {
protected:
    void say(const std::string& text)
    {
        Completions sent;
        SolitaireCommandsService::putConversation(game(_id), text, sent.callback());
        ASSERT_TRUE(runUntil([&] { return sent.count == 1; }));
    }

    std::vector<std::string> fetch(int expectedStart)
    {
        Completions fetched;
        const auto command = create<GetConversationCommand>(match(_id), fetched.callback());
        EXPECT_EQ(command->startindex(), expectedStart);
        EXPECT_TRUE(runUntil([&] { return fetched.count == 1; }));
        std::vector<std::string> lines;
        for (const auto& line : game(_id)->getMessages()) {
            lines.push_back(line.userid + ":" + line.text);
        }
        return lines;
    }

    std::string _id;
};

TEST(ChatText, TravelsPercentEncodedAsOnePathSegment)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"good game", "good%20game"},
        {"AZaz09-_.!~*'()", "AZaz09-_.!~*'()"},
        {"h\xC3\xA9 \xE2\x9C\x93", "h%C3%A9%20%E2%9C%93"},
        {"50%/#?&=+", "50%25%2F%23%3F%26%3D%2B"},
        {"\"<>\\", "%22%3C%3E%5C"},
        {"a.b", "a.b"},
        {".", "%2E"},
        {"...", "%2E%2E%2E"},
    };
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(UriComponent::encode(text), encoded) << text;
    }
}

TEST_F(Conversation, LinesGoBothWaysAndLandInTimeOrder)
{
    _id = invitedMatch();
    playAs(ann);
    say("hello bob");
    say(".");
    Clock::advance(1000);
    playAs(bob);
    say("...");
    say("h\xC3\xA9 50% / done?");

    playAs(ann);
    EXPECT_EQ(fetch(0),
        (std::vector<std::string>{
            ann.userId + ":hello bob", ann.userId + ":.", bob.userId + ":...", bob.userId + ":h\xC3\xA9 50% / done?"}));

    playAs(bob);
    const auto first = fetch(0);
    ASSERT_EQ(first.size(), 4U);
    say("again");
    const auto second = fetch(4);
    ASSERT_EQ(second.size(), 5U);
    EXPECT_EQ(second.back(), bob.userId + ":again");
    EXPECT_EQ(logged("Bad message count"), 0U);
}

TEST_F(Conversation, MoreLinesThanTheServerCountsAreLoggedAndKept)
{
    _id = invitedMatch();
    playAs(ann);
    say("one");
    say("two");
    const auto held = game(_id);
    for (int line = 0; line < 3; ++line) {
        held->recieveMessage(line, bob.userId, "line " + std::to_string(line), 3 - line);
    }
    const auto lines = fetch(3);
    EXPECT_EQ(logged("Bad message count, expected [3] received [2]"), 1U);
    EXPECT_EQ(
        lines, (std::vector<std::string>{bob.userId + ":line 2", bob.userId + ":line 1", bob.userId + ":line 0"}));
}

} // namespace quor::solitaire::test
