/*
 * Runs a whole engine host over an offscreen SDL window and looks at it from outside, through
 * injected input, drawn pixels, frame counters and the state of its controls. HostScene opens the
 * host, whose root factory calls buildRoot(), and takes one turn before a test starts. Its tests
 * then inject input in window pixels, move on with step() and read colours with colourAt(), which
 * works in stage points. The EngineHostOpen tests make a host of their own, as they need open() to
 * fail. The environment, the clock and the main juggler are shared by the whole process, so a
 * change to them can reach later tests.
 */
#include "engine/host/EngineHost.h"

#include "engine/controls/Button.h"
#include "engine/controls/TextInput.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/io/HttpClient.h"
#include "engine/overlay/Overlay.h"
#include "engine/overlay/OverlayRect.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Timer.h"
#include "engine/text/TestFont.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

using namespace quor;

namespace {

// Milliseconds of one turn, about 16.67, so 15 turns make a quarter of a second.
constexpr double Frame = 1000.0 / 60;
/// Two pixels a point, so that a touch handed over in points would miss.
constexpr int Width = 640;
constexpr int Height = 1136;
constexpr std::uint32_t Felt = 0x0F4A36;
constexpr std::uint32_t Red = 0xD0323C;
constexpr display::Rectangle ButtonBox{40, 100, 120, 48};
constexpr display::Rectangle FieldBox{40, 200, 200, 40};
constexpr double TokenSide = 20;

/// A host over an offscreen window, with a button, a text field and a token on its stage, driven
/// turn by turn on a manual clock.
struct HostScene : testing::Test {
    std::shared_ptr<EngineHost> host;
    std::shared_ptr<Button> button;
    std::shared_ptr<TextInput> field;
    std::shared_ptr<display::Quad> token;
    int triggered = 0;
    int renders = 0;

    void SetUp() override
    {
        // SDL reads this when its video part starts, so it has to be set before open().
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Clock::setManual(true);
        EngineHostOptions options;
        options.runtime.offscreen = true;
        options.runtime.widthPixels = Width;
        options.runtime.heightPixels = Height;
        options.audio = HostAudio::None;
        options.stageColour = Felt;
        options.rootFactory = [this] { return buildRoot(); };
        host = create<EngineHost>();
        auto failure = host->open(options);
        // The text after << is evaluated only when the assertion fails, so *failure is read only
        // when it holds a value.
        ASSERT_FALSE(failure) << *failure;
        host->runtime().onRender.add([this] { ++renders; });
        step();
    }

    void TearDown() override
    {
        if (host) {
            // This listener holds the fixture's address, so it goes before the host is disposed.
            host->runtime().onRender.removeAll();
            host->dispose();
        }
        Graveyard::release();
        Clock::setManual(false);
    }

    // Runs inside host->open(), so button, field and token are null until then. The token gets no
    // position and stays at (0, 0), where the tests look for it.
    std::shared_ptr<display::DisplayObject> buildRoot()
    {
        auto root = create<display::Sprite>();
        button = create<Button>();
        button->setDefaultSkin(create<display::Quad>(ButtonBox.width, ButtonBox.height, 0x2FA04C));
        button->setPosition(ButtonBox.x, ButtonBox.y);
        button->onTriggered.add([this] { ++triggered; });
        root->addChild(button);
        field = create<TextInput>();
        field->setFont(fixtures::monospacedFont());
        field->setBackgroundSkin(create<display::Quad>(FieldBox.width, FieldBox.height, 0xFFF6E0));
        field->setPosition(FieldBox.x, FieldBox.y);
        root->addChild(field);
        token = create<display::Quad>(TokenSide, TokenSide, Red);
        root->addChild(token);
        return root;
    }

    void step(int turns = 1)
    {
        for (int i = 0; i < turns; ++i) {
            host->step(Frame);
        }
    }

    /// A press and a release at a point of the stage, handed in as the window's pixels.
    void tap(double x, double y)
    {
        // Asked for on each tap, because a resize changes it.
        const double scale = host->pixelsPerPoint();
        inject(InputEvent::Kind::PointerDown, x * scale, y * scale);
        step();
        inject(InputEvent::Kind::PointerUp, x * scale, y * scale);
        step();
    }

    void inject(InputEvent::Kind kind, double x, double y)
    {
        InputEvent event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        host->runtime().inject(event);
    }

    /// 0xRRGGBB of the last frame drawn, at a point of the stage.
    std::uint32_t colourAt(double x, double y)
    {
        // readPixels() fills in both sizes. Rows run from the top with four bytes a pixel: point
        // (10, 10) at scale 2 is pixel (20, 20), and with rows of 640 that is byte (20 * 640 + 20)
        // * 4 = 51280.
        int width = 0;
        int height = 0;
        const auto pixels = host->runtime().readPixels(width, height);
        const double scale = host->pixelsPerPoint();
        const auto px = static_cast<std::size_t>(x * scale);
        const auto py = static_cast<std::size_t>(y * scale);
        const auto at = (py * static_cast<std::size_t>(width) + px) * 4;
        if (at + 3 >= pixels.size()) {
            return 0xFFFFFFFF;
        }
        return (std::uint32_t{pixels[at]} << 16) | (std::uint32_t{pixels[at + 1]} << 8) | pixels[at + 2];
    }
};

} // namespace

TEST_F(HostScene, TheRootIsBuiltOnAStageOfDesignPointsFittedToTheWindow)
{
    ASSERT_TRUE(host->engine()->root());
    EXPECT_TRUE(button->onStage());
    EXPECT_DOUBLE_EQ(host->stage()->stageWidth(), 320);
    EXPECT_DOUBLE_EQ(host->stage()->stageHeight(), 568);
    EXPECT_DOUBLE_EQ(host->pixelsPerPoint(), 2);
    EXPECT_EQ(colourAt(ButtonBox.x + 2, ButtonBox.y + 2), 0x2FA04Cu);
    EXPECT_EQ(colourAt(300, 500), Felt);
}

TEST_F(HostScene, ATweenOfTheMainJugglerMovesAnObjectAcrossDrawnFrames)
{
    auto tween = Juggler::main().tween(token, 0.5, Ease::Linear);
    animateX(*tween, token, 200);
    const auto before = host->framesDrawn();
    step(15);
    // From 0 to 200 in 30 turns is about 6.7 points a turn, so a tolerance of 8 allows for a
    // little over one turn.
    EXPECT_NEAR(token->x(), 100, 8) << "half way after half the time";
    EXPECT_GE(host->framesDrawn() - before, 14u) << "every frame of the move is drawn";
    // Makes 35 turns in all, about 583 ms, past the 500 ms of the tween, so the token rests on the
    // exact end value.
    step(20);
    EXPECT_DOUBLE_EQ(token->x(), 200);
    EXPECT_EQ(colourAt(200 + TokenSide / 2, TokenSide / 2), Red);
    EXPECT_EQ(colourAt(TokenSide / 2, TokenSide / 2), Felt) << "and is gone from where it started";
}

TEST_F(HostScene, AnInjectedPressAndReleaseTriggersAButtonUnlessTheOverlayTakesIt)
{
    const double x = ButtonBox.x + ButtonBox.width / 2;
    const double y = ButtonBox.y + ButtonBox.height / 2;
    tap(x, y);
    EXPECT_EQ(triggered, 1);
    tap(x, y + 200);
    EXPECT_EQ(triggered, 1) << "a tap elsewhere misses it";

    // The overlay's scale fits the design in the window: two pixels a point here too.
    auto cover = create<OverlayRect>(ButtonBox.width, ButtonBox.height, 0x000000);
    // Lies exactly over the button, so the same tap now falls on both and only the order of input
    // decides.
    cover->setPosition(ButtonBox.x, ButtonBox.y);
    cover->setTappable(true);
    int coverTaps = 0;
    cover->onTap.add([&] { ++coverTaps; });
    host->overlay()->root()->addChild(cover);
    tap(x, y);
    EXPECT_EQ(coverTaps, 1);
    EXPECT_EQ(triggered, 1) << "the overlay above the stage sees input first";
}

TEST_F(HostScene, TypedTextAndKeysReachTheFocusedField)
{
    InputEvent text;
    text.kind = InputEvent::Kind::Text;
    // Nothing has the focus yet, so this text must be dropped, not kept to turn up once the field
    // is focused.
    text.text = "lost";
    host->runtime().inject(text);
    EXPECT_EQ(field->text(), "");

    tap(FieldBox.x + 10, FieldBox.y + FieldBox.height / 2);
    ASSERT_TRUE(field->hasFocus());
    text.text = "Hello";
    host->runtime().inject(text);
    InputEvent backspace;
    backspace.kind = InputEvent::Kind::KeyDown;
    backspace.key = Key::Backspace;
    host->runtime().inject(backspace);
    // Both events have to be handled in the order they were injected: Backspace first would leave
    // Hello.
    step();
    EXPECT_EQ(field->text(), "Hell");
}

TEST_F(HostScene, AfterAResizeTheStageKeepsSquarePointsAndATapStillLandsOnTheButton)
{
    constexpr int NewWidth = 480;
    constexpr int NewHeight = 960;
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), NewWidth, NewHeight);
    step();
    ASSERT_EQ(host->runtime().pixelWidth(), NewWidth) << "the window did not take its new size";
    // The width of 320 points is kept and gives 480 / 320 = 1.5 pixels a point; the height follows
    // as 960 / 1.5 = 640.
    EXPECT_DOUBLE_EQ(host->stage()->stageWidth(), 320);
    EXPECT_DOUBLE_EQ(host->stage()->stageHeight(), 640);
    EXPECT_DOUBLE_EQ(host->pixelsPerPoint(), 1.5);

    const double x = ButtonBox.x + ButtonBox.width / 2;
    const double y = ButtonBox.y + ButtonBox.height / 2;
    // Where the button's centre was in pixels before the resize lies below it now.
    const double oldScale = 2;
    // y is (100 + 48 - 4) * 2 = 288 pixels, now point 192, between the button's end at 148 and the
    // field's start at 200. x still falls within the button's width, so only the height makes it
    // miss.
    inject(InputEvent::Kind::PointerDown, x * oldScale, (ButtonBox.y + ButtonBox.height - 4) * oldScale);
    inject(InputEvent::Kind::PointerUp, x * oldScale, (ButtonBox.y + ButtonBox.height - 4) * oldScale);
    EXPECT_EQ(triggered, 0);
    tap(x, y);
    EXPECT_EQ(triggered, 1);
}

TEST_F(HostScene, AFrameInWhichNothingChangedIsNotDrawn)
{
    step(3);
    const auto drawn = host->framesDrawn();
    const int rendered = renders;
    step(30);
    EXPECT_EQ(host->framesDrawn(), drawn);
    EXPECT_EQ(renders, rendered) << "the runtime draws nothing either";

    token->setColour(0x2A9467);
    step(5);
    // Five turns, but one change gives one frame.
    EXPECT_EQ(host->framesDrawn(), drawn + 1);
    EXPECT_EQ(colourAt(TokenSide / 2, TokenSide / 2), 0x2A9467u);

    bool called = false;
    // A delay of 0.25 s is 15 turns, so 20 are enough.
    Juggler::main().delayCall([&] { called = true; }, 0.25);
    step(20);
    EXPECT_TRUE(called) << "a delayed call fires on time with nothing to draw";
    EXPECT_EQ(host->framesDrawn(), drawn + 1);
}

TEST_F(HostScene, EachTurnPumpsHttpSoThatARequestEndsWithoutFurtherHelp)
{
    bool failed = false;
    io::HttpRequest request;
    request.url = "not a url";
    auto call = io::HttpClient::send(
        request, [](const io::HttpResponse&) {}, [&](const io::HttpError&) { failed = true; });
    // The test pumps nothing by hand; two turns have to be enough for the failure to reach its
    // callback.
    step(2);
    EXPECT_TRUE(failed);
}

TEST_F(HostScene, GoingToTheBackgroundStopsDrawingAndComingBackDrawsAgain)
{
    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&minimised);
    step();
    const auto drawn = host->framesDrawn();
    // Changed while in the background: no frame until the window is back, then a single one that
    // shows the new colour.
    token->setColour(0x2A9467);
    step(3);
    EXPECT_EQ(host->framesDrawn(), drawn);

    SDL_Event restored = minimised;
    restored.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&restored);
    step();
    EXPECT_EQ(host->framesDrawn(), drawn + 1);
    EXPECT_EQ(colourAt(TokenSide / 2, TokenSide / 2), 0x2A9467u);
}

TEST(EngineHostOpen, WithoutADisplayOpenGivesTheReasonAndLeavesNothingOpen)
{
    const char* display = std::getenv("DISPLAY");
    // Copied because the pointer from getenv() may no longer be valid once the variable is unset.
    const std::string saved = display ? display : "";
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    auto host = create<EngineHost>();
    bool built = false;
    EngineHostOptions options;
    options.audio = HostAudio::None;
    options.rootFactory = [&] {
        built = true;
        return create<display::Sprite>();
    };
    const auto failure = host->open(options);
    // Comes before the assertions, since a failing ASSERT_TRUE returns at once and would leave
    // DISPLAY unset for later tests.
    if (!saved.empty()) {
        setenv("DISPLAY", saved.c_str(), 1);
    }
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("no display"), std::string::npos) << *failure;
    EXPECT_FALSE(host->isOpen());
    EXPECT_FALSE(built);
    // A host that did not open must still bear a step and a dispose.
    host->step(Frame);
    host->dispose();
}

TEST_F(HostScene, ALostContextIsMadeAnewAndTheStageAndOverlayDrawAgain)
{
    auto title = create<OverlayRect>(40, 20, 0xFFF6E0);
    title->setPosition(260, 540);
    host->overlay()->root()->addChild(title);
    step();
    host->runtime().simulateContextLoss();
    // One turn has to renew the context and redraw both the stage and the overlay. Point (280,
    // 550) is the middle of the overlay's rectangle.
    step();
    EXPECT_EQ(colourAt(ButtonBox.x + 2, ButtonBox.y + 2), 0x2FA04Cu);
    EXPECT_EQ(colourAt(280, 550), 0xFFF6E0u);
}

TEST_F(HostScene, RunningOnTheRealClockKeepsTurningWhileTheJugglerWaitsAndRestsWhenIdle)
{
    Clock::setManual(false);
    int turns = 0;
    host->runtime().onFrame.add(*host, [&](double) { ++turns; });
    constexpr double DelaySeconds = 0.2;
    constexpr double IdleMs = 600;
    int turnsWhileWaiting = 0;
    // Started only by the delayed call, so that the idle stretch begins when that call no longer
    // keeps the juggler waiting. Its end also ends run(), through quit().
    auto quitLater = create<Timer>(IdleMs, 1);
    quitLater->onTimer.add([&] { host->quit(); });
    Juggler::main().delayCall(
        [&] {
            turnsWhileWaiting = turns;
            quitLater->start();
        },
        DelaySeconds);
    host->run();
    EXPECT_GE(turnsWhileWaiting, 6) << "about 12 turns of a 60th of a second, not a rest of a quarter second";
    // Turning without a rest for 600 ms would make about 36 turns, so at most 8 shows that the
    // loop rests.
    EXPECT_LE(turns - turnsWhileWaiting, 8) << "an idle loop rests between timers and events";
}

TEST(EngineHostOpen, ARootFactoryThatThrowsIsReportedAndTheHostOpensAgainAfterwards)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto host = create<EngineHost>();
    EngineHostOptions options;
    options.runtime.offscreen = true;
    options.audio = HostAudio::None;
    options.rootFactory = []() -> std::shared_ptr<display::DisplayObject> { throw std::runtime_error("no pictures"); };
    const auto failure = host->open(options);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("no pictures"), std::string::npos) << *failure;
    EXPECT_FALSE(host->isOpen());
    // A failed open() has to close the runtime as well, so that the second open() below starts
    // afresh.
    EXPECT_FALSE(host->runtime().isOpen());

    options.rootFactory = [] { return create<display::Sprite>(); };
    const auto reopened = host->open(options);
    EXPECT_FALSE(reopened) << *reopened;
    EXPECT_TRUE(host->engine()->root());
    host->dispose();
    EXPECT_FALSE(host->runtime().isOpen());
}
