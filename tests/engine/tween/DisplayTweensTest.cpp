#include "engine/tween/DisplayTweens.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quor;

namespace {
/// The accessors of a display object, without a display list.
struct Shown : Object {
    double x() const { return _x; }
    void setX(double x) { _x = x; }
    double y() const { return 0; }
    void setY(double) { }
    double alpha() const { return _alpha; }
    // Keeps the alpha between 0 and 1, so a value set outside that range reads back as the nearest
    // limit.
    void setAlpha(double alpha) { _alpha = std::clamp(alpha, 0.0, 1.0); }
    bool visible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }
    // Both axes share one field, so reading either gives the last scale set on any axis.
    double scaleX() const { return _scale; }
    void setScaleX(double scale) { _scale = scale; }
    double scaleY() const { return _scale; }
    void setScaleY(double scale) { _scale = scale; }
    double rotation() const { return 0; }
    void setRotation(double) { }

    double _x = 0;
    double _alpha = 1;
    double _scale = 1;
    bool _visible = true;
};
} // namespace

TEST(DisplayTweens, FadeInShowsTheObjectWhenItStartsAndFadeOutHidesItAtZero)
{
    Juggler juggler;
    auto popup = create<Shown>();
    popup->setAlpha(0);
    popup->setVisible(false);
    // The fade lasts 1 second after a delay of 0.5. The object has to remain hidden until the
    // delay is over.
    fadeIn(juggler, popup, 1.0, 0.5);
    juggler.advance(0.25);
    EXPECT_FALSE(popup->visible()) << "still waiting for its delay";
    // The two steps add up to exactly 0.5, the moment the fade starts and the object is shown.
    juggler.advance(0.25);
    EXPECT_TRUE(popup->visible());
    juggler.advance(1.0);
    EXPECT_DOUBLE_EQ(popup->alpha(), 1.0);

    auto out = fadeOut(juggler, popup, 1.0);
    juggler.advance(0.5);
    EXPECT_TRUE(popup->visible());
    EXPECT_GT(popup->alpha(), 0.0);
    // Jumps to the end after half the time. Finishing early must still hide the object, just as
    // running to the end would.
    out->finish();
    EXPECT_DOUBLE_EQ(popup->alpha(), 0.0);
    EXPECT_FALSE(popup->visible());
}

TEST(DisplayTweens, KillingAnObjectsTweensStopsEveryPropertyOfIt)
{
    Juggler juggler;
    auto card = create<Shown>();
    auto other = create<Shown>();
    animateX(*juggler.tween(card, 1.0, Ease::Linear), card, 100);
    animateScale(*juggler.tween(card, 1.0, Ease::Linear), card, 2);
    // The second object is the control: it shares the juggler and must keep moving when the first
    // one's tweens are removed.
    animateX(*juggler.tween(other, 1.0, Ease::Linear), other, 100);
    juggler.advance(0.5);
    EXPECT_DOUBLE_EQ(card->x(), 50);
    EXPECT_DOUBLE_EQ(card->scaleX(), 1.5);
    // The card has two separate tweens, one for position and one for scale; removal goes by target
    // and takes both.
    juggler.removeTweens(*card);
    EXPECT_FALSE(juggler.containsTweens(*card));
    EXPECT_TRUE(juggler.containsTweens(*other));
    juggler.advance(0.5);
    // Removal leaves the card where it was at half time, neither completed to 100 nor put back to
    // 0.
    EXPECT_DOUBLE_EQ(card->x(), 50);
    EXPECT_DOUBLE_EQ(other->x(), 100);
}
