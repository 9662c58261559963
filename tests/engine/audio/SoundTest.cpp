/*
 * Tests loading, playing, muting, looping and closing of sound without needing a sound card or
 * asset files. Each sound is a sine WAV built in memory. Tests of silent output set a manual clock
 * and move it with runFor, so ends fall at exact times, while tests on SDL's dummy driver run in
 * real time and poll with waitReal. Output, clock mode, mute and the driver variable are
 * process-wide, so the fixture resets them after each test.
 */
#include "engine/audio/Sound.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Music.h"
#include "engine/audio/SoundChannel.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

using namespace quor;

namespace {
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// Writes the lowest byte first, as WAV requires: 22050 is 0x5622, so four bytes come out as 22 56
// 00 00.
void put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

/// A mono 16-bit WAV file of a 440 Hz sine.
std::string sineWav(double seconds)
{
    const auto frames = static_cast<std::uint32_t>(seconds * kRate);
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36. Half a
    // second is 11025 frames, or 22050 data bytes, giving 22086.
    put(wav, 36 + frames * 2, 4);
    wav += "WAVEfmt ";
    put(wav, 16, 4);
    put(wav, 1, 2); // PCM
    put(wav, 1, 2); // mono
    put(wav, kRate, 4);
    // Bytes per second, at 2 bytes a frame; the next two fields are bytes per frame and bits per
    // sample, and all three must agree with the mono 16-bit layout.
    put(wav, kRate * 2, 4);
    put(wav, 2, 2);
    put(wav, 16, 2);
    wav += "data";
    put(wav, frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto sample = static_cast<std::int16_t>(12000 * std::sin(2 * kPi * 440 * i / kRate));
        // The cast keeps the bit pattern of a negative sample, so -1 is written as ff ff.
        put(wav, static_cast<std::uint16_t>(sample), 2);
    }
    return wav;
}

/// Moves the manual clock and runs what came due, as the runtime's loop does between frames.
void runFor(double ms)
{
    // The clock moves first because timers come due by it, and the queue drains last so that work
    // posted by a timer still runs in this call.
    Clock::advance(ms);
    Timer::fireDue();
    MainQueue::drain();
}

/// Runs the main queue in real time until done() or the time runs out.
template <class Done> bool waitReal(double seconds, Done done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        MainQueue::drain();
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class SoundTest : public testing::Test {
protected:
    // Runs even when an ASSERT ends the test early, so no setting leaks into the next one.
    void TearDown() override
    {
        Audio::setMixObserver({});
        Audio::setMuted(false);
        Audio::close();
        Clock::setManual(false);
        unsetenv("SDL_AUDIODRIVER");
    }
};
} // namespace

TEST_F(SoundTest, SilentPlaysEndOnTimeByTheRuntimeClockAndStoppedOnesRaiseNothing)
{
    Clock::setManual(true);
    ASSERT_EQ(Audio::open(true), AudioOutput::Silent);
    const auto load = Sound::load(sineWav(0.5));
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_NEAR(load.sound->lengthSeconds(), 0.5, 0.001);

    int once = 0;
    int twice = 0;
    int stopped = 0;
    load.sound->play()->onComplete.add([&] { ++once; }); // the handle is let go at once
    PlayOptions two;
    two.plays = 2;
    load.sound->play(two)->onComplete.add([&] { ++twice; });
    auto cut = load.sound->play();
    cut->onComplete.add([&] { ++stopped; });

    // The sound lasts 500 ms, so nothing may end at 450. At 550 the single play has ended but the
    // double one, due at 1000, has not; at 1050 it has. The last second shows that no end is
    // raised twice and that the stopped play stays quiet.
    runFor(450);
    EXPECT_EQ(once, 0);
    EXPECT_NEAR(cut->position(), 0.45, 0.001);
    cut->stop();
    runFor(100);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(twice, 0);
    runFor(500);
    EXPECT_EQ(twice, 1);
    runFor(1000);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(stopped, 0);
    EXPECT_FALSE(cut->playing());
}

TEST_F(SoundTest, WithNoDeviceOutputFallsBackToSilenceAndMusicLoopsUntilReplaced)
{
    // SDL knows no driver of this name, so opening the device fails and the plain open() has to
    // fall back.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Clock::setManual(true);
    ASSERT_EQ(Audio::open(), AudioOutput::Silent);
    const auto load = Sound::load(sineWav(0.2));
    ASSERT_TRUE(load.ok()) << load.error;

    auto first = Music::play(load.sound, 0.25);
    ASSERT_NE(first, nullptr);
    int ends = 0;
    first->onComplete.add([&] { ++ends; });
    // 5000 ms is 25 lengths of the 0.2 s sound, so a play that did not loop would have ended long
    // before.
    runFor(5000);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(Music::current(), first);
    auto second = Music::play(load.sound, 0.25);
    EXPECT_FALSE(first->playing());
    EXPECT_EQ(Music::current(), second);
    Music::stop();
    EXPECT_EQ(Music::current(), nullptr);
}

TEST_F(SoundTest, PlayingMixesAudibleSamplesAndMuteSilencesThemWithoutEndingThePlay)
{
    // The dummy driver accepts samples without hardware, so the real device path runs; the clock
    // is left in real time because the mixer keeps its own pace.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(Audio::open(), AudioOutput::Device);
    const auto load = Sound::load(sineWav(0.25));
    ASSERT_TRUE(load.ok()) << load.error;

    // Atomic because mixing may happen on the audio thread while the test reads and resets the
    // sum.
    std::atomic<std::int64_t> loudness{0};
    Audio::setMixObserver([&](const std::int16_t* samples, std::size_t count) {
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < count; ++i) {
            sum += std::abs(samples[i]);
        }
        loudness += sum;
    });
    PlayOptions looped;
    // Zero plays means looping without end, which lets this 0.25 s sound outlast the waits below.
    looped.plays = 0;
    auto loop = load.sound->play(looped);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(waitReal(2.0, [&] { return loudness.load() > 0; }));

    Audio::setMuted(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // let blocks mixed before the mute pass
    loudness = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(loudness.load(), 0);
    EXPECT_TRUE(loop->playing());
    loop->stop();

    Audio::setMuted(false);
    int ended = 0;
    const auto started = std::chrono::steady_clock::now();
    load.sound->play()->onComplete.add([&] { ++ended; });
    EXPECT_TRUE(waitReal(3.0, [&] { return ended > 0; }));
    // The 200 ms floor sits a little under the sound's 250 ms, leaving room for block-wise mixing
    // while still catching an end raised at once.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
    EXPECT_EQ(ended, 1);
}

TEST_F(SoundTest, BrokenOrOversizedFilesGiveAnErrorTheCallerReceives)
{
    ASSERT_NE(Audio::open(true), AudioOutput::Closed);
    // 30 bytes stop inside the format block, before any sample data.
    std::string truncated = sineWav(0.1).substr(0, 30);
    std::string noise(4096, '\x5a');
    std::string lyingHeader = sineWav(0.01);
    // Bytes 40 to 43 hold the data size, lowest byte first, so it now reads 0x7fffffff, while only
    // 220 frames, or 440 bytes, follow.
    lyingHeader[40] = '\xff'; // data chunk claims far more bytes than follow
    lyingHeader[41] = '\xff';
    lyingHeader[42] = '\xff';
    lyingHeader[43] = '\x7f';
    const std::string cases[] = {"", truncated, noise, "ID3\x03junkjunkjunk", std::string(Sound::kMaxBytes + 1, '\0')};
    for (const auto& bytes : cases) {
        const auto load = Sound::load(bytes);
        EXPECT_FALSE(load.ok()) << bytes.size() << " bytes";
        EXPECT_FALSE(load.error.empty());
    }
    // A header that over-promises decodes what is really there, no more.
    const auto partial = Sound::load(lyingHeader);
    // Refusing the file is accepted as well; if it loads, its length must come from the roughly
    // 0.01 s present, not from the hours the header claims.
    if (partial.ok()) {
        EXPECT_LT(partial.sound->lengthSeconds(), 0.1);
    }
}

TEST_F(SoundTest, OutputOpenedInTheBackgroundServesSoundsDecodedOnAnyThread)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::openInBackground();
    SoundLoad fromWorker;
    std::thread worker([&fromWorker] { fromWorker = Sound::load(sineWav(0.1)); });
    // Joining first makes it sound to read fromWorker here without a lock.
    worker.join();
    ASSERT_TRUE(fromWorker.ok()) << "a decode waits for the mixer: " << fromWorker.error;
    EXPECT_NEAR(fromWorker.sound->lengthSeconds(), 0.1, 0.001);
    EXPECT_EQ(Audio::output(), AudioOutput::Device) << "the finished opening is taken up on the game thread";
    EXPECT_NE(fromWorker.sound->play(), nullptr);
    EXPECT_EQ(Audio::open(), AudioOutput::Device) << "opening again changes nothing";
}

TEST_F(SoundTest, ClosingWhileOutputOpensInTheBackgroundWaitsAndLeavesItClosed)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Closing races with the opening thread, so a few rounds give different timings a chance.
    for (int round = 0; round < 3; ++round) {
        Audio::openInBackground();
        Audio::close();
        EXPECT_EQ(Audio::output(), AudioOutput::Closed) << "round " << round;
    }
    Audio::openInBackground(true);
    EXPECT_EQ(Audio::output(), AudioOutput::Silent) << "silent output has nothing to probe and opens at once";
    // Opening while output is already open changes nothing, so the silent output must be closed
    // before the device can be had.
    Audio::close();
    EXPECT_EQ(Audio::open(), AudioOutput::Device) << "and the device opens again after";
}
