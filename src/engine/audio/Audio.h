#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace quor {

/// Where sounds go: the system's device, or nowhere. Silent output still decodes every sound and
/// still ends every play on time, by the runtime's clock.
enum class AudioOutput { Closed, Device, Silent };

/// The mixer: opens sound output once for the whole run, global mute and a tap on the mixed
/// samples. No device is not an error: output is then Silent and everything else behaves the same.
/// Game thread only, except awaitMixer() and the mix observer, which runs on the audio thread.
///
/// Probing the device can take a tenth of a second, so a host opens output in the background:
/// until that has finished output() is Closed and a play asked for is not heard; a sound being
/// decoded meanwhile waits for the mixer instead.
class Audio {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    /// Opens output on the device, falling back to Silent when there is none; with silentOnly it
    /// goes straight to Silent (tests, the robot). Opening again while open changes nothing; while
    /// a background opening is under way it waits for that one.
    static AudioOutput open(bool silentOnly = false);
    /// Starts opening output on a worker thread and returns at once; output() tells when it is done.
    static void openInBackground(bool silentOnly = false);
    /// Stops every play without completion events and closes the mixer, after waiting for an
    /// opening under way.
    static void close();
    static AudioOutput output();

    /// Any thread: waits for an opening under way, or starts one (on the device) when nothing was
    /// opened yet; true when the mixer is open, so that sounds can be decoded into its format.
    static bool awaitMixer();

    /// Mute silences every channel, music included, without stopping plays: they still end on time.
    static void setMuted(bool muted);
    static bool muted();

    /// Receives every mixed block as interleaved 16-bit stereo samples, on the audio thread, after
    /// volume and mute. An empty function removes it. Silent output mixes nothing.
    using MixObserver = std::function<void(const std::int16_t* samples, std::size_t count)>;
    static void setMixObserver(MixObserver observer);
};

} // namespace quor
