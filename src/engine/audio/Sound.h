#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace quor {

class Sound;
class SoundChannel;

/// A decoded sound, or why the bytes could not be decoded.
struct SoundLoad {
    std::shared_ptr<Sound> sound;
    std::string error;

    bool ok() const { return sound != nullptr; }
};

struct PlayOptions {
    /// How many times it plays back to back; 0 loops until stopped.
    int plays = 1;
    /// 0 to 1.
    double volume = 1.0;
    /// -1 (left) to 1 (right).
    double pan = 0.0;
    double fadeInSeconds = 0.0;
};

/// A compressed sound (MP3, OGG or WAV) decoded into memory, played any number of times at once.
/// Loading opens the mixer when it is not open yet, or waits for its opening; it may run on any
/// thread. A Sound stays alive while one of its plays runs; play() is for the game thread.
class Sound : public std::enable_shared_from_this<Sound> {
public:
    /// Larger inputs are refused rather than decoded into an unbounded buffer.
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

    static SoundLoad load(std::string_view bytes);

    /// The length of one play, from the decoded samples.
    double lengthSeconds() const { return _lengthSeconds; }

    /// Starts a play on a free channel. Null only when every channel of the mixer is busy or the
    /// mixer was closed since the sound was loaded.
    std::shared_ptr<SoundChannel> play(const PlayOptions& options = {});

    Mix_Chunk* chunk() const { return _chunk.get(); }

    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    Sound(std::unique_ptr<Mix_Chunk, ChunkFree> chunk, double lengthSeconds);

private:
    std::unique_ptr<Mix_Chunk, ChunkFree> _chunk;
    double _lengthSeconds;
};

} // namespace quor
