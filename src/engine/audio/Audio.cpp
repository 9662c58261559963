#include "engine/audio/Audio.h"

#include "engine/audio/ChannelTable.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <mutex>

namespace quor {

namespace {
constexpr int kChunkFrames = 1024;
constexpr const char* kSilentDriver = "dummy";

struct AudioState {
    AudioOutput output = AudioOutput::Closed;
    bool muted = false;
    std::mutex observerLock;
    Audio::MixObserver observer;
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

void applyVolume()
{
    Mix_MasterVolume(state().muted ? 0 : MIX_MAX_VOLUME);
}
} // namespace

AudioOutput Audio::open(bool silentOnly)
{
    auto& audio = state();
    if (audio.output != AudioOutput::Closed) {
        return audio.output;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (!silentOnly && openMixer()) {
        audio.output = AudioOutput::Device;
    } else if (openSilentMixer()) {
        audio.output = AudioOutput::Silent;
    } else {
        return AudioOutput::Closed;
    }
    ChannelTable::instance().open();
    Mix_SetPostMix(&observe, nullptr);
    applyVolume();
    return audio.output;
}

void Audio::close()
{
    auto& audio = state();
    if (audio.output == AudioOutput::Closed) {
        return;
    }
    ChannelTable::instance().close();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio.output = AudioOutput::Closed;
}

AudioOutput Audio::output()
{
    return state().output;
}

void Audio::setMuted(bool muted)
{
    state().muted = muted;
    if (state().output != AudioOutput::Closed) {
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
