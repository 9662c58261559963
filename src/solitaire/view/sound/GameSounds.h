#pragma once

#include <memory>
#include <string>

namespace quor {
class Sound;
}

namespace quor::solitaire {

/// A range of the loaded card sounds that one kind of card move picks from at random.
struct CardSoundPool {
    int first = 0;
    int count = 0;
};

/// The game's one sound service, static for the whole run: card sounds picked at random from small
/// pools, one at a time; named one-shot sounds, loaded on first use one after another; and five
/// music tracks in a random rotation, each repeated a few times. Card and named sounds follow the
/// "SOUND_ON" option, music "MUSIC_ON". Nothing loaded is ever unloaded. Game thread only; loads
/// and ends of sounds arrive between frames.
class GameSounds {
public:
    static constexpr CardSoundPool CARDFLIPS{0, 5};
    /// Spans five sounds from the second, not the one place sound alone.
    static constexpr CardSoundPool CARDPLACE{1, 5};
    static constexpr CardSoundPool CARDWHOOSH{6, 2};

    static constexpr int BACKGROUND_MUSIC_COUNT = 5;
    static constexpr int BACKGROUND_MUSIC_REPEAT = 3;
    static constexpr int BACKGROUND_MUSIC_REPEAT_RANGE = 2;
    static constexpr double MUSIC_VOLUME = 0.25;
    static constexpr const char* MUSIC_PREFIX = "background_0";

    /// Starts loading the card sounds unless they are loading already or the sound option is off.
    GameSounds();

    static void playCardSound(CardSoundPool pool);
    /// Plays the named sound, loading it first on its first request (then it sounds on arrival).
    static void playSound(const std::string& name);
    /// Loads the five tracks; the music starts once all have arrived.
    static void loadMusic();
    /// Applies the music option: starts the music when it is on and none plays, stops it when off.
    static void musicOnOff();
    /// True stops the music, keeping the track and its repeats; false applies the option again.
    static void muteMusic(bool mute);
    /// The end of the track that was playing.
    static void musicComplete();
    /// Hands the button click to the control kit and lets it follow the sound option.
    static void installClickSound();

    /// The names of the card sounds, in loading order.
    static const std::string& cardSoundName(int index);
    static constexpr int CARD_SOUND_COUNT = 8;

    /// What is loaded and playing, for the options screen and diagnostics.
    static int loadedCardSounds();
    static int loadedMusicTracks();
    static bool musicPlaying();
    static bool cardSoundPlaying();
    /// The loaded track now current, or null.
    static std::shared_ptr<Sound> currentTrack();
    static int musicRepeatCountLeft();
    static int musicSoundIndex();

    /// Forgets every sound and channel, as at a new run.
    static void reset();
};

} // namespace quor::solitaire
