/*
 * Runs one play from start to end, either on a mixer channel or, on silent output, against a timer
 * of the same length. In both cases the channel table holds the play while it runs, and finished
 * or stop ends it. _playing means the play counts as running, while _fading marks a stopped play
 * whose mixer channel is still sounding. A completion is raised only if _playing is still set when
 * the end arrives.
 */
#include "engine/audio/SoundChannel.h"

#include "engine/audio/Audio.h"
#include "engine/audio/ChannelTable.h"
#include "engine/audio/Sound.h"
#include "engine/runtime/Clock.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace quor {

namespace {
constexpr double kMsPerSecond = 1000.0;
constexpr int kFullPan = 255;

// Fractions of a millisecond are dropped, so 1.5 gives 1500 but 0.0004 gives 0, which callers
// treat as no fade. Negative and non-finite times give 0 too.
int toMs(double seconds)
{
    return std::isfinite(seconds) && seconds > 0 ? static_cast<int>(seconds * kMsPerSecond) : 0;
}
// A non-finite value becomes 0, which is silence for a volume and the centre for a pan.
double unit(double value, double low)
{
    return std::isfinite(value) ? std::clamp(value, low, 1.0) : 0.0;
}
} // namespace

SoundChannel::SoundChannel(std::shared_ptr<Sound> sound, const PlayOptions& options)
    : _sound(std::move(sound)),
      _plays(std::max(options.plays, 0)),
      _volume(unit(options.volume, 0.0)),
      _pan(unit(options.pan, -1.0)),
      _fadeInSeconds(options.fadeInSeconds)
{
}

bool SoundChannel::start(bool musicChannel)
{
    auto& table = ChannelTable::instance();
    _startedMs = Clock::nowMs();
    if (Audio::output() == AudioOutput::Silent) {
        _playing = true;
        table.holdSilent(self<SoundChannel>());
        startTimer();
        return true;
    }
    const int mixerChannel = musicChannel ? ChannelTable::kMusicChannel : table.freeChannel();
    if (Audio::output() != AudioOutput::Device || mixerChannel < 0 || table.taken(mixerChannel)) {
        return false;
    }
    _mixerChannel = mixerChannel;
    _playing = true;
    table.take(mixerChannel, self<SoundChannel>());
    // Both calls do nothing unless _playing and _mixerChannel are set, and they come before the
    // start because the fade-in rises to the volume the channel has at that moment.
    applyVolume();
    applyPan();
    // The mixer counts repeats after the first play: 3 plays give 2, 1 gives 0, and -1 loops
    // without end.
    const int loops = _plays == 0 ? -1 : _plays - 1;
    if (Mix_FadeInChannel(mixerChannel, _sound->chunk(), loops, toMs(_fadeInSeconds)) < 0) {
        _playing = false;
        table.release(mixerChannel);
        return false;
    }
    return true;
}

void SoundChannel::stop(double fadeOutSeconds)
{
    const int fadeMs = toMs(fadeOutSeconds);
    // While a fade runs, another stop with a fade is ignored; only one without a fade gets through
    // to cut it.
    if (!_playing && !(_fading && fadeMs == 0)) {
        return;
    }
    // Releasing the table's hold may drop the last reference to this play.
    const auto keep = self<SoundChannel>();
    _playing = false;
    _timer.reset();
    if (Audio::output() == AudioOutput::Silent) {
        ChannelTable::instance().releaseSilent(*this);
        return;
    }
    if (fadeMs > 0) {
        // The slot stays taken until the fade has run out and the mixer reports the end.
        _fading = true;
        Mix_FadeOutChannel(_mixerChannel, fadeMs);
        return;
    }
    _fading = false;
    // Released before the halt, because halting makes the mixer report an end, which must find the
    // slot already given up.
    ChannelTable::instance().release(_mixerChannel);
    Mix_HaltChannel(_mixerChannel);
}

void SoundChannel::finished(bool ended)
{
    // After a fade-out the mixer's report finds _playing false, so no completion follows. The
    // flags are cleared before the dispatch, so listeners see a play that is over.
    const bool completed = ended && _playing;
    _playing = false;
    _fading = false;
    _timer.reset();
    if (completed) {
        onComplete.dispatch();
    }
}

void SoundChannel::setVolume(double volume)
{
    _volume = unit(volume, 0.0);
    applyVolume();
}

void SoundChannel::setPan(double pan)
{
    _pan = unit(pan, -1.0);
    applyPan();
}

double SoundChannel::position() const
{
    const double length = _sound->lengthSeconds();
    if (length <= 0) {
        return 0;
    }
    const double played = (Clock::nowMs() - _startedMs) / kMsPerSecond;
    // Wraps at each repeat: 5 seconds into a 2-second sound is position 1.
    return std::fmod(std::max(played, 0.0), length);
}

void SoundChannel::onDispose()
{
    stop();
    onComplete.removeAll();
}

void SoundChannel::applyVolume() const
{
    if (_playing && _mixerChannel >= 0) {
        Mix_Volume(_mixerChannel, static_cast<int>(std::lround(_volume * MIX_MAX_VOLUME)));
    }
}

void SoundChannel::applyPan() const
{
    if (!_playing || _mixerChannel < 0) {
        return;
    }
    // Full on both sides at the centre, which also removes the panning effect from the channel.
    const int left = static_cast<int>(std::lround(kFullPan * std::min(1.0, 1.0 - _pan)));
    // A pan of 0.5 gives left 128 and right 255; the side panned towards is never raised above
    // full.
    const int right = static_cast<int>(std::lround(kFullPan * std::min(1.0, 1.0 + _pan)));
    Mix_SetPanning(_mixerChannel, static_cast<Uint8>(left), static_cast<Uint8>(right));
}

void SoundChannel::startTimer()
{
    // An endless play has no end to time and runs until stop. Otherwise 3 plays of 2 seconds give
    // one timer of 6000 ms.
    if (_plays == 0) {
        return;
    }
    const double totalMs = _sound->lengthSeconds() * _plays * kMsPerSecond;
    _timer = create<Timer>(totalMs, 1);
    _timer->onComplete.add(bind([this] {
        ChannelTable::instance().releaseSilent(*this);
        finished(true);
    }));
    _timer->start();
}

} // namespace quor
