/*
 * Draws the run's experiment answers once, in the constructor, and hands out the one instance
 * holding them. Two of the three draws can also name a bucket, which is reported at once; the
 * third only sets its flag.
 */
#include "solitaire/services/ABTest.h"

#include "core/logging/Log.h"
#include "engine/runtime/Random.h"
#include "solitaire/assets/macros/Constants.h"

#include <stdexcept>

namespace quor::solitaire {
namespace {

struct ABTestRun {
    std::unique_ptr<ABTest> instance;
    // Set by the constructor itself, so an instance made outside getABTest also uses up the run.
    bool constructed = false;
};

ABTestRun& run()
{
    static ABTestRun state;
    return state;
}

} // namespace

ABTest& ABTest::getABTest()
{
    auto& state = run();
    if (!state.instance) {
        state.instance = std::make_unique<ABTest>();
    }
    return *state.instance;
}

void ABTest::resetForNewRun()
{
    auto& state = run();
    // References handed out by getABTest end here and must not be used afterwards.
    state.instance.reset();
    state.constructed = false;
}

ABTest::ABTest()
{
    auto& state = run();
    if (state.constructed) {
        throw std::logic_error("error");
    }
    state.constructed = true;

    // The order of the draws is fixed, so that a seeded run always lands in the same buckets.
    drawPlayAgain();
    drawPlaySolo();
    _fuxEnabled = draw() < Constants::FUXENABLED();
}

ABTest::~ABTest() = default;

double ABTest::draw()
{
    return Random::uniform() * ALL_RUNS;
}

void ABTest::report(const std::string& bucket)
{
    core::Log::analytic(CATEGORY, bucket);
}

void ABTest::drawPlayAgain()
{
    const double share = Constants::PLAYAGAINVISIBLE();
    // With a share of 30, a draw of 45 hides the button and a draw of 20 shows it, each with its
    // bucket.
    if (draw() > share) {
        _playAgainVisible = false;
        if (share > 0) {
            _playAgainBucket = PLAY_AGAIN_HIDDEN;
        }
    } else if (share < ALL_RUNS) {
        _playAgainBucket = PLAY_AGAIN_VISIBLE;
    }
    if (_playAgainBucket) {
        report(*_playAgainBucket);
    }
}

void ABTest::drawPlaySolo()
{
    const double share = Constants::SINGLEPLAYER_VISIBLE();
    if (draw() < share) {
        // At a share of 100 there is no second group to compare with, so no bucket is set or
        // reported.
        if (share != ALL_RUNS) {
            _playSoloBucket = SOLO_VISIBLE;
        }
    } else if (share > 0) {
        _playSoloBucket = SOLO_HIDDEN;
        _playSoloVisible = false;
    }
    if (_playSoloBucket) {
        report(*_playSoloBucket);
    }
}

} // namespace quor::solitaire
