/*
 * Checks which overlay item a pointer hits and who owns a press, without a window. Events go
 * straight to handleInput, and their stopped flag tells whether the overlay kept them from the
 * stage. The owner is settled when the pointer goes down and holds until the release, wherever the
 * pointer moves in between. Hit tests take points, events take pixels.
 */
#include "engine/overlay/Overlay.h"
#include "engine/overlay/OverlayRect.h"

#include <gtest/gtest.h>

using namespace quor;

namespace {
/// An overlay at 2 pixels a point with a button at (10, 10) 40 by 20 and a plain label over it.
struct OverlayInput : testing::Test {
    std::shared_ptr<Overlay> overlay = create<Overlay>();
    std::shared_ptr<OverlayRect> button = create<OverlayRect>(40, 20, 0xFF0000);
    std::shared_ptr<OverlayRect> label = create<OverlayRect>(40, 10, 0x00FF00);
    int taps = 0;

    void SetUp() override
    {
        // Matches the factor of 2 in send, so an event sent for (20, 20) arrives as pixel (40, 40)
        // and is mapped back.
        overlay->setScale(2);
        button->setPosition(10, 10);
        button->setTappable(true);
        button->onTap.add([this] { ++taps; });
        label->setPosition(10, 10);
        overlay->root()->addChild(button);
        // Added after the button, so the label lies on top and covers its upper half, y 10..20. It
        // is not tappable.
        overlay->root()->addChild(label);
    }
    void TearDown() override { overlay->dispose(); }

    /// Sends a pointer event at a point, in pixels; answers whether the overlay stopped it.
    bool send(InputEvent::Kind kind, double xPoints, double yPoints)
    {
        InputEvent event;
        event.kind = kind;
        event.x = xPoints * 2;
        event.y = yPoints * 2;
        overlay->handleInput(event);
        return event.stopped;
    }
};
} // namespace

TEST_F(OverlayInput, HitTestFindsTheTopmostVisibleItemThatTakesTaps)
{
    EXPECT_EQ(overlay->hitTest(15, 15), button) << "an item that takes no taps lets them through";
    EXPECT_EQ(overlay->hitTest(9, 15), nullptr);
    // The button spans x 10..50 with its left edge inside and its right edge outside, so
    // neighbours that touch do not share a point.
    EXPECT_EQ(overlay->hitTest(50, 15), nullptr) << "the right edge is outside";

    auto group = create<OverlayRect>(10, 10, 0);
    group->setPosition(30, 100);
    auto nested = create<OverlayRect>(5, 5, 0);
    // The nested item starts at (30 + 2, 100 + 2) and is 5 wide and high, so (33, 103) lies inside
    // it.
    nested->setPosition(2, 2);
    nested->setTappable(true);
    group->addChild(nested);
    overlay->root()->addChild(group);
    EXPECT_EQ(overlay->hitTest(33, 103), nested) << "children sit relative to their parents";

    auto cover = create<OverlayRect>(100, 100, 0);
    cover->setTappable(true);
    // The last child added is the topmost, so this covers the button until it is hidden.
    overlay->root()->addChild(cover);
    EXPECT_EQ(overlay->hitTest(15, 15), cover);
    cover->setVisible(false);
    EXPECT_EQ(overlay->hitTest(15, 15), button);
    // The nested item's own visible flag is untouched; the hidden parent alone takes it out of the
    // hit test.
    group->setVisible(false);
    EXPECT_EQ(overlay->hitTest(33, 103), nullptr) << "a hidden parent hides its children";
}

TEST_F(OverlayInput, APressOnAButtonIsSwallowedUntilItsReleaseAndTapsOnce)
{
    EXPECT_TRUE(send(InputEvent::Kind::PointerDown, 20, 20));
    // The pointer leaves the button and comes back. Leaving does not cancel the press, so the
    // release over the button still taps.
    EXPECT_TRUE(send(InputEvent::Kind::PointerMove, 200, 200));
    EXPECT_TRUE(send(InputEvent::Kind::PointerMove, 21, 21));
    EXPECT_TRUE(send(InputEvent::Kind::PointerUp, 21, 21));
    EXPECT_EQ(taps, 1);

    EXPECT_TRUE(send(InputEvent::Kind::PointerDown, 20, 20));
    // The release is still swallowed although it is off the button. Otherwise the stage would get
    // a release without its press.
    EXPECT_TRUE(send(InputEvent::Kind::PointerUp, 200, 200));
    EXPECT_EQ(taps, 1) << "a release off the button is no tap";
}

TEST_F(OverlayInput, APressThatBeganOnTheStageStaysWithTheStage)
{
    // The press misses every tappable item, so the later move and release pass through even over
    // the button.
    EXPECT_FALSE(send(InputEvent::Kind::PointerDown, 100, 100));
    EXPECT_FALSE(send(InputEvent::Kind::PointerMove, 20, 20));
    EXPECT_FALSE(send(InputEvent::Kind::PointerUp, 20, 20));
    EXPECT_EQ(taps, 0);
    // A hover belongs to no press, so it is judged by its position alone.
    EXPECT_TRUE(send(InputEvent::Kind::PointerHover, 20, 20));
    EXPECT_FALSE(send(InputEvent::Kind::PointerHover, 100, 100));

    InputEvent key;
    key.kind = InputEvent::Kind::KeyDown;
    key.key = Key::Back;
    overlay->handleInput(key);
    EXPECT_FALSE(key.stopped) << "keys are the stage's";
}

TEST_F(OverlayInput, AButtonMayRemoveItselfFromItsOwnTap)
{
    // This handler runs after the counting one, within the same tap. The fixture's own pointer
    // keeps the button alive once the tree lets go of it.
    button->onTap.add([this] { button->removeFromParent(); });
    send(InputEvent::Kind::PointerDown, 20, 20);
    send(InputEvent::Kind::PointerUp, 20, 20);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(button->parent(), nullptr);
    // With the button gone, only the label is left there, and it lets presses through to the
    // stage.
    EXPECT_FALSE(send(InputEvent::Kind::PointerDown, 20, 20));
    EXPECT_FALSE(send(InputEvent::Kind::PointerUp, 20, 20));
    EXPECT_EQ(taps, 1);
}

TEST_F(OverlayInput, AButtonHiddenWhilePressedGivesNoTap)
{
    send(InputEvent::Kind::PointerDown, 20, 20);
    button->setVisible(false);
    // The press began on the overlay, so its release is still swallowed, but a hidden button must
    // not tap.
    EXPECT_TRUE(send(InputEvent::Kind::PointerUp, 20, 20));
    EXPECT_EQ(taps, 0);
}

TEST(OverlayTree, AnItemCannotBecomeItsOwnAncestorAndDisposingCutsItsChildren)
{
    auto parent = create<OverlayItem>();
    auto child = create<OverlayItem>();
    parent->addChild(child);
    // The parent already holds the child, so this would close a loop. Both this and adding the
    // child to itself are ignored, leaving the tree as it was.
    child->addChild(parent);
    child->addChild(child);
    EXPECT_TRUE(child->children().empty());
    EXPECT_EQ(child->parent(), parent);

    auto other = create<OverlayItem>();
    // Adding to a new parent takes the child out of the old one first, so it is never listed under
    // both.
    other->addChild(child);
    EXPECT_TRUE(parent->children().empty()) << "a child has one parent";
    EXPECT_EQ(child->parent(), other);

    // Disposing works downwards: the child is disposed too and loses its link to the parent.
    other->dispose();
    EXPECT_TRUE(child->isDisposed());
    EXPECT_EQ(child->parent(), nullptr);
}
