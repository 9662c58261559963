/*
 * Plays card sounds, named sounds and background music from one state that all GameSounds objects
 * and static calls share. Each kind is fetched on demand: card sounds as a set with one playing at
 * a time, named sounds one by one through a waiting list, and music as a set that starts once its
 * last track arrives. After that the music drives itself: the end of a track calls musicComplete,
 * which counts repeats, may pick another track and returns through musicOnOff.
 */
#include "solitaire/view/sound/GameSounds.h"

#include "common/ui/ClickSound.h"
#include "engine/audio/Music.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundChannel.h"
#include "engine/runtime/Random.h"
#include "solitaire/model/GameSettings.h"
#include "solitaire/view/sound/SoundRequests.h"

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace quor::solitaire {

namespace {

const std::array<std::string, GameSounds::CARD_SOUND_COUNT> kCardSoundNames = {"cardflip1", "cardflip2", "cardflip3",
    "cardflip_other", "cardflip_player", "cardplace1", "cardwhoosh1", "cardwhoosh2"};

struct State {
    SoundRequests requests;
    // No value means the set was never requested; an empty list means it was requested and nothing
    // has arrived yet. musicSounds follows the same rule.
    std::optional<std::vector<std::shared_ptr<Sound>>> cardSounds;
    std::shared_ptr<SoundChannel> cardChannel;
    // A null entry marks a name that is still waiting or loading.
    std::map<std::string, std::shared_ptr<Sound>> named;
    std::deque<std::string> waitingList;
    std::optional<std::vector<std::shared_ptr<Sound>>> musicSounds;
    std::shared_ptr<SoundChannel> musicChannel;
    Connection musicListener;
    int musicSoundIndex = 0;
    int musicRepeatCountLeft = 0;
};

// Held by pointer so that reset can drop everything at once; the next call to state() then starts
// afresh.
std::unique_ptr<State>& shared()
{
    static std::unique_ptr<State> held;
    return held;
}

State& state()
{
    auto& held = shared();
    if (!held) {
        held = std::make_unique<State>();
    }
    return *held;
}

void loadCardSounds()
{
    // The list is created before the requests go out, which marks the set as requested and gives
    // the callbacks somewhere to append.
    state().cardSounds.emplace();
    for (const auto& name : kCardSoundNames) {
        state().requests.fetch(name, [](std::shared_ptr<Sound> sound) {
            if (state().cardSounds) {
                state().cardSounds->push_back(std::move(sound));
            }
        });
    }
}

std::shared_ptr<SoundChannel> playOnce(const std::shared_ptr<Sound>& sound)
{
    return sound ? sound->play() : nullptr;
}

// Adding 0.5 before the cast rounds the random part to the nearest whole number. If the range were
// 2, a draw of 0.2 would add 0 (0.9 cut down) and a draw of 0.3 would add 1 (1.1 cut down).
void newRepeatCount()
{
    state().musicRepeatCountLeft = GameSounds::BACKGROUND_MUSIC_REPEAT
        + static_cast<int>(GameSounds::BACKGROUND_MUSIC_REPEAT_RANGE * Random::uniform() + 0.5);
}

// Leaves out the current track, so a change never repeats it: with three tracks and index 1 the
// choice is between 0 and 2. With no other track the index stays as it is.
void pickNewTrack()
{
    const int count = state().musicSounds ? static_cast<int>(state().musicSounds->size()) : 0;
    std::vector<int> candidates;
    for (int index = 0; index < count; ++index) {
        if (index != state().musicSoundIndex) {
            candidates.push_back(index);
        }
    }
    if (candidates.empty()) {
        return;
    }
    const auto pick = Random::below(static_cast<std::uint32_t>(candidates.size()));
    state().musicSoundIndex = candidates[pick];
}

// The listener goes first, so that stopping the channel cannot reach musicComplete and start the
// music again.
void forgetMusicChannel(bool stopIt)
{
    state().musicListener.disconnect();
    if (stopIt && state().musicChannel) {
        state().musicChannel->stop();
    }
    state().musicChannel.reset();
}

// Needs a loaded track at musicSoundIndex, which it does not check itself.
void playCurrentTrack()
{
    const auto& track = (*state().musicSounds)[static_cast<std::size_t>(state().musicSoundIndex)];
    state().musicChannel = Music::play(track, GameSounds::MUSIC_VOLUME, 1);
    if (state().musicChannel) {
        state().musicListener = state().musicChannel->onComplete.add([] { GameSounds::musicComplete(); });
    }
}

bool currentIndexLoaded()
{
    const auto& tracks = state().musicSounds;
    return tracks && state().musicSoundIndex >= 0 && state().musicSoundIndex < static_cast<int>(tracks->size());
}

void trackArrived(std::shared_ptr<Sound> sound)
{
    auto& tracks = state().musicSounds;
    if (!tracks) {
        return;
    }
    tracks->push_back(std::move(sound));
    // Waits for the full count, so that the random pick covers the whole set, and leaves music
    // that is already playing alone.
    if (static_cast<int>(tracks->size()) == GameSounds::BACKGROUND_MUSIC_COUNT && GameSettings::MUSIC_ON()
        && !state().musicChannel) {
        pickNewTrack();
        newRepeatCount();
        playCurrentTrack();
    }
}

void loadNextNamed();

// Only the name at the front is being loaded, so an answer for any other name is ignored.
void namedArrived(const std::string& name, std::shared_ptr<Sound> sound)
{
    auto& waiting = state().waitingList;
    if (waiting.empty() || waiting.front() != name) {
        return;
    }
    if (sound) {
        state().named[name] = sound;
        if (GameSettings::SOUND_ON()) {
            playOnce(sound);
        }
    } else {
        // A sound that cannot be had is forgotten, so that a later request tries it again and the
        // names behind it are not held up.
        state().named.erase(name);
    }
    waiting.pop_front();
    loadNextNamed();
}

// The name stays at the front while it loads and is popped by namedArrived, which then calls back
// here. This keeps one request running at a time.
void loadNextNamed()
{
    if (state().waitingList.empty()) {
        return;
    }
    const auto name = state().waitingList.front();
    state().requests.fetch(
        name, [name](std::shared_ptr<Sound> sound) { namedArrived(name, std::move(sound)); },
        [name] { namedArrived(name, nullptr); });
}

} // namespace

GameSounds::GameSounds()
{
    if (!state().cardSounds && GameSettings::SOUND_ON()) {
        loadCardSounds();
    }
}

void GameSounds::playCardSound(CardSoundPool pool)
{
    auto& s = state();
    // The call that starts the loading plays nothing itself.
    if (!s.cardSounds && GameSettings::SOUND_ON()) {
        loadCardSounds();
        return;
    }
    // While a card sound is playing, further requests are dropped, not queued.
    if (s.cardChannel || !s.cardSounds || !GameSettings::SOUND_ON()) {
        return;
    }
    const int last = static_cast<int>(s.cardSounds->size()) - 1;
    if (last < pool.first || pool.count <= 0) {
        return;
    }
    // A partly loaded pool is clamped to the last sound present: with first 3, a draw of 2 gives
    // 5, but with five sounds loaded it becomes 4.
    int index = pool.first + static_cast<int>(Random::below(static_cast<std::uint32_t>(pool.count)));
    index = std::min(index, last);
    s.cardChannel = playOnce((*s.cardSounds)[static_cast<std::size_t>(index)]);
    if (s.cardChannel) {
        // Frees the channel when the sound ends; without this the check above would turn down
        // every later card sound.
        s.cardChannel->onComplete.addOnce([] {
            if (state().cardChannel) {
                state().cardChannel->stop();
            }
            state().cardChannel.reset();
        });
    }
}

void GameSounds::playSound(const std::string& name)
{
    if (!GameSettings::SOUND_ON()) {
        return;
    }
    auto& s = state();
    // A name still loading is found here with a null sound, so asking again is silent and does not
    // queue it twice.
    if (const auto found = s.named.find(name); found != s.named.end()) {
        playOnce(found->second);
        return;
    }
    s.named.emplace(name, nullptr);
    s.waitingList.push_back(name);
    // With names already waiting, a load is under way and will reach this one in its turn.
    if (s.waitingList.size() == 1) {
        loadNextNamed();
    }
}

void GameSounds::loadMusic()
{
    if (!GameSettings::MUSIC_ON() || state().musicSounds) {
        return;
    }
    state().musicSounds.emplace();
    for (int track = 1; track <= BACKGROUND_MUSIC_COUNT; ++track) {
        state().requests.fetch(MUSIC_PREFIX + std::to_string(track), &trackArrived);
    }
}

// Brings playback in line with the setting, and changes nothing when the two already agree.
void GameSounds::musicOnOff()
{
    auto& s = state();
    if (GameSettings::MUSIC_ON() && !s.musicChannel) {
        // Nothing can play yet; trackArrived starts the music when the set is complete.
        if (!currentIndexLoaded()) {
            loadMusic();
            return;
        }
        if (s.musicRepeatCountLeft <= 0) {
            newRepeatCount();
        }
        playCurrentTrack();
        return;
    }
    if (!GameSettings::MUSIC_ON() && s.musicChannel) {
        forgetMusicChannel(true);
    }
}

// Muting leaves the stored setting alone, and unmuting goes through it, so music the player
// switched off stays off.
void GameSounds::muteMusic(bool mute)
{
    if (!mute) {
        musicOnOff();
        return;
    }
    if (state().musicChannel) {
        forgetMusicChannel(true);
    }
}

// With 2 repeats left, the count drops to 1 and the same track plays again; at the next end it
// drops to 0, another track is picked and musicOnOff draws a new count.
void GameSounds::musicComplete()
{
    auto& s = state();
    if (s.musicChannel) {
        s.musicListener.disconnect();
        --s.musicRepeatCountLeft;
    } else {
        s.musicRepeatCountLeft = 0;
    }
    // Must be released before musicOnOff, which starts a track only when there is no channel.
    s.musicChannel.reset();
    if (s.musicRepeatCountLeft <= 0) {
        pickNewTrack();
    }
    musicOnOff();
}

void GameSounds::installClickSound()
{
    // Passed as a function, so the setting is read whenever the click sound asks.
    common::ClickSound::setSoundOption([] { return GameSettings::SOUND_ON(); });
    common::ClickSound::load();
}

const std::string& GameSounds::cardSoundName(int index)
{
    // An index outside the table, negative ones included, makes at() throw.
    return kCardSoundNames.at(static_cast<std::size_t>(index));
}

int GameSounds::loadedCardSounds()
{
    return state().cardSounds ? static_cast<int>(state().cardSounds->size()) : 0;
}

int GameSounds::loadedMusicTracks()
{
    return state().musicSounds ? static_cast<int>(state().musicSounds->size()) : 0;
}

bool GameSounds::musicPlaying()
{
    return state().musicChannel != nullptr;
}

bool GameSounds::cardSoundPlaying()
{
    return state().cardChannel != nullptr;
}

// Null until the track at the current index has arrived.
std::shared_ptr<Sound> GameSounds::currentTrack()
{
    return currentIndexLoaded() ? (*state().musicSounds)[static_cast<std::size_t>(state().musicSoundIndex)] : nullptr;
}

int GameSounds::musicSoundIndex()
{
    return state().musicSoundIndex;
}

int GameSounds::musicRepeatCountLeft()
{
    return state().musicRepeatCountLeft;
}

// Both channels are stopped while the state still holds them; after that the sounds, the queue and
// the counters go together.
void GameSounds::reset()
{
    forgetMusicChannel(true);
    if (state().cardChannel) {
        state().cardChannel->stop();
    }
    shared().reset();
}

} // namespace quor::solitaire
