#include "engine/audio/Audio.h"

#include "engine/audio/ChannelTable.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace quor {

namespace {
constexpr int kChunkFrames = 1024;
constexpr const char* kSilentDriver = "dummy";

/// The mixer's opening, which may run on a worker thread. Started stays true from the start of
/// an opening that succeeds until the mixer is closed again.
struct Opening {
    std::mutex lock;
    std::condition_variable finishedSignal;
    bool started = false;
    bool finished = false;
    AudioOutput reached = AudioOutput::Closed;
    std::thread worker;

    ~Opening()
    {
        if (worker.joinable()) {
            worker.join();
        }
    }
};

struct AudioState {
    /// The game thread's view: Closed until an opening has finished and been taken up.
    AudioOutput output = AudioOutput::Closed;
    bool muted = false;
    std::mutex observerLock;
    Audio::MixObserver observer;
    Opening opening;
};

AudioState& state()
{
    static AudioState audio;
    return audio;
}

void observe(void*, Uint8* stream, int length)
{
    auto& audio = state();
    const std::lock_guard lock(audio.observerLock);
    if (audio.observer && stream && length > 0) {
        audio.observer(
            reinterpret_cast<const std::int16_t*>(stream), static_cast<std::size_t>(length) / sizeof(std::int16_t));
    }
}

/// Opens the subsystem and the mixer in the one format every sound is decoded to.
bool openMixer()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        return false;
    }
    if (Mix_OpenAudioDevice(Audio::kSampleRate, AUDIO_S16SYS, Audio::kChannels, kChunkFrames, nullptr, 0) < 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

/// A mixer on the driver that plays into nothing: sounds still decode into the same format.
bool openSilentMixer()
{
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kSilentDriver, SDL_HINT_OVERRIDE);
    const bool opened = openMixer();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

/// The part of opening that may run on any thread: it touches only SDL and the mixer.
AudioOutput openOutput(bool silentOnly)
{
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (!silentOnly && openMixer()) {
        return AudioOutput::Device;
    }
    return openSilentMixer() ? AudioOutput::Silent : AudioOutput::Closed;
}

void finishOpening(AudioOutput reached)
{
    auto& opening = state().opening;
    {
        const std::lock_guard lock(opening.lock);
        opening.reached = reached;
        opening.finished = true;
    }
    opening.finishedSignal.notify_all();
}

/// Starts an opening unless one was started; the caller holds the opening's lock. Silent output
/// opens at once on the calling thread, as the dummy driver has nothing to probe.
void startOpening(std::unique_lock<std::mutex>& held, bool silentOnly)
{
    auto& opening = state().opening;
    if (opening.started) {
        return;
    }
    opening.started = true;
    opening.finished = false;
    if (opening.worker.joinable()) {
        opening.worker.join();
    }
    if (silentOnly) {
        held.unlock();
        finishOpening(openOutput(true));
        held.lock();
        return;
    }
    opening.worker = std::thread([] {
        finishOpening(openOutput(false));
        // SDL keeps an error text for each thread that set one; a thread it did not make must
        // let it go itself.
        SDL_TLSCleanup();
    });
}

/// Waits for the opening under way, if any; true when it opened the mixer.
bool waitForOpening(std::unique_lock<std::mutex>& held)
{
    auto& opening = state().opening;
    if (!opening.started) {
        return false;
    }
    opening.finishedSignal.wait(held, [&opening] { return opening.finished; });
    return opening.reached != AudioOutput::Closed;
}

void applyVolume()
{
    Mix_MasterVolume(state().muted ? 0 : MIX_MAX_VOLUME);
}

/// Takes up a finished opening on the game thread: the channels, the mix tap and the volume.
void settle()
{
    auto& audio = state();
    auto& opening = audio.opening;
    if (audio.output != AudioOutput::Closed) {
        return;
    }
    std::unique_lock lock(opening.lock);
    if (!opening.started || !opening.finished) {
        return;
    }
    if (opening.worker.joinable()) {
        opening.worker.join();
    }
    if (opening.reached == AudioOutput::Closed) {
        // Nothing could be opened: a later open tries again.
        opening.started = false;
        return;
    }
    lock.unlock();
    ChannelTable::instance().open();
    Mix_SetPostMix(&observe, nullptr);
    applyVolume();
    audio.output = opening.reached;
}
} // namespace

AudioOutput Audio::open(bool silentOnly)
{
    settle();
    if (state().output != AudioOutput::Closed) {
        return state().output;
    }
    {
        std::unique_lock lock(state().opening.lock);
        startOpening(lock, silentOnly);
        waitForOpening(lock);
    }
    settle();
    return state().output;
}

void Audio::openInBackground(bool silentOnly)
{
    settle();
    if (state().output != AudioOutput::Closed) {
        return;
    }
    std::unique_lock lock(state().opening.lock);
    startOpening(lock, silentOnly);
}

bool Audio::awaitMixer()
{
    std::unique_lock lock(state().opening.lock);
    startOpening(lock, false);
    return waitForOpening(lock);
}

void Audio::close()
{
    auto& audio = state();
    {
        std::unique_lock lock(audio.opening.lock);
        waitForOpening(lock);
    }
    settle();
    if (audio.output == AudioOutput::Closed) {
        return;
    }
    ChannelTable::instance().close();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio.output = AudioOutput::Closed;
    const std::lock_guard lock(audio.opening.lock);
    audio.opening.started = false;
    audio.opening.finished = false;
}

AudioOutput Audio::output()
{
    settle();
    return state().output;
}

void Audio::setMuted(bool muted)
{
    state().muted = muted;
    if (output() != AudioOutput::Closed) {
        applyVolume();
    }
}

bool Audio::muted()
{
    return state().muted;
}

void Audio::setMixObserver(MixObserver observer)
{
    auto& audio = state();
    const std::lock_guard lock(audio.observerLock);
    audio.observer = std::move(observer);
}

} // namespace quor
