#include "native/signon/ServerSignOn.h"
#include "engine/io/HttpClient.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/io/SecureStore.h"
#include "native/signon/RequestDialogPanel.h"
#include "native/signon/SignInPanel.h"
#include "native/widgets/OverlayButton.h"
#include "native/widgets/OverlayTextField.h"
#include "support/GameServerFolder.h"
#include "support/OverlayStage.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

// This program makes GL contexts, whose driver allocations leak checking would report at exit.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace quor::native {
namespace {

constexpr int Scale = 2;
constexpr int MostTurns = 3000;
constexpr double StepMs = 0;
constexpr float ClearGreen = 0.15F;
constexpr const char* Passphrase = "correct horse";

/// The device's sign-on on a real overlay, against the real game server on loopback, with a
/// profile folder of its own.
class ServerSignOnTest : public ::testing::Test,
                         protected quor::testing::GameServerFolder,
                         protected quor::testing::OverlayStage {
protected:
    void SetUp() override
    {
        folder = freshFolder("native-signon");
        io::Paths::setData(folder / "profile");
        startServer(folder / "server");

        auto failure = openStage(Scale, Colour{ClearGreen, ClearGreen * 3, ClearGreen * 2});
        ASSERT_FALSE(failure) << *failure;
        device = make();
    }
    void TearDown() override
    {
        device->dispose();
        closeStage();
        stopServer();
    }

    std::shared_ptr<ServerSignOn> make()
    {
        auto made = create<ServerSignOn>(server->url(), overlay->root());
        made->onEvent.add([this](const SignOnEvent& event) { events.push_back(event); });
        return made;
    }

    template <class Done> void runUntil(Done done) { ASSERT_TRUE(turnFramesUntil(done, MostTurns, StepMs)); }
    void runUntilEvent()
    {
        runUntil([this] { return !events.empty(); });
    }

    void type(const std::string& text)
    {
        InputEvent event;
        event.kind = InputEvent::Kind::Text;
        event.text = text;
        runtime.inject(event);
    }
    void tap(const std::shared_ptr<OverlayItem>& item)
    {
        for (const auto kind : {InputEvent::Kind::PointerDown, InputEvent::Kind::PointerUp}) {
            InputEvent event;
            event.kind = kind;
            event.x = (item->globalX() + item->width() / 2) * Scale;
            event.y = (item->globalY() + item->height() / 2) * Scale;
            runtime.inject(event);
        }
    }
    void shot(const std::string& name)
    {
        runtime.requestRedraw();
        runtime.step(0);
        const auto failure = runtime.saveScreenshot("/tmp/shots/signon/" + name);
        EXPECT_FALSE(failure) << *failure;
    }

    /// Signs in through the panel by touches and keys.
    void signInByPanel(const std::string& name, const std::string& passphrase)
    {
        device->login("basic_info");
        ASSERT_TRUE(device->signInPanel());
        const auto panel = device->signInPanel();
        tap(panel->nameField());
        type(name);
        tap(panel->passphraseField());
        type(passphrase);
        tap(panel->signInButton());
    }

    /// An account made straight on the server: its id and token.
    std::pair<std::string, std::string> account(const std::string& name)
    {
        io::HttpRequest request;
        request.method = "POST";
        request.url = server->url() + "/accounts/sign-in";
        request.body = nlohmann::json{{"name", name}, {"passphrase", Passphrase}}.dump();
        request.contentType = "application/json";
        std::optional<nlohmann::json> reply;
        io::HttpClient::send(
            request, [&reply](const io::HttpResponse& answer) { reply = nlohmann::json::parse(answer.body); },
            [&reply](const io::HttpError&) { reply = nlohmann::json::object(); });
        runUntil([&reply] { return reply.has_value(); });
        return {reply->value("id", ""), reply->value("accessToken", "")};
    }

    std::string everythingOnDisk() const
    {
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "profile"))
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                all += std::string(std::istreambuf_iterator<char>(in), {});
            }
        return all;
    }

    std::shared_ptr<ServerSignOn> device;
    std::vector<SignOnEvent> events;
};

TEST_F(ServerSignOnTest, SignsInByThePanelAndRemembersTheAccountWithTheTokenSealed)
{
    EXPECT_FALSE(device->isSessionOpen());
    device->login("basic_info");
    ASSERT_TRUE(device->signInPanel());
    shot("signon_panel_empty.png");

    const auto panel = device->signInPanel();
    tap(panel->nameField());
    type("Ann");
    tap(panel->passphraseField());
    type(Passphrase);
    EXPECT_EQ(panel->passphraseField()->text(), Passphrase);
    EXPECT_EQ(panel->passphraseField()->shown().find("horse"), std::string::npos);
    shot("signon_panel_typing.png");

    tap(panel->signInButton());
    runUntilEvent();
    EXPECT_EQ(events.front().type, SignOnEventType::LoggedIn);
    EXPECT_FALSE(device->signInPanel());
    const auto token = device->accessToken();
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(everythingOnDisk().find(token), std::string::npos);

    device->dispose();
    io::KeyValueStore::closeAll();
    io::SecureStore::closeAll();
    device = make();
    EXPECT_TRUE(device->isSessionOpen());
    EXPECT_EQ(device->accessToken(), token);
    device->logout();
    device->login("basic_info");
    EXPECT_EQ(device->signInPanel()->nameField()->text(), "Ann");
}

TEST_F(ServerSignOnTest, AWrongPassphraseIsShownOnThePanelUntilThePlayerCancels)
{
    account("Ann");
    signInByPanel("Ann", "not it");
    runUntil([this] { return !device->signInPanel()->error().empty(); });
    EXPECT_EQ(device->signInPanel()->error(), ServerSignOn::WrongPassphrase);
    EXPECT_TRUE(device->signInPanel()->passphraseField()->text().empty());
    shot("signon_panel_wrong.png");
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(device->isSessionOpen());

    tap(device->signInPanel()->cancelButton());
    runUntilEvent();
    EXPECT_EQ(events.front().type, SignOnEventType::LoginCanceled);
    EXPECT_FALSE(device->signInPanel());
    EXPECT_TRUE(overlay->root()->children().empty());
}

TEST_F(ServerSignOnTest, TheProfileAndTheFriendsComeFromTheServer)
{
    const auto [bobId, bobToken] = account("Bob");
    signInByPanel("Ann", Passphrase);
    runUntilEvent();
    events.clear();

    device->requestMe();
    runUntilEvent();
    ASSERT_EQ(events.front().type, SignOnEventType::RawReply);
    EXPECT_EQ(events.front().graphPath, "me");
    ASSERT_TRUE(events.front().friends);
    ASSERT_EQ(events.front().friends->size(), 1U);
    EXPECT_EQ(events.front().friends->front().name, "Ann");
    EXPECT_EQ(events.front().rawData.get("id").toText(), events.front().friends->front().id);
    EXPECT_TRUE(events.front().rawData.get("updated_time").isString());

    events.clear();
    device->requestFriends("installed");
    runUntilEvent();
    ASSERT_TRUE(events.front().friends);
    ASSERT_EQ(events.front().friends->size(), 1U);
    EXPECT_EQ(events.front().friends->front().id, bobId);
    EXPECT_TRUE(events.front().friends->front().installed);

    events.clear();
    device->logout();
    device->requestMe();
    runUntil([this] { return events.size() == 2; });
    EXPECT_EQ(events[0].type, SignOnEventType::LoggedOut);
    EXPECT_EQ(events[1].type, SignOnEventType::RequestFailed);
}

TEST_F(ServerSignOnTest, TheRequestDialogShowsTheFriendsAndSendsOnlyOnSend)
{
    const auto [bobId, bobToken] = account("Bob");
    signInByPanel("Ann", Passphrase);
    runUntilEvent();
    device->requestFriends("installed");
    runUntil([this] { return events.size() == 2; });
    events.clear();

    device->showRequestDialog({.message = "Ann has dealt the cards and is waiting for you.",
        .title = "New game",
        .data = "match=1",
        .to = bobId});
    ASSERT_TRUE(device->requestDialog());
    EXPECT_EQ(device->requestDialog()->lines(), (std::vector<std::string>{"To:", "Bob"}));
    shot("signon_request_dialog.png");

    events.clear();
    device->requestDialog()->onCancel.dispatch();
    runUntilEvent();
    EXPECT_EQ(events.front().type, SignOnEventType::DialogCanceled);

    events.clear();
    device->showRequestDialog({.message = "Play?", .data = "match=2", .to = "FB_" + bobId});
    device->requestDialog()->onSend.dispatch();
    runUntilEvent();
    EXPECT_EQ(events.front().type, SignOnEventType::DialogFinished) << events.front().errorMessage;

    std::optional<nlohmann::json> inbox;
    io::HttpRequest request;
    request.url = server->url() + "/graph/me/apprequests?access_token=" + bobToken;
    io::HttpClient::send(
        request, [&inbox](const io::HttpResponse& reply) { inbox = nlohmann::json::parse(reply.body, nullptr, false); },
        [&inbox](const io::HttpError&) { inbox = nlohmann::json(); });
    runUntil([&inbox] { return inbox.has_value(); });
    ASSERT_TRUE(inbox->contains("data")) << inbox->dump();
    ASSERT_EQ((*inbox)["data"].size(), 1U);
    EXPECT_EQ((*inbox)["data"][0]["data"], "match=2");
}

} // namespace
} // namespace quor::native
