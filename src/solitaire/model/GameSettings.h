#pragma once

#include <string>

namespace quor::solitaire {

/// The player's options, kept in the preferences so that they survive restarts; each reads true
/// until it is first stored. ALWAYS_WINNABLE lives in memory only and is false at every start.
class GameSettings {
public:
    static bool MUSIC_ON();
    static void setMUSIC_ON(bool on);
    static bool SOUND_ON();
    static void setSOUND_ON(bool on);
    static bool NOTIFICATION_ON();
    static void setNOTIFICATION_ON(bool on);
    static bool HINTINFO_ON();
    static void setHINTINFO_ON(bool on);
    /// Stored under "POST_TO_FB_ON".
    static bool POST_ACHIEVEMENTS_TO_FACEBOOK();
    static void setPOST_ACHIEVEMENTS_TO_FACEBOOK(bool on);
    static bool FIRST_TIME();
    static void setFIRST_TIME(bool on);
    static bool FREE_COINS_SPAM();
    static void setFREE_COINS_SPAM(bool on);

    static bool ALWAYS_WINNABLE();
    static void setALWAYS_WINNABLE(bool on);
    /// As at a new start of the application: for tests.
    static void resetMemoryOnly();

private:
    static bool read(const std::string& key);
    static void write(const std::string& key, bool on);
};

} // namespace quor::solitaire
