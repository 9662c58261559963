#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"
#include "engine/runtime/Timer.h"

#include <cstdint>
#include <memory>

namespace quor {

class Sound;
struct PlayOptions;

/// One play of a sound. The mixer holds it while it plays, so a caller may let go of it and still
/// hear the sound out; onComplete runs between frames, on the game thread.
class SoundChannel : public Object {
public:
    SoundChannel(std::shared_ptr<Sound> sound, const PlayOptions& options);

    /// Once, when the last play ended by itself; never after stop() or Audio::close().
    Signal<> onComplete;

    /// Ends the play, fading out over the given time; raises no completion. Stopping a play that
    /// is fading out without a fade cuts it at once.
    void stop(double fadeOutSeconds = 0);
    bool playing() const { return _playing; }

    void setVolume(double volume);
    double volume() const { return _volume; }
    void setPan(double pan);
    double pan() const { return _pan; }
    /// Seconds into the present play, by the runtime's clock.
    double position() const;
    const std::shared_ptr<Sound>& sound() const { return _sound; }

    /// Starts on the mixer or, on silent output, on a timer. False when no channel is free.
    /// musicChannel takes the one channel kept aside for music.
    bool start(bool musicChannel);
    /// The mixer reports that the play ended (ended) or was cut (stopped or closed).
    void finished(bool ended);

protected:
    void onDispose() override;

private:
    void applyVolume() const;
    void applyPan() const;
    void startTimer();

    std::shared_ptr<Sound> _sound;
    int _plays;
    double _volume;
    double _pan;
    double _fadeInSeconds;
    double _startedMs = 0;
    int _mixerChannel = -1;
    bool _playing = false;
    bool _fading = false;
    std::shared_ptr<Timer> _timer;
};

} // namespace quor
