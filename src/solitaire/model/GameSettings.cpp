/*
 * Passes each stored option straight to core::Preferences under a fixed key, so no copy is held
 * here and every question sees the last stored value. A getter and its setter must use the same
 * key text, and changing a key makes a stored choice read as the default again. The
 * always-winnable option bypasses the preferences.
 */
#include "solitaire/model/GameSettings.h"

#include "core/preferences/Preferences.h"

namespace quor::solitaire {

namespace {
// Returns a reference to one static value, so the getter, setter and reset below all work on the
// same flag.
bool& alwaysWinnable()
{
    static bool on = false;
    return on;
}
} // namespace

bool GameSettings::read(const std::string& key)
{
    return core::Preferences::getProperty(key, true).toBool();
}

void GameSettings::write(const std::string& key, bool on)
{
    core::Preferences::setProperty(key, on);
}

bool GameSettings::MUSIC_ON()
{
    return read("MUSIC_ON");
}
void GameSettings::setMUSIC_ON(bool on)
{
    write("MUSIC_ON", on);
}
bool GameSettings::SOUND_ON()
{
    return read("SOUND_ON");
}
void GameSettings::setSOUND_ON(bool on)
{
    write("SOUND_ON", on);
}
bool GameSettings::NOTIFICATION_ON()
{
    return read("NOTIFICATION_ON");
}
void GameSettings::setNOTIFICATION_ON(bool on)
{
    write("NOTIFICATION_ON", on);
}
bool GameSettings::HINTINFO_ON()
{
    return read("HINTINFO_ON");
}
void GameSettings::setHINTINFO_ON(bool on)
{
    write("HINTINFO_ON", on);
}
bool GameSettings::POST_ACHIEVEMENTS_TO_FACEBOOK()
{
    return read("POST_TO_FB_ON");
}
void GameSettings::setPOST_ACHIEVEMENTS_TO_FACEBOOK(bool on)
{
    write("POST_TO_FB_ON", on);
}
bool GameSettings::FIRST_TIME()
{
    return read("FIRST_TIME");
}
void GameSettings::setFIRST_TIME(bool on)
{
    write("FIRST_TIME", on);
}
bool GameSettings::FREE_COINS_SPAM()
{
    return read("FREE_COINS_SPAM");
}
void GameSettings::setFREE_COINS_SPAM(bool on)
{
    write("FREE_COINS_SPAM", on);
}

bool GameSettings::ALWAYS_WINNABLE()
{
    return alwaysWinnable();
}
void GameSettings::setALWAYS_WINNABLE(bool on)
{
    alwaysWinnable() = on;
}
void GameSettings::resetMemoryOnly()
{
    alwaysWinnable() = false;
}

} // namespace quor::solitaire
