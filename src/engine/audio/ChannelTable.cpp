/*
 * Tracks which sound plays on which mixer channel and tells each one when it ends. The mixer's
 * callback only reads a generation number and posts to the main queue; done then finishes the play
 * if the slot still carries that number. Plays without a mixer channel sit in a separate list that
 * keeps them alive until released or closed.
 */
#include "engine/audio/ChannelTable.h"

#include "engine/audio/SoundChannel.h"
#include "engine/runtime/MainQueue.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>

namespace quor {

ChannelTable& ChannelTable::instance()
{
    static ChannelTable table;
    return table;
}

void ChannelTable::open()
{
    if (!_generations) {
        // Sized once for the largest mixer: the audio thread may read any entry at any time.
        _generations = std::make_unique<std::atomic<std::uint32_t>[]>(kMaxChannels);
    }
    resize(kInitialChannels);
    // Registered last, because the callback reads the generations array.
    Mix_ChannelFinished(&ChannelTable::onMixerDone);
}

ChannelTable::~ChannelTable()
{
    Mix_ChannelFinished(nullptr);
}

void ChannelTable::close()
{
    // Unhooked before the halt below, so that halting posts no completions.
    Mix_ChannelFinished(nullptr);
    std::vector<std::shared_ptr<SoundChannel>> cut;
    for (std::size_t index = 0; index < _slots.size(); ++index) {
        ++_generations[index];
        if (_slots[index].channel) {
            cut.push_back(std::move(_slots[index].channel));
        }
    }
    Mix_HaltChannel(-1);
    cut.insert(cut.end(), _silent.begin(), _silent.end());
    _silent.clear();
    // Runs after the slots and the silent list are emptied, so nothing that finished does can
    // disturb the loops above.
    for (const auto& channel : cut) {
        channel->finished(false);
    }
}

int ChannelTable::freeChannel()
{
    for (;;) {
        for (int index = kMusicChannel + 1; index < static_cast<int>(_slots.size()); ++index) {
            // An empty slot is not enough: after release the mixer may still be playing the old
            // sound there.
            if (!_slots[index].channel && Mix_Playing(index) == 0) {
                return index;
            }
        }
        const int count = static_cast<int>(_slots.size());
        if (count >= kMaxChannels) {
            return -1;
        }
        resize(std::min(count * 2, kMaxChannels));
    }
}

void ChannelTable::take(int mixerChannel, std::shared_ptr<SoundChannel> channel)
{
    // at throws on an index outside the table before any generation changes.
    auto& slot = _slots.at(static_cast<std::size_t>(mixerChannel));
    slot.generation = ++_generations[mixerChannel];
    slot.channel = std::move(channel);
}

bool ChannelTable::taken(int mixerChannel) const
{
    return mixerChannel >= 0 && mixerChannel < static_cast<int>(_slots.size()) && _slots[mixerChannel].channel;
}

void ChannelTable::release(int mixerChannel)
{
    if (mixerChannel < 0 || mixerChannel >= static_cast<int>(_slots.size())) {
        return;
    }
    // Makes late callbacks miss: if take gave 1, release makes it 2 and the next take 3, so a
    // message carrying 1 or 2 no longer matches.
    ++_generations[mixerChannel];
    _slots[mixerChannel].channel.reset();
}

void ChannelTable::holdSilent(std::shared_ptr<SoundChannel> channel)
{
    _silent.push_back(std::move(channel));
}

void ChannelTable::releaseSilent(const SoundChannel& channel)
{
    std::erase_if(_silent, [&channel](const auto& held) { return held.get() == &channel; });
}

void ChannelTable::onMixerDone(int mixerChannel)
{
    if (mixerChannel < 0 || mixerChannel >= kMaxChannels) {
        return;
    }
    // Read at the moment of the callback, not in done, since the channel may be taken again before
    // the queue runs.
    const std::uint32_t generation = instance()._generations[mixerChannel].load();
    MainQueue::post([mixerChannel, generation] { instance().done(mixerChannel, generation); });
}

void ChannelTable::done(int mixerChannel, std::uint32_t generation)
{
    if (mixerChannel >= static_cast<int>(_slots.size())) {
        return;
    }
    auto& slot = _slots[mixerChannel];
    if (slot.generation != generation || !slot.channel) {
        return;
    }
    // The slot is emptied first, so it no longer counts as taken while finished runs.
    const auto channel = std::move(slot.channel);
    slot.channel.reset();
    channel->finished(true);
}

void ChannelTable::resize(int count)
{
    // The table follows the count the mixer returns, which may differ from the one asked for.
    count = Mix_AllocateChannels(count);
    _slots.resize(static_cast<std::size_t>(std::max(count, 0)));
}

} // namespace quor
