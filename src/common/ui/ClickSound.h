#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace quor {
class Sound;
}

namespace quor::common {

/// The one click that every button plays: the sound "button". Each button made before it has
/// arrived asks the asset manager for it (the loader fetches the file once); the first arrival is
/// kept for the rest of the run. Whether it plays follows the player's sound option, which the
/// application installs at start, since the option lives above this room; until then it reads as
/// on, the option's own default.
class ClickSound {
public:
    static constexpr std::string_view SOUND_ID = "button";

    /// Asks for the sound unless it is here.
    static void load();
    static bool loaded();
    static void setSoundOption(std::function<bool()> soundOn);
    static bool soundOn();
    /// Plays it once when it has arrived and the option is on; true when it played.
    static bool play();
    /// How many times it played so far, for tests and diagnostics.
    static int playCount();
    /// Forgets the sound, the requests still out and the option, as at the start of a run.
    static void reset();

    /// The sound arrived (or, for tests and tools, is given).
    static void setSound(std::shared_ptr<Sound> sound);
};

} // namespace quor::common
