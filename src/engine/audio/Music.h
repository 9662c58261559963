#pragma once

#include <memory>

namespace quor {

class Sound;
class SoundChannel;

/// The one music loop of the game, on a mixer channel of its own so that sounds never take it.
/// Starting a track cuts the one before it. Game thread only.
class Music {
public:
    /// Loops the sound until stopped (plays 0), or plays it that many times; fades in over
    /// fadeInSeconds. Null when there is no sound output.
    static std::shared_ptr<SoundChannel> play(
        std::shared_ptr<Sound> sound, double volume, int plays = 0, double fadeInSeconds = 0);
    static void stop(double fadeOutSeconds = 0);
    static void setVolume(double volume);
    /// The track now playing, or null.
    static std::shared_ptr<SoundChannel> current();
};

} // namespace quor
