/*
 * Checks when a channel starts its burst sound, by comparing the sound channel it holds after its
 * start with the one it holds after a further burst. The fixture adds a generated silent sound,
 * "pop.wav", to the loader's memory on top of the effect scene.
 */
#include "EffectScene.h"

#include "common/ui/ClickSound.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundChannel.h"

#include <cstdlib>

namespace quor::common {
namespace {

/// A short silent WAV: 16-bit mono samples at 8 kHz.
std::string silentWav()
{
    constexpr std::uint32_t Rate = 8000;
    constexpr std::uint32_t Samples = 800;
    constexpr std::uint32_t DataBytes = Samples * 2;
    std::string wav;
    // Writes the low byte first, as WAV requires: 8000 in four bytes becomes 40 1f 00 00 in hex.
    const auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            wav.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        }
    };
    wav += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus 1600 of
    // data.
    put(36 + DataBytes, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(Rate, 4);
    put(Rate * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(DataBytes, 4);
    wav.append(DataBytes, '\0');
    return wav;
}

struct BurstSounds : testing::EffectScene {
    void SetUp() override
    {
        // Has to come before audio is opened. The last argument of 0 keeps a driver already chosen
        // in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        EffectScene::SetUp();
        auto loaded = Sound::load(silentWav());
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        platform->cache->cache()[AssetLoader::resolvedName(AssetDef("pop.wav"))]
            = core::CacheContent::sound(loaded.sound);
    }
    void TearDown() override
    {
        // The mixer stays open with its plays running: the process must still end cleanly.
        ClickSound::reset();
        EffectScene::TearDown();
    }
};

TEST_F(BurstSounds, TheSoundStartsOncePerChannelOrOnEveryBurstAndNeverWithTheOptionOff)
{
    struct Case {
        const char* what;
        int flags2;
        bool soundOn;
        bool stored;
        bool freshOnEveryBurst;
    };
    const Case cases[] = {
        {"once", 0, true, true, false},
        {"on every burst", 512, true, true, true},
        {"the option is off", 512, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClickSound::setSoundOption([on = c.soundOn] { return on; });
        auto vfx = effect(
            R"("loud": {"soundUrl": "pop.wav", "burstPeriod": 0.1, "flags2": )" + std::to_string(c.flags2) + "}");
        const auto& channel = *vfx->emitters().front();
        start(*vfx);
        const auto first = channel.soundChannel();
        tick(*vfx, 101);
        tick(*vfx, 101);
        ASSERT_GE(channel.emitedCount(), 2);
        EXPECT_EQ(first != nullptr, c.stored);
        // With the option off both pointers are null, so they compare equal and no fresh sound is
        // reported.
        EXPECT_EQ(channel.soundChannel() != first, c.freshOnEveryBurst);
        // Taken before dispose(), so that the sound can still be asked afterwards whether it
        // plays.
        const auto last = channel.soundChannel();
        vfx->dispose();
        if (last) {
            EXPECT_FALSE(last->playing()) << "a disposed channel's sound stops";
        }
    }
}

} // namespace
} // namespace quor::common
