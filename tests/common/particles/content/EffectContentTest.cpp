#include "EffectStrip.h"
#include "ShippedEffects.h"

#include "common/assets/catalogue/VFXs.h"
#include "common/particles/FastEmitter.h"
#include "common/particles/Vfx.h"
#include "common/particles/VfxDisplay.h"
#include "common/ui/QuorVFX.h"
#include "engine/display/Redraw.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace quor::common {
namespace {

enum class Plays { Once, Loops };

/// How each effect's use wants it to play: the busy indicator, glows and gem modes run for as long
/// as their owner shows them; bursts for a reward or a press end by themselves.
const std::map<std::string_view, Plays>& playsFor()
{
    static const std::map<std::string_view, Plays> plays{{"ach_pop_begin", Plays::Loops},
        {"ach_pop_reward", Plays::Once}, {"ach_pop_reward_reveal", Plays::Once}, {"achievement_card", Plays::Loops},
        {"achievement_card_back", Plays::Loops}, {"autocomplete", Plays::Once}, {"buycoins", Plays::Once},
        {"buygems", Plays::Once}, {"cashout_1x", Plays::Loops}, {"coin_sparkle", Plays::Loops},
        {"default", Plays::Once}, {"diamond_test", Plays::Once}, {"gemmode_all", Plays::Loops},
        {"gemmode_club", Plays::Loops}, {"gemmode_diamond", Plays::Loops}, {"gemmode_heart", Plays::Loops},
        {"gemmode_spade", Plays::Loops}, {"hint_down", Plays::Once}, {"hint_visible", Plays::Once},
        {"load", Plays::Loops}, {"map_myturn", Plays::Loops}, {"mapachiev", Plays::Loops},
        {"progessquest", Plays::Once}, {"scoreanim", Plays::Once}, {"singlecoin", Plays::Once},
        {"suit2_scroll", Plays::Loops}, {"wrapup", Plays::Once}};
    return plays;
}

constexpr double StepMs = 1000.0 / 30;
constexpr double FirstSecondMs = 1000;
constexpr double EndedByMs = 10000;
/// Drawn pixels (at twice the density) that a glimpse of an effect covers at least.
constexpr int LeastVisible = 40;
/// The most particles one effect may hold at once, all its channels together.
constexpr int MostParticles = 300;
/// When the strips take their frames, in milliseconds of the effect's age.
constexpr std::array<double, 8> StripTimes = {100, 300, 600, 1000, 1500, 2000, 2500, 3000};
constexpr std::uint32_t MidGrey = 0x808080;
constexpr std::uint32_t Felt = 0x2a9467;

constexpr double CardSide = 42;
/// A card's rank and suit sit in its top left, this many points wide and high.
constexpr double RankWidth = 20;
constexpr double RankHeight = 15;
/// Of the rank corner's pixels, the share that a passing twinkle's tip may touch.
constexpr double MostOfRankCovered = 0.03;
constexpr double CardGlowWatchMs = 3000;

int capacityOf(const QuorVFX& widget)
{
    const auto display = std::dynamic_pointer_cast<VfxDisplay>(widget.vfxDisplay());
    if (!display || !display->vfx()) {
        return 0;
    }
    int capacity = 0;
    for (const auto& channel : display->vfx()->emitters()) {
        capacity += channel->m_maxParticles();
    }
    return capacity;
}

/// Pixels of a frame inside a rectangle of stage points that are at least faintly covered.
int coveredIn(const display::Bitmap& drawing, double left, double top, double width, double height)
{
    int count = 0;
    const int scale = ShippedEffects::Scale;
    for (int y = static_cast<int>(top * scale); y < static_cast<int>((top + height) * scale); ++y) {
        for (int x = static_cast<int>(left * scale); x < static_cast<int>((left + width) * scale); ++x) {
            count += ShippedEffects::coveredAt(drawing, x, y) ? 1 : 0;
        }
    }
    return count;
}

TEST_F(ShippedEffects, EveryEffectShowsWithinItsFirstSecondAndEndsOnlyWhereItsUseWantsIt)
{
    const auto strips = EffectStrip::folder();
    for (const auto id : VFXs::IDS) {
        SCOPED_TRACE(std::string(id));
        const auto expected = playsFor().find(id);
        ASSERT_NE(expected, playsFor().end()) << "decide how " << id << " plays";
        const auto widget = play(id);
        EXPECT_LE(capacityOf(*widget), MostParticles);
        EXPECT_GT(capacityOf(*widget), 0);

        EffectStrip strip;
        std::size_t nextStripFrame = 0;
        int mostInFirstSecond = 0;
        while (age() < EndedByMs) {
            step(StepMs);
            const bool stripFrame = strips && nextStripFrame < StripTimes.size() && age() >= StripTimes[nextStripFrame];
            if (age() > FirstSecondMs && !stripFrame) {
                continue;
            }
            const auto drawing = shot();
            if (age() <= FirstSecondMs) {
                mostInFirstSecond = std::max(mostInFirstSecond, covered(drawing));
            }
            if (stripFrame) {
                strip.add(drawing, {drawOver(MidGrey), drawOver(Felt)});
                ++nextStripFrame;
            }
        }
        EXPECT_GE(mostInFirstSecond, LeastVisible);

        display::Redraw::clear();
        step(StepMs);
        const auto last = shot();
        if (expected->second == Plays::Once) {
            EXPECT_EQ(covered(last), 0) << "still drawing after " << EndedByMs / 1000 << " s";
            EXPECT_FALSE(display::Redraw::requested()) << "still asking for frames";
        } else {
            EXPECT_GE(covered(last), LeastVisible) << "a running effect has died out";
            EXPECT_TRUE(display::Redraw::requested());
        }
        if (strips) {
            EXPECT_FALSE(strip.save(*strips + "/" + std::string(id) + ".png"));
        }
    }
}

TEST_F(ShippedEffects, AQuestGlowLeavesTheRankAndSuitOfItsCardInSight)
{
    // The glow is centred on the card; the rank corner is the card's top left.
    const double cardLeft = MiddleX - CardSide / 2;
    const double cardTop = MiddleY - CardSide / 2;
    play("achievement_card");
    int mostOnRank = 0;
    int onCard = 0;
    while (age() < CardGlowWatchMs) {
        step(StepMs);
        const auto drawing = shot();
        mostOnRank = std::max(mostOnRank, coveredIn(drawing, cardLeft, cardTop, RankWidth, RankHeight));
        onCard = std::max(onCard, coveredIn(drawing, cardLeft, cardTop, CardSide, CardSide));
    }
    const double rankPixels = RankWidth * RankHeight * Scale * Scale;
    EXPECT_LE(mostOnRank, rankPixels * MostOfRankCovered);
    EXPECT_GE(onCard, LeastVisible) << "the glow shows nothing on its card";
}

} // namespace
} // namespace quor::common
