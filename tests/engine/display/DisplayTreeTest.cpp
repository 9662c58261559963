/*
 * Checks the display tree without drawing: how transforms nest, how sizes turn into scales, how
 * children are ordered and moved between parents, and what disposal cuts. Objects are built with
 * create, linked with addChild and then asked for points, bounds, hits or indices. Points pass
 * from an object through its parents to the root, and globalToLocal goes back the same way.
 */
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

#include <gtest/gtest.h>

#include <numbers>

namespace quor::display {
namespace {

// Allows for rounding, since the cosine of pi / 2 is not exactly 0 in floating point.
void expectNear(const Point& actual, const Point& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(DisplayTree, TransformsComposePivotScaleRotationAndPosition)
{
    auto outer = create<Sprite>();
    outer->setPosition(100, 50);
    outer->setScale(2);
    auto inner = create<Quad>(10, 20);
    inner->setPivotX(5);
    inner->setPivotY(10);
    inner->setRotation(std::numbers::pi / 2);
    inner->setPosition(10, 0);
    outer->addChild(inner);

    // The pivot lands on the position (10, 0), which the outer sprite turns into 10 * 2 + 100 and
    // 0 * 2 + 50.
    expectNear(inner->localToGlobal({5, 10}), {120, 50});
    // Five points right of the pivot become five points down after the quarter turn: (10, 5) in
    // the outer sprite, so (120, 60).
    expectNear(inner->localToGlobal({10, 10}), {120, 60});
    expectNear(inner->globalToLocal({120, 60}), {10, 10});
    const Rectangle bounds = inner->getBounds(outer.get());
    EXPECT_NEAR(bounds.x, 0, 1e-9);
    EXPECT_NEAR(bounds.width, 20, 1e-9);
    EXPECT_NEAR(bounds.height, 10, 1e-9);
    // Bounds in the outer sprite's own space are 20 wide, while its width includes its scale of 2.
    EXPECT_NEAR(outer->width(), 40, 1e-9);
    // Hit points are local to the outer sprite, where the turned quad spans y from -5 to 5.
    EXPECT_EQ(outer->hitTest({10, -2}), inner);
    EXPECT_FALSE(outer->hitTest({10, -6}));
}

TEST(DisplayTree, GivingTheSameSizeAgainKeepsIt)
{
    auto parent = create<Sprite>();
    auto quad = create<Quad>(10, 20);
    parent->addChild(quad);
    // The second round would go wrong if the new scale were worked out from the already scaled
    // size: 30 on a 10 wide quad must stay a scale of 3.
    for (int round = 0; round < 2; ++round) {
        quad->setWidth(30);
        quad->setHeight(40);
        const Rectangle bounds = quad->getBounds(parent.get());
        EXPECT_DOUBLE_EQ(bounds.width, 30) << "round " << round;
        EXPECT_DOUBLE_EQ(bounds.height, 40) << "round " << round;
        expectNear(quad->localToGlobal({10, 20}), {30, 40});
    }
}

TEST(DisplayTree, ChildrenMoveSortAndRefuseCycles)
{
    auto parent = create<Sprite>();
    auto a = create<Quad>(1, 1);
    auto b = create<Quad>(1, 1);
    auto c = create<Quad>(1, 1);
    a->setName("a");
    b->setName("b");
    c->setName("c");
    parent->addChild(a);
    parent->addChild(b);
    parent->addChildAt(c, 0);
    EXPECT_EQ(parent->getChildByName("c"), parent->getChildAt(0));
    EXPECT_EQ(parent->getChildIndex(a.get()), 1);

    // Equal keys keep their order.
    a->setY(1);
    b->setY(0);
    c->setY(1);
    // The order before is c, a, b. b has the lowest key, and c stays ahead of a because both have
    // y 1.
    parent->sortChildren([](const DisplayObject& l, const DisplayObject& r) { return l.y() < r.y(); });
    EXPECT_EQ(parent->getChildAt(0), b);
    EXPECT_EQ(parent->getChildAt(1), c);
    EXPECT_EQ(parent->getChildAt(2), a);

    auto child = create<Sprite>();
    parent->addChild(child);
    // Adding an ancestor or the object itself is refused, as it would close a loop in the tree.
    EXPECT_FALSE(child->addChild(parent));
    EXPECT_FALSE(parent->addChild(parent));

    auto other = create<Sprite>();
    // Adding a child that has a parent moves it, so the old parent no longer finds it.
    other->addChild(a);
    EXPECT_EQ(a->parent(), other);
    EXPECT_EQ(parent->getChildIndex(a.get()), -1);
    EXPECT_FALSE(parent->getChildAt(17));
}

TEST(DisplayTree, DisposingAContainerDisposesItsChildrenAndCutsTheirListeners)
{
    auto parent = create<Sprite>();
    auto child = create<Quad>(1, 1);
    parent->addChild(child);
    int heard = 0;
    child->addEventListener("ping", [&heard](Event&) { ++heard; });
    int removed = 0;
    parent->addEventListener(Event::Removed, [&removed](Event&) { ++removed; });
    parent->dispose();
    // Dispatching on a disposed object is allowed, but its listeners are gone.
    child->dispatchEventWith("ping");
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(child->isDisposed());
    EXPECT_FALSE(child->parent());
    // Disposal does not tell the parent's own listener that it was removed.
    EXPECT_EQ(removed, 0);
}

} // namespace
} // namespace quor::display
