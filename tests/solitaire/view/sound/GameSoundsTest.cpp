/*
 * Checks the shipped sounds in two ways: by measuring the decoded samples of each one, and by
 * driving GameSounds through loading, options, muting and track changes. Loading finishes over
 * several frames, so the tests turn frames until a count or state is reached before they assert.
 * GameSounds is reached through static calls alone, so its state outlives a test unless the
 * fixture resets it.
 */
#include "solitaire/view/sound/GameSounds.h"
#include "common/assets/AssetManager.h"
#include "common/assets/loader/AssetItems.h"
#include "core/platform/CacheContent.h"
#include "core/platform/IPlatform.h"
#include "core/preferences/Preferences.h"
#include "engine/audio/Sound.h"
#include "engine/io/IoTestSupport.h"
#include "engine/runtime/Random.h"
#include "solitaire/model/GameSettings.h"
#include "support/ShippedContentScene.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace quor::solitaire {
namespace {

// Dividing by 32768 maps the lowest 16-bit sample, -32768, to exactly -1 and the highest, 32767,
// to just under 1.
constexpr double kFullScale = 32768;
constexpr std::size_t kRate = 44100;

/// The decoded samples of a sound, both channels interleaved, full scale 1.
std::vector<double> samplesOf(const Sound& sound)
{
    const auto* chunk = sound.chunk();
    // alen counts bytes, so a chunk of 8 bytes gives 4 values, which are two moments of stereo
    // sound.
    std::vector<std::int16_t> raw(chunk->alen / sizeof(std::int16_t));
    std::memcpy(raw.data(), chunk->abuf, raw.size() * sizeof(std::int16_t));
    std::vector<double> out;
    out.reserve(raw.size());
    for (const auto s : raw) {
        out.push_back(s / kFullScale);
    }
    return out;
}

// The largest magnitude in the half-open range from `from` to `to`. The end is cut to the size of
// the data, and an empty range gives 0.
double peak(const std::vector<double>& s, std::size_t from, std::size_t to)
{
    double most = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) {
        most = std::max(most, std::fabs(s[i]));
    }
    return most;
}

/// The shipped pack, with the mixer on the silent device.
struct ShippedSounds : quor::testing::ShippedContentScene {
    void SetUp() override
    {
        // Scene's own SetUp is called directly, and the steps for pack, profile, platform and
        // configuration follow here. The fixed seed makes whatever draws from Random repeat from
        // run to run.
        Scene::SetUp();
        Random::seed(3);
        core::DeviceUtil::start("AND 0,0");
        startScreen();
        openPack();
        openProfile();
        installPlatform();
        registerClasses();
        loadConfiguration();
    }

    void TearDown() override
    {
        // The sounds are dropped while the pack is still open, and no loaded track or playing
        // state reaches the next test.
        GameSounds::reset();
        closePack();
        core::Preferences::forget();
        Scene::TearDown();
    }

    std::shared_ptr<Sound> load(const std::string& id)
    {
        std::shared_ptr<Sound> sound;
        auto item = common::AssetManager::getMp3(id);
        // The callback writes to a local by reference, so this waits for the result before the
        // item is disposed. If nothing arrives in time the function returns null, which the caller
        // has to check.
        item->getContent([&sound](const core::CacheContent& content) { sound = content.sound(); });
        EXPECT_TRUE(io::test::runUntil([&sound] { return sound != nullptr; })) << id;
        item->dispose();
        return sound;
    }

    bool settle(const std::function<bool()>& done)
    {
        return io::test::runUntil([this, &done] {
            frame();
            return done();
        });
    }
};

TEST_F(ShippedSounds, EverySoundIsAudibleNeverClipsAndStartsAndEndsOnSilence)
{
    struct Expect {
        std::string id;
        double longestSeconds;
        double highestPeak;
        // Set for the music tracks only; it turns on the scan for jumps between neighbouring
        // samples.
        bool tonal = false;
    };
    std::vector<Expect> table;
    for (int i = 0; i < GameSounds::CARD_SOUND_COUNT; ++i) {
        table.push_back({GameSounds::cardSoundName(i), 0.5, 0.6});
    }
    for (const auto* chime : {"achievprogress", "achievement", "notification"}) {
        table.push_back({chime, 3, 0.7});
    }
    table.push_back({"button", 0.2, 0.5});
    // Track names count from 1, so the last one carries the count itself.
    for (int track = 1; track <= GameSounds::BACKGROUND_MUSIC_COUNT; ++track) {
        table.push_back({GameSounds::MUSIC_PREFIX + std::to_string(track), 40, 0.8, true});
    }
    // A handful of samples at each end: a take that starts or stops away from zero clicks, and a
    // loop that does so clicks at every repeat.
    constexpr std::size_t kEdge = 16;
    constexpr double kSilence = 0.01;
    constexpr double kStep = 0.25;
    for (const auto& expect : table) {
        const auto sound = load(expect.id);
        ASSERT_TRUE(sound) << expect.id;
        const auto s = samplesOf(*sound);
        // 44100 / 50 is 882 values. Stopping here on anything shorter also keeps s.size() - kEdge
        // below from wrapping round.
        ASSERT_GT(s.size(), kRate / 50) << expect.id;
        const double top = peak(s, 0, s.size());
        // A file that decodes to silence would pass all the upper limits, so a lower one is needed
        // too.
        EXPECT_GT(top, 0.1) << expect.id;
        EXPECT_LT(top, expect.highestPeak) << expect.id;
        EXPECT_LT(sound->lengthSeconds(), expect.longestSeconds) << expect.id;
        EXPECT_LT(peak(s, 0, kEdge), kSilence) << expect.id << " starts on a step";
        EXPECT_LT(peak(s, s.size() - kEdge, s.size()), kSilence) << expect.id << " ends on a step";
        if (!expect.tonal) {
            continue;
        }
        double jump = 0;
        for (std::size_t i = 2; i < s.size(); ++i) {
            // The channels alternate, so the previous sample of the same channel is two places
            // back. A move from 0.1 to 0.4 is a jump of 0.3 and fails the limit of 0.25.
            jump = std::max(jump, std::fabs(s[i] - s[i - 2]));
        }
        EXPECT_LT(jump, kStep) << expect.id << " has a click";
    }
}

TEST_F(ShippedSounds, MusicStartsOnceAllTracksArrivedAndFollowsTheOption)
{
    GameSettings::setMUSIC_ON(true);
    GameSounds::loadMusic();
    ASSERT_TRUE(settle([] { return GameSounds::loadedMusicTracks() == GameSounds::BACKGROUND_MUSIC_COUNT; }));
    EXPECT_TRUE(GameSounds::musicPlaying());
    EXPECT_NE(GameSounds::musicSoundIndex(), 0);
    // Kept to show below that switching the option off and on resumes the same track with the same
    // count, instead of choosing anew.
    const int repeats = GameSounds::musicRepeatCountLeft();
    EXPECT_GE(repeats, 3);
    EXPECT_LE(repeats, 5);

    GameSettings::setMUSIC_ON(false);
    GameSounds::musicOnOff();
    EXPECT_FALSE(GameSounds::musicPlaying());
    const int track = GameSounds::musicSoundIndex();
    GameSettings::setMUSIC_ON(true);
    GameSounds::musicOnOff();
    EXPECT_TRUE(GameSounds::musicPlaying());
    EXPECT_EQ(GameSounds::musicSoundIndex(), track);
    EXPECT_EQ(GameSounds::musicRepeatCountLeft(), repeats);

    // Muting stops the music although the option stays on.
    GameSounds::muteMusic(true);
    EXPECT_FALSE(GameSounds::musicPlaying());
    GameSounds::muteMusic(false);
    EXPECT_TRUE(GameSounds::musicPlaying());

    // Calling musicComplete() stands for a track reaching its end, so no real playing time passes.
    // With 3 repeats, the track is still the same before each of the three calls and differs only
    // after the third.
    for (int play = 0; play < repeats; ++play) {
        EXPECT_EQ(GameSounds::musicSoundIndex(), track);
        GameSounds::musicComplete();
    }
    EXPECT_NE(GameSounds::musicSoundIndex(), track);
    EXPECT_TRUE(GameSounds::musicPlaying());
}

TEST_F(ShippedSounds, WithMusicOffNothingLoads)
{
    GameSettings::setMUSIC_ON(false);
    GameSounds::loadMusic();
    GameSounds::musicOnOff();
    // Gives a load that was wrongly started some frames in which to show up in the count.
    frames(10);
    EXPECT_EQ(GameSounds::loadedMusicTracks(), 0);
    EXPECT_FALSE(GameSounds::musicPlaying());
    GameSettings::setMUSIC_ON(true);
}

TEST_F(ShippedSounds, OneCardSoundAtATimeAndOnlyWithTheSoundOption)
{
    GameSettings::setSOUND_ON(true);
    GameSounds::playCardSound(GameSounds::CARDPLACE);
    EXPECT_FALSE(GameSounds::cardSoundPlaying()) << "the request that starts the loading is silent";
    ASSERT_TRUE(settle([] { return GameSounds::loadedCardSounds() == GameSounds::CARD_SOUND_COUNT; }));

    GameSounds::playCardSound(GameSounds::CARDWHOOSH);
    // Checked straight after the request, before a frame can let the sound end; the wait that
    // follows shows that it stops by itself.
    ASSERT_TRUE(GameSounds::cardSoundPlaying());
    ASSERT_TRUE(settle([] { return !GameSounds::cardSoundPlaying(); }));

    GameSettings::setSOUND_ON(false);
    // The card sounds are loaded by now, so the silence comes from the option and not from a
    // pending load.
    GameSounds::playCardSound(GameSounds::CARDFLIPS);
    EXPECT_FALSE(GameSounds::cardSoundPlaying());
    GameSettings::setSOUND_ON(true);
}

} // namespace
} // namespace quor::solitaire
