/*
 * Drags, throws and wheels a ScrollContainer and checks where its content goes. The list is 200
 * high over 1000 of content, so its vertical position runs from 0 to 800 and grows as the finger
 * moves up. A finger lifted straight after a move throws the content, while one that first rests
 * for some frames lets go without speed. Tests then call settle() to run the motion to its end and
 * compare the resting position.
 */
#include "engine/controls/ScrollContainer.h"
#include "engine/display/Quad.h"

#include "Scene.h"

using namespace quor;

namespace {

/// A list 320 by 200 over content 1000 high (and, when asked, 960 wide).
struct ScrollScene : fixtures::Scene {
    std::shared_ptr<ScrollContainer> list;
    int scrolls = 0;
    int completions = 0;

    void SetUp() override
    {
        fixtures::Scene::SetUp();
        if (!engine) {
            return;
        }
        list = create<ScrollContainer>();
        list->setSize(320, 200);
        list->addContent(create<display::Quad>(320, 1000));
        list->onScroll.add([this] { ++scrolls; });
        list->onScrollComplete.add([this] { ++completions; });
        stage().addChild(list);
        frame();
    }

    /// A finger moving by dy each frame, lifted at once after the last move.
    void drag(double x, double y, double dx, double dy, int steps)
    {
        down(x, y);
        // A frame passes before each move, which gives the finger a steady speed of dy per frame.
        // None passes after the last move, so the finger is still moving when it lifts and the
        // list sees a throw.
        for (int i = 1; i <= steps; ++i) {
            frame();
            move(x + dx * i, y + dy * i);
        }
        up(x + dx * steps, y + dy * steps);
    }

    double settle(int maxFrames = 600)
    {
        // Stops after maxFrames, ten seconds by default, so motion that never ends cannot hang the
        // test.
        for (int i = 0; i < maxFrames && list->isScrolling(); ++i) {
            frame();
        }
        return list->verticalScrollPosition();
    }
};

} // namespace

TEST_F(ScrollScene, AThrowCarriesOnAndSlowsDownToRest)
{
    EXPECT_DOUBLE_EQ(list->maxVerticalScrollPosition(), 800);
    EXPECT_EQ(list->clipRect(), (display::Rectangle{0, 0, 320, 200}));
    drag(160, 150, 0, -10, 5);
    const double released = list->verticalScrollPosition();
    // The finger travels 50 in steps of 10. The margin accepts a release from 49.5 to 70.5, less
    // MinimumDragDistance.
    EXPECT_NEAR(released, 50 - Scroller::MinimumDragDistance + 10, 10.5);
    ASSERT_TRUE(list->isScrolling());

    std::vector<double> steps;
    double last = released;
    for (int i = 0; i < 30; ++i) {
        frame();
        // Records the distance covered in each frame, so a shrinking value means the throw is
        // slowing down.
        steps.push_back(list->verticalScrollPosition() - last);
        last = list->verticalScrollPosition();
    }
    EXPECT_GT(steps.front(), 0);
    EXPECT_LT(steps.back(), steps.front()) << "it decelerates";
    const double rest = settle();
    EXPECT_FALSE(list->isScrolling());
    // Resting short of the maximum shows that the throw ended by slowing down and not by running
    // into the edge.
    EXPECT_GT(rest, released + 100);
    EXPECT_LT(rest, list->maxVerticalScrollPosition());
    EXPECT_EQ(completions, 1);
    EXPECT_GT(scrolls, 30);
}

TEST_F(ScrollScene, AFingerThatRestsBeforeLiftingThrowsNothing)
{
    down(160, 150);
    frame();
    move(160, 100);
    // Twelve frames are 200 ms without movement, enough for the speed of the last move to be
    // forgotten.
    frames(12);
    up(160, 100);
    EXPECT_FALSE(list->isScrolling());
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 50);
}

TEST_F(ScrollScene, ElasticEdgesFollowTheFingerAndBounceBack)
{
    down(160, 50);
    frame();
    move(160, 140);
    // Pulling down by 90 at the top goes past the edge, where the content follows by only the
    // ElasticResistance share of the finger's way.
    EXPECT_NEAR(list->verticalScrollPosition(), -90 * ScrollAxis::ElasticResistance, 1e-9);
    frames(12);
    up(160, 140);
    ASSERT_TRUE(list->isScrolling());
    // Checked partway to show that the content glides back over several frames instead of jumping
    // to 0.
    frames(10);
    const double midway = list->verticalScrollPosition();
    EXPECT_LT(midway, 0);
    EXPECT_GT(midway, -90 * ScrollAxis::ElasticResistance);
    settle();
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);

    // Starts 10 short of the end, so a throw of 15 per frame is sure to pass it.
    list->setVerticalScrollPosition(790);
    drag(160, 150, 0, -15, 4);
    double furthest = 0;
    // Runs its own loop in place of settle(), because the furthest point is reached on the way and
    // is gone once the list rests.
    for (int i = 0; i < 600 && list->isScrolling(); ++i) {
        frame();
        furthest = std::max(furthest, list->verticalScrollPosition());
    }
    EXPECT_GT(furthest, 800) << "a throw runs past the end";
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 800) << "and comes back to it";
}

TEST_F(ScrollScene, WithoutElasticEdgesTheContentStopsAtItsEnds)
{
    list->setElasticEdges(false);
    down(160, 50);
    frame();
    move(160, 140);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);
    up(160, 140);
    list->setVerticalScrollPosition(790);
    drag(160, 150, 0, -15, 4);
    settle();
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 800);
}

TEST_F(ScrollScene, PoliciesAndSnappingDecideWhereAThrowEnds)
{
    list->setVerticalScrollPolicy(ScrollPolicy::Off);
    list->setHorizontalScrollPolicy(ScrollPolicy::On);
    // One page is as wide as the list, and the content of 960 makes three of them, at 0, 320 and
    // 640.
    list->setHorizontalSnapInterval(320);
    list->addContent(create<display::Quad>(960, 10));
    frame();
    EXPECT_DOUBLE_EQ(list->maxHorizontalScrollPosition(), 640);

    // Each case starts on the page where the last one ended. From 0, a slow 100 is nearer to 0 and
    // a slow 200 nearer to 320. The throw then lets go at 380, closest to 320, yet turns to 640;
    // the last lets go at 620, closest to 640, yet turns back to 320.
    struct Case {
        double distance;
        bool rest;
        double page;
    };
    // A slow drag goes to the nearest page; a throw turns at least one page its way.
    const Case cases[] = {{-100, true, 0}, {-200, true, 320}, {-60, false, 640}, {20, false, 320}};
    for (const auto& c : cases) {
        down(160, 100);
        frame();
        // The finger also moves down by 60 in all, which must leave the vertical position alone
        // while its policy is Off.
        move(160 + c.distance / 2, 130);
        frame();
        move(160 + c.distance, 160);
        if (c.rest) {
            frames(12);
        }
        up(160 + c.distance, 160);
        settle();
        EXPECT_DOUBLE_EQ(list->horizontalScrollPosition(), c.page) << c.distance;
        EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);
    }
}

TEST_F(ScrollScene, TheWheelAndAnimatedScrollsMoveTheContent)
{
    InputEvent wheel;
    wheel.kind = InputEvent::Kind::Wheel;
    // Raw input events carry stage points multiplied by touchScale(), unlike the fixture's touch
    // helpers, which take plain stage points.
    wheel.x = 160 * stage().touchScale();
    wheel.y = 100 * stage().touchScale();
    wheel.wheelY = -2;
    input(wheel);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 2 * Scroller::WheelStep);
    wheel.y = 400 * stage().touchScale();
    input(wheel);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 2 * Scroller::WheelStep) << "the wheel was not over the list";

    // Half a second is 30 frames: 15 of them stop partway, and 20 more run past the end of the
    // animation.
    list->scrollToPosition(0, 600, 0.5);
    frames(15);
    const double halfway = list->verticalScrollPosition();
    EXPECT_GT(halfway, 80);
    EXPECT_LT(halfway, 600);
    frames(20);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 600);
    EXPECT_DOUBLE_EQ(list->viewPort()->y(), -600);
    // Without a duration the scroll is immediate, and 5000 is cut to the maximum of 800.
    list->scrollToPosition(0, 5000);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 800);

    // Lowering the maximum below the current position pulls the content back at once.
    list->setMaxVerticalScrollPosition(300);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 300);
    list->setClipContent(false);
    frame();
    EXPECT_FALSE(list->clipRect().has_value());
}

TEST_F(ScrollScene, AListCanBeHeldPulledDownFromItsOwnScrollHandler)
{
    constexpr double Held = -30;
    bool holding = true;
    list->onScroll.add([&] {
        // The handler sets the position from inside its own signal. The strict comparison keeps
        // that from repeating: at exactly -30 it does nothing more.
        if (holding && list->verticalScrollPosition() > Held && list->verticalScrollPosition() < 0) {
            list->setVerticalScrollPosition(Held);
        }
    });
    down(160, 50);
    frame();
    move(160, 200);
    frames(12);
    up(160, 200);
    settle();
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), Held);
    // With the hold released, the animated scroll can pass through the range between -30 and 0 and
    // reach the top.
    holding = false;
    list->scrollToPosition(0, 0, 0.5);
    settle();
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);
}
