/*
 * Checks the life cycle that Control gives its subclasses: a single initialize(), draws gathered
 * into frames, the choice between explicit, minimum and measured sizes, and disposal from inside
 * draw(). Small subclasses override the hooks and record what reaches them. Tests invalidate or
 * resize a control, run frames and compare those records.
 */
#include "engine/controls/Control.h"
#include "engine/display/Quad.h"

#include "Scene.h"

using namespace quor;

namespace {

/// A control that counts what happens to it and measures to a fixed content size.
class Probe : public Control {
public:
    int initialized = 0;
    // Holds one entry per draw() with the flags valid during it, so its size counts the draws and
    // each entry tells what they were for.
    std::vector<std::uint32_t> drawn;
    double contentWidth = 30;
    double contentHeight = 20;

protected:
    void initialize() override { ++initialized; }
    void draw() override
    {
        drawn.push_back(drawingFlags());
        // Reports the size the content wants; it counts only where no explicit size is set.
        setMeasuredSize(contentWidth, contentHeight);
    }
};

using ControlScene = fixtures::Scene;

} // namespace

TEST_F(ControlScene, InitialisesOnceOnFirstArrivalAndDrawsOncePerFrame)
{
    auto probe = create<Probe>();
    // Invalidating off the stage causes no draw, even when a frame passes.
    probe->invalidate(Invalidation::Data);
    frame();
    EXPECT_EQ(probe->initialized, 0);
    EXPECT_TRUE(probe->drawn.empty());

    stage().addChild(probe);
    EXPECT_EQ(probe->initialized, 1);
    EXPECT_TRUE(probe->drawn.empty()) << "drawing waits for the frame";
    frame();
    ASSERT_EQ(probe->drawn.size(), 1u);
    // The first draw sees everything as invalid, although Data alone was asked for.
    EXPECT_EQ(probe->drawn[0], Invalidation::All);

    // Three calls with two distinct flags end in one draw that carries both flags.
    probe->invalidate(Invalidation::Data);
    probe->invalidate(Invalidation::Selected);
    probe->invalidate(Invalidation::Data);
    frame();
    ASSERT_EQ(probe->drawn.size(), 2u);
    EXPECT_EQ(probe->drawn[1], Invalidation::Data | Invalidation::Selected);
    frames(3);
    EXPECT_EQ(probe->drawn.size(), 2u) << "nothing invalid, nothing drawn";

    probe->removeFromParent();
    probe->invalidate(Invalidation::Size);
    stage().addChild(probe);
    frame();
    EXPECT_EQ(probe->initialized, 1);
    EXPECT_EQ(probe->drawn.size(), 3u);
}

TEST_F(ControlScene, AControlThatLaysOutItsChildrenIsDrawnInOneFrameAndThenRests)
{
    class Mover : public Control {
    protected:
        void draw() override
        {
            if (numChildren() == 0) {
                addChild(create<display::Quad>(10, 10, 0xff0000u));
            }
            // Moving a child during draw() changes the display again. That must be part of the
            // same frame: if it asked for another one, the engine would never come to rest.
            getChildAt(0)->setX(getChildAt(0)->x() + 1);
        }
    };
    auto mover = create<Mover>();
    stage().addChild(mover);
    frames(2);
    const auto drawn = engine->framesDrawn();
    frames(3);
    EXPECT_EQ(engine->framesDrawn(), drawn) << "a screen at rest draws nothing";

    mover->invalidate(Invalidation::Data);
    frames(3);
    EXPECT_EQ(engine->framesDrawn(), drawn + 1) << "one change, one frame";
}

TEST_F(ControlScene, ExplicitSizeWinsOverMeasuredAndMinimumsHoldTheRest)
{
    auto probe = create<Probe>();
    stage().addChild(probe);
    frame();
    EXPECT_DOUBLE_EQ(probe->width(), 30);
    EXPECT_DOUBLE_EQ(probe->height(), 20);

    // The minimum of 50 lifts the measured width of 30, while the explicit height of 12 wins over
    // the measured 20.
    probe->setMinWidth(50);
    probe->setHeight(12);
    frame();
    EXPECT_DOUBLE_EQ(probe->width(), 50);
    EXPECT_DOUBLE_EQ(probe->height(), 12);

    // width() includes the scale, so 50 reads as 100. Setting 40 divides it out again to an actual
    // width of 20, which stands although it is below the minimum of 50.
    probe->setScale(2);
    EXPECT_DOUBLE_EQ(probe->width(), 100);
    probe->setWidth(40);
    EXPECT_DOUBLE_EQ(probe->actualWidth(), 20);

    // Measuring takes over again, and validate() does it at once without a frame: height 70 from
    // the content, width 30 raised to 50.
    probe->clearExplicitSize();
    probe->contentHeight = 70;
    probe->invalidate(Invalidation::Data);
    probe->validate();
    EXPECT_DOUBLE_EQ(probe->actualHeight(), 70);
    EXPECT_DOUBLE_EQ(probe->actualWidth(), 50);
}

TEST_F(ControlScene, AControlDisposedInsideItsOwnDrawStopsCleanly)
{
    class SelfDisposing : public Control {
    public:
        int draws = 0;

    protected:
        void draw() override
        {
            ++draws;
            // Asks for another draw just before disposal; that request must die with the control,
            // so draws stays at 1.
            invalidate();
            dispose();
        }
    };
    auto control = create<SelfDisposing>();
    stage().addChild(control);
    frames(2);
    EXPECT_EQ(control->draws, 1);
    EXPECT_TRUE(control->isDisposed());
    EXPECT_EQ(stage().numChildren(), 0);
}
