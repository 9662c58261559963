#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace quor {

class SoundChannel;

/// The plays that are running: one slot per mixer channel, plus the plays of silent output.
/// It holds each play until the mixer reports its end, which arrives on the audio thread and is
/// handed to the game thread through the main queue. A slot stays taken until that report has
/// been handled, so that a late report can never be mistaken for the end of a newer play on the
/// same mixer channel; each play also carries the slot's generation for the same reason.
class ChannelTable {
public:
    /// Mixer channel 0 is kept for music; sounds take the others.
    static constexpr int kMusicChannel = 0;
    static constexpr int kInitialChannels = 16;
    static constexpr int kMaxChannels = 64;

    static ChannelTable& instance();
    /// At the process's exit: the mixer may still be open, and halting the plays the slots hold
    /// must not report their ends into this table while it is taken apart.
    ~ChannelTable();

    void open();
    /// Cuts every play, device and silent, with no completion, and forgets them.
    void close();

    /// A free mixer channel for a sound (not the music channel), growing the mixer when all are
    /// taken; -1 when it cannot grow further.
    int freeChannel();
    /// Marks the mixer channel taken by this play, before the mixer starts it.
    void take(int mixerChannel, std::shared_ptr<SoundChannel> channel);
    bool taken(int mixerChannel) const;
    /// Frees the slot at once, for a play cut on the game thread; its report is then ignored.
    void release(int mixerChannel);

    void holdSilent(std::shared_ptr<SoundChannel> channel);
    void releaseSilent(const SoundChannel& channel);

private:
    struct Slot {
        std::uint32_t generation = 0;
        std::shared_ptr<SoundChannel> channel;
    };

    static void onMixerDone(int mixerChannel);
    void done(int mixerChannel, std::uint32_t generation);
    void resize(int count);

    std::vector<Slot> _slots;
    // Read by the audio thread while it reports an end; written on the game thread only.
    std::unique_ptr<std::atomic<std::uint32_t>[]> _generations;
    std::vector<std::shared_ptr<SoundChannel>> _silent;
};

} // namespace quor
