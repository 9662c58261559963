/*
 * Keeps a weak reference to the latest music play and sends volume and stop requests through it,
 * without keeping that play alive.
 */
#include "engine/audio/Music.h"

#include "engine/audio/Sound.h"
#include "engine/audio/SoundChannel.h"
#include "engine/runtime/Object.h"

namespace quor {

namespace {
std::weak_ptr<SoundChannel>& track()
{
    static std::weak_ptr<SoundChannel> playing;
    return playing;
}
} // namespace

std::shared_ptr<SoundChannel> Music::play(std::shared_ptr<Sound> sound, double volume, int plays, double fadeInSeconds)
{
    // This runs even when sound is null, so a null sound just silences the music. Without a fade
    // it also frees the music slot at once, which start needs to find free.
    stop();
    if (!sound) {
        return nullptr;
    }
    PlayOptions options;
    options.plays = plays;
    options.volume = volume;
    options.fadeInSeconds = fadeInSeconds;
    auto channel = create<SoundChannel>(std::move(sound), options);
    if (!channel->start(true)) {
        return nullptr;
    }
    track() = channel;
    return channel;
}

void Music::stop(double fadeOutSeconds)
{
    // The last track stays known while it fades, so that the next one can cut the fade short.
    if (auto channel = track().lock()) {
        channel->stop(fadeOutSeconds);
    }
}

void Music::setVolume(double volume)
{
    if (auto channel = current()) {
        channel->setVolume(volume);
    }
}

std::shared_ptr<SoundChannel> Music::current()
{
    // A track that is fading out still locks but is no longer playing, so it counts as none here.
    auto channel = track().lock();
    return channel && channel->playing() ? channel : nullptr;
}

} // namespace quor
