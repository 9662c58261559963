#pragma once

#include <memory>
#include <optional>
#include <string>

namespace quor::solitaire {

/// The run's three experiments: whether the first-use tutorial may run, whether the new-game
/// screen offers a solo game and whether the game-over screen offers play-again. Buckets are drawn
/// afresh in every run, from the shares in the tuning constants, when the first question is asked
/// (always after the configuration has loaded), and each bucket of a running experiment is
/// reported to analytics under "ab-test". Nothing is stored.
class ABTest {
public:
    static constexpr const char* CATEGORY = "ab-test";
    static constexpr const char* PLAY_AGAIN_HIDDEN = "a_playagainsolo_hidden";
    static constexpr const char* PLAY_AGAIN_VISIBLE = "b_playagainsolo_visible";
    static constexpr const char* SOLO_VISIBLE = "a_singleplayer_visible";
    static constexpr const char* SOLO_HIDDEN = "b_singleplayer_hidden";

    /// The run's instance, drawn at the first call.
    static ABTest& getABTest();
    /// Forgets the instance, as a new run would; for tests.
    static void resetForNewRun();

    /// A second instance in one run throws std::logic_error("error").
    ABTest();
    ABTest(const ABTest&) = delete;
    ABTest& operator=(const ABTest&) = delete;
    ~ABTest();

    bool isFuxEnabled() const { return _fuxEnabled; }
    bool isPlaySoloVisible() const { return _playSoloVisible; }
    const std::optional<std::string>& isPlaySoloVisibleAorB() const { return _playSoloBucket; }
    bool isPlayAgainButtonVisible() const { return _playAgainVisible; }
    const std::optional<std::string>& isPlayAgainVisibleAorB() const { return _playAgainBucket; }

private:
    static constexpr double ALL_RUNS = 100;

    static double draw();
    static void report(const std::string& bucket);
    void drawPlayAgain();
    void drawPlaySolo();

    bool _fuxEnabled = false;
    bool _playSoloVisible = true;
    bool _playAgainVisible = true;
    std::optional<std::string> _playSoloBucket;
    std::optional<std::string> _playAgainBucket;
};

} // namespace quor::solitaire
