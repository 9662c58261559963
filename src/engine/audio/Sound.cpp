/*
 * Turns compressed bytes into a decoded chunk with its length, and starts plays of it. Loading
 * checks the size, waits for the mixer, then decodes; a failure at any of these steps comes back
 * as a null sound with a reason. Playing gives a new channel shared ownership of the sound, so the
 * samples outlast the caller's own reference.
 */
#include "engine/audio/Sound.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundChannel.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <string>

namespace quor {

namespace {
/// Seconds of the decoded samples in the mixer's own format.
double lengthOf(const Mix_Chunk& chunk)
{
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
        return 0;
    }
    constexpr int kBitsPerByte = 8;
    // For 16-bit stereo this is 16 / 8 * 2 = 4 bytes, so 176400 bytes at 44100 Hz are 44100
    // frames, or 1 second.
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / kBitsPerByte * channels;
    if (bytesPerFrame <= 0) {
        return 0;
    }
    return static_cast<double>(chunk.alen / static_cast<Uint32>(bytesPerFrame)) / frequency;
}
} // namespace

void Sound::ChunkFree::operator()(Mix_Chunk* chunk) const
{
    // After Audio::close the samples are plain memory; freeing them is still right.
    Mix_FreeChunk(chunk);
}

Sound::Sound(std::unique_ptr<Mix_Chunk, ChunkFree> chunk, double lengthSeconds)
    : _chunk(std::move(chunk)), _lengthSeconds(lengthSeconds)
{
}

SoundLoad Sound::load(std::string_view bytes)
{
    if (bytes.empty()) {
        return {nullptr, "the sound is empty"};
    }
    if (bytes.size() > kMaxBytes) {
        return {nullptr,
            "the sound is " + std::to_string(bytes.size()) + " bytes, more than the limit of "
                + std::to_string(kMaxBytes)};
    }
    // Decoding converts into the mixer's format, so it needs the mixer open, from whichever thread.
    if (!Audio::awaitMixer()) {
        return {nullptr, "no sound output could be opened"};
    }
    // The source reads the caller's bytes in place, so they must stay valid until decoding ends
    // below. The size limit above keeps the cast to int from overflowing.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) {
        return {nullptr, std::string("the sound could not be read: ") + SDL_GetError()};
    }
    // The 1 makes SDL_mixer close the source, on failure too.
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk(Mix_LoadWAV_RW(source, 1));
    if (!chunk) {
        return {nullptr, std::string("the sound could not be decoded: ") + Mix_GetError()};
    }
    if (chunk->alen == 0) {
        return {nullptr, "the sound holds no samples"};
    }
    const double length = lengthOf(*chunk);
    return {std::make_shared<Sound>(std::move(chunk), length), {}};
}

std::shared_ptr<SoundChannel> Sound::play(const PlayOptions& options)
{
    auto channel = create<SoundChannel>(shared_from_this(), options);
    if (!channel->start(false)) {
        return nullptr;
    }
    return channel;
}

} // namespace quor
